// The code-element model from the analyzer and the debug panel's data.

#include <gtest/gtest.h>

#include "gen/services/analyzer_libraries.h"
#include "gen/services/base64.h"
#include "gen/services/debug_panel_data.h"
#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace {

using nlohmann::ordered_json;

schema::LibraryElement library(const std::string& uri) {
  schema::LibraryElement lib;
  lib.set_uri(uri);
  auto* cls = lib.add_top_level_elements()->mutable_interface();
  cls->mutable_identifier()->set_name("Point");
  cls->mutable_class_()->set_is_final(true);
  auto* named = cls->add_methods()->mutable_return_type()->mutable_function_type()->add_named_parameters();
  named->set_key("x");
  named->mutable_value()->set_is_int(true);
  return lib;
}

TEST(AnalyzerLibraries, DecodesEachPathInOrder) {
  ordered_json answer = {{"lib/b.dart", vt::compressedSerializedBufferString(library("package:a/b.dart"))},
                         {"lib/a.dart", vt::compressedSerializedBufferString(library("package:a/a.dart"))}};
  for (const ordered_json& form : {answer, ordered_json(answer.dump())}) {
    const auto libs = vt::decodeAnalyzerLibraries(form);
    ASSERT_TRUE(libs.ok()) << libs.error();
    ASSERT_EQ(libs->size(), 2u);
    EXPECT_EQ((*libs)[0].first, "lib/b.dart");
    EXPECT_EQ((*libs)[0].second.uri(), "package:a/b.dart");
    const auto& element = (*libs)[1].second.top_level_elements(0);
    EXPECT_EQ(element.element_case(), schema::Element::kInterface);
    EXPECT_EQ(element.interface().kind_case(), schema::InterfaceElement::kClass);
  }
}

TEST(AnalyzerLibraries, FailuresNameWhatWentWrong) {
  EXPECT_EQ(vt::decodeAnalyzerLibraries(nullptr).error(), "Invalid result from analyzerParseClassesFromPaths");
  EXPECT_EQ(vt::decodeAnalyzerLibraries(ordered_json::array()).error(),
            "Invalid result type from analyzerParseClassesFromPaths: List<dynamic>");
  EXPECT_EQ(vt::decodeAnalyzerLibraries(ordered_json("no json")).error(),
            "Invalid result type from analyzerParseClassesFromPaths: String");
  const auto bad = vt::decodeAnalyzerLibraries(ordered_json{{"lib/x.dart", vt::serializedBufferString(library("u"))}});
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().rfind("[analyzerParseClassesFromPaths] Error creating LibraryElement for key lib/x.dart: ", 0), 0u);
}

TEST(CodeElements, OneofKindsAndNamedParameters) {
  schema::DartType type;
  type.mutable_parameterized_type();
  EXPECT_FALSE(type.has_dynamic_type());
  EXPECT_FALSE(type.has_function_type());
  schema::InterfaceElement bare;
  EXPECT_EQ(bare.kind_case(), schema::InterfaceElement::KIND_NOT_SET);

  schema::FunctionType function;
  for (const char* name : {"x", "y"}) {
    auto* entry = function.add_named_parameters();
    entry->set_key(name);
    entry->mutable_value()->set_is_double(true);
  }
  const auto* map = function.GetDescriptor()->FindFieldByName("named_parameters");
  EXPECT_EQ(map->message_type()->full_name(), "schema.FunctionType.NamedParametersEntry");
  schema::FunctionType back;
  ASSERT_TRUE(back.ParseFromString(function.SerializeAsString()));
  ASSERT_EQ(back.named_parameters_size(), 2);
  EXPECT_EQ(back.named_parameters(1).key(), "y");
}

std::string event(const std::string& type, const std::string& source, const std::string& data) {
  return nlohmann::json{{"event_type", type}, {"data_source", source}, {"data", data}}.dump();
}

TEST(DebugPanelData, KeepsTheLatestMessageOfEachSource) {
  schema::AppStateDebugData state;
  auto* value = state.add_values();
  value->set_key("counter");
  value->mutable_value()->set_type(schema::DebugDataField::INT);
  value->mutable_value()->set_serialized_value("3");
  vt::DebugPanelData panel;
  EXPECT_EQ(panel.appState(), nullptr);
  EXPECT_TRUE(panel.applyEvent(event("variable", "appState", vt::serializedBufferString(state))));
  ASSERT_NE(panel.appState(), nullptr);
  EXPECT_EQ(panel.appState()->values(0).value().serialized_value(), "3");

  // Ignored: other event types, unknown sources, undecodable data, non-JSON text.
  EXPECT_FALSE(panel.applyEvent(event("log", "appState", "")));
  EXPECT_FALSE(panel.applyEvent(event("variable", "pageState", "")));
  EXPECT_FALSE(panel.applyEvent(event("variable", "appState", "%%")));
  EXPECT_FALSE(panel.applyEvent("{not json"));
  EXPECT_EQ(panel.appState()->values(0).value().serialized_value(), "3");
  EXPECT_EQ(panel.widgetClass(), nullptr);
}

TEST(DebugPanelData, ValueTextsAndDynamicSections) {
  schema::DebugDataField field;
  EXPECT_EQ(vt::debugValueText(field), "Null");
  field.set_serialized_value("");
  EXPECT_EQ(vt::debugValueText(field), "Empty");
  field.mutable_list_value();
  EXPECT_EQ(field.serialized_value(), "");
  EXPECT_EQ(field.data_case(), schema::DebugDataField::kListValue);

  schema::DynamicWidgetClassDebugData dynamic;
  EXPECT_EQ(vt::dynamicComponentsSectionTitle(dynamic), "Dynamically Generated Components");
  auto* entry = dynamic.add_component_states();
  entry->set_key("0");
  entry->mutable_value()->set_widget_class_name("ProductCard");
  EXPECT_EQ(vt::dynamicComponentsSectionTitle(dynamic), "Dynamically Generated ProductCards");
  // The map sits under field number 5: tag byte (5 << 3) | 2.
  EXPECT_EQ(static_cast<unsigned char>(dynamic.SerializeAsString()[0]), (5u << 3) | 2u);
}

}  // namespace
