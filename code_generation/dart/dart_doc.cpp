#include "dart_doc.h"

namespace vt {

namespace {

uint32_t displayWidth(std::string_view text) {
  uint32_t width = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  }
  return width;
}

}  // namespace

void DartDoc::text(std::string_view text, bool flushLeft) {
  Item item{Op::Text};
  item.flushLeft = flushLeft;
  item.offset = static_cast<uint32_t>(texts_.size());
  item.length = static_cast<uint32_t>(text.size());
  size_t newline = text.find('\n');
  item.multiline = newline != std::string_view::npos;
  item.columns = displayWidth(text.substr(0, newline));
  texts_.append(text);
  items_.push_back(item);
}

// A forced break breaks the group around it, and the groups that open together with
// that one (no text between their starts); a hard group is broken already.
std::vector<DartDoc::Item> DartDoc::markForcedBreaks() const {
  std::vector<Item> items = items_;
  struct Open {
    size_t index;
    bool textSeen;
    bool linked;  // opened before any text of its enclosing group
  };
  std::vector<Open> open;
  // A group broken by its content inside a list piece (not inside a block) breaks the list.
  auto markList = [&](size_t below) {
    for (size_t k = below; k-- > 0;) {
      Item& group = items[open[k].index];
      if (group.value == 1) return;
      if (group.value == kList) {
        group.forcedInside = true;
        return;
      }
    }
  };
  for (size_t i = 0; i < items.size(); ++i) {
    Op op = items[i].op;
    if (op == Op::GroupBegin) {
      bool linked = !open.empty() && !open.back().textSeen;
      if (items[i].value == kBroken) markList(open.size());
      open.push_back(Open{i, false, linked});
    } else if (op == Op::GroupEnd) {
      if (!open.empty()) open.pop_back();
      if (!open.empty()) open.back().textSeen = true;
    } else if (op == Op::Text) {
      if (!open.empty()) open.back().textSeen = true;
    } else if (op == Op::HardLine || op == Op::BlankLine) {
      for (size_t k = open.size(); k-- > 0;) {
        Item& group = items[open[k].index];
        if (group.value == 1 || group.value == kHead || group.value == kHug) break;
        if (group.value == kList || group.value == kNamed) {
          // A list breaks for a forced break among its own pieces, not inside them.
          if (k + 1 == open.size()) group.value = 2;
          break;
        }
        group.value = 2;
        markList(k);
        if (!open[k].linked) break;
      }
    }
  }
  return items;
}

bool DartDoc::fits(const std::vector<Item>& items, size_t begin, int remaining, const std::vector<bool>& modes,
                   bool head, bool shallow) const {
  // modes: the printer's open groups (true = broken); the group at `begin` is measured flat.
  std::vector<bool> local{false};
  size_t outer = modes.size();
  for (size_t i = begin + 1; i < items.size(); ++i) {
    const Item& item = items[i];
    bool broken = !local.empty() ? local.back() : (outer > 0 ? modes[outer - 1] : true);
    switch (item.op) {
      case Op::Text:
        remaining -= static_cast<int>(item.columns);
        if (remaining < 0) return false;
        if (item.multiline) return true;
        break;
      case Op::Space:
        if (--remaining < 0) return false;
        break;
      case Op::SoftLine:
        if (broken) return true;
        break;
      case Op::Line:
        if (broken) return true;
        if (--remaining < 0) return false;
        break;
      case Op::HardLine:
      case Op::BlankLine:
        return true;
      case Op::GroupBegin:
        // Inside the measured group everything is flat; in what follows it, a group
        // may break where its enclosing group is broken.
        local.push_back(!isSoft(item.value) || (head && (!shallow || local.size() == 1)) || (local.empty() && broken));
        break;
      case Op::GroupEnd:
        if (!local.empty()) {
          local.pop_back();
        } else if (outer > 0) {
          --outer;
        }
        break;
      case Op::IndentBegin:
      case Op::IndentEnd:
        break;
    }
  }
  return true;
}

