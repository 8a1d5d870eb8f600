#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vt {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// Microseconds since the Unix epoch.
struct Timestamp {
  int64_t micros = 0;
  bool operator==(const Timestamp&) const = default;
};

// Raw bytes.
struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};

// A reference to a document by its full path ("projects/abc").
struct Reference {
  std::string path;
  bool operator==(const Reference&) const = default;
};

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const GeoPoint&) const = default;
};

// Write-time transforms: only valid inside values given to writes.
struct ServerTimestampTransform {
  bool operator==(const ServerTimestampTransform&) const = default;
};
struct DeleteFieldTransform {
  bool operator==(const DeleteFieldTransform&) const = default;
};
struct IncrementTransform {
  bool isDouble = false;
  int64_t integer = 0;
  double number = 0;
  bool operator==(const IncrementTransform&) const = default;
};
struct ArrayUnionTransform {
  ValueArray elements;
  bool operator==(const ArrayUnionTransform& o) const;
};
struct ArrayRemoveTransform {
  ValueArray elements;
  bool operator==(const ArrayRemoveTransform& o) const;
};

enum class ValueType {
  Null,
  Bool,
  Integer,
  Double,
  Timestamp,
  String,
  Bytes,
  Reference,
  GeoPoint,
  Array,
  Map,
  ServerTimestamp,
  DeleteField,
  Increment,
  ArrayUnion,
  ArrayRemove,
};

const char* valueTypeName(ValueType type);

// One value of a stored document.
class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, double, Timestamp, std::string, Bytes,
                               Reference, GeoPoint, ValueArray, ValueMap, ServerTimestampTransform,
                               DeleteFieldTransform, IncrementTransform, ArrayUnionTransform,
                               ArrayRemoveTransform>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(int64_t{i}) {}
  Value(int64_t i) : data_(i) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(Timestamp t) : data_(t) {}
  Value(Bytes b) : data_(std::move(b)) {}
  Value(Reference r) : data_(std::move(r)) {}
  Value(GeoPoint g) : data_(g) {}
  Value(ValueArray a) : data_(std::move(a)) {}
  Value(ValueMap m) : data_(std::move(m)) {}
  Value(ServerTimestampTransform t) : data_(t) {}
  Value(DeleteFieldTransform t) : data_(t) {}
  Value(IncrementTransform t) : data_(t) {}
  Value(ArrayUnionTransform t) : data_(std::move(t)) {}
  Value(ArrayRemoveTransform t) : data_(std::move(t)) {}

  static Value serverTimestamp() { return ServerTimestampTransform{}; }
  static Value deleteField() { return DeleteFieldTransform{}; }
  static Value increment(int64_t by) { return IncrementTransform{false, by, 0}; }
  static Value increment(double by) { return IncrementTransform{true, 0, by}; }
  static Value arrayUnion(ValueArray e) { return ArrayUnionTransform{std::move(e)}; }
  static Value arrayRemove(ValueArray e) { return ArrayRemoveTransform{std::move(e)}; }

  ValueType type() const { return static_cast<ValueType>(data_.index()); }
  bool isNull() const { return type() == ValueType::Null; }
  bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Double; }
  bool isMap() const { return type() == ValueType::Map; }
  bool isArray() const { return type() == ValueType::Array; }
  bool isString() const { return type() == ValueType::String; }
  bool isTransform() const { return type() >= ValueType::ServerTimestamp; }

  bool asBool() const { return std::get<bool>(data_); }
  int64_t asInteger() const { return std::get<int64_t>(data_); }
  double asDouble() const { return std::get<double>(data_); }
  double asNumber() const { return type() == ValueType::Integer ? double(asInteger()) : asDouble(); }
  const Timestamp& asTimestamp() const { return std::get<Timestamp>(data_); }
  const std::string& asString() const { return std::get<std::string>(data_); }
  const Bytes& asBytes() const { return std::get<Bytes>(data_); }
  const Reference& asReference() const { return std::get<Reference>(data_); }
  const GeoPoint& asGeoPoint() const { return std::get<GeoPoint>(data_); }
  const ValueArray& asArray() const { return std::get<ValueArray>(data_); }
  ValueArray& asArray() { return std::get<ValueArray>(data_); }
  const ValueMap& asMap() const { return std::get<ValueMap>(data_); }
  ValueMap& asMap() { return std::get<ValueMap>(data_); }
  const IncrementTransform& asIncrement() const { return std::get<IncrementTransform>(data_); }
  const ArrayUnionTransform& asArrayUnion() const { return std::get<ArrayUnionTransform>(data_); }
  const ArrayRemoveTransform& asArrayRemove() const { return std::get<ArrayRemoveTransform>(data_); }

  const Storage& storage() const { return data_; }

  // Equality as queries see it: 1 == 1.0, NaN == NaN.
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  Storage data_;
};

// Total order across types: null < bool < number < timestamp < string < bytes < reference
// < geo point < array < map. Numbers compare by value, NaN first.
int compareValues(const Value& a, const Value& b);

// Rank of a type in the order above; integers and doubles share one.
int typeOrder(ValueType type);

// Whether a value or anything nested in it is a write transform.
bool containsTransform(const Value& value);

// Text for error messages and debugging.
std::string describeValue(const Value& value);

}  // namespace vt
