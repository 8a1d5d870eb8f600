#include "gen/message/duplicate_keys.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gen/message/message_plan.h"

namespace vt::detail {

namespace {

using google::protobuf::FieldDescriptor;

class Scanner {
 public:
  // Scans one message's bytes; true when a duplicate is possible.
  bool message(const char* p, const char* end, const MessagePlan& plan, int depth) {
    if (depth > 1000) return true;
    // This message's map keys and singular message fields are kept from
    // these marks on, in buffers shared by the whole scan.
    const size_t keysMark = keys_.size();
    const size_t singularMark = singular_.size();
    while (p < end) {
      uint64_t tag;
      if (!varint(p, end, tag)) return true;
      const int number = static_cast<int>(tag >> 3);
      const int wireType = static_cast<int>(tag & 7);
      switch (wireType) {
        case 0: {
          uint64_t ignored;
          if (!varint(p, end, ignored)) return true;
          continue;
        }
        case 1:
        case 5: {
          const int size = wireType == 1 ? 8 : 4;
          if (end - p < size) return true;
          p += size;
          continue;
        }
        case 2:
          break;
        default:
          return true;  // groups
      }
      uint64_t length;
      if (!varint(p, end, length) || length > static_cast<uint64_t>(end - p)) return true;
      const char* body = p;
      p += length;
      const FieldPlan* fp = plan.fieldAt(number);
      if (fp == nullptr || fp->message == nullptr) continue;
      if (fp->isMap) {
        std::string_view key;
        if (!entry(body, p, *fp, key, depth)) return true;
        keys_.emplace_back(fp, key);
        continue;
      }
      if (!fp->message->reachesMap) continue;
      if (!fp->repeated) {
        for (size_t i = singularMark; i < singular_.size(); ++i) {
          if (singular_[i] == fp) return true;  // merged occurrences can bring a key twice
        }
        singular_.push_back(fp);
      }
      if (message(body, p, *fp->message, depth + 1)) return true;
    }
    const bool duplicate = hasDuplicate(keysMark);
    keys_.resize(keysMark);
    singular_.resize(singularMark);
    return duplicate;
  }

 private:
  static bool varint(const char*& p, const char* end, uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
      const auto byte = static_cast<uint8_t>(*p++);
      out |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }

  // Reads a map entry: its key (the last one written), and scans a message
  // value that can itself hold maps. False when a duplicate is possible.
  bool entry(const char* p, const char* end, const FieldPlan& mapField, std::string_view& key, int depth) {
    const MessagePlan& entryPlan = *mapField.message;
    if (entryPlan.fields[0].cppType != FieldDescriptor::CPPTYPE_STRING) return false;
    const FieldPlan& value = entryPlan.fields[1];
    const bool scanValue = value.message != nullptr && value.message->reachesMap;
    bool valueSeen = false;
    key = {};
    while (p < end) {
      uint64_t tag;
      if (!varint(p, end, tag)) return false;
      const int wireType = static_cast<int>(tag & 7);
      if (wireType == 0) {
        uint64_t ignored;
        if (!varint(p, end, ignored)) return false;
        continue;
      }
      if (wireType == 1 || wireType == 5) {
        const int size = wireType == 1 ? 8 : 4;
        if (end - p < size) return false;
        p += size;
        continue;
      }
      if (wireType != 2) return false;
      uint64_t length;
      if (!varint(p, end, length) || length > static_cast<uint64_t>(end - p)) return false;
      const char* body = p;
      p += length;
      const int number = static_cast<int>(tag >> 3);
      if (number == 1) {
        key = std::string_view(body, length);
      } else if (number == 2 && scanValue) {
        if (valueSeen) return false;
        valueSeen = true;
        if (message(body, p, *value.message, depth + 1)) return false;
      }
    }
    return true;
  }

  // Whether two keys from `mark` on belong to the same map field and are equal.
  bool hasDuplicate(size_t mark) {
    const size_t n = keys_.size() - mark;
    if (n < 2) return false;
    auto begin = keys_.begin() + static_cast<std::ptrdiff_t>(mark);
    if (n <= 16) {
      for (auto i = begin; i != keys_.end(); ++i)
        for (auto j = i + 1; j != keys_.end(); ++j)
          if (*i == *j) return true;
      return false;
    }
    std::sort(begin, keys_.end());
    return std::adjacent_find(begin, keys_.end()) != keys_.end();
  }

  std::vector<std::pair<const FieldPlan*, std::string_view>> keys_;
  std::vector<const FieldPlan*> singular_;
};

}  // namespace

bool mayHoldDuplicateMapKeys(std::string_view bytes, const MessagePlan& plan) {
  if (!plan.reachesMap) return false;
  return Scanner().message(bytes.data(), bytes.data() + bytes.size(), plan, 0);
}

}  // namespace vt::detail
