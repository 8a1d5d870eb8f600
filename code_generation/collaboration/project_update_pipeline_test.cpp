// The pipeline over a small project: creating updates from edits, applying
// records on each road, and the all-or-nothing rollback.

#include "code_generation/collaboration/project_update_pipeline.h"

#include <gtest/gtest.h>

#include "code_generation/collaboration/test_support.h"
#include "code_generation/collaboration/tree_project_index.h"
#include "code_generation/collaboration/update_inversion.h"
#include "gen/message/equality.h"

namespace {

using project_update::ProjectUpdate;
using vantrel::ProjectUpdateRecord;
using vantrel::VtProject;
using vt::ProjectUpdateType;
using vt::testing::node;
using T = vt::ProjectUpdateType;

VtProject smallProject() {
  VtProject p;
  p.set_name("demo");
  auto* e = p.add_widget_classes();
  e->set_key("p1");
  e->mutable_value()->set_name("Home");
  *e->mutable_value()->mutable_node() = vt::testing::parentOf({node("n0", "first"), node("n2")});
  e->mutable_value()->mutable_node()->set_key("p1");
  p.mutable_theme()->mutable_edit_metadata()->set_total_num_updates(1);
  return p;
}

struct Fixture : ::testing::Test {
  VtProject project = smallProject();
  vt::TreeProjectIndex index{project};
  std::vector<std::string> log;
  vt::CollaborationEnv env{[](std::string_view uid) { return static_cast<int64_t>(uid.size()); },
                           [this](const std::string& line) { log.push_back(line); },
                           [](uint32_t) { return 0u; }};

  vt::ProjectUpdateContext nodeContext(const std::string& key) {
    vt::ProjectUpdateContext c;
    c.updatedNodeKey = key;
    c.userUidHash = 77;
    c.updateTime = 1234;
    return c;
  }

  std::vector<ProjectUpdate> create(const std::function<void()>& edit, std::vector<T> types,
                                    const vt::ProjectUpdateContext& c) {
    auto r = vt::createProjectUpdate(edit, types, index, c);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : std::vector<ProjectUpdate>{};
  }

  ProjectUpdateRecord recordOf(std::vector<ProjectUpdate> updates) {
    ProjectUpdateRecord r;
    r.set_user_uid("someone");
    r.mutable_update_time()->set_seconds(100);
    for (auto& u : updates) *r.add_updates() = u;
    return r;
  }
};

TEST_F(Fixture, DeclaredKindsAreReducedAndOnlyChangedSlicesGiveUpdates) {
  auto rename = [&] { index.findNode("n0")->set_name("renamed"); };
  auto updates = create(rename, {T::theme, T::setEntireProject, T::theme}, nodeContext("n0"));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].update_type(), project_update::SET_ENTIRE_PROJECT);
  EXPECT_EQ(updates[0].project_update().ByteSizeLong(), 0u);
  EXPECT_TRUE(index.fullRebuildMarked());

  updates = create([&] { index.findNode("n0")->set_name("again"); }, {T::nodeProperties, T::nodeActions, T::nodeProperties},
                   nodeContext("n0"));
  // The name lies in both slices: two updates, properties first.
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].update_type(), project_update::NODE_PROPERTIES);
  EXPECT_EQ(updates[1].update_type(), project_update::NODE_ACTIONS);
  EXPECT_EQ(updates[0].node_update().node_key(), "n0");
  // The containing page was stamped.
  EXPECT_EQ(project.widget_classes(0).value().edit_metadata().update_time(), 1234);

  EXPECT_TRUE(create([] {}, {T::theme, T::nodeProperties}, nodeContext("n0")).empty());

  // Children are outside the properties slice, inside the entire-node slice.
  auto addChild = [&] { *index.findNode("n0")->add_children() = node("n9"); };
  EXPECT_TRUE(create(addChild, {T::nodeProperties}, nodeContext("n0")).empty());
  EXPECT_EQ(create(addChild, {T::entireNode}, nodeContext("n0")).size(), 1u);

  auto theme = create([&] { project.mutable_theme()->mutable_edit_metadata()->set_total_num_updates(2); }, {T::theme}, {});
  ASSERT_EQ(theme.size(), 1u);
  EXPECT_EQ(theme[0].update_type(), project_update::THEME);

  EXPECT_FALSE(vt::createProjectUpdate([] {}, {T::nodeProperties}, index, {}).ok());
}

