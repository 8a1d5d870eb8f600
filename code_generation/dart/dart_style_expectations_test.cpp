// The standard formatter's short-style expectation files, read from the shared folder
// beside the checkout: every case is formatted and compared with its expected text.
// Cases that still differ are listed, with the reason, in
// testdata/dart_style_differences.tsv; the test fails when an unlisted case differs
// or a listed one has come to pass. VT_UPDATE_GOLDEN=1 rewrites that list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "dart_formatter.h"
#include "dart_style_cases.h"
#include "dart_test_support.h"
#include "dart_tokens.h"

namespace vt {
namespace {

struct StyleCase {
  std::string file;  // relative to the expectations folder
  int index = 0;     // 1-based within the file
  std::string description;
  int width = 80;
  std::string input;
  std::string expected;
};

// The shared reader's cases, numbered within their file; inputs and expected texts end each line with "\n".
std::vector<StyleCase> allCases() {
  std::vector<StyleCase> cases;
  std::map<std::string, int> perFile;
  for (auto& c : testing::readDartStyleCases()) {
    StyleCase out;
    out.file = c.file;
    out.index = ++perFile[c.file];
    out.description = c.description.starts_with(" ") ? c.description.substr(1) : c.description;
    out.width = c.pageWidth + c.indent;
    out.input = c.isStatement && !c.input.empty() ? c.input + "\n" : c.input;
    out.expected = c.expected;
    cases.push_back(std::move(out));
  }
  return cases;
}

std::string trimmedEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Statements are formatted inside a function body two columns wider, then unwrapped.
std::optional<std::string> formatCase(const StyleCase& c) {
  bool statements = c.file.ends_with(".stmt");
  std::string source = statements ? "void foo() {\n" + c.input + "}\n" : c.input;
  DartFormatResult result = formatDartSource(source, statements ? c.width + 2 : c.width);
  if (!result.ok()) return std::nullopt;
  if (!statements) return trimmedEnd(*result.text);
  // Lines that start inside a multi-line string keep their columns.
  const std::string& text = *result.text;
  DartSyntaxTree tree = DartSyntaxTree::parse(text);
  std::vector<std::pair<uint32_t, uint32_t>> strings;
  for (const auto& token : dartTokens(tree).value_or(std::vector<DartToken>{})) {
    if (token.kind == DartTokenKind::String) strings.emplace_back(token.start, token.end);
  }
  auto insideString = [&](size_t offset) {
    return std::any_of(strings.begin(), strings.end(),
                       [&](const auto& span) { return span.first < offset && offset < span.second; });
  };
  std::string out;
  size_t lineStart = text.find('\n') + 1;  // past "void foo() {"
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    bool last = lineEnd + 1 >= text.size();
    if (last) break;  // the closing "}"
    out += (!insideString(lineStart) && line.starts_with("  ")) ? line.substr(2) : line;
    out += "\n";
    lineStart = lineEnd + 1;
  }
  return trimmedEnd(out);
}

std::string withoutWhitespace(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (!std::isspace(static_cast<unsigned char>(ch))) out.push_back(ch);
  }
  return out;
}

std::string lineShape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out.push_back('\n');
    else if (!std::isspace(static_cast<unsigned char>(ch))) out.push_back(ch);
  }
  return out;
}

std::vector<std::string> tokenTexts(const std::string& source) {
  DartSyntaxTree tree = DartSyntaxTree::parse(source);
  std::vector<std::string> texts;
  for (auto text : dartTokenTexts(tree, dartTokens(tree).value_or(std::vector<DartToken>{}))) texts.emplace_back(text);
  return texts;
}

