#include "yaml_proto_partitioners/project_files.h"

namespace vt {
namespace {

enum class State { Outside, Ours, Theirs };

bool startsWithMarker(std::string_view line, char c) {
  if (line.size() < 9) return false;
  for (int i = 0; i < 7; ++i) {
    if (line[i] != c) return false;
  }
  // A space and a label of at least one character without line breaks.
  return line[7] == ' ' && line.find('\r', 8) == std::string_view::npos;
}

}  // namespace

int countConflictsInFile(std::string_view text) {
  int count = 0;
  State state = State::Outside;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    switch (state) {
      case State::Outside:
        if (startsWithMarker(line, '<')) state = State::Ours;
        break;
      case State::Ours:
        if (line == "=======") state = State::Theirs;
        break;
      case State::Theirs:
        if (startsWithMarker(line, '>')) {
          ++count;
          state = State::Outside;
        }
        break;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

bool hasConflictInFile(std::string_view text) { return countConflictsInFile(text) > 0; }

}  // namespace vt
