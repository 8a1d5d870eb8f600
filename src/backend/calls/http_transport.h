#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace vt {

// The answer of one HTTP POST, or how it failed before an answer came.
struct HttpReply {
  enum class Failure { None, Timeout, Transport };
  Failure failure = Failure::None;
  int status = 0;
  QByteArray contentType;
  QByteArray body;
  std::string errorText;  // transport failures
};

// Sends POST requests for the call layer.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // `timeoutMs` none waits as long as the connection lives.
  virtual void post(const QString& url, const std::map<std::string, std::string>& headers, const QByteArray& body,
                    std::optional<int64_t> timeoutMs, std::function<void(const HttpReply&)> done) = 0;
};

// HTTP over Qt's network access manager.
class QtHttpTransport : public HttpTransport {
 public:
  QtHttpTransport();
  ~QtHttpTransport() override;
  void post(const QString& url, const std::map<std::string, std::string>& headers, const QByteArray& body,
            std::optional<int64_t> timeoutMs, std::function<void(const HttpReply&)> done) override;

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace vt
