#include "code_generation/utils/project_sub_indexes.h"

#include <gtest/gtest.h>

#include "code_generation/utils/project_info.h"

namespace vt {
namespace {

vantrel::VtIdentifier identifier(const std::string& name, const std::string& key, const std::string& projectId = "") {
  vantrel::VtIdentifier id;
  id.set_name(name);
  id.set_key(key);
  id.set_project_id(projectId);
  return id;
}

// A project with a direct library "shop" and a nested library "base", each
// declaring structs, enums and custom code.
struct SchemaFixture {
  std::shared_ptr<vantrel::VtProject> project = std::make_shared<vantrel::VtProject>();
  std::shared_ptr<vantrel::VtProject> shop = std::make_shared<vantrel::VtProject>();
  std::shared_ptr<vantrel::VtProject> base = std::make_shared<vantrel::VtProject>();

  SchemaFixture() {
    project->set_name("App");
    auto* schema = project->mutable_backend()->mutable_data_schema_config();
    *schema->add_data_structs()->mutable_identifier() = identifier("zeta", "z");
    *schema->add_data_structs()->mutable_identifier() = identifier("Alpha", "a");
    *schema->add_enums()->mutable_identifier() = identifier("color", "c");
    auto* code = project->mutable_custom_code();
    *code->add_custom_actions()->mutable_identifier() = identifier("first", "");
    *code->add_custom_actions()->mutable_identifier() = identifier("second", "");
    *code->add_custom_widgets()->mutable_identifier() = identifier("emptyKeyed", "");
    *code->add_custom_widgets()->mutable_identifier() = identifier("keyed", "k");

    shop->set_name("Shop");
    *shop->mutable_backend()->mutable_data_schema_config()->add_data_structs()->mutable_identifier() =
        identifier("cart", "cart", "shop");
    *shop->mutable_custom_code()->add_custom_widgets()->mutable_identifier() = identifier("badge", "b", "shop");
    base->set_name("Base");
    *base->mutable_backend()->mutable_data_schema_config()->add_data_structs()->mutable_identifier() =
        identifier("item", "item", "base");
    *base->mutable_backend()->mutable_data_schema_config()->add_enums()->mutable_identifier() =
        identifier("size", "size", "base");
    *base->mutable_custom_code()->add_custom_widgets()->mutable_identifier() = identifier("tile", "t", "base");
  }

  ProjectInfoOptions options(bool withLibraries = true) const {
    auto dependencies = std::make_shared<ProjectDependencies>();
    if (withLibraries) {
      dependencies->push_back({vantrel::VtDependency(), shop});
      dependencies->back().dependency.set_project_id("shop");
      dependencies->push_back({vantrel::VtDependency(), base});
      dependencies->back().dependency.set_project_id("base");
      dependencies->back().dependency.set_is_nested(true);
    }
    ProjectInfoOptions options;
    options.projectDependencies = dependencies;
    options.projectId = "app";
    return options;
  }
};

TEST(SchemaSubIndexes, StructsAndEnumsResolveAcrossLibraries) {
  SchemaFixture fixture;
  ProjectInfo index(fixture.project, fixture.options());
  const auto ownWithOwnId = identifier("", "a", "app");
  EXPECT_EQ(index.dataStructs().getDataStruct(&ownWithOwnId)->identifier().name(), "Alpha");
  const auto nestedStruct = identifier("", "item", "base");
  const auto* item = index.dataStructs().getDataStruct(&nestedStruct);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(index.dataStructs().getDataStructNameWithPrefix(item), std::optional<std::string>("ItemStruct"));
  const auto directStruct = identifier("", "cart", "shop");
  EXPECT_EQ(index.dataStructs().getDataStructNameWithPrefix(index.dataStructs().getDataStruct(&directStruct)),
            std::optional<std::string>("shop_data_schema.CartStruct"));
  EXPECT_EQ(index.dataStructs().getAddDataMethodName(*index.dataStructs().getDataStruct(&directStruct)),
            "shop_data_schema.addCartStructData");
  const auto nestedEnum = identifier("", "size", "base");
  EXPECT_EQ(index.enums().getEnumsNameWithPrefix(*index.enums().getEnum(&nestedEnum)), "base_enums.Size");
  const auto unknownLibrary = identifier("", "a", "other");
  EXPECT_EQ(index.dataStructs().getDataStruct(&unknownLibrary), nullptr);
  EXPECT_EQ(index.dataStructs().getDataStruct(static_cast<const vantrel::VtIdentifier*>(nullptr)), nullptr);

  EXPECT_EQ(index.enums().getEnumKeyMaps(false).size(), 1u);
  EXPECT_EQ(index.enums().getEnumKeyMaps().size(), 2u);
  std::vector<std::string> names;
  for (const auto& [name, dataStruct] : index.dataStructs().getDataStructNameMaps()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "zeta", "cart (Shop)"}));
}

TEST(SchemaSubIndexes, CustomCodeLookUps) {
  SchemaFixture fixture;
  ProjectInfo index(fixture.project, fixture.options());
  EXPECT_EQ(index.customCode().getCustomAction(identifier("second", ""))->identifier().name(), "second");
  EXPECT_EQ(index.customCode().getCustomWidget(identifier("keyed", ""))->identifier().name(), "emptyKeyed");
  EXPECT_EQ(index.customCode().getCustomWidget(identifier("", "b", "shop"))->identifier().name(), "badge");
  // Custom code comes from direct libraries only.
  EXPECT_EQ(index.customCode().getCustomWidget(identifier("", "t", "base")), nullptr);

  const std::string shopBytes = fixture.shop->SerializeAsString();
  auto widgets = index.customCode().getAllCustomWidgets();
  ASSERT_EQ(widgets.items.size(), 3u);
  EXPECT_EQ(widgets.items[2]->identifier().name(), "badge (Shop)");
  EXPECT_EQ(fixture.shop->SerializeAsString(), shopBytes);

  ProjectInfo alone(fixture.project, fixture.options(false));
  auto own = alone.customCode().getAllCustomWidgets();
  ASSERT_EQ(own.items.size(), 2u);
  EXPECT_EQ(own.items[0], &fixture.project->custom_code().custom_widgets(0));
}

}  // namespace
}  // namespace vt
