#include "backend/calls/call_layer.h"

#include <QList>
#include <QStringDecoder>
#include <QUuid>
#include <cctype>
#include <map>
#include <memory>
#include <utility>

#include "backend/calls/debug_print.h"
#include "backend/query.h"

namespace vt {
namespace {

QByteArray charsetOf(const QByteArray& contentType) {
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray p = part.trimmed();
    if (p.toLower().startsWith("charset=")) return p.mid(8).trimmed();
  }
  return "ISO-8859-1";
}

std::string decodeText(const QByteArray& body, const QByteArray& contentType) {
  QStringDecoder decoder(charsetOf(contentType).constData());
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Latin1);
  return QString(decoder(body)).toStdString();
}

}  // namespace

ApiResponse decodeApiReply(const HttpReply& reply) {
  if (reply.failure == HttpReply::Failure::Timeout) return {false, nullptr, kServerTimeoutText};
  if (reply.failure == HttpReply::Failure::Transport) {
    printD("API ERROR, most likely throttled. " + reply.errorText + " " + kThrottledText);
    return {false, nullptr, kThrottledText};
  }
  if (reply.status != 200) return {false, nullptr, decodeText(reply.body, reply.contentType)};
  // Answers can carry tokens: the debug line gives their size only.
  printD("API CALL response: " + std::to_string(reply.body.size()) + " bytes");
  const nlohmann::json map = nlohmann::json::parse(reply.body.toStdString(), nullptr, false);
  if (map.is_discarded() || !map.is_object()) {
    printD(std::string("API ERROR! the answer is not a JSON object ") + kUnexpectedServerErrorText);
    return {false, nullptr, kUnexpectedServerErrorText};
  }
  return {true, map.contains("value") ? map["value"] : nlohmann::json(), ""};
}

CallLayer::CallLayer(CallLayerServices services, CallLayerConfig config)
    : services_(services), config_(std::move(config)) {}

void CallLayer::cloudCall(const std::string& name, const nlohmann::json& data,
                          std::function<void(const nlohmann::json&)> done, int64_t timeoutMs) {
  // Request bodies may hold passwords or tokens: the debug line names the call only.
  printD("CLOUD CALL " + name);
  services_.functions.call(name, data.is_null() ? nlohmann::json::object() : data, timeoutMs,
                           [name, done = std::move(done)](const nlohmann::json& result) {
                             if (!result.is_object()) {
                               printD("CLOUD ERROR! " + name + " the answer is not a map");
                               done(functionFailure(kUnexpectedServerErrorText));
                               return;
                             }
                             if (result.value("success", true) == false && result.contains("reason")) {
                               printD("CLOUD ERROR! " + name + " " + result["reason"].dump());
                             } else {
                               // Answers can carry tokens: the debug line names the outcome only.
                               printD("CLOUD CALL response: success=" + result.value("success", nlohmann::json()).dump());
                             }
                             done(result);
                           });
}

void CallLayer::callApi(const std::string& endpoint, const nlohmann::json& data, bool lRoute,
                        std::optional<int64_t> timeoutMs, std::function<void(const ApiResponse&)> done) {
  printD("API endpoint " + config_.apiV2ServiceUrl + " CALL " + endpoint);
  const QString url = QString::fromStdString(config_.apiV2ServiceUrl + (lRoute ? "/l" : "") + "/" + endpoint);
  if (!services_.auth.currentUser()) {
    sendApi(url, data, std::nullopt, timeoutMs, std::move(done));
    return;
  }
  services_.auth.idToken(false, [this, url, data, timeoutMs, done = std::move(done)](const BackendResult<std::string>& token) {
    if (!token) {
      printD(std::string("API ERROR! no ID token ") + kUnexpectedServerErrorText);
      done({false, nullptr, kUnexpectedServerErrorText});
      return;
    }
    sendApi(url, data, token.value(), timeoutMs, done);
  });
}

void CallLayer::sendApi(const QString& url, const nlohmann::json& data, const std::optional<std::string>& token,
                        std::optional<int64_t> timeoutMs, std::function<void(const ApiResponse&)> done) {
  std::map<std::string, std::string> headers{{"Content-Type", "application/json; charset=UTF-8"}};
  if (token) headers["Authorization"] = "Bearer " + *token;
  // The first of the answer and the time-out wins.
  auto finished = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(const ApiResponse&)>>(std::move(done));
  Scheduler::TaskId timer = 0;
  if (timeoutMs) {
    timer = services_.scheduler.schedule(*timeoutMs, [finished, shared] {
      if (*finished) return;
      *finished = true;
      (*shared)({false, nullptr, kServerTimeoutText});
    });
  }
  Scheduler* scheduler = &services_.scheduler;
  services_.http.post(url, headers, QByteArray::fromStdString(data.dump()), timeoutMs,
                      [finished, shared, timer, scheduler](const HttpReply& reply) {
                        if (*finished) return;
                        *finished = true;
                        if (timer) scheduler->cancel(timer);
                        (*shared)(decodeApiReply(reply));
                      });
}

