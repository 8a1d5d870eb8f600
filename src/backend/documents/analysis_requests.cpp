#include "backend/documents/analysis_requests.h"
#include "backend/documents/document_writes.h"

#include <charconv>

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

using Request = vantrel::CustomCodeAnalysisRequest;

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

bool parseInt(const std::string& s, int& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

void addAnalysisRequest(DocumentStore& store, Request request, ResultCallback<std::string> done) {
  request.set_status(Request::requested);
  ValueMap fields = toMap(request);
  fields["request_time"] = Value::serverTimestamp();
  const std::string path = "custom_code_analysis_requests/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

FieldUpdates clientAnalysisResult(bool functions, const std::vector<std::string>& errors) {
  if (functions) return {{"status", "success"}, {"analysis_message", "success\n" + joinLines(errors)}};
  return {{"status", errors.empty() ? "success" : "failed"}, {"analysis_message", joinLines(errors)}};
}

Query newestAnalysisQuery(const std::string& projectId, const std::string& codeType, bool successOnly) {
  Query q = queryOf("custom_code_analysis_requests");
  q.where("project_id", FilterOp::Equal, projectId).where("code_type", FilterOp::Equal, codeType);
  if (successOnly) q.where("status", FilterOp::Equal, "success");
  return q.order("request_time", true).limitTo(1);
}

bool isAnalysisRunning(const Request& request, int64_t nowMicros) {
  return request.status() == Request::requested && nowMicros - micros(request.request_time()) < 5LL * 60'000'000;
}

bool appliesToCode(const Request& request, const std::string& codeHash) {
  return request.code_hash_string() == codeHash;
}

std::vector<AnalysisError> analysisErrors(const std::string& analysisMessage) {
  std::vector<AnalysisError> out;
  size_t start = 0;
  while (start <= analysisMessage.size()) {
    const size_t end = analysisMessage.find('\n', start);
    const std::string line = analysisMessage.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? analysisMessage.size() + 1 : end + 1;
    const size_t first = line.find(" - ");
    if (first == std::string::npos || line.substr(0, first) != "error") continue;
    const size_t second = line.find(" - ", first + 3);
    if (second == std::string::npos) continue;
    const std::string location = line.substr(first + 3, second - first - 3);
    std::vector<std::string> parts;
    size_t p = 0;
    for (;;) {
      const size_t colon = location.find(':', p);
      parts.push_back(location.substr(p, colon == std::string::npos ? std::string::npos : colon - p));
      if (colon == std::string::npos) break;
      p = colon + 1;
    }
    AnalysisError error;
    if (parts.size() != 3 || !parseInt(parts[1], error.line) || !parseInt(parts[2], error.column)) continue;
    error.path = parts[0];
    error.message = line.substr(second + 3);
    out.push_back(std::move(error));
  }
  return out;
}

bool pubGetFailed(const std::string& m) { return m.find("Failed running flutter pub get") != std::string::npos; }
bool webCompileFailed(const std::string& m) {
  return m.find("Failed to compile application for the Web") != std::string::npos;
}

}  // namespace vt::documents