TEST_F(Fixture, AllOrNothingRestoresTheWholeRecord) {
  const VtProject original = project;
  ProjectUpdate first;
  first.set_update_type(project_update::NODE_PROPERTIES);
  first.mutable_node_update()->set_node_key("n0");
  auto* fu = first.mutable_node_update()->mutable_node_update()->add_field_updates();
  fu->set_tag_number(7);
  fu->mutable_value_update()->mutable_after()->set_string_value("changed");
  ProjectUpdate second = first;
  second.mutable_node_update()->set_node_key("n1");
  auto record = recordOf({first, second});

  auto result = vt::applyCollaborationUpdateAllOrNothing(index, record, env);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result->failureSummary(), "Update ProjectUpdateType.nodeProperties: Node n1 not found..");
  EXPECT_TRUE(vt::messagesEqual(project, original)) << project.ShortDebugString();
  EXPECT_TRUE(index.fullRebuildMarked());

  // Keeping going applies the first and reports the second.
  auto keepGoing = vt::applyCollaborationUpdate(index, record, 0, env);
  ASSERT_TRUE(keepGoing.ok());
  ASSERT_EQ(keepGoing->results.size(), 2u);
  EXPECT_TRUE(keepGoing->results[0].isSuccess());
  EXPECT_FALSE(keepGoing->success());
  EXPECT_EQ(index.findNode("n0")->name(), "changed");
  EXPECT_EQ(project.widget_classes(0).value().edit_metadata().user_uid_hash(), 7);  // hash of "someone"
  EXPECT_EQ(project.widget_classes(0).value().edit_metadata().update_time(), 100000);

  // Reported through the received-record road.
  std::vector<std::string> reports;
  ProjectUpdateRecord again = recordOf({second});
  again.set_session_uid("s1");
  again.set_project_id("proj");
  vt::performProjectUpdateClient(again, index, [&](const std::string& t) { reports.push_back(t); }, env);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Failed to reapply update for session s1 in project proj:\nUpdate ProjectUpdateType.nodeProperties: Node n1 not found..");
}

TEST_F(Fixture, ConsistencyRecordsAndUnknownKinds) {
  ProjectUpdate theme;
  theme.set_update_type(project_update::THEME);
  auto* fu = theme.mutable_project_update()->add_field_updates();
  fu->set_tag_number(3);
  fu->mutable_value_update();  // clears the theme
  auto record = recordOf({theme});
  record.set_is_consistency_update(true);
  record.set_consistency_update_project_version(1);
  auto skipped = vt::applyCollaborationUpdate(index, record, 5, env);
  ASSERT_TRUE(skipped.ok());
  EXPECT_TRUE(skipped->success());
  EXPECT_TRUE(project.has_theme());
  ASSERT_TRUE(vt::applyCollaborationUpdateAllOrNothing(index, record, env)->isSuccess());
  EXPECT_FALSE(project.has_theme());

  auto unknown = recordOf({theme});
  unknown.mutable_updates(0)->set_update_type(project_update::PROJECT_UPDATE_TYPE_UNDEFINED);
  EXPECT_FALSE(vt::applyProjectUpdate(index, unknown, env).ok());
}

