#include "gen/helpers/custom_code_types.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using vantrel::VtCustomInterface;
using vantrel::VtProject;

vantrel::VtIdentifier id(const std::string& name, const std::string& uri) {
  vantrel::VtIdentifier identifier;
  identifier.set_name(name);
  identifier.set_uri(uri);
  return identifier;
}

VtCustomInterface* addClass(vantrel::VtCustomCodeFile& file, const std::string& name) {
  auto* i = file.add_custom_code_entities()->mutable_interface();
  *i->mutable_identifier() = id(name, file.identifier().key());
  return i;
}

void addField(VtCustomInterface& i, const std::string& name) {
  i.add_fields()->mutable_parameter()->mutable_identifier()->set_name(name);
}

TEST(CustomCode, ExportCyclesContributeOnce) {
  VtProject project;
  auto* library = project.mutable_custom_code()->mutable_custom_code_libraries()->add_custom_code_libraries();
  library->set_uri("lib");
  library->add_exports("file");
  library->add_custom_code_entities()->mutable_function();
  auto* file = project.mutable_custom_code()->mutable_custom_code_files()->add_custom_code_files();
  file->mutable_identifier()->set_key("file");
  file->add_exports("lib");
  file->add_custom_code_entities()->mutable_widget();
  std::set<std::string> visited;
  EXPECT_EQ(getCustomCodeEntities(project, "lib", visited).size(), 2u);
  visited.clear();
  EXPECT_TRUE(getCustomCodeEntities(project, "nowhere", visited).empty());
}

TEST(CustomCode, ClassesEnumsAndPrivacy) {
  VtProject project;
  auto* file = project.mutable_custom_code()->mutable_custom_code_files()->add_custom_code_files();
  file->mutable_identifier()->set_key("f");
  addClass(*file, "Plain");
  addClass(*file, "Abstract")->set_is_abstract(true);
  addClass(*file, "_Hidden")->set_is_enum(true);
  addClass(*file, "Map");
  EXPECT_EQ(getCustomInterfaces(project, "f", false).size(), 1u);
  EXPECT_EQ(getCustomClasses(project, "f").size(), 2u);  // Plain and Abstract; Map is private
  EXPECT_EQ(getCustomEnums(project, "f").size(), 0u);
  EXPECT_NE(getCustomEnum(project, id("_Hidden", "f")), nullptr);
}

TEST(CustomCode, HierarchiesAndLoops) {
  VtProject project;
  auto* file = project.mutable_custom_code()->mutable_custom_code_files()->add_custom_code_files();
  file->mutable_identifier()->set_key("f");
  VtCustomInterface* a = addClass(*file, "A");
  VtCustomInterface* b = addClass(*file, "B");
  *b->mutable_super_class() = id("A", "f");
  addField(*a, "shared");
  addField(*a, "onlyA");
  addField(*b, "shared");
  const auto fields = allFields(*b, project);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0], &b->fields(0));  // the subclass's member hides the inherited one
  EXPECT_TRUE(isSubClassOf(*b, *a, project));
  EXPECT_TRUE(isSubClassOf(*a, *a, project));
  EXPECT_FALSE(isSubClassOf(*a, *b, project));

  // A cycle: A extends B extends A. Walks still end.
  *a->mutable_super_class() = id("B", "f");
  EXPECT_EQ(allSuperClasses(*b, project).size(), 1u);
  EXPECT_EQ(allFields(*a, project).size(), 2u);
  EXPECT_TRUE(allMethods(*a, project).empty());
  // A class that names itself.
  *a->mutable_super_class() = id("A", "f");
  EXPECT_TRUE(allSuperClasses(*a, project).empty());
}

TEST(CustomCode, UrisAndTypes) {
  VtProject project;
  project.set_name("My Shop (Copy)");
  EXPECT_EQ(uriPrefix(project), "package:my_shop/custom_code");
  auto* file = project.mutable_custom_code()->mutable_custom_code_files()->add_custom_code_files();
  file->mutable_identifier()->set_key("k1");
  file->mutable_identifier()->set_name("utils/helpers.dart");
  const std::string package = fromVtUri(project, "k1");
  EXPECT_EQ(package, "package:my_shop/custom_code/utils/helpers.dart");
  EXPECT_EQ(toVtUri(project, package), "k1");
  EXPECT_EQ(fromVtUri(project, "unknown"), "unknown");
  EXPECT_EQ(toVtUri(project, "package:my_shop/custom_code/none.dart"), "");
  EXPECT_EQ(toVtUri(project, "package:other/x.dart"), "package:other/x.dart");
  EXPECT_EQ(toVtUri(project, "package:my_shop/custom_code"), "");

  vantrel::VtParameter media;
  media.add_allowed_destination_types(vantrel::ImagePath);
  media.add_allowed_destination_types(vantrel::VideoPath);
  EXPECT_EQ(allowedDestinationTypes(media).back(), vantrel::MediaPath);
  vantrel::VtParameter image;
  image.add_allowed_destination_types(vantrel::ImagePath);
  EXPECT_EQ(allowedDestinationTypes(image).size(), 1u);

  vantrel::VtParameter destination;
  destination.mutable_data_type()->set_scalar_type(vantrel::String);
  const AllowedTypes toString = [](const vantrel::VtParameter&) {
    return std::vector<vantrel::VtBaseDataType>{vantrel::Integer, vantrel::String};
  };
  const AllowedTypes toDouble = [](const vantrel::VtParameter&) {
    return std::vector<vantrel::VtBaseDataType>{vantrel::Double};
  };
  EXPECT_TRUE(isCompatibleType(image, destination, toString));
  EXPECT_FALSE(isCompatibleType(image, destination, toDouble));
}

}  // namespace
}  // namespace vt
