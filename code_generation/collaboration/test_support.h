#pragma once
// Small builders shared by the collaboration tests.

#include <string>
#include <vector>

#include "gen/services/service_messages.h"

namespace vt::testing {

inline vantrel::VtNode node(const std::string& key, const std::string& name = "") {
  vantrel::VtNode n;
  n.set_key(key);
  if (!name.empty()) n.set_name(name);
  return n;
}

// A parent whose children are the given nodes.
inline vantrel::VtNode parentOf(const std::vector<vantrel::VtNode>& children) {
  vantrel::VtNode parent = node("parent");
  for (const auto& c : children) *parent.add_children() = c;
  return parent;
}

// A message with a repeated text field holding `items`.
inline vantrel::VtPageGroup texts(const std::vector<std::string>& items) {
  vantrel::VtPageGroup group;
  for (const auto& s : items) group.add_page_keys(s);
  return group;
}

inline std::vector<std::string> textsOf(const vantrel::VtPageGroup& group) {
  return {group.page_keys().begin(), group.page_keys().end()};
}

inline std::vector<std::string> keysOf(const vantrel::VtNode& parent) {
  std::vector<std::string> keys;
  for (const auto& c : parent.children()) keys.push_back(c.key());
  return keys;
}

}  // namespace vt::testing
