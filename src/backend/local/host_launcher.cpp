#include "backend/local/host_launcher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace vt {

std::string hostPortFilePath(const std::string& dataDir) { return dataDir + "/host.port"; }

BackendStatus writeHostPortFile(const std::string& dataDir, HostPorts ports) {
  QSaveFile file(QString::fromStdString(hostPortFilePath(dataDir)));
  const std::string text = nlohmann::json{{"port", ports.http}, {"socketPort", ports.socket}, {"pid", QCoreApplication::applicationPid()}}.dump();
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
      !file.commit()) {
    return makeError(ErrorCode::Unavailable, "Cannot write " + hostPortFilePath(dataDir));
  }
  return BackendStatus::success();
}

BackendResult<HostPorts> readHostPortFile(const std::string& dataDir) {
  QFile file(QString::fromStdString(hostPortFilePath(dataDir)));
  if (!file.open(QIODevice::ReadOnly)) return makeError(ErrorCode::NotFound, "No backend host is running");
  auto j = nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
  auto port = [&](const char* key) -> uint16_t {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number_unsigned() || j[key].get<unsigned>() > 65535) return 0;
    return static_cast<uint16_t>(j[key].get<unsigned>());
  };
  const HostPorts ports{port("port"), port("socketPort")};
  if (ports.http == 0 || ports.socket == 0) return makeError(ErrorCode::Unavailable, "The backend host's port file is damaged");
  return ports;
}

std::string hostSecretFilePath(const std::string& dataDir) { return dataDir + "/host.secret"; }

BackendResult<std::string> writeNewHostSecret(const std::string& dataDir) {
  if (sodium_init() < 0) return makeError(ErrorCode::Internal, "The cryptography library cannot start");
  unsigned char key[crypto_auth_KEYBYTES];
  randombytes_buf(key, sizeof key);
  const std::string secret(reinterpret_cast<const char*>(key), sizeof key);
  QSaveFile file(QString::fromStdString(hostSecretFilePath(dataDir)));
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(secret.data(), qint64(secret.size())) != qint64(secret.size()) || !file.commit()) {
    return makeError(ErrorCode::Unavailable, "Cannot write " + hostSecretFilePath(dataDir));
  }
  return secret;
}

BackendResult<std::string> readHostSecret(const std::string& dataDir) {
  QFile file(QString::fromStdString(hostSecretFilePath(dataDir)));
  if (!file.open(QIODevice::ReadOnly)) return makeError(ErrorCode::NotFound, "No backend host is running");
  const QByteArray secret = file.read(crypto_auth_KEYBYTES + 1);
  if (secret.size() != crypto_auth_KEYBYTES) return makeError(ErrorCode::Unavailable, "The backend host's secret is damaged");
  return secret.toStdString();
}

std::string hostProof(const std::string& secret, const std::string& challenge) {
  if (sodium_init() < 0) return {};
  if (secret.size() != crypto_auth_KEYBYTES) return {};
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(challenge.data()), challenge.size(),
              reinterpret_cast<const unsigned char*>(secret.data()));
  char hex[crypto_auth_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

std::string hostErrorFilePath(const std::string& dataDir) { return dataDir + "/host.error"; }

BackendStatus writeHostErrorFile(const std::string& dataDir, const std::string& message) {
  QSaveFile file(QString::fromStdString(hostErrorFilePath(dataDir)));
  if (!file.open(QIODevice::WriteOnly) || file.write(message.data(), qint64(message.size())) != qint64(message.size()) ||
      !file.commit()) {
    return makeError(ErrorCode::Unavailable, "Cannot write " + hostErrorFilePath(dataDir));
  }
  return BackendStatus::success();
}

namespace {
bool reachable(uint16_t port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(1000);
}
}  // namespace

BackendResult<HostPorts> ensureBackendHost(const std::string& dataDir, const std::string& program, int64_t timeoutMs) {
  if (auto ports = readHostPortFile(dataDir); ports && reachable(ports->socket)) return *ports;
  if (!QDir().mkpath(QString::fromStdString(dataDir))) {
    return makeError(ErrorCode::Unavailable, "Cannot create the data folder " + dataDir);
  }
  const QString errorFile = QString::fromStdString(hostErrorFilePath(dataDir));
  QFile::remove(errorFile);
  if (!QProcess::startDetached(QString::fromStdString(program), {"--data-dir", QString::fromStdString(dataDir)})) {
    return makeError(ErrorCode::Unavailable, "Cannot start the backend host " + program);
  }
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    if (auto ports = readHostPortFile(dataDir); ports && reachable(ports->socket)) return *ports;
    QFile error(errorFile);
    if (error.open(QIODevice::ReadOnly)) {
      return makeError(ErrorCode::Unavailable, "The backend host cannot start: " + error.readAll().toStdString());
    }
    QThread::msleep(20);
  }
  return makeError(ErrorCode::DeadlineExceeded, "The backend host did not start within " +
                                                     std::to_string(timeoutMs) + " ms");
}

}  // namespace vt