void CallLayer::registerEvent(const std::string& name, const std::optional<std::string>& error,
                              const nlohmann::json& params) {
  nlohmann::json data{{"n", name}, {"pj", params.dump()}};
  if (error) data["em"] = *error;
  cloudCall("registerEvent", data, [](const nlohmann::json&) {});
}

void CallLayer::notifySlack(const std::string& message, bool debounced, const std::string& type,
                            std::function<void()> done) {
  if (!debounced) {
    cloudCall("notify", {{"m", message}, {"t", type}}, [done = std::move(done)](const nlohmann::json&) {
      if (done) done();
    });
    return;
  }
  pendingNotice_ = message;
  if (noticeTimer_) services_.scheduler.cancel(noticeTimer_);
  noticeTimer_ = services_.scheduler.schedule(kNotifyDebounceMs, [this] {
    noticeTimer_ = 0;
    const std::string message = std::exchange(pendingNotice_, std::string());
    if (!message.empty()) notifySlack(message);
  });
  if (done) done();
}

namespace {
std::string contentTypeFor(const std::string& path) {
  static const std::map<std::string, std::string> types = {
      {"png", "image/png"},   {"jpg", "image/jpeg"},     {"jpeg", "image/jpeg"},      {"gif", "image/gif"},
      {"webp", "image/webp"}, {"bmp", "image/bmp"},      {"svg", "image/svg+xml"},    {"json", "application/json"},
      {"pdf", "application/pdf"}, {"mp4", "video/mp4"}, {"mp3", "audio/mpeg"},       {"ttf", "font/ttf"},
      {"otf", "font/otf"},    {"txt", "text/plain"},     {"zip", "application/zip"},
  };
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = path.substr(dot + 1);
  for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  auto it = types.find(ext);
  return it == types.end() ? "" : it->second;
}
}  // namespace

std::string CallLayer::randomAlphaNumeric(int length) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static SystemRandom systemRandom;
  RandomSource& random = services_.random ? *services_.random : systemRandom;
  std::string out;
  for (int i = 0; i < length; ++i) out += kChars[random.nextBelow(sizeof(kChars) - 1)];
  return out;
}

void CallLayer::uploadData(const std::string& path, const std::string& bytes, std::function<void(bool)> done) {
  if (!currentUid() || !services_.storage) {
    done(false);
    return;
  }
  services_.storage->put(path, bytes, contentTypeFor(path), [done = std::move(done)](const BackendStatus& s) { done(s.ok()); });
}

void CallLayer::downloadFile(const std::string& path, std::function<void(std::optional<std::string>)> done,
                             int64_t maxBytes) {
  if (!services_.storage) {
    done(std::nullopt);
    return;
  }
  services_.storage->get(path, maxBytes, [done = std::move(done)](const BackendResult<std::string>& r) {
    if (r) done(r.value());
    else done(std::nullopt);
  });
}

void CallLayer::uploadFile(const std::string& fileName, const std::string& bytes, const std::string& referencePath,
                           const std::string& folder, bool isFirebaseConfigUpload,
                           std::function<void(std::optional<std::string>)> done) {
  std::string path = referencePath + "/" + folder + "/" + randomAlphaNumeric(12) + "/" + fileName;
  if (!isFirebaseConfigUpload) {
    auto user = currentUserReference();
    if (!user) {
      printD("Failed to upload data");
      done(std::nullopt);
      return;
    }
    path = *user + "/" + path;
  }
  uploadData(path, bytes, [path, done = std::move(done)](bool ok) {
    printD(ok ? "Upload succeeded" : "Failed to upload data");
    done(ok ? std::optional<std::string>(path) : std::nullopt);
  });
}

void CallLayer::uploadProfilePicture(const std::string& fileName, const std::string& bytes,
                                     std::function<void(std::optional<std::string>)> done) {
  auto user = currentUserReference();
  if (!user) {
    printD("Failed to upload profile picture");
    done(std::nullopt);
    return;
  }
  const std::string path = *user + "/profile_pictures/" + randomAlphaNumeric(12) + "/" + fileName;
  uploadData(path, bytes, [path, done = std::move(done)](bool ok) {
    printD(ok ? "Upload succeeded" : "Failed to upload profile picture");
    done(ok ? std::optional<std::string>(path) : std::nullopt);
  });
}

std::optional<std::string> CallLayer::currentUid() const {
  auto user = services_.auth.currentUser();
  if (!user || user->uid.empty()) return std::nullopt;
  return user->uid;
}

std::optional<std::string> CallLayer::currentUserReference() const {
  auto uid = currentUid();
  if (!uid) return std::nullopt;
  return "users/" + *uid;
}

void CallLayer::currentVantrelUser(std::function<void(std::optional<DocumentSnapshot>)> done) {
  auto uid = currentUid();
  if (!uid) {
    done(std::nullopt);
    return;
  }
  services_.documents.get("users/" + *uid, [done = std::move(done)](const BackendResult<DocumentSnapshot>& snap) {
    if (!snap || !snap->exists) done(std::nullopt);
    else done(snap.value());
  });
}

const std::string& CallLayer::sessionUid() {
  static const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  return id;
}

}  // namespace vt
