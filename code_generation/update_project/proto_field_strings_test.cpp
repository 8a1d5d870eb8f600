#include "code_generation/update_project/proto_field_strings.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "gen/schema.h"

namespace vt::update_project {
namespace {

TEST(ReplaceProtoFieldStrings, OffersOnlySingularFieldValuesAndSearchesEverything) {
  vantrel::VtProject project;
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
      widget_classes { key: "p" value { name: "x" node { key: "n" props { button { legacy_fill_color { palette_color_name: "x" } } } } } }
      theme { color_scheme { custom_palette_colors { palette_color_name: "x" dark_mode_color { palette_color_name: "x" } } } })",
                                                            &project));
  std::vector<std::string> offered;
  replaceProtoFieldStrings(
      project,
      [&offered](const google::protobuf::Message& message) {
        offered.push_back(message.GetDescriptor()->name());
        return message.GetDescriptor() == vantrel::VtColor::descriptor();
      },
      [](google::protobuf::Message& message, const StringReplacements& replacements) {
        auto& colour = static_cast<vantrel::VtColor&>(message);
        colour.set_palette_color_name(replacements.at(colour.palette_color_name()));
      },
      {{"x", "y"}});
  // The map value (VtWidgetClass) and the list element (the palette colour) are not offered.
  EXPECT_EQ(offered, (std::vector<std::string>{"VtTheme", "VtColorScheme", "VtColor", "VtNode", "VtWidgetProperties",
                                                "VtButton", "VtColor"}));
  EXPECT_EQ(project.widget_classes(0).value().node().props().button().legacy_fill_color().palette_color_name(), "y");
  const auto& palette = project.theme().color_scheme().custom_palette_colors(0);
  EXPECT_EQ(palette.palette_color_name(), "x");
  EXPECT_EQ(palette.dark_mode_color().palette_color_name(), "y");
  EXPECT_EQ(project.widget_classes(0).value().name(), "x");
}

}  // namespace
}  // namespace vt::update_project
