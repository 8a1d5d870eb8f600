#include "gen/helpers/project_access.h"
#include "backend/documents/team_rules.h"

#include <algorithm>
#include <set>

#include "backend/documents/document_messages.h"
#include "backend/documents/document_writes.h"

namespace vt::documents {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string lastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n\r") - b + 1);
}

}  // namespace

std::optional<int> teamRole(const vantrel::Team& team, const std::string& userUid) {
  if (team.has_user() && lastSegment(team.user().path()) == userUid) return common::ADMIN;
  for (const auto& entry : team.members())
    if (entry.key() == userUid) return entry.value().access_level();
  return std::nullopt;
}

bool isTeamMember(const vantrel::Team& team, const std::string& userUid) {
  return teamRole(team, userUid).has_value();
}

int branchAccessForRole(int level) {
  return branchAccessOfTeamLevel(static_cast<common::TeamAccessLevel>(level));
}

std::string ssoProviderId(const vantrel::SSOProvider& provider) {
  return lower(vantrel::SSOProtocol_Name(provider.protocol())) + "." + lower(provider.provider_name());
}

vantrel::SigninConfig fallbackSigninConfig() {
  vantrel::SigninConfig config;
  config.set_enable_email_password_signin(true);
  config.set_enable_google_signin(true);
  config.set_enable_microsoft_signin(true);
  return config;
}

std::vector<TeamMemberRow> teamMemberRows(const vantrel::Team& team) {
  std::vector<TeamMemberRow> rows;
  const std::string ownerUid = team.has_user() ? lastSegment(team.user().path()) : "";
  std::vector<TeamMemberRow> others;
  bool ownerListed = false;
  for (const auto& entry : team.members()) {
    TeamMemberRow row{entry.key(), entry.value().email(), entry.value().access_level(), false, false};
    if (entry.key() == ownerUid) {
      rows.insert(rows.begin(), row);
      ownerListed = true;
    } else {
      others.push_back(row);
    }
  }
  if (!ownerListed) rows.insert(rows.begin(), TeamMemberRow{"", "", std::nullopt, false, true});
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.email < b.email; });
  rows.insert(rows.end(), others.begin(), others.end());
  for (const auto& entry : team.invited_members())
    rows.push_back({"", entry.value().email().empty() ? entry.key() : entry.value().email(),
                    entry.value().access_level(), true, false});
  for (const auto& email : team.invited_users()) rows.push_back({"", email, std::nullopt, true, false});
  for (const auto& email : team.invited_read_only_users()) rows.push_back({"", email, common::READ_ONLY, true, false});
  return rows;
}

void createTeam(DocumentStore& store, const std::string& creatorUid, const std::string& name,
                const std::string& domain, ResultCallback<std::string> done) {
  const std::string path = "teams/" + store.newDocumentId();
  const ValueMap fields{{"user", Reference{"users/" + creatorUid}},
                        {"name", name},
                        {"domain", domain},
                        {"_extras", newExtras()}};
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

FieldUpdates teamFeatureUpdate(TeamFeature feature, bool enabled) {
  switch (feature) {
    case TeamFeature::AiAssist: return {{"enterprise_features_config.ai_assist.disable", !enabled}};
    case TeamFeature::SslPinning: return {{"enterprise_features_config.enable_ssl_pinning", enabled}};
    case TeamFeature::PdfUpload: return {{"enterprise_features_config.enable_pdf_upload", enabled}};
    case TeamFeature::WebPublish: return {{"enterprise_features_config.enable_web_publish", enabled}};
    case TeamFeature::Supabase: return {{"enterprise_features_config.enable_supabase", enabled}};
    case TeamFeature::Codemagic: return {{"enterprise_features_config.enable_codemagic", enabled}};
  }
  return {};
}

const char* teamFeatureEvent(TeamFeature feature) {
  switch (feature) {
    case TeamFeature::AiAssist: return "teams_toggle_ai_assist";
    case TeamFeature::SslPinning: return "teams_toggle_ssl_pinning";
    case TeamFeature::PdfUpload: return "teams_toggle_pdf_upload";
    case TeamFeature::WebPublish: return "teams_toggle_web_publishing";
    case TeamFeature::Supabase: return "teams_toggle_supabase";
    case TeamFeature::Codemagic: return "teams_toggle_codemagic";
  }
  return "";
}

bool lightMode(const vantrel::VantrelUser& user) {
  if (user.user_preferences().has_vantrel_light_mode()) return user.user_preferences().vantrel_light_mode();
  if (user.has_vantrel_light_mode()) return user.vantrel_light_mode();
  return false;
}

std::optional<bool> stackedPageView(const vantrel::VantrelUser& user) {
  if (!user.user_preferences().has_stacked_page_view()) return std::nullopt;
  return user.user_preferences().stacked_page_view();
}

std::optional<bool> lockWidgetTreeScroll(const vantrel::VantrelUser& user) {
  if (!user.user_preferences().has_lock_widget_tree_scroll()) return std::nullopt;
  return user.user_preferences().lock_widget_tree_scroll();
}

std::optional<bool> templatesUseProjectTheme(const vantrel::VantrelUser& user) {
  if (!user.user_preferences().has_templates_use_project_theme()) return std::nullopt;
  return user.user_preferences().templates_use_project_theme();
}

std::vector<std::string> userTeamPaths(const vantrel::VantrelUser& user) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& ref : user.team_refs())
    if (seen.insert(ref.path()).second) out.push_back(ref.path());
  if (user.has_team_ref() && seen.insert(user.team_ref().path()).second) out.push_back(user.team_ref().path());
  return out;
}

