#include "code_generation/update_project/steps_v10.h"

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/update_project.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

constexpr int64_t kWhite = 0xFFFFFFFF;
constexpr int64_t kBlack = 0xFF000000;

vantrel::VtColor color(int64_t value) {
  vantrel::VtColor out;
  out.set_value(value);
  return out;
}

vantrel::VtDim pixels(double value) {
  vantrel::VtDim out;
  out.set_legacy_pixels(value);
  return out;
}

vantrel::VtChartLegendInfo defaultLegend() {
  vantrel::VtChartLegendInfo legend;
  *legend.mutable_legend_dimensions()->mutable_width() = pixels(100);
  *legend.mutable_legend_dimensions()->mutable_height() = pixels(50);
  legend.mutable_legend_padding()->set_legacy_left(5);
  legend.mutable_legend_padding()->set_legacy_right(5);
  *legend.mutable_legacy_legend_border_color() = color(kBlack);
  legend.set_legacy_legend_border_width(1);
  legend.mutable_alignment()->set_legacy_x(1);
  legend.mutable_alignment()->set_legacy_y(1);
  legend.mutable_text_style()->set_theme_style(vantrel::VtText::BODY_MEDIUM);
  legend.set_legacy_indicator_size(10);
  legend.mutable_text_padding()->set_legacy_left(5);
  return legend;
}

vantrel::VtBarChart defaultBarChart(int bars) {
  vantrel::VtBarChart bar;
  for (int i = 0; i < bars; ++i) bar.add_bars();
  bar.set_legacy_bar_width(25);
  bar.set_legacy_group_space(5);
  bar.set_bar_chart_alignment(vantrel::main_axis_center);
  for (auto* label : {bar.mutable_axis_info()->mutable_axis_labels()->mutable_bottom(),
                      bar.mutable_axis_info()->mutable_axis_labels()->mutable_left()}) {
    label->set_label_interval(10);
    label->mutable_title()->set_legacy_font_size(14);
  }
  return bar;
}

vantrel::VtPieChart defaultPieChart(int sections) {
  vantrel::VtPieChart pie;
  for (int i = 0; i < sections; ++i) pie.add_sections();
  pie.set_legacy_donut_hole_radius(0);
  *pie.mutable_legacy_donut_hole_color() = color(kWhite);
  pie.set_section_label_type(vantrel::VtPieChart::NONE);
  pie.mutable_section_label_style()->set_theme_style(vantrel::VtText::HEADLINE_SMALL);
  return pie;
}

vantrel::VtChartAxisInfo::AxisLabel axisLabel(const vantrel::VtLineChart::LegacyAxisLabel& legacy) {
  vantrel::VtChartAxisInfo::AxisLabel out;
  if (legacy.has_label_interval()) out.set_label_interval(legacy.label_interval());
  if (legacy.has_title()) *out.mutable_title() = legacy.title();
  if (legacy.has_show_labels()) out.set_show_labels(legacy.show_labels());
  if (legacy.has_label_style()) *out.mutable_label_style() = legacy.label_style();
  return out;
}

vantrel::VtChartAxisInfo axisInfo(const vantrel::VtLineChart& line) {
  vantrel::VtChartAxisInfo out;
  const auto& labels = line.legacy_axis_labels();
  *out.mutable_axis_labels()->mutable_bottom() = axisLabel(labels.bottom());
  *out.mutable_axis_labels()->mutable_left() = axisLabel(labels.left());
  const auto& bounds = line.legacy_axis_bounds();
  auto* target = out.mutable_axis_bounds();
  if (bounds.has_min_x()) target->set_min_x(bounds.min_x());
  if (bounds.has_min_y()) target->set_min_y(bounds.min_y());
  if (bounds.has_max_x()) target->set_max_x(bounds.max_x());
  if (bounds.has_max_y()) target->set_max_y(bounds.max_y());
  return out;
}

void updateChart(vantrel::VtChart& chart) {
  const vantrel::VtLineChart& line = chart.line_chart();  // empty when absent; not created
  *chart.mutable_legacy_background_color() =
      line.has_legacy_background_color() ? line.legacy_background_color() : color(kWhite);
  *chart.mutable_legacy_border_color() = line.has_legacy_border_color() ? line.legacy_border_color() : color(kBlack);
  chart.set_legacy_border_width(line.has_legacy_border_width() ? line.legacy_border_width() : 1);
  *chart.mutable_legend_info() = defaultLegend();
  *chart.mutable_bar_chart() = defaultBarChart(chart.data_size());
  *chart.mutable_pie_chart() = defaultPieChart(chart.data_size());

  // Uncoloured series take the line colours in turn; series beyond the last
  // line have no line to take one from and stay uncoloured.
  int next = 0;
  for (auto& data : *chart.mutable_data()) {
    if (data.has_legacy_color()) continue;
    const int lineIndex = next++;
    if (lineIndex >= line.lines_size()) continue;
    *data.mutable_legacy_color() = line.lines(lineIndex).legacy_color();
  }
  for (auto& data : *chart.mutable_data()) {
    if (data.has_legacy_label()) data.mutable_label()->set_legacy_text(data.legacy_label());
  }

  if (line.has_legacy_tooltip_info()) {
    const auto& tooltip = line.legacy_tooltip_info();
    vantrel::VtChartTooltipInfo info;
    if (tooltip.has_background_color()) *info.mutable_legacy_background_color() = tooltip.background_color();
    if (tooltip.has_enable_tooltip()) info.set_legacy_enable_tooltip(tooltip.enable_tooltip());
    *chart.mutable_tooltip_info() = std::move(info);
  }
  if (line.has_legacy_show_border()) chart.set_legacy_show_border(line.legacy_show_border());
  if (line.has_legacy_show_grid()) chart.set_legacy_show_grid(line.legacy_show_grid());
  if (line.has_legacy_axis_bounds() || line.has_legacy_axis_labels()) {
    auto converted = axisInfo(line);
    *chart.mutable_line_chart()->mutable_axis_info() = std::move(converted);
  }
  chart.set_has_been_updated(true);
}

void updateCharts(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::Chart) continue;
    if (node->props().chart().has_been_updated()) continue;
    updateChart(*node->mutable_props()->mutable_chart());
  }
}

}  // namespace

std::vector<UpdateProjectFunctions> steps10() {
  UpdateProjectFunctions entry;
  entry.version = 10;
  entry.functions = {[](StepArgs& a) {
    updateCharts(a.info);
    return StepOutcome{};
  }};
  return {entry};
}

}  // namespace vt::update_project
