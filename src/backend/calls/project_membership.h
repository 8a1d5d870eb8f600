#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "backend/calls/call_layer.h"

namespace vt {

// Membership changes of a project, each one request of "updateProjectMembership". Every
// operation answers the backend's reason, or none on success.
class ProjectMembership {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  static constexpr const char* kUnexpectedError = "Unexpected error, please try again.";

  explicit ProjectMembership(CallLayer& calls) : calls_(calls) {}

  void addProjectMember(const std::string& email, const std::string& memberPath, const std::string& projectPath,
                        Done done);
  void addPendingProjectMember(const std::string& email, const std::string& projectPath, Done done);
  // "getUids": the uids of the addresses that have accounts, or the backend's reason.
  void getUids(const std::string& email,
               std::function<void(std::optional<std::map<std::string, std::string>> uidsByEmail,
                                  std::optional<std::string> reason)> done);

 private:
  void update(const nlohmann::json& request, Done done);

  CallLayer& calls_;
};

}  // namespace vt
