#include "backend/calls/http_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vt {

QtHttpTransport::QtHttpTransport() : manager_(std::make_unique<QNetworkAccessManager>()) {}
QtHttpTransport::~QtHttpTransport() = default;

void QtHttpTransport::post(const QString& url, const std::map<std::string, std::string>& headers,
                           const QByteArray& body, std::optional<int64_t> timeoutMs,
                           std::function<void(const HttpReply&)> done) {
  QNetworkRequest request{QUrl(url)};
  for (const auto& [k, v] : headers) request.setRawHeader(QByteArray::fromStdString(k), QByteArray::fromStdString(v));
  if (timeoutMs) request.setTransferTimeout(int(*timeoutMs));
  QNetworkReply* reply = manager_->post(request, body);
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
    reply->deleteLater();
    HttpReply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
      out.failure = HttpReply::Failure::Timeout;
    } else if (!status.isValid()) {
      out.failure = HttpReply::Failure::Transport;
      out.errorText = reply->errorString().toStdString();
    } else {
      out.status = status.toInt();
      out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
      out.body = reply->readAll();
    }
    done(out);
  });
}

}  // namespace vt
