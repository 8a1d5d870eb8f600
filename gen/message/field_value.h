#pragma once
// A field's value as a plain value, for code that reads and writes fields by
// tag without knowing their types.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace vt {

// An enum value by number.
struct EnumNumber {
  int number = 0;
  friend bool operator==(EnumNumber, EnumNumber) = default;
};

class FieldValue;
using FieldList = std::vector<FieldValue>;
// Map entries in order, keyed by the key's text.
using FieldMap = std::vector<std::pair<std::string, FieldValue>>;
// A message value; shared, never changed once made.
using MessageValue = std::shared_ptr<const google::protobuf::Message>;

class FieldValue {
 public:
  using Variant = std::variant<std::monostate, bool, int32_t, int64_t, uint32_t, uint64_t, float, double, std::string,
                               EnumNumber, MessageValue, FieldList, FieldMap>;

  FieldValue() = default;
  FieldValue(bool v) : v_(v) {}           // NOLINT: implicit by design
  FieldValue(int32_t v) : v_(v) {}        // NOLINT
  FieldValue(int64_t v) : v_(v) {}        // NOLINT
  FieldValue(uint32_t v) : v_(v) {}       // NOLINT
  FieldValue(uint64_t v) : v_(v) {}       // NOLINT
  FieldValue(float v) : v_(v) {}          // NOLINT
  FieldValue(double v) : v_(v) {}         // NOLINT
  FieldValue(std::string v) : v_(std::move(v)) {}  // NOLINT
  FieldValue(const char* v) : v_(std::string(v)) {}  // NOLINT
  FieldValue(EnumNumber v) : v_(v) {}     // NOLINT
  FieldValue(MessageValue v) : v_(std::move(v)) {}  // NOLINT
  FieldValue(FieldList v) : v_(std::move(v)) {}     // NOLINT
  FieldValue(FieldMap v) : v_(std::move(v)) {}      // NOLINT

  // A copy of `message`, held as a message value.
  static FieldValue copyOf(const google::protobuf::Message& message);

  bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(v_);
  }
  template <typename T>
  const T& as() const {
    return std::get<T>(v_);
  }
  template <typename T>
  const T* getIf() const {
    return std::get_if<T>(&v_);
  }
  const google::protobuf::Message* message() const {
    const MessageValue* m = std::get_if<MessageValue>(&v_);
    return m ? m->get() : nullptr;
  }
  const Variant& variant() const { return v_; }

 private:
  Variant v_;
};

}  // namespace vt
