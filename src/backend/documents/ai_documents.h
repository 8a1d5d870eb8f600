#pragma once
// AI documents: the models offered to agents, the generation history and the
// prompt-editing log.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class AiAgentBuilderModel;
class AiGenUserHistory;
class AiGenUserHistory_GenRequest;
}  // namespace vantrel

namespace vt::documents {

// The first enabled model document with the id and provider; fails with
// "Model not found or disabled".
void findModelConfig(DocumentStore& store, const std::string& modelId, const std::string& providerName,
                     ResultCallback<Stored<vantrel::AiAgentBuilderModel>> done);
Query enabledModelsQuery(const std::optional<std::string>& providerName);
// "<name> (<model id>)" to the model id, for enabled documents that have both.
std::map<std::string, std::string> providerModelLabels(const std::vector<Stored<vantrel::AiAgentBuilderModel>>& models);
// The label map of one provider; the undefined provider gives an empty map without a query.
void providerModelMap(DocumentStore& store, int provider, ResultCallback<std::map<std::string, std::string>> done);
std::set<int> enabledProviders(const std::vector<Stored<vantrel::AiAgentBuilderModel>>& models);

// Defaults of a new agent from the model.
struct AgentDefaults {
  double temperature = 0;
  int64_t maxTokens = 0;
  double topP = 0;
};
AgentDefaults agentDefaults(const vantrel::AiAgentBuilderModel& model);

// Entries listed in a project's history start after 28 May 2025, 17:00 UTC.
inline constexpr int64_t kHistoryStartMicros = 1748451600LL * 1'000'000;
Query generationHistoryQuery(const std::string& userUid, const std::string& projectId);
// A new history entry: REQUESTED, with "_extras" server times.
void addGenerationHistory(DocumentStore& store, const vantrel::AiGenUserHistory& entry,
                          ResultCallback<std::string> done);
// The title when the summary fails or names a model error.
std::string generationTitle(const std::optional<std::string>& summary, bool page);
bool canOpenHistoryEntry(const vantrel::AiGenUserHistory& entry);
// The result of rank 1, else the first; none without results.
const vantrel::AiGenUserHistory_GenRequest* openedResult(const vantrel::AiGenUserHistory& entry);

}  // namespace vt::documents
