#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/auth_service.h"
#include "backend/blob_storage.h"
#include "backend/random_source.h"
#include "backend/backend_functions.h"
#include "backend/calls/http_transport.h"
#include "backend/clock.h"
#include "backend/document_store.h"
#include "backend/scheduler.h"

namespace vt {

// The answer of an HTTP API call.
struct ApiResponse {
  bool success = false;
  nlohmann::json value;
  std::string error;
};

inline constexpr const char* kServerTimeoutText = "Server timeout, try again later";
inline constexpr const char* kThrottledText = "Please wait a minute and try again.";
inline constexpr const char* kUnexpectedServerErrorText = "Unexpected server error";

struct CallLayerConfig {
  std::string apiV2ServiceUrl;   // base address of the HTTP API
  std::string cloudFnSuffix;     // appended to the names of functions that take the suffix
};

struct CallLayerServices {
  BackendFunctions& functions;
  AuthService& auth;
  DocumentStore& documents;
  HttpTransport& http;
  Scheduler& scheduler;
  const Clock& clock;
  BlobStorage* storage = nullptr;
  RandomSource* random = nullptr;  // system randomness when not given
};

// Every request to the backend: callable functions, the HTTP API with the signed-in user's ID
// token, the server-corrected clock and what each call needs about the signed-in user.
class CallLayer {
 public:
  CallLayer(CallLayerServices services, CallLayerConfig config);

  const CallLayerConfig& config() const { return config_; }
  // name + the build's function suffix.
  std::string suffixed(const std::string& name) const { return name + config_.cloudFnSuffix; }

  // A callable function; the answer is always a map ({"success": false, "reason": ...} on failure).
  void cloudCall(const std::string& name, const nlohmann::json& data, std::function<void(const nlohmann::json&)> done,
                 int64_t timeoutMs = BackendFunctions::kDefaultTimeoutMs);
  // POST to the HTTP API; never fails other than through the answer.
  void callApi(const std::string& endpoint, const nlohmann::json& data, bool lRoute, std::optional<int64_t> timeoutMs,
               std::function<void(const ApiResponse&)> done);
  // Backend event log; not awaited by analytics.
  void registerEvent(const std::string& name, const std::optional<std::string>& error, const nlohmann::json& params);

  // Internal notices ("notify"). Debounced ones go out 3 seconds after the last of a burst, with
  // an empty type; empty texts are never sent.
  static constexpr int64_t kNotifyDebounceMs = 3000;
  void notifySlack(const std::string& message, bool debounced = false, const std::string& type = "",
                   std::function<void()> done = {});

  // Storage. Uploads need a signed-in user.
  void uploadData(const std::string& path, const std::string& bytes, std::function<void(bool)> done);
  void downloadFile(const std::string& path, std::function<void(std::optional<std::string>)> done,
                    int64_t maxBytes = BlobStorage::kDefaultMaxDownloadBytes);
  // "<reference path>/<folder>/<12 random letters and digits>/<file name>", below the user's
  // document path unless it is a backend-configuration upload.
  void uploadFile(const std::string& fileName, const std::string& bytes, const std::string& referencePath,
                  const std::string& folder, bool isFirebaseConfigUpload,
                  std::function<void(std::optional<std::string>)> done);
  void uploadProfilePicture(const std::string& fileName, const std::string& bytes,
                            std::function<void(std::optional<std::string>)> done);

  // The signed-in user.
  std::optional<std::string> currentUid() const;
  bool isCurrentlyLoggedIn() const { return currentUid().has_value(); }
  std::optional<std::string> currentUserReference() const;
  // The signed-in user's document (fields), none when signed out or missing.
  void currentVantrelUser(std::function<void(std::optional<DocumentSnapshot>)> done);

  // Local clock corrected by the measured server offset, in milliseconds.
  int64_t serverNowMs() const { return services_.clock.nowMillis() + serverClockOffsetMs_; }
  int64_t serverClockOffsetMs() const { return serverClockOffsetMs_; }
  void setServerClockOffsetMs(int64_t ms) { serverClockOffsetMs_ = ms; }
  // Stamp of saved records: the server-corrected time cut to whole milliseconds.
  int64_t generateClientTimestampMs() const { return serverNowMs(); }
  // Made once per process.
  static const std::string& sessionUid();

  CallLayerServices& services() { return services_; }
  // Letters and digits from the injected random source (storage folder names).
  std::string randomAlphaNumeric(int length);

 private:
  void sendApi(const QString& url, const nlohmann::json& data, const std::optional<std::string>& token,
               std::optional<int64_t> timeoutMs, std::function<void(const ApiResponse&)> done);

  CallLayerServices services_;
  CallLayerConfig config_;
  int64_t serverClockOffsetMs_ = 0;
  std::string pendingNotice_;
  Scheduler::TaskId noticeTimer_ = 0;
};

// Decoding of an HTTP answer into an ApiResponse (status, content type and body).
ApiResponse decodeApiReply(const HttpReply& reply);

}  // namespace vt
