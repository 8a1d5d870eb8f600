#pragma once
// The standard formatter's expectation files (short style), read for tests: `.unit` cases are
// whole sources, `.stmt` cases statements inside a function body. The folder lies beside the
// checkout, as `shared/dart-style-short/`.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dart_test_support.h"

namespace vt::testing {

struct DartStyleCase {
  std::string file;  // "whitespace/classes.unit"
  int line = 0;      // of its ">>>"
  std::string description;
  std::string input;
  std::string expected;
  int pageWidth = 80;
  int indent = 0;
  bool isStatement = false;

  // The input as a compilation unit: statements wrapped in `void foo() { ... }`.
  std::string unit() const { return isStatement ? "void foo() {\n" + input + "\n}\n" : input; }
};

inline std::filesystem::path dartStyleFolder() { return VT_DART_STYLE_EXPECTATIONS; }

// "×XX" (two hex digits) stands for the character of that code.
inline std::string decodeDartStyleText(const std::string& text) {
  static const std::string kMark = "\xc3\x97";  // ×
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kMark.size(), kMark) == 0 && i + kMark.size() + 2 <= text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) && std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      out += static_cast<char>(std::stoi(text.substr(i + kMark.size(), 2), nullptr, 16));
      i += kMark.size() + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline std::vector<DartStyleCase> readDartStyleCases(const std::filesystem::path& folder = dartStyleFolder()) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    auto ext = entry.path().extension();
    if (ext == ".unit" || ext == ".stmt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<DartStyleCase> cases;
  for (const auto& path : files) {
    std::string text = readFile(path);
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text.size();) {
      size_t nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      lines.push_back(text.substr(at, nl - at));
      at = nl + 1;
    }
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    int width = 80;
    if (!lines.empty() && !lines[0].starts_with(">>>")) {
      size_t bar = lines[0].find('|');
      if (bar != std::string::npos) width = static_cast<int>(bar);
    }
    DartStyleCase* current = nullptr;
    bool inInput = false;
    auto append = [](std::string& to, const std::string& line) { to += (to.empty() ? "" : "\n") + line; };
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.starts_with(">>>")) {
        DartStyleCase c;
        c.file = std::filesystem::relative(path, folder).string();
        c.line = static_cast<int>(i + 1);
        c.description = line.substr(3);
        c.isStatement = path.extension() == ".stmt";
        size_t indent = c.description.find("(indent ");
        if (indent != std::string::npos) c.indent = std::stoi(c.description.substr(indent + 8));
        c.pageWidth = width - c.indent;
        cases.push_back(std::move(c));
        current = &cases.back();
        inInput = true;
      } else if (line.starts_with("<<<") && current) {
        inInput = false;
      } else if (line.starts_with("###") || !current) {
        continue;
      } else {
        append(inInput ? current->input : current->expected, decodeDartStyleText(line));
      }
    }
  }
  for (auto& c : cases) {
    if (!c.expected.empty()) c.expected += "\n";
    if (!c.isStatement && !c.input.empty()) c.input += "\n";
  }
  return cases;
}

}  // namespace vt::testing
