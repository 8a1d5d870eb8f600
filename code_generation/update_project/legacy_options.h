#pragma once
// Moving a legacy option list and the variable bound to it into one options
// value.

#include <optional>
#include <string_view>

#include "code_generation/update_project/legacy_overrides.h"

namespace vt::update_project {

// An options value holding the items of `legacy` (added by `append`) and the
// variable of the node's valid legacy override for `overridePath`; none when
// there is neither. The list is cleared and the variable moved out of the
// override, which stays on the node.
template <typename OptionsValue, typename List, typename Append>
std::optional<OptionsValue> takeLegacyOptions(vantrel::VtNode& node, List& legacy, std::string_view overridePath, Append append) {
  std::optional<OptionsValue> value;
  if (!legacy.empty()) {
    value.emplace();
    for (const auto& item : legacy) append(*value, item);
    legacy.Clear();
  }
  if (auto* override = getLegacyOverride(node, overridePath)) {
    if (!value) value.emplace();
    value->mutable_variable()->Swap(override->mutable_variable());
  }
  return value;
}

// Appends a copy of a text to a text options value.
inline constexpr auto appendText = [](auto& value, const auto& text) { *value.add_texts() = text; };

}  // namespace vt::update_project
