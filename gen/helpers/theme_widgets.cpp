#include "gen/helpers/theme_widgets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gen/helpers/nodes.h"
#include "gen/helpers/random_key.h"
#include "gen/message/equality.h"
#include "gen/message/tag_access.h"
#include "gen/schema.h"

namespace vt {
namespace {

using Path = std::vector<int>;
constexpr int kThemeOverridesTag = 90;

Path pathOf(const vantrel::VtPropertyOverride& override) {
  return Path(override.tag_path().begin(), override.tag_path().end());
}

FieldValue valueAt(const google::protobuf::Message& properties, const Path& path) {
  const auto value = getFieldByTagPath(properties, tagPathOf(path));
  return value.ok() ? *value : FieldValue();
}

bool sameMessageAt(const vantrel::VtWidgetProperties& a, const vantrel::VtWidgetProperties& b, const Path& path) {
  const FieldValue left = valueAt(a, path);
  const FieldValue right = valueAt(b, path);
  if (left.message() != nullptr && right.message() != nullptr) return messagesEqual(*left.message(), *right.message());
  return left.isNone() && right.isNone();
}

std::string translationSeed(const std::string& nodeKey, const Path& path) {
  std::string seed = nodeKey + "-translation-";
  for (std::size_t i = 0; i < path.size(); ++i) seed += (i ? "-" : "") + std::to_string(path[i]);
  return seed;
}

}  // namespace

void syncWithTheme(vantrel::VtNode& node, const vantrel::VtTheme& theme) {
  if (!node.has_theme_widget_info()) return;
  for (const auto& themeWidget : theme.theme_widgets()) {
    if (themeWidget.identifier().key() != node.theme_widget_info().identifier().key()) continue;
    if (themeWidget.widget_hash() != node.theme_widget_info().widget_hash()) syncWithThemeWidget(node, themeWidget);
    return;
  }
}

void syncWithThemeWidget(vantrel::VtNode& node, const vantrel::VtThemeWidget& themeWidget) {
  vantrel::VtWidgetProperties old = node.props();
  const vantrel::VtWidgetProperties& themeProps = themeWidget.widget().props();

  std::vector<Path> kept;
  for (const auto& override : old.theme_overrides()) {
    Path path = pathOf(override);
    if (path != Path{kThemeOverridesTag}) kept.push_back(std::move(path));
  }
  for (const auto& override : themeProps.theme_overrides()) {
    const Path p = pathOf(override);
    if (const auto t = getTranslationIdPathInVtText(node, p)) {
      kept.push_back(*t);
      if (valueAt(old, *t).isNone() || sameMessageAt(old, themeProps, *t)) {
        vantrel::VtIdentifier identifier;
        identifier.set_key(generateSeededKey(translationSeed(node.key(), *t)));
        (void)setFieldByTagPath(old, tagPathOf(*t), FieldValue::copyOf(identifier));
      }
    }
    if (std::find(kept.begin(), kept.end(), p) == kept.end()) kept.push_back(p);
  }

  vantrel::VtWidgetProperties fresh = themeProps;
  for (const Path& path : kept) (void)setFieldByTagPath(fresh, tagPathOf(path), valueAt(old, path));
  *fresh.mutable_theme_overrides() = old.theme_overrides();
  *fresh.mutable_legacy_overrides() = old.legacy_overrides();
  if (old.has_visibility()) *fresh.mutable_visibility() = old.visibility();
  if (old.has_responsive_visibility()) *fresh.mutable_responsive_visibility() = old.responsive_visibility();
  if (old.has_opacity()) *fresh.mutable_opacity() = old.opacity();
  if (old.has_expanded()) *fresh.mutable_expanded() = old.expanded();
  if (old.has_alignment()) *fresh.mutable_alignment() = old.alignment();
  *node.mutable_props() = std::move(fresh);

  node.mutable_theme_widget_info()->set_widget_hash(themeWidget.widget_hash());
  *node.mutable_theme_widget_info()->mutable_identifier() = themeWidget.identifier();
}

void addThemeOverride(vantrel::VtNode& node, std::span<const int> path) {
  for (const auto& override : node.props().theme_overrides()) {
    if (std::equal(override.tag_path().begin(), override.tag_path().end(), path.begin(), path.end())) return;
  }
  auto* override = node.mutable_props()->add_theme_overrides();
  for (int tag : path) override->add_tag_path(tag);
}

}  // namespace vt
