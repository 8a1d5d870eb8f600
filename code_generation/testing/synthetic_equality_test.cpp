// The generated equality and hash walks against the reflection-driven ones
// they replaced, on the synthetic projects.

#include <gtest/gtest.h>

#include "code_generation/testing/synthetic_project.h"
#include "gen/message/equality.h"
#include "gen/message/equality_reference.h"
#include "gen/schema.h"

namespace vt::synthetic {
namespace {

vantrel::VtNode& deepestFirstNode(vantrel::VtProject& p, int page) {
  vantrel::VtNode* node = p.mutable_widget_classes(page)->mutable_value()->mutable_node();
  while (node->children_size() > 0) node = node->mutable_children(node->children_size() - 1);
  return *node;
}

TEST(SyntheticEquality, WalksAgreeWithTheReflectionWalkOnEverySize) {
  for (const auto& params : {typicalProjectParams(), scaledProjectParams(12500), largeProjectParams()}) {
    const vantrel::VtProject a = buildSyntheticProject(params);
    vantrel::VtProject b = a;
    ASSERT_TRUE(messagesEqual(a, b));
    ASSERT_TRUE(reference::messagesEqual(a, b));
    EXPECT_EQ(messageHash(a), reference::messageHash(a));

    // One change deep in the last page: both walks see it, and hash alike.
    deepestFirstNode(b, b.widget_classes_size() - 1).set_name("changed");
    EXPECT_FALSE(messagesEqual(a, b));
    EXPECT_FALSE(reference::messagesEqual(a, b));
    EXPECT_EQ(messageHash(b), reference::messageHash(b));
    EXPECT_NE(messageHash(a), messageHash(b));
  }
}

}  // namespace
}  // namespace vt::synthetic
