#include "backend/calls/project_membership.h"

namespace vt {

namespace {
nlohmann::json reference(const std::string& path) { return {{"path", path}}; }
}  // namespace

void ProjectMembership::update(const nlohmann::json& request, Done done) {
  calls_.cloudCall("updateProjectMembership", request, [done = std::move(done)](const nlohmann::json& r) {
    if (r.value("success", nlohmann::json()) == true) return done(std::nullopt);
    const nlohmann::json reason = r.value("reason", nlohmann::json());
    done(reason.is_string() ? reason.get<std::string>() : std::string(kUnexpectedError));
  });
}

void ProjectMembership::addProjectMember(const std::string& email, const std::string& memberPath,
                                         const std::string& projectPath, Done done) {
  update({{"addMember", {{"email", email}, {"member", reference(memberPath)}, {"project", reference(projectPath)}}}},
         std::move(done));
}

void ProjectMembership::addPendingProjectMember(const std::string& email, const std::string& projectPath, Done done) {
  update({{"addPendingMember", {{"email", email}, {"project", reference(projectPath)}}}}, std::move(done));
}

void ProjectMembership::getUids(const std::string& email,
                                std::function<void(std::optional<std::map<std::string, std::string>>,
                                                   std::optional<std::string>)> done) {
  calls_.cloudCall("getUids", {{"emails", email}}, [done = std::move(done)](const nlohmann::json& r) {
    if (r.value("success", nlohmann::json()) != true) {
      const nlohmann::json reason = r.value("reason", nlohmann::json());
      return done(std::nullopt, reason.is_string() ? reason.get<std::string>() : reason.dump());
    }
    std::map<std::string, std::string> uids;
    const nlohmann::json value = r.value("value", nlohmann::json());
    if (value.is_object() && value.contains("uidsByEmail") && value["uidsByEmail"].is_object()) {
      for (const auto& [address, uid] : value["uidsByEmail"].items())
        if (uid.is_string()) uids[address] = uid.get<std::string>();
    }
    done(uids, std::nullopt);
  });
}

}  // namespace vt
