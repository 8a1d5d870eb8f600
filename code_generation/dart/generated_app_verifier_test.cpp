#include "generated_app_verifier.h"

#include <gtest/gtest.h>

#include <string>

namespace vt {
namespace {

AppFiles soundApp() {
  return {
      {"my_app/pubspec.yaml",
       "name: my_app\n"
       "environment:\n  sdk: '>=3.0.0 <4.0.0'\n"
       "dependencies:\n  flutter:\n    sdk: flutter\n  provider: 6.1.2\n"
       "dev_dependencies:\n  flutter_test:\n    sdk: flutter\n"},
      {"my_app/lib/main.dart",
       "import 'dart:async';\n"
       "import 'package:flutter/material.dart';\n"
       "import 'package:provider/provider.dart';\n"
       "import 'package:my_app/pages/home_page.dart';\n"
       "import '/van_trel/van_trel_util.dart';\n"
       "import 'pages/home_page.dart' as home;\n"
       "void main() => runApp(const HomePage());\n"},
      {"my_app/lib/pages/home_page.dart",
       "import '../van_trel/van_trel_util.dart';\nexport '/van_trel/van_trel_util.dart';\n"
       "class HomePage {\n  const HomePage();\n}\n"},
      {"my_app/lib/van_trel/van_trel_util.dart", "String greet() => 'hi';\n"},
      {"my_app/assets/config.json", "{\"a\": [1, 2]}"},
      {"my_app/android/app/src/main/AndroidManifest.xml",
       "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"><application/></manifest>"},
      {"my_app/ios/Runner/Info.plist",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>A</key><string>b</string></dict>"
       "</plist>\n"},
      {"my_app/assets/images/logo.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
  };
}

std::vector<std::string> describe(const std::vector<AppFault>& faults) {
  std::vector<std::string> out;
  for (const auto& f : faults) out.push_back(f.toString());
  return out;
}

TEST(GeneratedAppVerifier, SoundAppHasNoFaults) {
  EXPECT_EQ(describe(verifyGeneratedApp(soundApp())), std::vector<std::string>{});
}

TEST(GeneratedAppVerifier, ReportsEachFaultWithFileAndLine) {
  AppFiles files = soundApp();
  files["my_app/lib/main.dart"] =
      "import 'package:flutter/material.dart';\n"
      "import 'package:http/http.dart';\n"
      "import 'package:my_app/pages/missing.dart';\n"
      "import '/van_trel/nowhere.dart';\n"
      "import '../../outside.dart';\n"
      "void main() {\n"
      "  foo(a: );\n"
      "}\n";
  files["my_app/lib/pages/home_page.dart"] = "class HomePage {\n  final x = 1;\n  _SENTINEL}\n}\n";
  files["my_app/assets/config.json"] = "{\n  \"a\": [1, 2,\n}";
  files["my_app/ios/Runner/Info.plist"] = "<plist>\n<dict>\n</plist>\n";
  files["my_app/analysis_options.yaml"] = "include: [a\nrules: {\n";

  std::vector<AppFault> faults = verifyGeneratedApp(files);
  struct Expected {
    const char* file;
    uint32_t line;
    const char* text;
  };
  const Expected expected[] = {
      {"my_app/analysis_options.yaml", 0, "YAML does not parse"},
      {"my_app/assets/config.json", 3, "JSON does not parse"},
      {"my_app/ios/Runner/Info.plist", 3, "XML does not parse"},
      {"my_app/lib/main.dart", 2, "Package \"http\""},
      {"my_app/lib/main.dart", 3, "'package:my_app/pages/missing.dart' is not in the archive"},
      {"my_app/lib/main.dart", 4, "'/van_trel/nowhere.dart' is not in the archive"},
      {"my_app/lib/main.dart", 5, "'../../outside.dart' is not in the archive"},
      {"my_app/lib/main.dart", 7, "Syntax error"},
      {"my_app/lib/pages/home_page.dart", 1, "Syntax error"},
      {"my_app/lib/pages/home_page.dart", 3, "Placeholder"},
  };
  std::vector<std::string> all = describe(faults);
  for (const auto& e : expected) {
    bool found = std::any_of(faults.begin(), faults.end(), [&](const AppFault& f) {
      return f.file == e.file && (e.line == 0 || f.line == e.line) && f.message.find(e.text) != std::string::npos;
    });
    EXPECT_TRUE(found) << e.file << ":" << e.line << " " << e.text << "\n" << ::testing::PrintToString(all);
  }
  for (const auto& f : faults) EXPECT_NE(f.file, "my_app/lib/van_trel/van_trel_util.dart") << f.toString();
  EXPECT_EQ(faults.size(), std::size(expected)) << ::testing::PrintToString(all);
  EXPECT_TRUE(std::is_sorted(faults.begin(), faults.end(), [](const AppFault& a, const AppFault& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  }));
}

TEST(GeneratedAppVerifier, MissingOrBrokenPubspec) {
  AppFiles files = soundApp();
  files.erase("my_app/pubspec.yaml");
  auto faults = verifyGeneratedApp(files);
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const AppFault& f) {
    return f.file == "pubspec.yaml" && f.message == "The archive has no pubspec.yaml";
  }));

  auto check = checkYaml("pubspec.yaml", "name: x\ndependencies:\n  a: ^1.0.0\n  b:\n    path: ../b\n");
  ASSERT_TRUE(check.pubspec);
  EXPECT_EQ(check.pubspec->name, "x");
  EXPECT_EQ(check.pubspec->dependencies, (std::set<std::string>{"a", "b"}));
  EXPECT_TRUE(checkYaml("pubspec.yaml", "name: x\n  bad: [\n").fault);
}

TEST(GeneratedAppVerifier, ArchiveRoundTrip) {
  auto bytes = writeAppArchiveBytes(soundApp());
  ASSERT_TRUE(bytes);
  AppArchiveResult read = readAppArchiveBytes(*bytes);
  ASSERT_TRUE(read.files) << read.error;
  EXPECT_EQ(*read.files, soundApp());
  EXPECT_FALSE(readAppArchiveBytes("not a zip").files);
}

TEST(GeneratedAppVerifier, ArchiveClaimingAHugeEntryIsRefusedWithoutAllocatingIt) {
  for (const char* fixture : {"claims_4gib_entry.zip", "claims_1tib_zip64_entry.zip"}) {
    const AppArchiveResult read = readAppArchive(std::string(VT_DART_TESTDATA) + "/" + fixture);
    EXPECT_FALSE(read.files) << fixture;
    EXPECT_EQ(read.error, "lib/main.dart in the archive is larger than 256 MiB") << fixture;
  }
}

}  // namespace
}  // namespace vt
