#include "gen/services/requests/ai_requests.h"

#include <cstdlib>
#include <sstream>

#include "gen/services/message_codec.h"

namespace vt {

using nlohmann::json;
namespace cf = cloud_functions;

namespace {

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const auto nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\n';
    out += parts[i];
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string randomLowerAlnum(std::size_t length, std::mt19937_64& random) {
  static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) out += kAlphabet[random() % kAlphabet.size()];
  return out;
}

cf::LanguageModelConfig languageModelConfig(cf::LanguageModel model, double temperature,
                                            std::optional<int> numOutputTokens) {
  cf::LanguageModelConfig config;
  config.set_model(model);
  config.set_temperature(temperature);
  if (numOutputTokens) config.set_num_output_tokens(*numOutputTokens);
  return config;
}

cf::LanguageModelConfig languageModelConfigFor(LanguageModelUse use) {
  switch (use) {
    case LanguageModelUse::AgentCommandPrediction: return languageModelConfig(cf::CLAUDE_35, 0.3, 1024);
    case LanguageModelUse::VariableSuggestion: return languageModelConfig(cf::CLAUDE_35, 0.5, 1024);
    case LanguageModelUse::HistoryTitle: return languageModelConfig(cf::GPT_4O_MINI, 0.1);
    case LanguageModelUse::FrameClassification: return languageModelConfig(cf::GPT_4O_MINI, 0, 8192);
    case LanguageModelUse::FigmaImportGenerationService: return languageModelConfig(cf::CLAUDE_4_SONNET, 0.1, 8192);
    case LanguageModelUse::FigmaImportComponentGenerator: return languageModelConfig(cf::CLAUDE_35, 0.1, 8192);
    case LanguageModelUse::FigmaBestMatchGenerationService: return languageModelConfig(cf::CLAUDE_37, 0.4);
    case LanguageModelUse::FigmaBestMatchComponentGenerator: return languageModelConfig(cf::CLAUDE_35, 0.7);
  }
  return {};
}

cf::LmMessagePart textPart(const std::string& text) {
  cf::LmMessagePart part;
  part.set_data(text);
  part.set_type(cf::LmMessagePart::TEXT);
  return part;
}

cf::LmMessagePart imagePart(const std::string& base64Bytes, const std::string& fileType) {
  cf::LmMessagePart part;
  part.set_data(base64Bytes);
  part.set_type(cf::LmMessagePart::IMAGE);
  part.set_file_type(fileType.empty() ? "png" : fileType);
  part.set_is_bytes(true);
  return part;
}

cf::LmMessage userMessage(std::vector<cf::LmMessagePart> parts) {
  cf::LmMessage message;
  message.set_type(cf::LmMessage::USER);
  for (auto& p : parts) *message.add_contents() = std::move(p);
  return message;
}

cf::MakeLmRequestRequest makeLmRequest(const cf::LanguageModelConfig& config, std::vector<cf::LmMessage> messages) {
  cf::MakeLmRequestRequest request;
  *request.mutable_config() = config;
  auto* prompt = request.mutable_prompt();
  for (auto& m : messages) *prompt->add_messages() = std::move(m);
  return request;
}

cf::ClaudeMessagesApiRequest claudeMessagesApiRequest(const std::string& bodyJson) {
  cf::ClaudeMessagesApiRequest request;
  for (const auto& [key, value] : {std::pair<const char*, const char*>{"x-api-key", ""},
                                   {"anthropic-version", "2023-06-01"},
                                   {"content-type", "application/json"}}) {
    auto* header = request.add_headers();
    header->set_key(key);
    header->set_value(value);
  }
  request.set_body_json(bodyJson);
  return request;
}

cf::AiGenRequest aiGenRequest(const std::string& prompt, const std::string& requestId,
                              const AiGenRequestOptions& options) {
  cf::AiGenRequest request;
  request.set_prompt(prompt);
  if (options.projectRef) *request.mutable_project_ref() = *options.projectRef;
  if (options.systemPrompt) request.set_system_prompt(*options.systemPrompt);
  if (options.memory) {
    for (const auto& m : *options.memory) *request.add_memory() = m;
  }
  if (options.isMagicCursorRequest) request.set_is_magic_cursor_request(*options.isMagicCursorRequest);
  if (options.imageFileType) request.set_image_file_type(*options.imageFileType);
  request.set_request_id(requestId);
  return request;
}

SearchDocsRequestBuilder::SearchDocsRequestBuilder(const std::string& searchQuery, int pageNumber) {
  asProto(json{{"search_query", searchQuery}, {"resource_type", "GITBOOK_DOCS"}, {"page_number", pageNumber}},
          request_);
}

std::string cleanSearchDocsAnswer(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, 4) == "\\n\\n") {
      out += "\\n";
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string cleanComponentOutput(std::string_view output) {
  std::vector<std::string_view> kept;
  for (std::string_view line : lines(output)) {
    if (!startsWith(line, "```")) kept.push_back(line);
  }
  std::string rest = trimmed(joined(kept));
  if (startsWith(rest, "/")) {
    const auto nl = rest.find('\n');
    rest = nl == std::string::npos ? std::string() : rest.substr(nl + 1);
  }
  return rest;
}

std::string cleanMagicCursorOutput(std::string_view output) {
  std::vector<std::string_view> kept;
  for (std::string_view line : lines(output)) {
    const std::string t = trimmed(line);
    if (startsWith(t, "//") || startsWith(t, "###") || startsWith(t, "`")) continue;
    kept.push_back(line);
  }
  return joined(kept);
}

std::string magicCursorPrompt(std::string_view pageSerialization, std::string_view selectedSerialization,
                              std::string_view instruction) {
  std::string prompt = "Your goal is to help the user with updating the page.\nThe current page or component:\n";
  prompt += pageSerialization;
  prompt += "\nSelected widget and its descendant tree:\n";
  prompt += selectedSerialization;
  prompt += "\n\nUser Instruction: ";
  prompt += instruction;
  prompt += "\n";
  return prompt;
}

cf::VtVimbrelMemory memoryEntry(std::string_view request, std::string_view widgetKey, std::string_view answer) {
  cf::VtVimbrelMemory entry;
  entry.set_user_message(std::string(request) + " on widget " + std::string(widgetKey));
  entry.set_assistant_message(std::string(answer) + "\n");
  return entry;
}

void appendAgentMemory(std::vector<cf::VtVimbrelMemory>& memory, cf::VtVimbrelMemory entry) {
  if (memory.size() > 10) memory.erase(memory.begin());
  memory.push_back(std::move(entry));
}

cf::AutocompleteRequest autocompleteRequest(const std::string& prompt, const vantrel::VtNode& pageNode,
                                            const common::DocumentReferenceProto& project) {
  cf::AutocompleteRequest request;
  request.set_prompt(prompt);
  request.set_serialized_page_node(serializedBufferString(pageNode));
  *request.mutable_project_ref() = project;
  request.set_temperature(0.2);
  return request;
}

cf::PredictVimbrelCommandsRequest predictCommandsRequest(cf::PredictVimbrelCommandsRequestType type,
                                                         const std::string& request,
                                                         const std::string& projectDescription,
                                                         const cf::LanguageModelConfig& config,
                                                         const std::vector<cf::VtVimbrelMemory>& memory,
                                                         const std::optional<common::DocumentReferenceProto>& projectRef) {
  cf::PredictVimbrelCommandsRequest out;
  out.set_type(type);
  out.set_request(request);
  out.set_project_description(projectDescription);
  *out.mutable_lm_config() = config;
  for (const auto& m : memory) *out.add_memory() = m;
  if (projectRef) *out.mutable_project_ref() = *projectRef;
  return out;
}

std::optional<cf::GetBestFigmaMatchResponse::Critique> bestCritique(const cf::GetBestFigmaMatchResponse& response) {
  const cf::GetBestFigmaMatchResponse::Critique* best = nullptr;
  for (const auto& c : response.critiques()) {
    if (best == nullptr || c.evaluation_score() > best->evaluation_score()) best = &c;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::string unsplashKeyword(std::string_view address) {
  const auto first = address.find('?');
  if (first == std::string_view::npos) return std::string(address);
  const auto next = address.find('?', first + 1);
  return std::string(address.substr(first + 1, next == std::string_view::npos ? std::string_view::npos : next - first - 1));
}

int frameDimension(const std::optional<std::string>& text) {
  if (!text) return 0;
  const std::string t = trimmed(*text);
  if (t.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size() || !(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);  // truncates towards zero
}

std::string withoutEmptyLines(std::string_view text) {
  std::vector<std::string_view> kept;
  for (std::string_view line : lines(text)) {
    if (!trimmed(line).empty()) kept.push_back(line);
  }
  return joined(kept);
}

cf::FigmaImportRequest figmaImportRequest(const FigmaImportInput& input) {
  cf::FigmaImportRequest request;
  request.set_json(input.json);
  request.set_base64_image(input.base64Image);
  for (const auto& font : input.fontNames) request.add_figma_font_names(font);
  *request.mutable_lm_config() = input.config;
  if (input.project) *request.mutable_project() = *input.project;
  request.set_request_id(input.requestId);
  if (input.seed) request.set_seed(*input.seed);
  request.set_num_parallel_generations(input.numParallelGenerations);
  request.set_is_component(input.isComponent);
  if (input.isComponent && input.frameSize) {
    request.set_width(input.frameSize->first);
    request.set_height(input.frameSize->second);
  }
  return request;
}

cf::CloneMarketplaceItemRequest cloneMarketplaceItemRequest(const std::string& itemId, const std::string& name) {
  cf::CloneMarketplaceItemRequest request;
  request.set_item_id(itemId);
  request.set_name(name);
  request.set_import_type(cf::CloneMarketplaceItemRequest::COPY);
  return request;
}

}  // namespace vt
