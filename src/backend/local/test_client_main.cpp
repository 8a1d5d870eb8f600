// A separate editor process for host tests: signs up, creates a project shared with the user
// given as --member, marks itself present there with an on-disconnect update, then waits to be
// killed.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "backend/local/remote_client.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  QCommandLineOption port("port", "", "port"), socketPort("socket-port", "", "port"), dataDir("data-dir", "", "dir"), email("email", "", "email"),
      member("member", "", "uid"), project("project", "", "id");
  parser.addOptions({port, socketPort, dataDir, email, member, project});
  parser.process(app);

  vt::QtScheduler scheduler;
  vt::SystemRandom random;
  const vt::HostPorts ports{static_cast<uint16_t>(parser.value(port).toUInt()),
                           static_cast<uint16_t>(parser.value(socketPort).toUInt())};
  vt::RemoteClient client(ports, parser.value(dataDir).toStdString(),
                          scheduler, random);
  const std::string projectId = parser.value(project).toStdString();
  auto fail = [](const std::string& what) {
    std::fprintf(stderr, "test client: %s\n", what.c_str());
    std::exit(2);
  };
  client.auth().signUp(parser.value(email).toStdString(), "password1", "Client", [&](const vt::BackendResult<vt::AuthUser>& user) {
    if (!user) fail(user.error().message);
    const std::string uid = user->uid;
    vt::ValueMap members{{parser.value(member).toStdString(), vt::ValueMap{{"access_level", "EDITOR"}}}};
    client.documents().set("projects/" + projectId, {{"user", vt::Reference{"users/" + uid}}, {"other_members", members}},
                           false, [&, uid](const vt::BackendStatus& s) {
                             if (!s) fail(s.error().message);
                             const std::string node = "project_collaboration_data/" + projectId + "/users_info/collab_infos/" + uid;
                             client.realtime().update(node, {{"present", true}}, [&, node](const vt::BackendStatus& s2) {
                               if (!s2) fail(s2.error().message);
                               client.realtime().onDisconnectUpdate(node, {{"present", false}}, [&](const vt::BackendStatus& s3) {
                                 if (!s3) fail(s3.error().message);
                                 std::printf("ready\n");
                                 std::fflush(stdout);
                               });
                             });
                           });
  });
  return app.exec();
}
