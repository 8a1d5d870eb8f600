#pragma once
// Access label and team membership requests.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gen/services/service_result.h"
#include "gen/services/service_messages.h"

namespace vt {

// Finds the document of an existing access label by its whole path.
using LabelLookup = std::function<std::optional<common::DocumentReferenceProto>(const std::string& path)>;

// The request creating the label `path` (trimmed) in team `teamId`: under the
// shortest existing ancestor (`parent` and the rest of the path as
// `partialPath`), or with `fullPath` when no ancestor exists. An existing
// label of that path is the error "Access label \"<path>\" already exists!".
ServiceResult<cloud_functions::AclRequest> createLabelRequest(std::string_view path, const LabelLookup& existing,
                                                       const std::string& teamId);

// Renaming a label to `newName`: the label's reference and the last segment of
// the new name.
cloud_functions::AclRequest updateLabelRequest(const common::DocumentReferenceProto& label,
                                               std::string_view newName, const std::string& teamId);

// Attaching (add) or detaching a label to a project or a member.
cloud_functions::AclRequest projectLabelRequest(const common::DocumentReferenceProto& project,
                                                const common::DocumentReferenceProto& label, bool add,
                                                const std::string& teamId);
cloud_functions::AclRequest userLabelRequest(const common::DocumentReferenceProto& user,
                                             const common::DocumentReferenceProto& label, bool add,
                                             const std::string& teamId);

// The invitation text, trimmed and lower-cased; nothing when it names the
// signed-in user's own address among its ","-separated entries.
std::optional<std::string> invitationEmails(std::string_view text, std::string_view ownEmail);

cloud_functions::TeamMembersRequest addMemberRequest(const std::string& emails, common::TeamAccessLevel role,
                                                     const std::string& teamId);
cloud_functions::TeamMembersRequest changeRoleRequest(const common::DocumentReferenceProto& user,
                                                      common::TeamAccessLevel role, const std::string& teamId);

// The key a pending invitation is stored under: the address with every "."
// replaced by "_".
std::string pendingInvitationKey(std::string_view email);

}  // namespace vt
