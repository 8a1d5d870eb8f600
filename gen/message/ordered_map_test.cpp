// The ordered-map view over map-entry fields.

#include "gen/message/ordered_map.h"

#include <gtest/gtest.h>

#include <set>

#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

std::vector<std::string> keysOf(const vantrel::VtPassedParameters& p) {
  std::vector<std::string> keys;
  for (const auto& e : p.parameter_passes()) keys.push_back(e.key() + "=" + e.value().param_identifier().name());
  return keys;
}

vantrel::VtParameterPass pass(const char* name) {
  vantrel::VtParameterPass p;
  p.mutable_param_identifier()->set_name(name);
  return p;
}

TEST(OrderedMap, TypedHelpersPutInPlaceEraseAndFind) {
  vantrel::VtPassedParameters p;
  vt::mapPut(p.mutable_parameter_passes(), "a", pass("1"));
  vt::mapPut(p.mutable_parameter_passes(), "b", pass("2"));
  vt::mapPut(p.mutable_parameter_passes(), "c", pass("3"));
  vt::mapPut(p.mutable_parameter_passes(), "a", pass("4"));
  EXPECT_EQ(keysOf(p), (std::vector<std::string>{"a=4", "b=2", "c=3"}));
  ASSERT_NE(vt::mapFind(p.parameter_passes(), "b"), nullptr);
  EXPECT_EQ(vt::mapFind(p.parameter_passes(), "zz"), nullptr);
  EXPECT_TRUE(vt::mapErase(p.mutable_parameter_passes(), "b"));
  EXPECT_FALSE(vt::mapErase(p.mutable_parameter_passes(), "b"));
  EXPECT_EQ(keysOf(p), (std::vector<std::string>{"a=4", "c=3"}));

  vantrel::VtEditMetadata m;  // a map of scalars
  vt::mapPut(m.mutable_applied_project_updates(), "u1", int64_t{5});
  vt::mapPut(m.mutable_applied_project_updates(), "u1", int64_t{6});
  ASSERT_EQ(m.applied_project_updates_size(), 1);
  EXPECT_EQ(m.applied_project_updates(0).value(), 6);
}

TEST(OrderedMap, ReflectionView) {
  vantrel::VtPassedParameters p;
  vt::mapPut(p.mutable_parameter_passes(), "a", pass("1"));
  vt::mapPut(p.mutable_parameter_passes(), "b", pass("2"));
  auto view = vt::OrderedMapView::of(p, vantrel::VtPassedParameters::kParameterPassesFieldNumber);
  ASSERT_TRUE(view.ok());
  EXPECT_EQ(view->size(), 2);
  EXPECT_EQ(view->keyAt(1), "b");
  EXPECT_EQ(view->indexOf("b"), 1);
  ASSERT_TRUE(view->putMessage("a", pass("9")).ok());
  ASSERT_TRUE(view->putMessage("c", pass("3")).ok());
  EXPECT_EQ(keysOf(p), (std::vector<std::string>{"a=9", "b=2", "c=3"}));
  EXPECT_FALSE(view->putMessage("d", vantrel::VtIdentifier()).ok());
  EXPECT_TRUE(view->erase("a"));
  EXPECT_EQ(keysOf(p), (std::vector<std::string>{"b=2", "c=3"}));
  ASSERT_NE(view->findMessageValue("c"), nullptr);

  // Not a map field.
  EXPECT_FALSE(vt::OrderedMapView::of(p, vantrel::VtPassedParameters::kUpdateContainingClassOnSetStateFieldNumber).ok());
  EXPECT_EQ(vt::OrderedMapView::of(p, 99).error().code, vt::MessageErrorCode::UnknownTag);
}

TEST(OrderedMap, DuplicateKeysFromTheWireKeepFirstPositionAndLastValue) {
  vantrel::VtPassedParameters written;
  auto add = [&](const char* key, const char* name) {
    auto* e = written.add_parameter_passes();
    e->set_key(key);
    *e->mutable_value() = pass(name);
  };
  add("a", "1");
  add("b", "2");
  add("a", "3");
  add("c", "4");
  add("b", "5");
  vantrel::VtProject project;
  auto* wc = project.add_widget_classes();
  wc->set_key("page");
  *wc->mutable_value()->mutable_node()->mutable_parameter_values() = written;

  vantrel::VtProject read;
  ASSERT_TRUE(vt::parseMessage(project.SerializeAsString(), read));
  EXPECT_EQ(keysOf(read.widget_classes(0).value().node().parameter_values()),
            (std::vector<std::string>{"a=3", "b=5", "c=4"}));
}

TEST(OrderedMap, KeysOfAMessageReadTwiceAreMergedAsAMap) {
  // A singular message field that occurs twice is merged: its map gets both
  // occurrences' entries.
  vantrel::VtNode first, second;
  vt::mapPut(first.mutable_parameter_values()->mutable_parameter_passes(), "a", pass("1"));
  vt::mapPut(first.mutable_parameter_values()->mutable_parameter_passes(), "b", pass("2"));
  vt::mapPut(second.mutable_parameter_values()->mutable_parameter_passes(), "a", pass("3"));
  vantrel::VtNode read;
  ASSERT_TRUE(vt::parseMessage(first.SerializeAsString() + second.SerializeAsString(), read));
  EXPECT_EQ(keysOf(read.parameter_values()), (std::vector<std::string>{"a=3", "b=2"}));

  // Without duplicates nothing moves.
  vantrel::VtNode plain;
  ASSERT_TRUE(vt::parseMessage(first.SerializeAsString(), plain));
  EXPECT_EQ(keysOf(plain.parameter_values()), (std::vector<std::string>{"a=1", "b=2"}));
}

// Damaged bytes either fail to parse or give a message whose maps hold each
// key once; nothing is read out of bounds (run under AddressSanitizer).
TEST(OrderedMap, DamagedBytesNeverBreakTheKeyScan) {
  vantrel::VtProject project;
  for (int page = 0; page < 3; ++page) {
    auto* wc = project.add_widget_classes();
    wc->set_key("p" + std::to_string(page));
    auto* node = wc->mutable_value()->mutable_node();
    node->set_key(wc->key());
    for (const char* k : {"a", "b", "c"}) vt::mapPut(node->mutable_parameter_values()->mutable_parameter_passes(), k, pass(k));
  }
  const std::string bytes = project.SerializeAsString();
  uint32_t state = 12345;  // fixed seed
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = bytes;
    for (int flips = 1 + next() % 3; flips > 0; --flips) damaged[next() % damaged.size()] = static_cast<char>(next() >> 24);
    vantrel::VtProject read;
    if (!vt::parseMessage(damaged, read)) continue;
    for (const auto& wc : read.widget_classes()) {
      std::set<std::string> keys;
      for (const auto& e : wc.value().node().parameter_values().parameter_passes()) {
        EXPECT_TRUE(keys.insert(e.key()).second) << "round " << round;
      }
    }
  }
}

}  // namespace
