#include "code_generation/update_project/versions_134_to_140.h"

#include <gtest/gtest.h>

#include "code_generation/update_project/migration_info.h"

namespace vt::update_project {
namespace {

TEST(Versions134To140, SnakeCaseOfLibraryNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"My Library", "my_library"}, {"myLibrary", "my_library"}, {"ABC", "abc"}, {"a-b.c/d", "a_b_c_d"}, {"", ""}};
  for (const auto& [in, out] : cases) EXPECT_EQ(librarySnakeCase(in), out) << in;
}

TEST(Versions134To140, EachImportIsRewrittenAndCodeBetweenKept) {
  const std::string code =
      "import 'package:my_lib/a.dart' as my_lib_a;\n"
      "int keepMe() => 1;\n"
      "import 'package:other/x.dart';\n"
      "import 'package:my_lib/b.dart'\n    as my_lib_b;\n"
      "void f() { my_lib_a.run(); my_lib_b.go(); my_lib_ab.no(); }\n";
  const std::string expected =
      "import 'package:lib_id/a.dart' as lib_id_a;\n"
      "int keepMe() => 1;\n"
      "import 'package:other/x.dart';\n"
      "import 'package:lib_id/b.dart' as lib_id_b;\n"
      "void f() { lib_id_a.run(); lib_id_b.go(); my_lib_ab.no(); }\n";
  EXPECT_EQ(renameLibraryImports(code, "my_lib", "lib_id"), expected);
}

TEST(Versions134To140, LargeFileIsHandled) {
  std::string code = "import 'package:my_lib/a.dart' as my_lib_a;\n";
  while (code.size() < (1u << 20)) code += "void g() { my_lib_a.call(); }  // filler text\n";
  const std::string result = renameLibraryImports(code, "my_lib", "lib_id");
  EXPECT_EQ(result.find("my_lib_a"), std::string::npos);
  EXPECT_EQ(result.rfind("import 'package:lib_id/a.dart' as lib_id_a;", 0), 0u);
}

TEST(Versions134To140, CustomCodeUsesProjectIdFolders) {
  vantrel::VtProject project;
  auto* dependency = project.add_dependencies();
  dependency->set_name("My Lib (v2)");
  dependency->set_project_id("9abc-def");
  auto* widget = project.mutable_custom_code()->add_custom_widgets();
  widget->set_code("import 'package:my_lib/w.dart' as my_lib_w;\nclass W {}\n");
  project.mutable_custom_code()->add_custom_functions()->set_code("import 'package:my_lib/w.dart' as my_lib_w;");
  MigrationInfo info(project);
  updateCustomCodeToNewDependencyFolderNames(info);
  EXPECT_EQ(project.custom_code().custom_widgets(0).code(),
            "import 'package:library_9abc_def/w.dart' as library_9abc_def_w;\nclass W {}\n");
  EXPECT_EQ(project.custom_code().custom_functions(0).code(), "import 'package:my_lib/w.dart' as my_lib_w;");
}

}  // namespace
}  // namespace vt::update_project