// Whether a group's content fits flat in `remaining` columns, with no forced break inside.
bool DartDoc::fitsWhole(const std::vector<Item>& items, size_t begin, int remaining) const {
  int depth = 0;
  for (size_t i = begin + 1; i < items.size(); ++i) {
    const Item& item = items[i];
    switch (item.op) {
      case Op::Text:
        remaining -= static_cast<int>(item.columns);
        if (remaining < 0 || item.multiline) return false;
        break;
      case Op::Space:
      case Op::Line:
        if (--remaining < 0) return false;
        break;
      case Op::HardLine:
      case Op::BlankLine:
        return false;
      case Op::GroupBegin:
        if (!isSoft(item.value)) return false;
        ++depth;
        break;
      case Op::GroupEnd:
        if (depth-- == 0) return tailWidth(items, i, remaining + 1) <= remaining;
        break;
      default:
        break;
    }
  }
  return true;
}

// The width of what follows a group up to the next possible break, counted up to `cap`.
int DartDoc::tailWidth(const std::vector<Item>& items, size_t end, int cap) const {
  int width = 0;
  for (size_t i = end + 1; i < items.size() && width < cap; ++i) {
    const Item& item = items[i];
    if (item.op == Op::Text) {
      width += static_cast<int>(item.columns);
      if (item.multiline) break;
    } else if (item.op == Op::Space) {
      width += 1;
    } else if (item.op == Op::Line || item.op == Op::SoftLine || item.op == Op::HardLine ||
               item.op == Op::BlankLine) {
      break;
    }
  }
  return width;
}

size_t DartDoc::textCount() const {
  size_t count = 0;
  for (const auto& item : items_) count += item.op == Op::Text ? 1 : 0;
  return count;
}

