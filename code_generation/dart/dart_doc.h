#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A layout document for the formatter: a flat list of operations. Groups print
// flat when their content fits the line (up to the first forced break),
// otherwise their lines break. An indent counts only while its group is broken.
class DartDoc {
 public:
  enum class Op : uint8_t { Text, Space, SoftLine, Line, HardLine, BlankLine, GroupBegin, GroupEnd, IndentBegin, IndentEnd };

  // A flush-left text starts at column 0 when it starts a line.
  void text(std::string_view text, bool flushLeft = false);
  void space() { push(Op::Space); }
  void softLine() { push(Op::SoftLine); }
  void line() { push(Op::Line); }
  // A forced break; it breaks the enclosing groups up to the nearest hard one.
  void hardLine() { push(Op::HardLine); }
  void blankLine() { push(Op::BlankLine); }
  // A hard group always breaks. A soft group breaks when its content does not fit or
  // holds a forced break.
  void groupBegin(bool hard = false) { push(Op::GroupBegin, hard ? 1 : 0); }
  // A group that breaks because of what it holds; unlike a hard group (a block), it
  // makes an enclosing list group break all its lines.
  void brokenGroupBegin() { push(Op::GroupBegin, kBroken); }
  // A head group (a value after "=") breaks when its content fits on the next line
  // whole, or when even its text up to the first possible break inside does not fit;
  // forced breaks inside do not break it. A hug group breaks only in the second case.
  void headGroupBegin() { push(Op::GroupBegin, kHead); }
  void hugGroupBegin() { push(Op::GroupBegin, kHug); }
  // A group that breaks when the enclosing group breaks, as well as when it does not fit.
  void followGroupBegin() { push(Op::GroupBegin, kFollow); }
  // A list group breaks the fewest of its own lines that lets each piece fit: none; only
  // the first line (the pieces moved to the next line together); the line before the
  // last piece, before the last two, ...; else all. A nested block group (or hard group) is
  // measured only up to its first line, as it may split inside itself instead.
  // With `middleFirst` (type arguments), breaks before the last pieces are tried before
  // the break before the first one.
  void listGroupBegin(bool middleFirst = false) {
    push(Op::GroupBegin, kList);
    items_.back().middleFirst = middleFirst;
  }
  void blockGroupBegin() { push(Op::GroupBegin, kBlock); }
  // The named arguments at the end of a list group: one piece of it that starts on a
  // line of its own once the list breaks, and that breaks all its own lines or none.
  void namedGroupBegin() { push(Op::GroupBegin, kNamed); }
  void groupEnd() { push(Op::GroupEnd); }
  void indentBegin(int amount) { push(Op::IndentBegin, amount); }
  // An indent from the indent around the nearest enclosing list group: a collection
  // that hugs a call does not take the arguments' continuation indent.
  void indentFromListBegin(int amount) {
    push(Op::IndentBegin, amount);
    items_.back().fromList = true;
  }
  // An indent that counts only while the group around the current one is not broken.
  void indentUnlessOuterBrokenBegin(int amount) {
    push(Op::IndentBegin, amount);
    items_.back().unlessOuterBroken = true;
  }
  void indentEnd() { push(Op::IndentEnd); }

  // The laid-out text; textOffsets receives where each text item starts in it.
  std::string print(int width, std::vector<uint32_t>* textOffsets = nullptr) const;
  size_t textCount() const;

 private:
  struct Item {
    Op op;
    int32_t value = 0;     // indent amount; group: 0 soft, 1 hard, 2 broken by content, 3 head, 4 list, 5 block
    uint32_t offset = 0;   // text: into texts_
    uint32_t length = 0;
    uint32_t columns = 0;  // text: display width up to its first line break
    bool multiline = false;
    bool forcedInside = false;  // list group: a piece breaks by its content
    bool unlessOuterBroken = false;  // indent: counts only while the outer group is flat
    bool flushLeft = false;          // text: at column 0 when it starts a line
    bool middleFirst = false;        // list group: see listGroupBegin
    bool fromList = false;           // indent: see indentFromListBegin
  };
  static constexpr int32_t kBroken = 2;
  static constexpr int32_t kHead = 3;
  static constexpr int32_t kList = 4;
  static constexpr int32_t kBlock = 5;
  static constexpr int32_t kNamed = 6;
  static constexpr int32_t kHug = 7;
  static constexpr int32_t kFollow = 8;
  static constexpr int kAllLines = -2;
  // The lines a list group breaks: none, one or two of them, or all.
  struct Breaks {
    bool all = false;
    int first = -1;
    int second = -1;
    bool has(int line) const { return all || line == first || line == second; }
    bool any() const { return all || first >= 0 || second >= 0; }
  };
  struct Mode {
    bool list = false;
    Breaks breaks;
    int lineCount = 0;       // a list group: its lines seen so far
    int32_t kind = 0;        // the group's value
    int indentBefore = 0;    // the indent where the group began
  };
  bool fitsWhole(const std::vector<Item>& items, size_t begin, int remaining) const;
  int tailWidth(const std::vector<Item>& items, size_t end, int cap) const;
  Breaks chooseListBreaks(const std::vector<Item>& items, size_t begin, int start, int indent, int base,
                          int width) const;
  static bool isSoft(int32_t value) {
    return value == 0 || value == kHead || value == kList || value == kBlock || value == kNamed || value == kHug ||
           value == kFollow;
  }
  void push(Op op, int32_t value = 0) { items_.push_back(Item{op, value}); }
  std::vector<Item> markForcedBreaks() const;
  bool fits(const std::vector<Item>& items, size_t begin, int remaining, const std::vector<bool>& modes,
            bool head, bool shallow = false) const;

  std::vector<Item> items_;
  std::string texts_;
};

}  // namespace vt
