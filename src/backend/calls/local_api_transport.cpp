#include "backend/calls/local_api_transport.h"

#include <QTimer>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "backend/local/local_backend.h"

namespace vt {

void LocalApiTransport::post(const QString& url, const std::map<std::string, std::string>& headers,
                             const QByteArray& body, std::optional<int64_t>, std::function<void(const HttpReply&)> done) {
  HttpReply reply;
  reply.contentType = "text/plain; charset=utf-8";
  const QString path = QUrl(url).path();
  const QString endpoint = path.section('/', -1);
  const nlohmann::json data = nlohmann::json::parse(body.toStdString(), nullptr, false);
  std::string uid;
  auto auth = headers.find("Authorization");
  if (auth != headers.end() && auth->second.rfind("Bearer ", 0) == 0) {
    auto verified = backend_.auth().verifyIdToken(auth->second.substr(7));
    if (!verified) {
      reply.status = 401;
      reply.body = "Invalid or expired ID token";
    } else {
      uid = verified.value();
    }
  }
  if (reply.status == 0) {
    if (data.is_discarded()) {
      reply.status = 400;
      reply.body = "The request body is not JSON";
    } else {
      ApiAnswer answer = backend_.api().call(FunctionContext{uid, backend_}, endpoint.toStdString(), data);
      reply.status = answer.status;
      if (answer.status == 200) {
        reply.contentType = "application/json; charset=utf-8";
        reply.body = QByteArray::fromStdString(nlohmann::json{{"value", answer.value}}.dump());
      } else {
        reply.body = QByteArray::fromStdString(answer.error);
      }
    }
  }
  // Answers arrive later, as over a network.
  QTimer::singleShot(0, [reply, done = std::move(done)] { done(reply); });
}

}  // namespace vt