// The lines a list group breaks when it does not fit flat. `start` is the column at the
// group, `indent` the column of its continuation lines, `base` the indent around it.
DartDoc::Breaks DartDoc::chooseListBreaks(const std::vector<Item>& items, size_t begin, int start, int indent,
                                          int base, int width) const {
  struct Piece {
    int exact = 0;        // flat width, up to a forced break
    int prefix = 0;       // flat width up to the first line of a block or named group
    bool exactCut = false;
    bool prefixCut = false;
    bool breakable = false;  // holds a line of a nested list or block group
    bool broken = false;     // holds a group broken by its content, outside any block
    bool brokenOnTop = false;  // ... and that group is the piece itself
  };
  std::vector<Piece> pieces(1);
  std::vector<int> gaps;  // width of each line when flat: 1 for a line, 0 for a soft line
  int namedLine = -1;     // the line before the named group
  int depth = 0;
  int forcedDepth = -1;   // a nested hard group whose first line ends the exact measure
  int blockDepth = -1;    // a nested block, hard or named group whose first line ends the prefix
  int hardDepth = -1;     // a nested hard group (a block body)
  std::vector<int32_t> kinds{kList};  // the values of the open groups, this one first
  size_t i = begin + 1;
  for (; i < items.size(); ++i) {
    const Item& item = items[i];
    Piece& piece = pieces.back();
    if (item.op == Op::GroupEnd) {
      if (depth == 0) break;
      kinds.pop_back();
      if (depth == forcedDepth) forcedDepth = -1;
      if (depth == blockDepth) blockDepth = -1;
      if (depth == hardDepth) hardDepth = -1;
      --depth;
      continue;
    }
    if (item.op == Op::GroupBegin) {
      ++depth;
      kinds.push_back(item.value);
      if (depth == 1 && item.value == kNamed) namedLine = static_cast<int>(gaps.size()) - 1;
      if (forcedDepth < 0 && !isSoft(item.value)) forcedDepth = depth;
      if (item.value == kBroken && hardDepth < 0) {
        piece.broken = true;
        piece.brokenOnTop = piece.brokenOnTop || depth == 1;
      }
      if (item.value == 1 && hardDepth < 0) hardDepth = depth;
      bool block = depth == 1 && (item.value == kBlock || item.value == kNamed);
      if (blockDepth < 0 && (!isSoft(item.value) || block)) blockDepth = depth;
      continue;
    }
    bool lineOp = item.op == Op::Line || item.op == Op::SoftLine;
    if (depth == 0 && lineOp) {
      gaps.push_back(item.op == Op::Line ? 1 : 0);
      pieces.emplace_back();
      continue;
    }
    if (depth == 0 && (item.op == Op::HardLine || item.op == Op::BlankLine)) return Breaks{true};
    if (lineOp && (kinds.back() == kList || kinds.back() == kBlock)) piece.breakable = true;
    int add = 0;
    bool cut = false;
    switch (item.op) {
      case Op::Text:
        add = static_cast<int>(item.columns);
        cut = item.multiline;
        break;
      case Op::Space:
      case Op::Line:
        add = 1;
        break;
      case Op::HardLine:
      case Op::BlankLine:
        cut = true;
        break;
      default:
        break;
    }
    if (!piece.exactCut) {
      if (lineOp && depth == forcedDepth) {
        piece.exactCut = true;
      } else {
        piece.exact = std::min(piece.exact + add, width + 1);
        piece.exactCut = cut;
      }
    }
    if (!piece.prefixCut) {
      if (lineOp && depth == blockDepth) {
        piece.prefixCut = true;
      } else {
        piece.prefix = std::min(piece.prefix + add, width + 1);
        piece.prefixCut = cut;
      }
    }
  }
  // What follows the group up to the next possible break stays on its last line.
  int tail = tailWidth(items, i, width + 1);
  int lines = static_cast<int>(gaps.size());
  if (lines == 0) return Breaks{};
  // A piece that must split inside splits the whole list, unless it is the only one.
  for (const Piece& piece : pieces) {
    if (!piece.broken) continue;
    bool single = lines == 1 && namedLine < 0 && pieces[0].exact == 0 && !piece.brokenOnTop;
    return single ? Breaks{} : Breaks{true};
  }
  // Whether every line fits with the given breaks; in block mode a block piece counts up
  // to its first line, and so does the named group once it starts a line of its own.
  auto fitsWith = [&](const Breaks& breaks, bool block) {
    int column = start;
    bool cutBefore = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
      if (k > 0) {
        if (breaks.has(static_cast<int>(k) - 1)) {
          column = indent;
        } else if (!cutBefore) {
          column += gaps[k - 1];
        }
      }
      bool named = static_cast<int>(k) - 1 == namedLine && namedLine >= 0;
      bool usePrefix = block && (!named || breaks.has(namedLine));
      int width_ = usePrefix ? pieces[k].prefix : pieces[k].exact;
      bool cut = usePrefix ? pieces[k].prefixCut : pieces[k].exactCut;
      if (cutBefore && !breaks.has(static_cast<int>(k) - 1)) column = base + 1;
      column += width_;
      if (column > width) return false;
      cutBefore = cut;
    }
    return cutBefore || column + tail <= width;
  };
  std::vector<Breaks> candidates{Breaks{}};
  if (namedLine >= 0) {
    candidates.push_back(Breaks{false, namedLine, -1});
    if (namedLine > 0) candidates.push_back(Breaks{false, 0, namedLine});
    for (int line = namedLine - 1; line >= 1; --line) candidates.push_back(Breaks{false, line, namedLine});
  } else {
    if (!items[begin].middleFirst) candidates.push_back(Breaks{false, 0, -1});
    for (int line = lines - 1; line >= 1; --line) candidates.push_back(Breaks{false, line, -1});
    if (items[begin].middleFirst) candidates.push_back(Breaks{false, 0, -1});
  }
  for (const Breaks& breaks : candidates) {
    if (fitsWith(breaks, false)) return breaks;
  }
  // One piece per line is cheaper than splitting blocks, when each piece fits its line.
  bool eachFits = true;
  for (size_t k = 1; k < pieces.size() && eachFits; ++k) {
    eachFits = indent + pieces[k].exact + (k + 1 == pieces.size() ? tail : 1) <= width;
  }
  if (eachFits && namedLine < 0) return Breaks{true};
  for (const Breaks& breaks : candidates) {
    if (fitsWith(breaks, true)) return breaks;
  }
  // A single positional piece that cannot fit either way stays put and splits inside itself.
  if (lines == 1 && namedLine < 0 && pieces[0].exact == 0 && pieces[1].breakable) return Breaks{};
  return Breaks{true};
}

