#include "yaml_proto_partitioners/theme_partitioners.h"

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/section_partitioners.h"
#include "yaml_proto_partitioners/yaml_message.h"

namespace vt {
namespace {

using vantrel::VtTheme;
using vantrel::VtThemeWidget;

class ColorSchemePartitioner : public YamlProtoPartitioner {
 public:
  std::string id() const override { return "color-scheme"; }
  DiffedEditType editType() const override { return DiffedEditType::DIFFED_THEME; }
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<vantrel::VtColorScheme>(); }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return "Color Scheme";
  }
  bool containedInProject() const override { return false; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    auto& theme = static_cast<VtTheme&>(containing);
    if (!theme.has_color_scheme()) return {};
    return {borrowed(theme.mutable_color_scheme())};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    static_cast<VtTheme&>(containing).set_allocated_color_scheme(static_cast<vantrel::VtColorScheme*>(item.release()));
  }
};

class ThemePartitioner : public SingleSectionPartitioner {
 public:
  explicit ThemePartitioner(const YamlProtoPartitioner* colorScheme)
      : SingleSectionPartitioner({"theme", DiffedEditType::DIFFED_THEME, VtTheme::descriptor(), "Theme"}, {3}),
        colorScheme_(colorScheme) {}
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override {
    auto copy = std::make_unique<VtTheme>(static_cast<const VtTheme&>(item));
    copy->clear_color_scheme();
    return copy;
  }
  // A theme that holds only its colour scheme still gets a file, so that the
  // colour scheme's file has a parent to be read through.
  FileContent fileContentOf(const Message& item) const override {
    FileContent content = YamlProtoPartitioner::fileContentOf(item);
    const auto& theme = static_cast<const VtTheme&>(item);
    if (content.text.empty() && theme.has_color_scheme() && hasAnyFieldSet(theme.color_scheme())) content.text = "{}";
    return content;
  }
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override {
    return {NestingEntry{colorScheme_, nullptr}};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    mergeMessage(*static_cast<vantrel::VtProject&>(containing).mutable_theme(), *item);
  }
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>*) const override { project.clear_theme(); }
  std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const override {
    auto& loaded = static_cast<VtTheme&>(*read);
    auto& previous = static_cast<VtTheme&>(*hidden);
    auto index = [](const VtTheme& theme) {
      std::vector<std::pair<std::string, int>> order;
      std::map<std::string, int> first;
      for (int i = 0; i < theme.theme_widgets_size(); ++i) {
        const std::string& key = theme.theme_widgets(i).identifier().key();
        if (first.emplace(key, i).second) order.emplace_back(key, i);
      }
      return std::make_pair(order, first);
    };
    auto [loadedOrder, loadedFirst] = index(loaded);
    auto [previousOrder, previousFirst] = index(previous);
    std::vector<VtThemeWidget> widgets;
    for (const auto& [key, i] : loadedOrder) {
      auto it = previousFirst.find(key);
      if (it != previousFirst.end()) {
        VtThemeWidget merged = previous.theme_widgets(it->second);
        merged.MergeFrom(loaded.theme_widgets(i));
        widgets.push_back(std::move(merged));
      } else {
        widgets.push_back(loaded.theme_widgets(i));
      }
    }
    loaded.clear_theme_widgets();
    previous.clear_theme_widgets();
    std::unique_ptr<Message> merged = YamlProtoPartitioner::mergeWithHiddenFields(std::move(read), std::move(hidden));
    auto& result = static_cast<VtTheme&>(*merged);
    result.clear_theme_widgets();
    for (VtThemeWidget& w : widgets) *result.add_theme_widgets() = std::move(w);
    return merged;
  }

 private:
  const YamlProtoPartitioner* colorScheme_;
};

}  // namespace

std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> makeThemePartitioners() {
  std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> out;
  auto colorScheme = std::make_unique<ColorSchemePartitioner>();
  out["theme"] = std::make_unique<ThemePartitioner>(colorScheme.get());
  out["color-scheme"] = std::move(colorScheme);
  return out;
}

}  // namespace vt
