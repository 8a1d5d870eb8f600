// vantrel-backend: serves the local backend of one data folder to the editors of this machine.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "backend/local/backend_host.h"
#include "backend/local/host_launcher.h"
#include "backend/local/local_backend.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("vantrel-backend");
  QCommandLineParser parser;
  parser.setApplicationDescription("Local backend host for Vantrel editors");
  parser.addHelpOption();
  QCommandLineOption dataDir("data-dir", "Folder of the backend's data.", "folder");
  QCommandLineOption idle("idle-exit-ms", "Exit this long after the last client left (default 30000).", "ms", "30000");
  parser.addOption(dataDir);
  parser.addOption(idle);
  parser.process(app);

  vt::LocalBackendOptions options;
  options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir).toStdString() : vt::defaultBackendDataDir();
  auto backend = vt::LocalBackend::open(options);
  if (!backend) {
    std::fprintf(stderr, "vantrel-backend: %s\n", backend.error().message.c_str());
    if (backend.error().code == vt::ErrorCode::FailedPrecondition) return 3;  // another host serves the folder
    vt::writeHostErrorFile(options.dataDir, backend.error().message);
    return 1;
  }
  auto secret = vt::writeNewHostSecret(options.dataDir);
  if (!secret) {
    std::fprintf(stderr, "vantrel-backend: %s\n", secret.error().message.c_str());
    return 1;
  }
  vt::BackendHost host(**backend, *secret);
  const auto ports = host.listen();
  if (!ports) {
    std::fprintf(stderr, "vantrel-backend: cannot listen on a local port\n");
    return 1;
  }
  if (auto s = vt::writeHostPortFile(options.dataDir, *ports); !s) {
    std::fprintf(stderr, "vantrel-backend: %s\n", s.error().message.c_str());
    return 1;
  }

  QTimer idleTimer;
  idleTimer.setSingleShot(true);
  idleTimer.setInterval(parser.value(idle).toInt());
  QObject::connect(&idleTimer, &QTimer::timeout, &app, &QCoreApplication::quit);
  QObject::connect(&host, &vt::BackendHost::clientCountChanged, [&](int count) {
    if (count == 0) idleTimer.start();
    else idleTimer.stop();
  });
  idleTimer.start();
  std::printf("vantrel-backend listening on 127.0.0.1:%u (socket %u)\n", ports->http, ports->socket);
  std::fflush(stdout);
  const int rc = app.exec();
  QFile::remove(QString::fromStdString(vt::hostPortFilePath(options.dataDir)));
  return rc;
}