std::string DartDoc::print(int width, std::vector<uint32_t>* textOffsets) const {
  std::vector<Item> items = markForcedBreaks();
  std::string out;
  out.reserve(texts_.size() + texts_.size() / 4);
  std::vector<bool> modes;  // open groups, true = broken
  std::vector<Mode> lists;  // open groups with their list state
  std::vector<int> indents{0};
  int column = 0;
  int pendingNewlines = 0;
  int pendingIndent = 0;
  bool pendingSpace = false;
  bool started = false;

  auto newline = [&](int count) {
    pendingSpace = false;
    if (!started) return;
    pendingNewlines = std::max(pendingNewlines, count);
    pendingIndent = indents.back();
  };

  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    bool broken = modes.empty() ? true : modes.back();
    switch (item.op) {
      case Op::Text: {
        if (pendingNewlines > 0) {
          out.append(static_cast<size_t>(pendingNewlines), '\n');
          if (item.flushLeft) pendingIndent = 0;
          out.append(static_cast<size_t>(pendingIndent), ' ');
          column = pendingIndent;
          pendingNewlines = 0;
        } else if (pendingSpace) {
          out.push_back(' ');
          ++column;
        }
        pendingSpace = false;
        started = true;
        std::string_view text(texts_.data() + item.offset, item.length);
        if (textOffsets) textOffsets->push_back(static_cast<uint32_t>(out.size()));
        out.append(text);
        if (item.multiline) {
          column = static_cast<int>(displayWidth(text.substr(text.rfind('\n') + 1)));
        } else {
          column += static_cast<int>(item.columns);
        }
        break;
      }
      case Op::Space:
        if (pendingNewlines == 0 && started) pendingSpace = true;
        break;
      case Op::SoftLine:
      case Op::Line: {
        if (!lists.empty() && lists.back().list) {
          Mode& mode = lists.back();
          broken = mode.breaks.has(mode.lineCount++);
        }
        if (item.op == Op::SoftLine) {
          if (broken) newline(1);
          break;
        }
        if (broken) {
          newline(1);
        } else if (pendingNewlines == 0 && started) {
          pendingSpace = true;
        }
        break;
      }
      case Op::HardLine:
        newline(1);
        break;
      case Op::BlankLine:
        newline(2);
        break;
      case Op::GroupBegin: {
        int start = pendingNewlines > 0 ? pendingIndent : column + (pendingSpace ? 1 : 0);
        bool breakIt = !isSoft(item.value);
        Mode mode;
        if (item.value == kList) {
          if (item.forcedInside || !fits(items, i, width - start, modes, false)) {
            int amount = i + 1 < items.size() && items[i + 1].op == Op::IndentBegin ? items[i + 1].value : 0;
            mode.list = true;
            mode.breaks = chooseListBreaks(items, i, start, indents.back() + amount, indents.back(), width);
            breakIt = mode.breaks.any();
          }
        } else if (item.value == kNamed && !lists.empty() && broken &&
                   (!lists.back().list || lists.back().breaks.all)) {
          breakIt = true;  // named arguments go one per line when the arguments do
        } else if (item.value == kHead || item.value == kHug) {
          int amount = i + 1 < items.size() && items[i + 1].op == Op::IndentBegin ? items[i + 1].value : 0;
          if (fits(items, i, width - start, modes, false)) {
            breakIt = false;
          } else if (item.value == kHead && fitsWhole(items, i, width - indents.back() - amount + 1)) {
            breakIt = true;  // the whole value on the next line (its leading line counts no space)
          } else {
            breakIt = !fits(items, i, width - start, modes, true, item.value == kHug);
          }
        } else if (item.value == kFollow && !modes.empty() && modes.back()) {
          breakIt = true;
        } else if (!breakIt) {
          breakIt = !fits(items, i, width - start, modes, false);
        }
        modes.push_back(breakIt);
        mode.kind = item.value;
        mode.indentBefore = indents.back();
        lists.push_back(mode);
        break;
      }
      case Op::GroupEnd:
        if (!modes.empty()) modes.pop_back();
        if (!lists.empty()) lists.pop_back();
        break;
      case Op::IndentBegin:
        if (item.unlessOuterBroken && modes.size() >= 2 && modes[modes.size() - 2]) broken = false;
        if (item.fromList) {
          int base = indents.back();
          for (size_t k = lists.size(); k-- > 0;) {
            if (lists[k].kind == kNamed && modes[k]) break;  // named pieces one per line
            if (lists[k].kind == kList) {
              // A list with one piece per line indents its pieces, hugging or not.
              bool onePerLine = modes[k] && (!lists[k].list || lists[k].breaks.all);
              if (!onePerLine) base = lists[k].indentBefore;
              break;
            }
          }
          indents.push_back(base + (broken ? item.value : 0));
          break;
        }
        indents.push_back(indents.back() + (broken ? item.value : 0));
        break;
      case Op::IndentEnd:
        if (indents.size() > 1) indents.pop_back();
        break;
    }
  }
  if (started) out.push_back('\n');
  return out;
}

}  // namespace vt
