// Properties of diff, apply, invert and merge over random trees: each case
// builds a tree by reflection, edits it at random and checks that the deltas
// between the versions carry one into the other.

#include <gtest/gtest.h>

#include <memory>

#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/random_tree.h"
#include "code_generation/collaboration/update_inversion.h"
#include "code_generation/collaboration/update_merge.h"
#include "gen/message/equality.h"
#include "gen/services/message_codec.h"
#include "gen/services/project_update_text.h"
#include "gen/services/service_messages.h"

namespace {

using google::protobuf::Message;
using project_update::ProtoUpdate;

// The inverse of the inverse drops only the keyed-reorder flag.
void clearPureReorderFlags(Message& m) {
  if (auto* list = dynamic_cast<project_update::ProtoListUpdate*>(&m)) list->clear_has_pure_keyed_reorders();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  m.GetReflection()->ListFields(m, &fields);
  for (const auto* f : fields) {
    if (f->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < m.GetReflection()->FieldSize(m, f); ++i) {
        clearPureReorderFlags(*m.GetReflection()->MutableRepeatedMessage(&m, f, i));
      }
    } else {
      clearPureReorderFlags(*m.GetReflection()->MutableMessage(&m, f));
    }
  }
}

std::string describe(const Message& m) { return m.ShortDebugString().substr(0, 2000); }

struct Counts {
  int cases = 0;
  int merged = 0;
  int nonEmpty = 0;
};

void checkCase(const Message& prototype, vt::RandomTree& random, int depth, Counts& counts) {
  std::unique_ptr<Message> a(prototype.New());
  random.fill(*a, depth);
  std::unique_ptr<Message> b(a->New());
  b->CopyFrom(*a);
  const int edits = 1 + random.below(4);
  for (int i = 0; i < edits; ++i) random.mutate(*b);
  std::unique_ptr<Message> c(b->New());
  c->CopyFrom(*b);
  for (int i = 0, n = 1 + random.below(3); i < n; ++i) random.mutate(*c);
  ++counts.cases;

  // diff(a, a) is empty
  ASSERT_TRUE(vt::isEmpty(vt::computeProtoUpdate(*a, *a))) << describe(*a);

  // applying diff(a, b) to a gives b
  const ProtoUpdate d = vt::computeProtoUpdate(*a, *b);
  if (vt::isNotEmpty(d)) ++counts.nonEmpty;
  std::unique_ptr<Message> x(a->New());
  x->CopyFrom(*a);
  vt::ServiceStatus s = vt::applyProtoUpdate(*x, d);
  ASSERT_TRUE(s.ok()) << s.error() << "\nA: " << describe(*a) << "\nB: " << describe(*b) << "\nD: " << describe(d);
  ASSERT_TRUE(vt::messagesEqual(*x, *b)) << "A: " << describe(*a) << "\nB: " << describe(*b) << "\nGot: " << describe(*x)
                                         << "\nD: " << describe(d);

  // its inverse takes b back to a
  const ProtoUpdate inv = vt::inverted(d);
  s = vt::applyProtoUpdate(*x, inv);
  ASSERT_TRUE(s.ok()) << s.error() << "\nD: " << describe(d);
  ASSERT_TRUE(vt::messagesEqual(*x, *a)) << "A: " << describe(*a) << "\nB: " << describe(*b) << "\nGot: " << describe(*x)
                                         << "\nInv: " << describe(inv);

  // inverting twice gives the update back
  ProtoUpdate twice = vt::inverted(inv);
  ProtoUpdate plain = d;
  clearPureReorderFlags(plain);
  ASSERT_EQ(twice.SerializeAsString(), plain.SerializeAsString());

  // a merge does what both updates do in turn, and its inverse undoes both
  const ProtoUpdate d2 = vt::computeProtoUpdate(*b, *c);
  if (auto merged = vt::mergeProtoUpdates(d, d2)) {
    ++counts.merged;
    x->CopyFrom(*a);
    s = vt::applyProtoUpdate(*x, *merged);
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(vt::messagesEqual(*x, *c)) << "D: " << describe(d) << "\nD2: " << describe(d2)
                                           << "\nMerged: " << describe(*merged);
    s = vt::applyProtoUpdate(*x, vt::inverted(*merged));
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(vt::messagesEqual(*x, *a));
  }

  // record texts, plain and compressed, read back equal
  project_update::ProjectUpdate update;
  update.set_update_type(project_update::NODE_PROPERTIES);
  update.mutable_node_update()->set_node_key("n");
  *update.mutable_node_update()->mutable_node_update() = d;
  const auto text = vt::projectUpdateText(update);
  ASSERT_TRUE(text.has_value());
  for (const std::string& t : {*text, vt::compressedSerializedBufferString(update)}) {
    auto back = vt::readProjectUpdateText(t);
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_TRUE(vt::messagesEqual(back.value(), update));
  }
}

struct PropertyCase {
  const char* name;
  const Message* prototype;
  int depth;
  int cases;
};

class UpdateProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(UpdateProperties, DiffApplyInvertMergeAndTextsAgree) {
  const PropertyCase& p = GetParam();
  vt::RandomTree random(20251217);
  Counts counts;
  for (int i = 0; i < p.cases; ++i) {
    checkCase(*p.prototype, random, p.depth, counts);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "case " << i;
      return;
    }
  }
  // The cases exercise the interesting paths.
  EXPECT_GT(counts.nonEmpty, p.cases / 2);
  EXPECT_GT(counts.merged, p.cases / 20);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, UpdateProperties,
    ::testing::Values(PropertyCase{"Node", &vantrel::VtNode::default_instance(), 4, 3000},
                      PropertyCase{"WidgetClass", &vantrel::VtWidgetClass::default_instance(), 4, 1500},
                      PropertyCase{"Project", &vantrel::VtProject::default_instance(), 4, 1500}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
