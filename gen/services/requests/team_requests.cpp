#include "gen/services/requests/team_requests.h"

#include <algorithm>
#include <cctype>

namespace vt {

namespace {

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

ServiceResult<cloud_functions::AclRequest> createLabelRequest(std::string_view rawPath, const LabelLookup& existing,
                                                       const std::string& teamId) {
  const std::string path = trimmed(rawPath);
  if (existing(path)) {
    return ServiceResult<cloud_functions::AclRequest>::failure("Access label \"" + path + "\" already exists!");
  }
  // Prefixes at "/" boundaries, longest first; the last existing one (the
  // shortest) is the parent.
  std::optional<std::string> ancestor;
  std::optional<common::DocumentReferenceProto> parent;
  for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0; slash = path.rfind('/', slash - 1)) {
    const std::string prefix = path.substr(0, slash);
    if (auto ref = existing(prefix)) {
      ancestor = prefix;
      parent = std::move(ref);
    }
  }
  cloud_functions::AclRequest request;
  request.set_team_id(teamId);
  auto* create = request.mutable_create_label();
  if (!parent) {
    create->set_full_path(path);
    return request;
  }
  const std::string marker = *ancestor + "/";
  create->set_partial_path(trimmed(std::string_view(path).substr(path.rfind(marker) + marker.size())));
  *create->mutable_parent() = *parent;
  return request;
}

cloud_functions::AclRequest updateLabelRequest(const common::DocumentReferenceProto& label, std::string_view newName,
                                               const std::string& teamId) {
  cloud_functions::AclRequest request;
  request.set_team_id(teamId);
  *request.mutable_update_label()->mutable_label() = label;
  const auto slash = newName.rfind('/');
  request.mutable_update_label()->set_updated_last_path_name(
      std::string(slash == std::string_view::npos ? newName : newName.substr(slash + 1)));
  return request;
}

namespace {

void fillLabelUpdate(cloud_functions::UpdateProjectOrUserLabel* update, const common::DocumentReferenceProto& ref,
                     const common::DocumentReferenceProto& label, bool add) {
  *update->mutable_ref() = ref;
  *(add ? update->mutable_add_label() : update->mutable_remove_label()) = label;
}

}  // namespace

cloud_functions::AclRequest projectLabelRequest(const common::DocumentReferenceProto& project,
                                                const common::DocumentReferenceProto& label, bool add,
                                                const std::string& teamId) {
  cloud_functions::AclRequest request;
  fillLabelUpdate(request.mutable_update_project(), project, label, add);
  request.set_team_id(teamId);
  return request;
}

cloud_functions::AclRequest userLabelRequest(const common::DocumentReferenceProto& user,
                                             const common::DocumentReferenceProto& label, bool add,
                                             const std::string& teamId) {
  cloud_functions::AclRequest request;
  fillLabelUpdate(request.mutable_update_user(), user, label, add);
  request.set_team_id(teamId);
  return request;
}

std::optional<std::string> invitationEmails(std::string_view text, std::string_view ownEmail) {
  std::string emails = trimmed(text);
  std::transform(emails.begin(), emails.end(), emails.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string own = trimmed(ownEmail);
  std::transform(own.begin(), own.end(), own.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t start = 0;
  while (start <= emails.size()) {
    const auto comma = emails.find(',', start);
    const std::string entry = trimmed(std::string_view(emails).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!own.empty() && entry == own) return std::nullopt;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return emails;
}

cloud_functions::TeamMembersRequest addMemberRequest(const std::string& emails, common::TeamAccessLevel role,
                                                     const std::string& teamId) {
  cloud_functions::TeamMembersRequest request;
  request.mutable_add_member()->set_email(emails);
  request.mutable_add_member()->set_role(role);
  request.set_team_id(teamId);
  return request;
}

cloud_functions::TeamMembersRequest changeRoleRequest(const common::DocumentReferenceProto& user,
                                                      common::TeamAccessLevel role, const std::string& teamId) {
  cloud_functions::TeamMembersRequest request;
  auto* update = request.mutable_update_member();
  *update->mutable_user() = user;
  auto* entry = update->add_update_data();
  entry->set_key("access_level");
  entry->set_value(common::TeamAccessLevel_Name(role));
  request.set_team_id(teamId);
  return request;
}

std::string pendingInvitationKey(std::string_view email) {
  std::string key(email);
  std::replace(key.begin(), key.end(), '.', '_');
  return key;
}

}  // namespace vt