bool shouldOfferSurvey(const vantrel::VantrelUser& user) {
  return !user.segmentation_data().has_work() && !user.segmentation_data().has_work_role();
}

vantrel::SegmentationRole segmentationRole(const std::string& answer, bool typed) {
  vantrel::SegmentationRole role;
  role.set_developer(!typed && answer == "Developer");
  role.set_entrepreneur(!typed && answer == "Startup Founder/Entrepreneur");
  role.set_agency_owner(!typed && answer == "Agency Owner");
  role.set_designer(!typed && answer == "Designer");
  role.set_other(!typed && answer == "Other");
  role.set_other_value(typed ? lower(trim(answer)) : "none");
  return role;
}

FieldUpdates joinTeamUpdate(const std::string& teamPath) {
  return {{"team_ref", Reference{teamPath}}, {"team_refs", Value::arrayUnion({Reference{teamPath}})}};
}

FieldUpdates leaveTeamUpdate(const vantrel::VantrelUser& user, const std::string& teamPath) {
  FieldUpdates updates;
  if (user.has_team_ref() && lastSegment(user.team_ref().path()) == lastSegment(teamPath))
    updates.push_back({"team_ref", Value::deleteField()});
  updates.push_back({"team_refs", Value::arrayRemove({Reference{teamPath}})});
  return updates;
}

FieldUpdates accountPageUpdate(const vantrel::VantrelUser& user, const std::string& displayName,
                               const std::string& photoUrl) {
  if (user.display_name() == displayName && user.photo_url() == photoUrl) return {};
  return {{"display_name", displayName}, {"photo_url", photoUrl}};
}

FieldUpdates labelSearchUsageUpdate(const std::string& labelId, const std::string& labelPath) {
  return {{"label_search_usage." + labelId,
           ValueMap{{"label_ref", Reference{labelPath}}, {"last_used_time", Value::serverTimestamp()}}}};
}

FieldUpdates clockComparisonWrite(const std::string& sessionUid, int64_t clientNowMicros) {
  const ValueMap times{{"local_time", Timestamp{clientNowMicros}}, {"server_time", Value::serverTimestamp()}};
  return {{"session_local_time_info." + sessionUid, times}, {"local_time_info", times}};
}

FieldUpdates clockComparisonResult(const std::string& sessionUid, int64_t writeDurationMicros,
                                   int64_t serverTimeMicros, int64_t clientTimeMicros) {
  const int64_t latencyMs = (writeDurationMicros / 2 + 500) / 1000;
  const int64_t diffMs = (serverTimeMicros - clientTimeMicros) / 1000 - latencyMs;
  const std::string base = "session_local_time_info." + sessionUid;
  return {{base + ".network_latency_ms", latencyMs}, {base + ".clock_diff_ms", diffMs}};
}

std::optional<int64_t> serverTimeDiscrepancySeconds(const vantrel::VantrelUser& user) {
  const auto& info = user.local_time_info();
  if (!info.has_local_time() && !info.has_server_time()) return std::nullopt;
  const int64_t diff = info.server_time().seconds() - info.local_time().seconds();
  return diff < 0 ? -diff : diff;
}

MemberAddresses memberAddresses(const std::string& typed, const std::string& ownEmail) {
  MemberAddresses out;
  size_t start = 0;
  for (;;) {
    const size_t comma = typed.find(',', start);
    const std::string email = lower(trim(typed.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (!email.empty()) out.emails.push_back(email);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (std::find(out.emails.begin(), out.emails.end(), lower(trim(ownEmail))) != out.emails.end()) {
    out.emails.clear();
    out.refusal = "Cannot add yourself.";
  }
  return out;
}

void applyAddedMember(vantrel::Team& team, const std::string& email, const std::string& uid, int accessLevel) {
  const auto level = static_cast<common::TeamAccessLevel>(accessLevel);
  if (!uid.empty()) {
    vantrel::TeamMember* member = nullptr;
    for (auto& e : *team.mutable_members())
      if (e.key() == uid) member = e.mutable_value();
    if (!member) {
      auto* e = team.add_members();
      e->set_key(uid);
      member = e->mutable_value();
    }
    member->Clear();
    member->mutable_user()->set_path("users/" + uid);
    member->set_email(email);
    member->set_access_level(level);
    return;
  }
  vantrel::InvitedTeamMember* invited = nullptr;
  for (auto& e : *team.mutable_invited_members())
    if (e.key() == email) invited = e.mutable_value();
  if (!invited) {
    auto* e = team.add_invited_members();
    e->set_key(email);
    invited = e->mutable_value();
  }
  invited->set_email(email);
  invited->set_access_level(level);
}

}  // namespace vt::documents
