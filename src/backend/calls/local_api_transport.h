#pragma once

#include "backend/calls/http_transport.h"

namespace vt {

class LocalBackend;

// The HTTP API of an in-process local backend, with the same token check and answers as the
// host process: status 200 with {"value": ...}, another status with a text body.
class LocalApiTransport : public HttpTransport {
 public:
  explicit LocalApiTransport(LocalBackend& backend) : backend_(backend) {}
  void post(const QString& url, const std::map<std::string, std::string>& headers, const QByteArray& body,
            std::optional<int64_t> timeoutMs, std::function<void(const HttpReply&)> done) override;

 private:
  LocalBackend& backend_;
};

}  // namespace vt
