// Merge: as the generated merge, except that map keys are put in place.

#include "gen/message/merge.h"

#include <gtest/gtest.h>

#include "gen/message/equality.h"
#include "gen/message/ordered_map.h"
#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

TEST(Merge, MapKeysReplacedInPlaceOtherFieldsAsUsual) {
  vantrel::VtNode into, from;
  into.set_key("n");
  into.set_name("old");
  into.add_children()->set_key("c1");
  into.mutable_props()->mutable_text()->set_font_family("Inter");
  auto* p = into.mutable_parameter_values()->mutable_parameter_passes();
  vt::mapEntry(p, "a").mutable_value()->mutable_param_identifier()->set_name("a1");
  vt::mapEntry(p, "b").mutable_value()->mutable_param_identifier()->set_name("b1");

  from.set_name("new");
  from.add_children()->set_key("c2");
  from.mutable_props()->mutable_text()->set_auto_size(true);
  auto* q = from.mutable_parameter_values()->mutable_parameter_passes();
  vt::mapEntry(q, "c").mutable_value()->mutable_param_identifier()->set_name("c2");
  vt::mapEntry(q, "a").mutable_value()->mutable_param_identifier()->set_key("k");

  ASSERT_TRUE(vt::mergeMessage(into, from));
  EXPECT_EQ(into.key(), "n");
  EXPECT_EQ(into.name(), "new");
  ASSERT_EQ(into.children_size(), 2);
  EXPECT_EQ(into.children(1).key(), "c2");
  EXPECT_EQ(into.props().text().font_family(), "Inter");
  EXPECT_TRUE(into.props().text().auto_size());
  const auto& passes = into.parameter_values().parameter_passes();
  ASSERT_EQ(passes.size(), 3);
  EXPECT_EQ(passes[0].key(), "a");
  // Replaced, not merged: the old name is gone.
  EXPECT_FALSE(passes[0].value().param_identifier().has_name());
  EXPECT_EQ(passes[0].value().param_identifier().key(), "k");
  EXPECT_EQ(passes[1].key(), "b");
  EXPECT_EQ(passes[2].key(), "c");
}

TEST(Merge, OneofAndTypeMismatch) {
  vantrel::VtDim into, from;
  into.mutable_pixels_value()->set_input_value(1);
  from.mutable_percent_of_screen_size_value()->set_input_value(2);
  ASSERT_TRUE(vt::mergeMessage(into, from));
  EXPECT_EQ(into.dim_val_case(), vantrel::VtDim::kPercentOfScreenSizeValue);

  vantrel::VtNode node;
  EXPECT_FALSE(vt::mergeMessage(node, from));
  EXPECT_TRUE(vt::messagesEqual(node, vantrel::VtNode()));

  // A deep copy is a merge into an empty message.
  vantrel::VtDim copy;
  ASSERT_TRUE(vt::mergeMessage(copy, into));
  EXPECT_TRUE(vt::messagesEqual(copy, into));
}

TEST(Merge, UnknownFieldsAndScalarListsAppend) {
  vantrel::VtText into, from;
  ASSERT_TRUE(vt::parseMessage(std::string("\x40\x63", 2), into));  // undeclared theme style 99
  ASSERT_TRUE(vt::parseMessage(std::string("\x40\x62", 2), from));  // and 98
  ASSERT_TRUE(vt::mergeMessage(into, from));
  EXPECT_EQ(into.SerializeAsString(), std::string("\x40\x63\x40\x62", 4));

  vantrel::VtPageGroup a, b;
  a.add_page_keys("p1");
  b.add_page_keys("p2");
  ASSERT_TRUE(vt::mergeMessage(a, b));
  EXPECT_EQ(a.page_keys_size(), 2);
}

}  // namespace