TEST_F(Fixture, PagesAreCreatedDeletedAndUndone) {
  const VtProject original = project;
  vt::ProjectUpdateContext c;
  c.widgetClassKey = "p2";
  auto created = create(
      [&] {
        auto* e = project.add_widget_classes();
        e->set_key("p2");
        e->mutable_value()->set_name("Second");
        e->mutable_value()->mutable_node()->set_key("p2");
        project.set_description("has two pages");
      },
      {T::createWidgetClass}, c);
  ASSERT_EQ(created.size(), 1u);
  const VtProject withPage = project;

  // Undo: the record's inverse deletes the page and takes back the base change.
  auto record = recordOf(created);
  auto undo = vt::invertedRecord(record);
  ASSERT_TRUE(undo.ok());
  EXPECT_EQ(undo->updates(0).update_type(), project_update::DELETE_WIDGET_CLASS);
  ASSERT_TRUE(vt::applyProjectUpdate(index, undo.value(), env)->success());
  EXPECT_TRUE(vt::messagesEqual(project, original)) << project.ShortDebugString();
  // Redo.
  ASSERT_TRUE(vt::applyProjectUpdate(index, record, env)->success());
  EXPECT_EQ(project.widget_classes_size(), 2);
  EXPECT_EQ(project.description(), "has two pages");

  // A missing page and an empty root key are refused with the texts users see.
  auto again = undo.value();
  ASSERT_TRUE(vt::applyProjectUpdate(index, again, env)->success());
  auto missing = vt::applyProjectUpdate(index, again, env);
  EXPECT_EQ(missing->failureSummary(), "Update ProjectUpdateType.deleteWidgetClass: Widget class Second (p2) not found..");
  ProjectUpdate emptyKey = created[0];
  vantrel::VtWidgetClass keyless;
  keyless.set_name("x");
  emptyKey.mutable_widget_class_update()->mutable_widget_class_update()->mutable_entire_value_update()->mutable_after()
      ->set_serialized_proto(keyless.SerializeAsString());
  auto keylessRecord = recordOf({emptyKey});
  const VtProject before = project;
  EXPECT_EQ(vt::applyProjectUpdate(index, keylessRecord, env)->failureSummary(),
            "Update ProjectUpdateType.createWidgetClass: Widget class node key is empty.");
  EXPECT_TRUE(vt::messagesEqual(project, before));
}

TEST_F(Fixture, StoredRecordsAtLoad) {
  auto themeRecord = [&](int count, int64_t seconds) {
    ProjectUpdate u;
    u.set_update_type(project_update::THEME);
    auto* fu = u.mutable_project_update()->add_field_updates();
    fu->set_tag_number(3);
    auto* metadata = fu->mutable_field_update()->add_field_updates();
    metadata->set_tag_number(vantrel::VtTheme::descriptor()->FindFieldByName("edit_metadata")->number());
    auto* inner = metadata->mutable_field_update()->add_field_updates();
    inner->set_tag_number(vantrel::VtEditMetadata::descriptor()->FindFieldByName("total_num_updates")->number());
    inner->mutable_value_update()->mutable_after()->set_int32_value(count);
    auto r = recordOf({u});
    r.mutable_update_time()->set_seconds(seconds);
    return r;
  };
  ProjectUpdate whole;
  whole.set_update_type(project_update::SET_ENTIRE_PROJECT);
  whole.mutable_project_update();
  auto marker = recordOf({whole});
  marker.mutable_update_time()->set_seconds(20);
  std::vector<vt::ReferenceKeyAndUpdate> records = {
      {"late", themeRecord(30, 30)}, {"early", themeRecord(10, 10)}, {"marker", marker}};
  project.mutable_edit_metadata();
  vt::applyProjectUpdateRecordsToProject(project, records, 1, "proj", env);
  EXPECT_EQ(project.theme().edit_metadata().total_num_updates(), 30);
  // Only records after the whole-project marker are listed as applied.
  ASSERT_EQ(project.edit_metadata().applied_project_updates_size(), 1);
  EXPECT_EQ(project.edit_metadata().applied_project_updates(0).key(), "late");
  EXPECT_EQ(project.edit_metadata().applied_project_updates(0).value(), 30000);
  EXPECT_EQ(log.back(), "Failed to apply 0 updates out of 1");

  // A second load skips the listed record and notes it.
  log.clear();
  std::vector<vt::ReferenceKeyAndUpdate> again = {{"late", themeRecord(30, 30)}};
  vt::applyProjectUpdateRecordsToProject(project, again, 1, "proj", env);
  EXPECT_EQ(log[0], "Successfully applied 0 updates out of 0 (1 skipped)");

  // Many records are called out.
  log.clear();
  std::vector<vt::ReferenceKeyAndUpdate> many;
  for (int i = 0; i < 51; ++i) many.push_back({"r" + std::to_string(i), themeRecord(i, 40 + i)});
  vt::applyProjectUpdateRecordsToProject(project, many, 1, "proj", env);
  EXPECT_EQ(log.back(), "Encountered large number of updates for proj: 51");
}

