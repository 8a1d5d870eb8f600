#pragma once
// Bringing a node that uses a theme widget up to date with it, and recording
// the properties the node overrides.

#include <span>

namespace vantrel {
class VtNode;
class VtTheme;
class VtThemeWidget;
}  // namespace vantrel

namespace vt {

// Syncs when the theme widget's hash differs from the one the node last saw.
void syncWithTheme(vantrel::VtNode& node, const vantrel::VtTheme& theme);
// The theme widget's properties, keeping the node's overrides. Translation
// identifiers the node may override get keys derived from the node's key.
void syncWithThemeWidget(vantrel::VtNode& node, const vantrel::VtThemeWidget& themeWidget);
// Records `path` (relative to the properties) as overridden, once.
void addThemeOverride(vantrel::VtNode& node, std::span<const int> path);

}  // namespace vt
