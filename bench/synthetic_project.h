#pragma once
// A large synthetic project for benchmarks: about 100 pages of 5-level widget
// trees, each node with a text and an action, a few MB in binary form.

#include <string>

#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt_bench {

inline void addTree(vantrel::VtNode* node, vt::KeyRandomSource& random, int depth) {
  node->set_key("Node_" + vt::generateRandomAlphaNumericString(random));
  node->set_name("Widget " + std::to_string(random.nextBelow(1000)));
  node->set_type(static_cast<vantrel::VtWidgetType>(1 + random.nextBelow(20)));
  auto* text = node->mutable_props()->mutable_text();
  text->mutable_text_value()->set_input_value("Label " + vt::generateRandomAlphaNumericString(random, 12));
  auto* trigger = node->add_trigger_actions();
  trigger->mutable_trigger()->set_trigger_type(vantrel::ON_TAP);
  auto* actionNode = trigger->mutable_root_action();
  actionNode->set_key(vt::generateRandomAlphaNumericString(random));
  actionNode->mutable_action()->set_key(vt::generateRandomAlphaNumericString(random));
  actionNode->mutable_action()->mutable_navigate();
  if (depth == 0) return;
  const int children = 2 + static_cast<int>(random.nextBelow(3));
  for (int i = 0; i < children; ++i) addTree(node->add_children(), random, depth - 1);
}

inline const vantrel::VtProject& largeProject() {
  static const vantrel::VtProject project = [] {
    vantrel::VtProject p;
    vt::KeyRandomSource random(42);
    p.set_name("Benchmark");
    for (int page = 0; page < 100; ++page) {
      const std::string key = "Scaffold_" + vt::generateRandomAlphaNumericString(random);
      auto* entry = p.add_widget_classes();
      entry->set_key(key);
      entry->mutable_value()->set_name("Page" + std::to_string(page));
      addTree(entry->mutable_value()->mutable_node(), random, 5);
      entry->mutable_value()->mutable_node()->set_key(key);
      p.add_page_keys(key);
    }
    return p;
  }();
  return project;
}

}  // namespace vt_bench
