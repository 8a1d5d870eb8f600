#pragma once
// Teams and users: roles, branch access, sign-in methods and the values derived
// from a user document.

#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"

namespace vantrel {
class SSOProvider;
class SigninConfig;
class Team;
class VantrelUser;
class SegmentationRole;
}  // namespace vantrel

namespace vt::documents {

// The owner is ADMIN whatever the member map says; otherwise the member's level;
// none for a user who is neither. Levels are `common::TeamAccessLevel` numbers.
std::optional<int> teamRole(const vantrel::Team& team, const std::string& userUid);
bool isTeamMember(const vantrel::Team& team, const std::string& userUid);
// READ_ONLY and unknown roles give BRANCH_READ_ONLY; every other role BRANCH_EDITOR.
int branchAccessForRole(int teamAccessLevel);

// "<protocol in lower case>.<provider name in lower case>", as "saml.acme".
std::string ssoProviderId(const vantrel::SSOProvider& provider);
// What the sign-in page offers when the configuration cannot be fetched.
vantrel::SigninConfig fallbackSigninConfig();

// Members list of the team page, in order.
struct TeamMemberRow {
  std::string uid;      // empty for pending rows and the owner placeholder
  std::string email;
  std::optional<int> role;
  bool pending = false;
  bool ownerPlaceholder = false;  // "Owner" row when the owner has no member entry
};
std::vector<TeamMemberRow> teamMemberRows(const vantrel::Team& team);

// A new team document: creator, name, domain and the "_extras" times.
void createTeam(DocumentStore& store, const std::string& creatorUid, const std::string& name,
                const std::string& domain, ResultCallback<std::string> done);
// A team switch: one partial update of its key.
enum class TeamFeature { AiAssist, SslPinning, PdfUpload, WebPublish, Supabase, Codemagic };
FieldUpdates teamFeatureUpdate(TeamFeature feature, bool enabled);
const char* teamFeatureEvent(TeamFeature feature);

// The user record's light mode: the preference, else the older top-level field, else false.
bool lightMode(const vantrel::VantrelUser& user);
std::optional<bool> stackedPageView(const vantrel::VantrelUser& user);
std::optional<bool> lockWidgetTreeScroll(const vantrel::VantrelUser& user);
std::optional<bool> templatesUseProjectTheme(const vantrel::VantrelUser& user);
// `team_refs` then `team_ref`, without repeated paths.
std::vector<std::string> userTeamPaths(const vantrel::VantrelUser& user);
// The survey is offered while neither `work` nor `work_role` is present.
bool shouldOfferSurvey(const vantrel::VantrelUser& user);
// The role of the current survey from its answer; `typed` for a role of the user's own.
vantrel::SegmentationRole segmentationRole(const std::string& answer, bool typed);
// Joining and leaving a team, as partial updates of the user document.
FieldUpdates joinTeamUpdate(const std::string& teamPath);
FieldUpdates leaveTeamUpdate(const vantrel::VantrelUser& user, const std::string& teamPath);

// Account page: "display_name" and "photo_url" when either differs; empty when nothing changed.
FieldUpdates accountPageUpdate(const vantrel::VantrelUser& user, const std::string& displayName,
                               const std::string& photoUrl);
// The dashboard filtered by a label: its last use at the server time.
FieldUpdates labelSearchUsageUpdate(const std::string& labelId, const std::string& labelPath);
// Clock comparison: the first write (client now and server time) and the result keys.
FieldUpdates clockComparisonWrite(const std::string& sessionUid, int64_t clientNowMicros);
FieldUpdates clockComparisonResult(const std::string& sessionUid, int64_t writeDurationMicros,
                                   int64_t serverTimeMicros, int64_t clientTimeMicros);
// Whole seconds between the server and local time of the last comparison; none without them.
std::optional<int64_t> serverTimeDiscrepancySeconds(const vantrel::VantrelUser& user);

// The typed addresses of an invitation, lower-cased and trimmed; refused with
// "Cannot add yourself." when the user's own address is among them.
struct MemberAddresses {
  std::vector<std::string> emails;
  std::string refusal;
};
MemberAddresses memberAddresses(const std::string& typed, const std::string& ownEmail);
// The local copy after a successful addition: a member for a uid, an
// invitation keyed by the address for an empty uid.
void applyAddedMember(vantrel::Team& team, const std::string& email, const std::string& uid, int accessLevel);

}  // namespace vt::documents
