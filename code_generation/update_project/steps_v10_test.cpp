#include "code_generation/update_project/steps_v10.h"

#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "code_generation/update_project/test_support.h"
#include "code_generation/update_project/update_project.h"
#include "gen/message/message.h"

namespace vt::update_project {
namespace {

vantrel::VtChart chartAfterVersion10(const std::string& chartText) {
  const std::string text = R"(widget_classes { key: "p" value { node { key: "p" type: Scaffold
      children { key: "c" type: Chart props { chart { )" + chartText + " } } } } } }";
  auto project = testing::migrateText(text, 9, 10);
  EXPECT_EQ(project.update_project_version(), 10);
  return project.widget_classes(0).value().node().children(0).props().chart();
}

vantrel::VtChart parseChart(const std::string& text) {
  google::protobuf::LogSilencer quiet;
  vantrel::VtChart chart;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &chart)) << text;
  return chart;
}

constexpr const char* kDefaults = R"(
  legacy_background_color { value: 4294967295 } legacy_border_color { value: 4278190080 } legacy_border_width: 1
  legend_info { text_style { theme_style: BODY_MEDIUM } alignment { legacy_x: 1 legacy_y: 1 } legacy_indicator_size: 10
    text_padding { legacy_left: 5 } legend_dimensions { width { legacy_pixels: 100 } height { legacy_pixels: 50 } }
    legend_padding { legacy_left: 5 legacy_right: 5 } legacy_legend_border_color { value: 4278190080 } legacy_legend_border_width: 1 }
  bar_chart { legacy_bar_width: 25 legacy_group_space: 5 bar_chart_alignment: main_axis_center
    axis_info { axis_labels { bottom { label_interval: 10 title { legacy_font_size: 14 } } left { label_interval: 10 title { legacy_font_size: 14 } } } } }
  pie_chart { legacy_donut_hole_radius: 0 legacy_donut_hole_color { value: 4294967295 } section_label_type: NONE
    section_label_style { theme_style: HEADLINE_SMALL } }
  has_been_updated: true)";

TEST(Steps10, ChartsGetTheirEndState) {
  struct Case {
    const char* name;
    const char* input;
    const char* expected;  // the defaults above merged with this
  };
  const Case cases[] = {
      {"a chart without line chart gets the defaults", "", ""},
      {"an updated chart is left alone", "has_been_updated: true line_chart { legacy_show_grid: true }",
       "!has_been_updated: true line_chart { legacy_show_grid: true }"},
      {"uncoloured series take the line colours in turn",
       R"(data { legacy_label: "a" } data { legacy_color { value: 7 } } data { } data { }
          line_chart { lines { legacy_color { value: 1 } } lines { legacy_color { value: 2 } } legacy_show_border: false })",
       R"(data { legacy_label: "a" label { legacy_text: "a" } legacy_color { value: 1 } } data { legacy_color { value: 7 } }
          data { legacy_color { value: 2 } } data { }
          line_chart { lines { legacy_color { value: 1 } } lines { legacy_color { value: 2 } } legacy_show_border: false }
          legacy_show_border: false
          bar_chart { bars { } bars { } bars { } bars { } } pie_chart { sections { } sections { } sections { } sections { } })"},
      {"legacy look, tooltip and axis bounds move out of the line chart",
       R"(line_chart { legacy_background_color { value: 5 } legacy_border_width: 3 legacy_show_grid: true
          legacy_tooltip_info { enable_tooltip: false } legacy_axis_bounds { max_y: 9 } })",
       R"(line_chart { legacy_background_color { value: 5 } legacy_border_width: 3 legacy_show_grid: true
          legacy_tooltip_info { enable_tooltip: false } legacy_axis_bounds { max_y: 9 }
          axis_info { axis_labels { bottom { } left { } } axis_bounds { max_y: 9 } } }
          legacy_background_color { value: 5 } legacy_border_width: 3 legacy_show_grid: true
          tooltip_info { legacy_enable_tooltip: false })"},
      {"a label with only show labels converts alone; bounds present and empty",
       "line_chart { legacy_axis_labels { left { show_labels: false } } }",
       "line_chart { legacy_axis_labels { left { show_labels: false } } "
       "axis_info { axis_labels { bottom { } left { show_labels: false } } axis_bounds { } } }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expectedText = c.expected;
    vantrel::VtChart expected;
    if (!expectedText.empty() && expectedText[0] == '!') {
      expected = parseChart(expectedText.substr(1));
    } else {
      expected = parseChart(kDefaults);
      // Later fields replace the defaults: colours, widths and counts.
      auto extra = parseChart(expectedText);
      if (extra.bar_chart().bars_size()) expected.mutable_bar_chart()->mutable_bars()->CopyFrom(extra.bar_chart().bars());
      if (extra.pie_chart().sections_size()) {
        expected.mutable_pie_chart()->mutable_sections()->CopyFrom(extra.pie_chart().sections());
      }
      extra.clear_bar_chart();
      extra.clear_pie_chart();
      if (extra.has_legacy_background_color()) expected.clear_legacy_background_color();
      expected.MergeFrom(extra);
    }
    auto actual = chartAfterVersion10(c.input);
    EXPECT_TRUE(messagesEqual(actual, expected)) << actual.DebugString();
  }
}

TEST(Steps10, SecondRunChangesNothing) {
  auto once = chartAfterVersion10(
      "data { } line_chart { lines { legacy_color { value: 1 } } legacy_show_grid: false legacy_axis_bounds { } }");
  auto twice = chartAfterVersion10(once.ShortDebugString());
  EXPECT_TRUE(messagesEqual(once, twice)) << twice.DebugString();
}

}  // namespace
}  // namespace vt::update_project
