#include "backend/documents/ai_documents.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_messages.h"

namespace vt::documents {

Query enabledModelsQuery(const std::optional<std::string>& providerName) {
  Query q = queryOf("ai_agent_builder_models");
  if (providerName) q.where("provider", FilterOp::Equal, *providerName);
  return q.where("enabled", FilterOp::Equal, true);
}

void findModelConfig(DocumentStore& store, const std::string& modelId, const std::string& providerName,
                     ResultCallback<Stored<vantrel::AiAgentBuilderModel>> done) {
  const Query q = enabledModelsQuery(providerName).where("model_id", FilterOp::Equal, modelId).limitTo(1);
  queryDocuments<vantrel::AiAgentBuilderModel>(
      store, q, [done](const BackendResult<std::vector<Stored<vantrel::AiAgentBuilderModel>>>& found) {
        if (!found) return done(found.error());
        if (found->empty()) return done(makeError(ErrorCode::NotFound, "Model not found or disabled"));
        done(found->front());
      });
}

std::map<std::string, std::string> providerModelLabels(const std::vector<Stored<vantrel::AiAgentBuilderModel>>& models) {
  std::map<std::string, std::string> out;
  for (const auto& m : models) {
    if (!m.message.enabled() || !m.message.has_name() || !m.message.has_model_id()) continue;
    out[m.message.name() + " (" + m.message.model_id() + ")"] = m.message.model_id();
  }
  return out;
}

void providerModelMap(DocumentStore& store, int provider, ResultCallback<std::map<std::string, std::string>> done) {
  if (provider == common::AI_MODEL_PROVIDER_UNDEFINED) return done(std::map<std::string, std::string>{});
  const std::string name = common::AiModelProvider_Name(static_cast<common::AiModelProvider>(provider));
  queryDocuments<vantrel::AiAgentBuilderModel>(
      store, enabledModelsQuery(name), [done](const BackendResult<std::vector<Stored<vantrel::AiAgentBuilderModel>>>& found) {
        if (!found) return done(found.error());
        done(providerModelLabels(*found));
      });
}

std::set<int> enabledProviders(const std::vector<Stored<vantrel::AiAgentBuilderModel>>& models) {
  std::set<int> out;
  for (const auto& m : models)
    if (m.message.enabled()) out.insert(m.message.provider());
  return out;
}

AgentDefaults agentDefaults(const vantrel::AiAgentBuilderModel& model) {
  return {model.temperature().default_value(), static_cast<int64_t>(model.max_tokens().default_value()),
          model.top_p().default_value()};
}

Query generationHistoryQuery(const std::string& userUid, const std::string& projectId) {
  return queryOf("ai_gen_user_history")
      .where("user", FilterOp::Equal, Reference{"users/" + userUid})
      .where("project", FilterOp::Equal, Reference{"projects/" + projectId})
      .where("request_time", FilterOp::Greater, Timestamp{kHistoryStartMicros})
      .order("request_time", true);
}

void addGenerationHistory(DocumentStore& store, const vantrel::AiGenUserHistory& entry,
                          ResultCallback<std::string> done) {
  vantrel::AiGenUserHistory copy = entry;
  copy.set_status(vantrel::AiGenUserHistory::REQUESTED);
  const std::string path = "ai_gen_user_history/" + store.newDocumentId();
  store.set(path, withNewExtras(copy), false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

std::string generationTitle(const std::optional<std::string>& summary, bool page) {
  if (!summary) return page ? "New Page Gen" : "New Component Gen";
  if (summary->find("GPT-4o error") != std::string::npos)
    return page ? "Page Generation Request" : "Component Generation Request";
  return *summary;
}

bool canOpenHistoryEntry(const vantrel::AiGenUserHistory& entry) {
  return entry.status() == vantrel::AiGenUserHistory::SUCCEEDED;
}

const vantrel::AiGenUserHistory::GenRequest* openedResult(const vantrel::AiGenUserHistory& entry) {
  for (const auto& r : entry.gen_request_refs())
    if (r.rank() == 1) return &r;
  return entry.gen_request_refs_size() ? &entry.gen_request_refs(0) : nullptr;
}

}  // namespace vt::documents
