#pragma once
// Language-model, AI generation, agent and design-file import requests, and
// the pure helpers around their answers.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "gen/services/requests/built_request.h"
#include "gen/services/service_result.h"
#include "gen/services/service_messages.h"

namespace vt {

// `length` random lower-case letters and digits from a seedable source.
std::string randomLowerAlnum(std::size_t length, std::mt19937_64& random);

// A model configuration: model and temperature always, the output limit only
// when given.
cloud_functions::LanguageModelConfig languageModelConfig(cloud_functions::LanguageModel model, double temperature,
                                                         std::optional<int> numOutputTokens = std::nullopt);

// The editor's fixed configurations.
enum class LanguageModelUse {
  AgentCommandPrediction,
  VariableSuggestion,
  HistoryTitle,
  FrameClassification,
  FigmaImportGenerationService,
  FigmaImportComponentGenerator,
  FigmaBestMatchGenerationService,
  FigmaBestMatchComponentGenerator,
};
cloud_functions::LanguageModelConfig languageModelConfigFor(LanguageModelUse use);

// Message parts: a text part has only `data` and `type` TEXT; an image part
// carries base64 bytes with `isBytes` true and a file type ("png" by default).
cloud_functions::LmMessagePart textPart(const std::string& text);
cloud_functions::LmMessagePart imagePart(const std::string& base64Bytes, const std::string& fileType = "png");
cloud_functions::LmMessage userMessage(std::vector<cloud_functions::LmMessagePart> parts);

// A request of "makeLmRequest" with a configuration and a prompt of messages.
cloud_functions::MakeLmRequestRequest makeLmRequest(const cloud_functions::LanguageModelConfig& config,
                                                    std::vector<cloud_functions::LmMessage> messages);

// A request of "makeClaudeMessagesApiRequest": the body as JSON text and the
// messages API's headers.
cloud_functions::ClaudeMessagesApiRequest claudeMessagesApiRequest(const std::string& bodyJson);

// A generation request: prompt and request id always; the others only when given.
struct AiGenRequestOptions {
  std::optional<common::DocumentReferenceProto> projectRef;
  std::optional<std::string> systemPrompt;
  std::optional<std::vector<cloud_functions::VtVimbrelMemory>> memory;
  std::optional<bool> isMagicCursorRequest;
  std::optional<std::string> imageFileType;
};
cloud_functions::AiGenRequest aiGenRequest(const std::string& prompt, const std::string& requestId,
                                           const AiGenRequestOptions& options = {});

class SearchDocsRequestBuilder : public BuiltRequest<cloud_functions::SearchDocsRequest> {
 public:
  SearchDocsRequestBuilder(const std::string& searchQuery, int pageNumber);
};

// The search answer's JSON text with every escaped double line break replaced
// by one escaped line break.
std::string cleanSearchDocsAnswer(std::string_view text);

// A generated component's output without its code-fence lines and, when the
// trimmed rest starts with "/", without its first line.
std::string cleanComponentOutput(std::string_view output);

// The output of a selected-widget edit without lines whose trimmed text starts
// with "//", "###" or a backtick.
std::string cleanMagicCursorOutput(std::string_view output);

// The prompt of a selected-widget edit, from the serialised current page and
// selected node.
std::string magicCursorPrompt(std::string_view pageSerialization, std::string_view selectedSerialization,
                              std::string_view instruction);

// A remembered exchange: the request, " on widget " and the widget's key; the
// answer followed by a line break.
cloud_functions::VtVimbrelMemory memoryEntry(std::string_view request, std::string_view widgetKey,
                                             std::string_view answer);

// Appends an exchange to the agent's memory, first dropping the oldest entry
// when more than 10 are held.
void appendAgentMemory(std::vector<cloud_functions::VtVimbrelMemory>& memory, cloud_functions::VtVimbrelMemory entry);

// The autocomplete request: prompt, the page's root node as base64 binary,
// the project and temperature 0.2.
cloud_functions::AutocompleteRequest autocompleteRequest(const std::string& prompt, const vantrel::VtNode& pageNode,
                                                         const common::DocumentReferenceProto& project);

// The agent's command prediction; `projectRef` only when known.
cloud_functions::PredictVimbrelCommandsRequest predictCommandsRequest(
    cloud_functions::PredictVimbrelCommandsRequestType type, const std::string& request,
    const std::string& projectDescription, const cloud_functions::LanguageModelConfig& config,
    const std::vector<cloud_functions::VtVimbrelMemory>& memory,
    const std::optional<common::DocumentReferenceProto>& projectRef);

// The critique chosen among candidates: the highest score, the earliest on a
// tie; nothing for no critiques.
std::optional<cloud_functions::GetBestFigmaMatchResponse::Critique> bestCritique(
    const cloud_functions::GetBestFigmaMatchResponse& response);

// The stock photo keyword of an image address: the text between the first
// "?" and the next one (or the end), or the whole address without "?".
std::string unsplashKeyword(std::string_view address);

// A frame dimension as the component generator reads it: a decimal number
// truncated to a whole number, 0 when absent or unreadable.
int frameDimension(const std::optional<std::string>& text);

// Removes the empty lines of a generated candidate.
std::string withoutEmptyLines(std::string_view text);

// One generation from a design-file frame. `seed` is set only when the user
// gave one; `width` and `height` only when a frame size is given and the
// request is for a component.
struct FigmaImportInput {
  std::string json;
  std::string base64Image;
  std::vector<std::string> fontNames;
  cloud_functions::LanguageModelConfig config;
  std::optional<common::DocumentReferenceProto> project;
  std::string requestId;
  std::optional<std::int64_t> seed;
  int numParallelGenerations = 1;
  bool isComponent = false;
  std::optional<std::pair<int, int>> frameSize;
};
cloud_functions::FigmaImportRequest figmaImportRequest(const FigmaImportInput& input);

// Cloning a marketplace item as a new project (import type COPY).
cloud_functions::CloneMarketplaceItemRequest cloneMarketplaceItemRequest(const std::string& itemId,
                                                                         const std::string& name);

}  // namespace vt
