#include "backend/value.h"

#include <cmath>
#include <sstream>

namespace vt {

bool ArrayUnionTransform::operator==(const ArrayUnionTransform& o) const { return elements == o.elements; }
bool ArrayRemoveTransform::operator==(const ArrayRemoveTransform& o) const { return elements == o.elements; }

const char* valueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Null: return "null";
    case ValueType::Bool: return "bool";
    case ValueType::Integer: return "integer";
    case ValueType::Double: return "double";
    case ValueType::Timestamp: return "timestamp";
    case ValueType::String: return "string";
    case ValueType::Bytes: return "bytes";
    case ValueType::Reference: return "reference";
    case ValueType::GeoPoint: return "geopoint";
    case ValueType::Array: return "array";
    case ValueType::Map: return "map";
    case ValueType::ServerTimestamp: return "server-timestamp";
    case ValueType::DeleteField: return "delete-field";
    case ValueType::Increment: return "increment";
    case ValueType::ArrayUnion: return "array-union";
    case ValueType::ArrayRemove: return "array-remove";
  }
  return "unknown";
}

int typeOrder(ValueType type) {
  switch (type) {
    case ValueType::Null: return 0;
    case ValueType::Bool: return 1;
    case ValueType::Integer:
    case ValueType::Double: return 2;
    case ValueType::Timestamp: return 3;
    case ValueType::String: return 4;
    case ValueType::Bytes: return 5;
    case ValueType::Reference: return 6;
    case ValueType::GeoPoint: return 7;
    case ValueType::Array: return 8;
    case ValueType::Map: return 9;
    default: return 10 + static_cast<int>(type);
  }
}

namespace {

template <typename T>
int cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareDoubles(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return na && nb ? 0 : (na ? -1 : 1);
  return cmp(a, b);
}

int compareNumbers(const Value& a, const Value& b) {
  if (a.type() == ValueType::Integer && b.type() == ValueType::Integer) return cmp(a.asInteger(), b.asInteger());
  if (a.type() == ValueType::Double && b.type() == ValueType::Double) return compareDoubles(a.asDouble(), b.asDouble());
  // Mixed: compare exactly where the double is integral and in range.
  const bool aInt = a.type() == ValueType::Integer;
  const int64_t i = aInt ? a.asInteger() : b.asInteger();
  const double d = aInt ? b.asDouble() : a.asDouble();
  int result;
  if (std::isnan(d)) {
    result = 1;  // integer > NaN
  } else if (d >= 9.3e18) {
    result = -1;
  } else if (d <= -9.3e18) {
    result = 1;
  } else {
    const double floorD = std::floor(d);
    const int64_t di = static_cast<int64_t>(floorD);
    if (i != di) result = cmp(i, di);
    else result = (d > floorD) ? -1 : 0;
  }
  return aInt ? result : -result;
}

int compareSegments(const std::string& a, const std::string& b) {
  // Paths compare segment by segment.
  size_t ia = 0, ib = 0;
  while (ia <= a.size() && ib <= b.size()) {
    size_t ea = a.find('/', ia), eb = b.find('/', ib);
    if (ea == std::string::npos) ea = a.size();
    if (eb == std::string::npos) eb = b.size();
    int c = a.compare(ia, ea - ia, b, ib, eb - ib);
    if (c != 0) return c < 0 ? -1 : 1;
    ia = ea + 1;
    ib = eb + 1;
    const bool doneA = ia > a.size(), doneB = ib > b.size();
    if (doneA || doneB) return doneA && doneB ? 0 : (doneA ? -1 : 1);
  }
  return 0;
}

}  // namespace

int compareValues(const Value& a, const Value& b) {
  const int ta = typeOrder(a.type()), tb = typeOrder(b.type());
  if (ta != tb) return cmp(ta, tb);
  switch (a.type()) {
    case ValueType::Null: return 0;
    case ValueType::Bool: return cmp(a.asBool(), b.asBool());
    case ValueType::Integer:
    case ValueType::Double: return compareNumbers(a, b);
    case ValueType::Timestamp: return cmp(a.asTimestamp().micros, b.asTimestamp().micros);
    case ValueType::String: {
      int c = a.asString().compare(b.asString());
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case ValueType::Bytes: {
      int c = a.asBytes().data.compare(b.asBytes().data);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case ValueType::Reference: return compareSegments(a.asReference().path, b.asReference().path);
    case ValueType::GeoPoint: {
      int c = compareDoubles(a.asGeoPoint().latitude, b.asGeoPoint().latitude);
      return c != 0 ? c : compareDoubles(a.asGeoPoint().longitude, b.asGeoPoint().longitude);
    }
    case ValueType::Array: {
      const auto& x = a.asArray();
      const auto& y = b.asArray();
      for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (int c = compareValues(x[i], y[i])) return c;
      }
      return cmp(x.size(), y.size());
    }
    case ValueType::Map: {
      const auto& x = a.asMap();
      const auto& y = b.asMap();
      auto ix = x.begin();
      auto iy = y.begin();
      for (; ix != x.end() && iy != y.end(); ++ix, ++iy) {
        int c = ix->first.compare(iy->first);
        if (c != 0) return c < 0 ? -1 : 1;
        if (int v = compareValues(ix->second, iy->second)) return v;
      }
      return cmp(x.size(), y.size());
    }
    default: return a.storage() == b.storage() ? 0 : cmp(a.storage().index(), b.storage().index());
  }
}

bool Value::operator==(const Value& other) const {
  if (isTransform() || other.isTransform()) return data_ == other.data_;
  return compareValues(*this, other) == 0;
}

bool containsTransform(const Value& value) {
  if (value.isTransform()) return true;
  if (value.isArray()) {
    for (const auto& v : value.asArray()) {
      if (containsTransform(v)) return true;
    }
  } else if (value.isMap()) {
    for (const auto& [k, v] : value.asMap()) {
      if (containsTransform(v)) return true;
    }
  }
  return false;
}

std::string describeValue(const Value& value) {
  std::ostringstream out;
  switch (value.type()) {
    case ValueType::Null: out << "null"; break;
    case ValueType::Bool: out << (value.asBool() ? "true" : "false"); break;
    case ValueType::Integer: out << value.asInteger(); break;
    case ValueType::Double: out << value.asDouble(); break;
    case ValueType::Timestamp: out << "timestamp(" << value.asTimestamp().micros << ")"; break;
    case ValueType::String: out << '"' << value.asString() << '"'; break;
    case ValueType::Bytes: out << "bytes(" << value.asBytes().data.size() << ")"; break;
    case ValueType::Reference: out << "ref(" << value.asReference().path << ")"; break;
    case ValueType::GeoPoint: out << "geo(" << value.asGeoPoint().latitude << "," << value.asGeoPoint().longitude << ")"; break;
    case ValueType::Array: {
      out << "[";
      bool first = true;
      for (const auto& v : value.asArray()) {
        out << (first ? "" : ", ") << describeValue(v);
        first = false;
      }
      out << "]";
      break;
    }
    case ValueType::Map: {
      out << "{";
      bool first = true;
      for (const auto& [k, v] : value.asMap()) {
        out << (first ? "" : ", ") << k << ": " << describeValue(v);
        first = false;
      }
      out << "}";
      break;
    }
    default: out << valueTypeName(value.type()); break;
  }
  return out.str();
}

}  // namespace vt
