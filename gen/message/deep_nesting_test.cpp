// Deep chains of messages through the binary form and both text forms.

#include <gtest/gtest.h>

#include "gen/message/equality.h"
#include "gen/message/json_named.h"
#include "gen/message/json_numbered.h"
#include "gen/message/merge.h"
#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

vantrel::VtNode chain(int levels) {
  vantrel::VtNode root;
  vantrel::VtNode* node = &root;
  for (int i = 0; i < levels; ++i) {
    node->set_key("n" + std::to_string(i));
    auto* pass = node->mutable_parameter_values()->add_parameter_passes();
    pass->set_key("p");
    pass->mutable_value()->mutable_input_value()->set_serialized_value(std::to_string(i));
    if (i + 1 < levels) node = node->add_children();
  }
  return root;
}

TEST(DeepNesting, ChainOf300LevelsRoundTrips) {
  const vantrel::VtNode root = chain(300);

  vantrel::VtNode fromBinary;
  ASSERT_TRUE(vt::parseMessage(root.SerializeAsString(), fromBinary));
  EXPECT_TRUE(vt::messagesEqual(fromBinary, root));
  EXPECT_EQ(vt::messageHash(fromBinary), vt::messageHash(root));

  vantrel::VtNode fromNamed;
  const vt::Status named = vt::fromNamedJson(vt::toNamedJson(root), fromNamed);
  ASSERT_TRUE(named.ok()) << named.error().message;
  EXPECT_TRUE(vt::messagesEqual(fromNamed, root));

  vantrel::VtNode fromNumbered;
  const vt::Status numbered = vt::fromNumberedJson(vt::toNumberedJson(root), fromNumbered);
  ASSERT_TRUE(numbered.ok()) << numbered.error().message;
  EXPECT_TRUE(vt::messagesEqual(fromNumbered, root));

  vantrel::VtNode merged;
  ASSERT_TRUE(vt::mergeMessage(merged, root));
  EXPECT_TRUE(vt::messagesEqual(merged, root));
}

TEST(DeepNesting, DeeperThanTheLimitFailsCleanly) {
  const vantrel::VtNode root = chain(300);
  vantrel::VtNode node;
  EXPECT_FALSE(vt::parseMessage(root.SerializeAsString(), node, 100));
  const vt::Status status = vt::fromNamedJson(vt::toNamedJson(root), node, {.recursionLimit = 100});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, vt::MessageErrorCode::TooDeep);
}

}  // namespace
