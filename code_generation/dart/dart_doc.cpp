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

void DartDoc::text(std::string_view text) {
  Item item{Op::Text};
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
  for (size_t i = 0; i < items.size(); ++i) {
    Op op = items[i].op;
    if (op == Op::GroupBegin) {
      bool linked = !open.empty() && !open.back().textSeen;
      open.push_back(Open{i, false, linked});
    } else if (op == Op::GroupEnd) {
      if (!open.empty()) open.pop_back();
      if (!open.empty()) open.back().textSeen = true;
    } else if (op == Op::Text) {
      if (!open.empty()) open.back().textSeen = true;
    } else if (op == Op::HardLine || op == Op::BlankLine) {
      for (size_t k = open.size(); k-- > 0;) {
        Item& group = items[open[k].index];
        if (group.value == 1 || group.value == kHead) break;
        group.value = 2;
        if (!open[k].linked) break;
      }
    }
  }
  return items;
}

bool DartDoc::fits(const std::vector<Item>& items, size_t begin, int remaining, const std::vector<bool>& modes,
                   bool head) const {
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
        local.push_back((item.value != 0 && item.value != kHead) || head || (local.empty() && broken));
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

size_t DartDoc::textCount() const {
  size_t count = 0;
  for (const auto& item : items_) count += item.op == Op::Text ? 1 : 0;
  return count;
}

std::string DartDoc::print(int width, std::vector<uint32_t>* textOffsets) const {
  std::vector<Item> items = markForcedBreaks();
  std::string out;
  out.reserve(texts_.size() + texts_.size() / 4);
  std::vector<bool> modes;  // open groups, true = broken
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
        if (broken) newline(1);
        break;
      case Op::Line:
        if (broken) {
          newline(1);
        } else if (pendingNewlines == 0 && started) {
          pendingSpace = true;
        }
        break;
      case Op::HardLine:
        newline(1);
        break;
      case Op::BlankLine:
        newline(2);
        break;
      case Op::GroupBegin: {
        bool breakIt = item.value != 0;
        if (!breakIt) {
          int start = pendingNewlines > 0 ? pendingIndent : column + (pendingSpace ? 1 : 0);
          breakIt = !fits(items, i, width - start, modes, item.value == kHead);
        } else if (item.value == kHead) {
          int start = pendingNewlines > 0 ? pendingIndent : column + (pendingSpace ? 1 : 0);
          breakIt = !fits(items, i, width - start, modes, true);
        }
        modes.push_back(breakIt);
        break;
      }
      case Op::GroupEnd:
        if (!modes.empty()) modes.pop_back();
        break;
      case Op::IndentBegin:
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
