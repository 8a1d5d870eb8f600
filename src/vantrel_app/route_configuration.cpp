#include "vantrel_app/route_configuration.h"

#include <QRegularExpression>
#include <QUrl>

#include "vantrel_app/analytics.h"
#include "vantrel_app/build_environment.h"

namespace vt {
namespace {

struct DashboardView {
  const char* view;
  const char* path;
  const char* title;
  bool needsSignIn;
};
const DashboardView kHomePageViewData[] = {
    {"homePage", "/dashboard", "Projects", true},
    {"myOrgCodeLibrary", "/team/code", "Team Code Library", true},
    {"myOrgAssets", "/team/assets", "Team Media Assets", true},
    {"myOrgDesignLibrary", "/team/design-library", "Team Design Library", true},
    {"myOrgApiLibrary", "/team/api-library", "Team API Library", true},
    {"myOrg", "/team", "My Team", true},
    {"marketplace", "/marketplace", "Marketplace", false},
    {"resources", "/resources", "Resources", false},
    {"accountInfo", "/account", "My Account", true},
    {"aiGen", "/ai-gen-tools", "AI Generation Tools", true},
    {"aiPageGenExamples", "/ai-page-gen-examples", "Page Gen Examples", true},
    {"community", "/community", "Community", true},
    {"urlAccessibility", "/url-access", "URL Access", true},
};

RouteEntry entry(const std::string& prefix, const std::string& rest, const std::string& screen, bool auth, bool wait,
                 bool small, std::optional<std::string> title = std::nullopt) {
  return RouteEntry{"^" + prefix + rest, screen, auth, wait, small, std::move(title), ""};
}

std::pair<std::string, std::string> splitAtSlash(const std::string& id) {
  const auto first = id.find('/');
  const auto last = id.rfind('/');
  return {id.substr(0, first), id.substr(last + 1)};
}

}  // namespace

RouteConfiguration::RouteConfiguration(const BuildEnvironment& env)
    : aiGenProjectId_(env.isDev() ? "a-i-gen-project-dev" : "a-i-gen-project-z833xl") {
  paths_ = {
      entry("/project", R"(/([\w-]+)(?:\?.*)?$)", "ProjectPage", true, false, true),
      entry("/cms", R"(/([\w-]+)[?]?.*$)", "FirestoreContentManagerPage", true, false, true),
      entry("/preview", R"(/([\w-]+)[?]?.*$)", "PreviewModePage", true, false, true),
      entry("/run", R"(/([\w-]+)$)", "RunModePage", false, false, false),
      entry("/debug", R"(/([\w-]+)$)", "DebugModePage", true, false, false),
      entry("/code", R"(/([\w-]+)[?]?.*$)", "ViewCodePage", true, false, true),
      entry("/editor", R"(/([\w-]+\/[\w-]+)(?:\?.*)?$)", "ProjectRefactorPage", true, false, true),
      entry("/share", R"(\/([\w\-]+)\/?.*$)", "SharePage", false, false, false),
      entry("/ai-gen", R"([?]?\w*=?(.*)$)", "ProjectPage", true, false, false),
      entry("/snapshot", R"(/([\w-]+)(?:\?.*)?$)", "SnapshotPage", true, false, true),
      entry("/commit", R"(/([\w-]+\/[\w-]+)(?:\?.*)?$)", "CommitPage", true, false, true),
      entry("/vt-train-screenshot", "/(.*)$", "TrainingExampleScreenshotPage", false, false, true),
  };
  if (env.isDev() || env.isAlpha()) paths_.push_back(entry("/take-screenshot", "/(.*)$", "ScreenshotPage", false, false, true));
  paths_.push_back(entry("/create-account", "", "CreateAccountNavPage", false, false, false, "Create Account - Vantrel"));
  for (const auto& v : kHomePageViewData) {
    RouteEntry e = entry(v.path, "", "DashboardPageHolder", v.needsSignIn, true, true, std::string(v.title) + " - Vantrel");
    e.view = v.view;
    paths_.push_back(e);
  }
  paths_.push_back(entry("/invited", ".*$", "InviteSignUpPage", false, false, true));
  paths_.push_back(entry("/auth-action", ".*$", "AuthActionPage", false, false, true));
  paths_.push_back(entry("/url-access", ".*$", "UrlAccessPage", false, false, true));
  // The root entry matches "/" and its query only, so that unknown paths are reported as missed.
  paths_.push_back(entry("/", R"((?:\?.*)?$)", "SplashPage", false, false, false));
}

bool RouteConfiguration::couldBePublicProject(const RouteEntry& entry) {
  for (const char* p : {"/project", "/preview", "/code", "/share"})
    if (entry.pattern.find(p) != std::string::npos) return true;
  return false;
}

std::optional<RouteMatch> RouteConfiguration::match(const std::string& name) const {
  const QString route = QString::fromStdString(name);
  for (size_t i = 0; i < paths_.size(); ++i) {
    const QRegularExpression re(QString::fromStdString(paths_[i].pattern));
    const auto m = re.match(route);
    if (!m.hasMatch()) continue;
    RouteMatch out;
    out.entry = &paths_[i];
    out.index = int(i);
    if (re.captureCount() == 1) out.id = m.captured(1).toStdString();
    const std::string& screen = paths_[i].screen;
    const std::string id = out.id.value_or("");
    if (screen == "ProjectRefactorPage") {
      auto [project, refactor] = splitAtSlash(id);
      out.params = {{"projectId", project}, {"refactorId", refactor}};
    } else if (screen == "CommitPage") {
      auto [project, commit] = splitAtSlash(id);
      out.params = {{"projectId", project == "null" ? "" : project},
                    {"commitId", commit == "null" ? "" : commit},
                    {"loggedProjectId", project},
                    {"loggedCommitId", commit}};
    } else if (paths_[i].pattern.rfind("^/ai-gen", 0) == 0 && screen == "ProjectPage") {
      out.params = {{"projectId", aiGenProjectId_}, {"aiGen", true}};
      if (!id.empty()) out.params["prompt"] = QUrl::fromPercentEncoding(QByteArray::fromStdString(id)).toStdString();
    } else if (screen == "ProjectPage" || screen == "FirestoreContentManagerPage" || screen == "ViewCodePage") {
      out.params = {{"projectId", id}};
    } else if (out.id) {
      out.params = {{"id", id}};
    }
    return out;
  }
  return std::nullopt;
}

std::optional<RouteMatch> RouteConfiguration::onGenerateRoute(const std::string& name) const {
  vtLogEvent("navigate", {{"path", name}});
  auto m = match(name);
  if (!m) {
    vtLogEvent("navigate-missed-path", {{"path", name}});
    return std::nullopt;
  }
  const std::string& screen = m->entry->screen;
  if (screen == "ProjectRefactorPage") {
    vtLogEvent("refactor-page-load", {{"refactor_id", m->params["refactorId"]}, {"project_id", m->params["projectId"]}});
  } else if (screen == "CommitPage") {
    vtLogEvent("commit-page-load",
               {{"commit_id", m->params["loggedCommitId"]}, {"project_id", m->params["loggedProjectId"]}});
  }
  return m;
}

}  // namespace vt
