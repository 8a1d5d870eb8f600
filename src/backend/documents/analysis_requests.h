#pragma once
// Custom code analysis requests and their results.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/document_store.h"

namespace vantrel {
class CustomCodeAnalysisRequest;
}

namespace vt::documents {

// Adds a request with status "requested" and the server's "request_time".
void addAnalysisRequest(DocumentStore& store, vantrel::CustomCodeAnalysisRequest request,
                        ResultCallback<std::string> done);
// The result the editor records after analysing the code itself. Widgets and
// actions: "success" without errors, else "failed", with the errors. Functions:
// always "success", with "success" and the errors as the message.
FieldUpdates clientAnalysisResult(bool functions, const std::vector<std::string>& errors);

// The newest request of a project and code type, optionally only successful ones.
Query newestAnalysisQuery(const std::string& projectId, const std::string& codeType, bool successOnly);
// A "requested" result counts as running for 5 minutes.
bool isAnalysisRunning(const vantrel::CustomCodeAnalysisRequest& request, int64_t nowMicros);
// A widgets-and-actions result applies only to the code it was made for.
bool appliesToCode(const vantrel::CustomCodeAnalysisRequest& request, const std::string& codeHash);

// One error of the analysis message: "error - <path>:<line>:<column> - <message>".
struct AnalysisError {
  std::string path;
  int line = 0;
  int column = 0;
  std::string message;
};
std::vector<AnalysisError> analysisErrors(const std::string& analysisMessage);
bool pubGetFailed(const std::string& analysisMessage);
bool webCompileFailed(const std::string& analysisMessage);

}  // namespace vt::documents