TEST(CalculateProjectUpdates, WatermarksPruneSentAndReceived) {
  auto at = [](const std::string& session, int64_t seconds) {
    ProjectUpdateRecord r;
    r.set_session_uid(session);
    r.mutable_server_time_from_client()->set_seconds(seconds);
    return r;
  };
  std::vector<ProjectUpdateRecord> sent = {at("me", 0), at("me", 5)};
  std::vector<ProjectUpdateRecord> received = {at("other", 3), at("other", 9)};
  auto out = vt::calculateProjectUpdatesClient({at("p", 1)}, {at("m", 2)}, received, sent, "me", {});
  EXPECT_EQ(sent.size(), 1u);  // only the one at the epoch went
  EXPECT_EQ(received.size(), 2u);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].server_time_from_client().seconds(), 3);
  EXPECT_EQ(out[1].server_time_from_client().seconds(), 5);
  EXPECT_EQ(out[3].session_uid(), "m");
  EXPECT_EQ(out[4].session_uid(), "p");

  std::map<std::string, common::LastSessionUpdate> sessions;
  sessions["other"].mutable_last_failed_update()->set_seconds(4);
  vt::calculateProjectUpdatesClient({}, {}, received, sent, "me", sessions);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].server_time_from_client().seconds(), 9);

  common::LastSessionUpdate none;
  EXPECT_EQ(vt::lastUpdateTimeHelper(none).seconds(), 0);
}

}  // namespace

namespace {

vantrel::VtCustomFunction function(const std::string& key, const std::string& name) {
  vantrel::VtCustomFunction f;
  f.mutable_identifier()->set_key(key);
  f.mutable_identifier()->set_name(name);
  return f;
}

// An edit naming one code item compares that item alone; removing it, the
// last one included, still sends the removal.
TEST_F(Fixture, CustomCodeNarrowedToTheNamedItem) {
  for (const std::string removed : {"f2", "f3"}) {
    project = smallProject();
    for (const char* key : {"f1", "f2", "f3"}) *project.mutable_custom_code()->add_custom_functions() = function(key, key);
    const VtProject before = project;
    vt::ProjectUpdateContext c;
    c.additionalUpdateInfo = vt::AdditionalUpdateInfo{};
    c.additionalUpdateInfo->codeIdentifierKey = removed;
    auto updates = create(
        [&] {
          auto* list = project.mutable_custom_code()->mutable_custom_functions();
          for (int i = 0; i < list->size(); ++i) {
            if (list->Get(i).identifier().key() == removed) {
              list->DeleteSubrange(i, 1);
              break;
            }
          }
        },
        {T::customCode}, c);
    ASSERT_EQ(updates.size(), 1u) << removed;
    const VtProject after = project;
    project = before;
    auto record = recordOf(updates);
    ASSERT_TRUE(vt::applyProjectUpdate(index, record, env)->success());
    EXPECT_TRUE(vt::messagesEqual(project, after)) << removed;
  }

  // Edited in place.
  project = smallProject();
  for (const char* key : {"f1", "f2"}) *project.mutable_custom_code()->add_custom_functions() = function(key, key);
  vt::ProjectUpdateContext c;
  c.additionalUpdateInfo = vt::AdditionalUpdateInfo{};
  c.additionalUpdateInfo->codeIdentifierKey = "f1";
  auto updates = create([&] { project.mutable_custom_code()->mutable_custom_functions(0)->set_description("d"); },
                        {T::customCode}, c);
  ASSERT_EQ(updates.size(), 1u);
}

}  // namespace
