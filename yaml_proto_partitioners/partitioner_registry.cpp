#include "yaml_proto_partitioners/partitioner_registry.h"

#include <map>

#include "gen/schema.h"
#include "yaml_proto_partitioners/app_extras_partitioners.h"
#include "yaml_proto_partitioners/code_partitioners.h"
#include "yaml_proto_partitioners/data_partitioners.h"
#include "yaml_proto_partitioners/miscellaneous_partitioner.h"
#include "yaml_proto_partitioners/section_partitioners.h"
#include "yaml_proto_partitioners/theme_partitioners.h"
#include "yaml_proto_partitioners/widget_class_partitioners.h"

namespace vt {
namespace {

using D = DiffedEditType;
using Ids = PartitionedFileIdentifiers;

struct Registry {
  std::vector<std::unique_ptr<YamlProtoPartitioner>> owned;
  std::vector<const YamlProtoPartitioner*> all;
  std::vector<const YamlProtoPartitioner*> fromProject;
  std::vector<const YamlProtoPartitioner*> defined;
  std::map<std::string, const YamlProtoPartitioner*, std::less<>> byId;
};

std::unique_ptr<PartitionedFileIdParser> textSlot(std::optional<std::string> Ids::*slot) {
  return std::make_unique<StringPartitionedFileIdParser>(slot);
}

std::string identifierKey(const Message& m, int identifierTag) {
  const auto* field = m.GetDescriptor()->FindFieldByNumber(identifierTag);
  const auto& identifier = static_cast<const vantrel::VtIdentifier&>(m.GetReflection()->GetMessage(m, field));
  return identifier.key();
}

Registry buildRegistry() {
  Registry r;
  auto widget = makeWidgetClassPartitioners();
  auto theme = makeThemePartitioners();
  auto add = [&](std::unique_ptr<YamlProtoPartitioner> p) { r.owned.push_back(std::move(p)); };
  auto single = [&](std::string id, D type, const google::protobuf::Descriptor* item, std::vector<int> path,
                    std::string display, SingleSectionOptions options = {}) {
    add(std::make_unique<SingleSectionPartitioner>(PartitionerFacts{std::move(id), type, item, std::move(display)},
                                                   std::move(path), std::move(options)));
  };
  auto list = [&](std::string id, D type, const google::protobuf::Descriptor* item, std::vector<int> path,
                  std::function<std::string(const Message&)> uniqueId, std::optional<std::string> Ids::*slot,
                  ListSectionPartitioner::Store store, std::string display) {
    add(std::make_unique<ListSectionPartitioner>(PartitionerFacts{std::move(id), type, item, std::move(display)},
                                                 std::move(path), std::move(uniqueId), textSlot(slot), store));
  };
  auto takeWidget = [&](const char* id) { r.owned.push_back(std::move(widget.at(id))); };
  using namespace vantrel;
  using Store = ListSectionPartitioner::Store;

  single("folders", D::DIFFED_FOLDER, VtCodeGenerationSettings::descriptor(), {29}, "Folders", {false, {5}, true});
  add(makeAppDetailsPartitioner());
  add(makeAppAssetsPartitioner());
  list("data-structs", D::DIFFED_DATA_STRUCT, VtDataStruct::descriptor(), {10, 7, 2},
       [](const Message& m) { return identifierKey(m, 1); }, &Ids::dataStructKey, Store::Append, "");
  list("enums", D::DIFFED_ENUM, VtEnumDefinition::descriptor(), {10, 7, 3},
       [](const Message& m) { return identifierKey(m, 1); }, &Ids::enumKey, Store::Append, "");
  add(makeCollectionPartitioner());
  single("app-constants", D::DIFFED_APP_CONSTANT, VtAppConstants::descriptor(), {37}, "App Constants");
  single("app-state", D::DIFFED_APP_STATE_VARIABLE, VtAppState::descriptor(), {16}, "App State", {false, {4, 5}, true});
  single("api", D::DIFFED_API, VtApiConfig::descriptor(), {10, 3}, "API", {false, {3, 4}, true});
  auto groupEndpoints = std::make_unique<ListSectionPartitioner>(
      PartitionerFacts{"api-group-endpoint", D::DIFFED_API, VtApiEndpoint::descriptor(), "Endpoint"}, std::vector<int>{5},
      [](const Message& m) { return identifierKey(m, 1); }, textSlot(&Ids::apiEndpointKey), Store::Append, /*fromProject=*/false);
  auto groups = std::make_unique<ListSectionPartitioner>(
      PartitionerFacts{"api-group", D::DIFFED_API, VtApiGroup::descriptor(), "Group"}, std::vector<int>{10, 3, 4},
      [](const Message& m) { return identifierKey(m, 2); }, textSlot(&Ids::apiGroupKey), Store::Append);
  groups->setOwnedElsewhere({5});
  groups->setNested({NestingEntry{groupEndpoints.get(), nullptr}});
  add(std::move(groups));
  list("api-endpoint", D::DIFFED_API, VtApiEndpoint::descriptor(), {10, 3, 3}, [](const Message& m) { return identifierKey(m, 1); },
       &Ids::apiEndpointKey, Store::Append, "Endpoint");
  add(std::move(groupEndpoints));
  takeWidget("page-widget-tree-outline");
  takeWidget("page");
  takeWidget("component-widget-tree-outline");
  takeWidget("component");
  takeWidget("node");
  takeWidget("action");
  takeWidget("trigger_actions");
  takeWidget("widget-class-action-components");
  takeWidget("app-action-components");
  add(makeLanguagesPartitioner());
  single("web-publishing", D::DIFFED_WEB_DEPLOYMENT, VtAllWebSettings::descriptor(), {11, 30}, "Web Publishing");
  single("mobile-deployment", D::DIFFED_MOBILE_DEPLOYMENT, VtAllCodemagicSettings::descriptor(), {11, 31}, "Mobile Deployment");
  single("platforms", D::DIFFED_PLATFORM_SETTING, VtPlatformSettings::descriptor(), {11, 11}, "Platforms");
  single("authentication", D::DIFFED_AUTHENTICATION, VtAuthentication::descriptor(), {6}, "Authentication");
  single("permissions", D::DIFFED_PERMISSION, VtPermissionsSettings::descriptor(), {11, 9}, "Permissions");
  single("algolia", D::DIFFED_ALGOLIA, VtAlgoliaConfig::descriptor(), {10, 4}, "Algolia");
  single("google-maps", D::DIFFED_GOOGLE_MAP, VtGoogleMapsApiKeys::descriptor(), {11, 4}, "Google Maps");
  single("mux-broadcast", D::DIFFED_MUX_BROADCAST, VtMuxBroadcastApiAccessTokens::descriptor(), {11, 13}, "Mux Livestream");
  single("ad-mob", D::DIFFED_ADMOB, VtAdMobSettings::descriptor(), {11, 5}, "AdMob");
  add(makeWalkthroughPartitioner());
  single("app-bar", D::DIFFED_NAV_APP_BAR, VtDefaultAppBar::descriptor(), {33}, "App Bar");
  single("nav-bar", D::DIFFED_NAV_APP_BAR, VtNavBar::descriptor(), {4}, "Nav Bar");
  for (auto& p : makeCustomCodePartitioners()) r.owned.push_back(std::move(p));
  for (auto& p : makeCloudFunctionPartitioners()) r.owned.push_back(std::move(p));
  single("firebase-crashlytics", D::DIFFED_FIREBASE, VtFirebaseCrashlyticsConfig::descriptor(), {10, 8}, "Firebase Crashlytics");
  single("firebase-performance-monitoring", D::DIFFED_FIREBASE, VtFirebasePerformanceMonitoringConfig::descriptor(), {10, 14},
         "Firebase Performance Monitoring");
  single("firebase-remote-config", D::DIFFED_FIREBASE, VtFirebaseRemoteConfigConfig::descriptor(), {10, 9}, "Firebase Remote Config");
  single("firebase-app-check", D::DIFFED_FIREBASE, VtFirebaseAppCheckConfig::descriptor(), {10, 11}, "Firebase App Check");
  single("firestore-settings", D::DIFFED_FIREBASE, VtFirestore::descriptor(), {10, 2}, "Firestore Settings");
  single("firebase-analytics", D::DIFFED_FIREBASE_ANALYTIC, VtFirebaseAnalyticsConfig::descriptor(), {10, 5}, "Firebase Analytics");
  single("supabase", D::DIFFED_SUPABASE, VtSupabaseConfig::descriptor(), {10, 10}, "Supabase", {true, {}, false});
  single("postgres", D::DIFFED_POSTGRES, VtPostgresConfig::descriptor(), {10, 12}, "Postgres");
  single("sqlite", D::DIFFED_SQLITE, VtSQLiteConfig::descriptor(), {10, 13}, "SQLite");
  single("brain-tree", D::DIFFED_BRAINTREE, VtBraintreeSettings::descriptor(), {11, 6, 1}, "Braintree");
  single("revenue-cat", D::DIFFED_REVENUE_CAT, VtRevenueCatSettings::descriptor(), {11, 6, 2}, "RevenueCat");
  single("stripe", D::DIFFED_STRIPE, VtStripeSettings::descriptor(), {11, 6, 3}, "Stripe");
  single("razorpay", D::DIFFED_RAZORPAY, VtRazorpaySettings::descriptor(), {11, 6, 5}, "Razorpay");
  add(makeTestsPartitioner());
  add(makeListCutPartitioner("dependencies", D::DIFFED_PROJECT_DEPENDENCY, "Project Dependencies", {}, 39, true, false));
  add(makeListCutPartitioner("library-values", D::DIFFED_PROJECT_DEPENDENCY, "Library Values", {11, 29}, 2, false, false));
  list("library-configurations", D::DIFFED_PROJECT_DEPENDENCY, VtLibraryConfig::descriptor(), {44},
       [](const Message& m) { return static_cast<const VtLibraryConfig&>(m).project_id(); }, &Ids::libraryConfigurationKey,
       Store::Append, "Library Configurations");
  single("push-notifications", D::DIFFED_PUSH_NOTIFICATION, VtPushNotificationSettings::descriptor(), {11, 8}, "Push Notifications");
  r.owned.push_back(std::move(theme.at("color-scheme")));
  single("date-picker", D::DIFFED_THEME, VtDatePickerSettings::descriptor(), {11, 15}, "Date Picker Settings");
  r.owned.push_back(std::move(theme.at("theme")));
  single("material-theme", D::DIFFED_THEME, VtMaterialThemeSettings::descriptor(), {11, 23}, "Material Theme Settings");
  single("environment-settings", D::DIFFED_ENVIRONMENT_SETTING, VtEnvironmentSettings::descriptor(), {11, 28}, "Environment Settings");
  single("storyboard", D::DIFFED_STORYBOARD, VtStoryboard::descriptor(), {30}, "Storyboard");
  single("download-code-settings", D::DIFFED_APP_DETAIL, VtDownloadCodeSettings::descriptor(), {29, 5}, "Download Code Settings");
  add(makeAppQueryCachePartitioner());
  add(makeListCutPartitioner("project-publishing", D::DIFFED_PROJECT_PUBLISHING, "Project Publishing", {11, 29}, 1, false, true));
  single("one-signal", D::DIFFED_ONE_SIGNAL, VtOneSignalSettings::descriptor(), {11, 22}, "One Signal Settings");
  single("gemini", D::DIFFED_GEMINI, VtGeminiSettings::descriptor(), {11, 24}, "Gemini Settings");
  add(std::make_unique<MiscellaneousProtoPartitioner>());
  list("agent", D::DIFFED_AI_AGENT, VtAgent::descriptor(), {10, 16}, [](const Message& m) { return identifierKey(m, 3); },
       &Ids::agentKey, Store::ReplaceSameId, "AI Agents");

  for (const auto& p : r.owned) {
    r.all.push_back(p.get());
    r.byId.emplace(p->id(), p.get());
    if (p->containedInProject()) r.fromProject.push_back(p.get());
    if (p->isDefinedFromProject()) r.defined.push_back(p.get());
  }
  return r;
}

const Registry& registry() {
  static const Registry r = buildRegistry();
  return r;
}

}  // namespace

const std::vector<const YamlProtoPartitioner*>& kFilePartitioners() { return registry().all; }
const std::vector<const YamlProtoPartitioner*>& kFilePartitionersFromProject() { return registry().fromProject; }
const std::vector<const YamlProtoPartitioner*>& kDefinedPartitionersFromProject() { return registry().defined; }

const YamlProtoPartitioner* findPartitionerById(std::string_view id) {
  const auto& byId = registry().byId;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

const YamlProtoPartitioner* getPartitionerFromFileKey(std::string_view key, bool onlyIncludeTopLevel) {
  const YamlProtoPartitioner* p = findPartitionerById(getDirectPartitionerIdFromPath(key));
  if (p != nullptr && onlyIncludeTopLevel && !p->containedInProject()) return nullptr;
  return p;
}

std::string getPartitionedFileNameFromKey(std::string_view key) {
  const YamlProtoPartitioner* p = getPartitionerFromFileKey(key);
  return std::string(key) + (p ? p->fileExtension() : ".yaml");
}

std::string getPartitionedFileExtensionFromKey(std::string_view key) {
  const std::string name = getPartitionedFileNameFromKey(key);
  return trimmed(name.substr(name.rfind('.') + 1));
}

PartitionedFile buildPartitionedProjectFile(std::string_view key, std::string_view text) {
  const YamlProtoPartitioner* p = getPartitionerFromFileKey(key);
  return PartitionedFile{std::string(text), p ? p->fileExtension() : ".yaml", std::string(key), nullptr};
}

std::unique_ptr<Message> getProtoFromFileKey(std::string_view key, std::string_view text) {
  const YamlProtoPartitioner* p = getPartitionerFromFileKey(key);
  if (p == nullptr) return nullptr;
  LoadResult loaded = p->loadCleanedProtoFromFile(text);
  if (!loaded.item) return nullptr;
  return p->toIntermediaryMessage(std::move(loaded.item));
}

}  // namespace vt