// Why a case differs, in a few broad kinds.
std::string differenceReason(const StyleCase& c, const std::optional<std::string>& output) {
  std::string source = c.file.ends_with(".stmt") ? "void foo() {\n" + c.input + "}\n" : c.input;
  if (DartSyntaxTree::parse(source).hasErrors()) return "input syntax the parser does not read yet";
  if (!output) return "formatter refuses the input";
  std::string expectedSource = c.file.ends_with(".stmt") ? "void foo() {\n" + c.expected + "}\n" : c.expected;
  if (tokenTexts(source) != tokenTexts(expectedSource)) {
    return "the expected text changes a token (inside a string or comment), which the formatter keeps";
  }
  std::string expected = trimmedEnd(c.expected);
  if (withoutWhitespace(*output) != withoutWhitespace(expected)) return "text differs beyond whitespace";
  bool hasComment = c.input.find("//") != std::string::npos || c.input.find("/*") != std::string::npos;
  if (lineShape(*output) == lineShape(expected)) return hasComment ? "comment spacing" : "indentation or spacing";
  std::string a = *output;
  std::string b = expected;
  std::erase(a, '\n');
  std::erase(b, '\n');
  if (lineShape(a) == lineShape(b) && std::count(output->begin(), output->end(), '\n') !=
                                          std::count(expected.begin(), expected.end(), '\n')) {
    std::string blanksA = *output;
    std::string blanksB = expected;
    // Only blank lines differ when the non-empty lines are the same.
    auto nonEmpty = [](const std::string& text) {
      std::istringstream in(text);
      std::string kept;
      for (std::string line; std::getline(in, line);) {
        if (!line.empty()) kept += line + "\n";
      }
      return kept;
    };
    if (nonEmpty(blanksA) == nonEmpty(blanksB)) return "blank lines";
  }
  return hasComment ? "comment placement or line splitting" : "line splitting";
}

using Differences = std::map<std::pair<std::string, int>, std::string>;

std::filesystem::path differencesFile() { return testing::dartTestdata() / "dart_style_differences.tsv"; }

Differences readDifferences() {
  Differences listed;
  std::istringstream in(testing::readFile(differencesFile()));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.starts_with("#")) continue;
    std::istringstream fields(line);
    std::string file, index, reason;
    std::getline(fields, file, '\t');
    std::getline(fields, index, '\t');
    std::getline(fields, reason, '\t');
    listed[{file, std::stoi(index)}] = reason;
  }
  return listed;
}

TEST(DartStyleExpectations, EveryCaseMatchesOrIsListedWithItsReason) {
  ASSERT_TRUE(std::filesystem::is_directory(testing::dartStyleFolder())) << testing::dartStyleFolder();
  auto cases = allCases();
  ASSERT_GT(cases.size(), 1000u);
  Differences listed = readDifferences();
  std::vector<std::pair<const StyleCase*, std::string>> differing;
  const char* report = std::getenv("VT_DART_STYLE_REPORT");
  std::ofstream reportOut;
  if (report) reportOut.open(report, std::ios::binary);
  for (const auto& c : cases) {
    auto output = formatCase(c);
    bool passes = output && *output == trimmedEnd(c.expected);
    if (output) {
      // Whatever the output, a second pass leaves it as it is.
      StyleCase again = c;
      again.input = *output + "\n";
      EXPECT_EQ(formatCase(again).value_or(""), *output) << c.file << " #" << c.index << " is not idempotent";
    }
    auto key = std::make_pair(c.file, c.index);
    if (passes) {
      EXPECT_FALSE(listed.contains(key)) << c.file << " #" << c.index << " now passes: remove it from the list";
      continue;
    }
    std::string reason = differenceReason(c, output);
    differing.emplace_back(&c, reason);
    if (reportOut) {
      reportOut << "=== " << c.file << " #" << c.index << " " << c.description << " [" << reason << "]\n"
                << "--- expected\n" << trimmedEnd(c.expected) << "\n--- actual\n" << output.value_or("<refused>")
                << "\n";
    }
    EXPECT_TRUE(listed.contains(key)) << c.file << " #" << c.index << " (" << c.description
                                      << ") differs and is not listed: " << reason;
  }
  double passRate = 100.0 * static_cast<double>(cases.size() - differing.size()) / static_cast<double>(cases.size());
  std::printf("dart style expectations: %zu of %zu cases pass (%.1f%%)\n", cases.size() - differing.size(),
              cases.size(), passRate);
  if (std::getenv("VT_UPDATE_GOLDEN")) {
    std::ofstream out(differencesFile(), std::ios::binary);
    out << "# Expectation cases our formatter still writes differently: file, case number, reason, description.\n";
    for (const auto& [c, reason] : differing) {
      out << c->file << "\t" << c->index << "\t" << reason << "\t" << c->description << "\n";
    }
  }
}

}  // namespace
}  // namespace vt
