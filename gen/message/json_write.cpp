// Writing both text forms over the type plans.

#include <google/protobuf/message.h>

#include <string>
#include <vector>

#include "gen/message/json_named.h"
#include "gen/message/json_numbered.h"
#include "gen/message/json_text.h"
#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"

namespace vt {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using detail::FieldPlan;
using detail::MessagePlan;

namespace {

class JsonWriter {
 public:
  JsonWriter(bool numbered, bool pretty) : numbered_(numbered), pretty_(pretty) {}

  void message(const Message& m, const MessagePlan& plan) {
    if (plan.isTimestamp && !numbered_) {
      timestamp(m, plan);
      return;
    }
    const Reflection* r = plan.reflection;
    out_ += '{';
    ++depth_;
    bool first = true;
    for (const FieldDescriptor* f : detail::PresentFields(m, r)) {
      const FieldPlan& fp = *plan.byIndex[f->index()];
      const int n = fp.repeated ? r->FieldSize(m, f) : 0;
      if (!first) out_ += ',';
      first = false;
      newline();
      out_ += numbered_ ? fp.numberedKey : fp.namedKey;
      if (pretty_) out_ += ' ';
      if (fp.isMap && !numbered_) {
        namedMap(m, fp, n);
      } else if (fp.repeated) {
        out_ += '[';
        ++depth_;
        for (int i = 0; i < n; ++i) {
          if (i) out_ += ',';
          newline();
          repeatedValue(m, fp, i);
        }
        --depth_;
        newline();
        out_ += ']';
      } else {
        singularValue(m, r, fp.field, fp.message);
      }
    }
    --depth_;
    if (!first) newline();
    out_ += '}';
  }

  std::string take() { return std::move(out_); }

 private:
  void newline() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
  }

  void timestamp(const Message& m, const MessagePlan& plan) {
    const Reflection* r = m.GetReflection();
    const FieldDescriptor* seconds = plan.descriptor->FindFieldByNumber(1);
    const FieldDescriptor* nanos = plan.descriptor->FindFieldByNumber(2);
    out_ += '"';
    out_ += detail::formatTimestamp(r->GetInt64(m, seconds), r->GetInt32(m, nanos));
    out_ += '"';
  }

  void enumValue(const FieldDescriptor* f, int number) {
    if (!numbered_) {
      if (const auto* v = f->enum_type()->FindValueByNumber(number)) {
        detail::appendJsonString(out_, v->name());
        return;
      }
    }
    out_ += std::to_string(number);
  }

  void int64Value(int64_t v) {
    out_ += '"';
    out_ += std::to_string(v);
    out_ += '"';
  }
  void uint64Value(uint64_t v) {
    out_ += '"';
    out_ += std::to_string(v);
    out_ += '"';
  }

  void stringValue(const FieldDescriptor* f, const std::string& s) {
    if (f->type() == FieldDescriptor::TYPE_BYTES) {
      detail::appendJsonString(out_, detail::base64Encode(s));
    } else {
      detail::appendJsonString(out_, s);
    }
  }

  // A singular field's value (also the key and value of a map entry).
  void singularValue(const Message& m, const Reflection* r, const FieldDescriptor* f, const MessagePlan* sub) {
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        out_ += std::to_string(r->GetInt32(m, f));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        int64Value(r->GetInt64(m, f));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        out_ += std::to_string(r->GetUInt32(m, f));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        uint64Value(r->GetUInt64(m, f));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        detail::appendJsonDouble(out_, r->GetDouble(m, f));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        detail::appendJsonFloat(out_, r->GetFloat(m, f));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        out_ += r->GetBool(m, f) ? "true" : "false";
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        enumValue(f, r->GetEnumValue(m, f));
        break;
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        stringValue(f, r->GetStringReference(m, f, &scratch));
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        message(r->GetMessage(m, f), sub ? *sub : detail::planFor(f->message_type()));
        break;
    }
  }

  void repeatedValue(const Message& m, const FieldPlan& fp, int i) {
    const Reflection* r = fp.reflection;
    const FieldDescriptor* f = fp.field;
    switch (fp.cppType) {
      case FieldDescriptor::CPPTYPE_INT32:
        out_ += std::to_string(r->GetRepeatedInt32(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        int64Value(r->GetRepeatedInt64(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        out_ += std::to_string(r->GetRepeatedUInt32(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        uint64Value(r->GetRepeatedUInt64(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        detail::appendJsonDouble(out_, r->GetRepeatedDouble(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        detail::appendJsonFloat(out_, r->GetRepeatedFloat(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        out_ += r->GetRepeatedBool(m, f, i) ? "true" : "false";
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        enumValue(f, r->GetRepeatedEnumValue(m, f, i));
        break;
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        stringValue(f, r->GetRepeatedStringReference(m, f, i, &scratch));
        break;
      }
      case FieldDescriptor::CPPTYPE_MESSAGE:
        message(r->GetRepeatedMessage(m, f, i), *fp.message);
        break;
    }
  }

  // {"key": value, ...} in entry order.
  void namedMap(const Message& m, const FieldPlan& fp, int n) {
    const Reflection* r = fp.reflection;
    const MessagePlan& entryPlan = *fp.message;
    const FieldDescriptor* valueField = entryPlan.descriptor->FindFieldByNumber(2);
    const MessagePlan* valuePlan = entryPlan.fields.size() == 2 ? entryPlan.fields[1].message : nullptr;
    out_ += '{';
    ++depth_;
    for (int i = 0; i < n; ++i) {
      const Message& entry = r->GetRepeatedMessage(m, fp.field, i);
      if (i) out_ += ',';
      newline();
      std::string scratch;
      const FieldDescriptor* keyField = entryPlan.fields[0].field;
      if (keyField->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
        detail::appendJsonString(out_, entryPlan.reflection->GetStringReference(entry, keyField, &scratch));
      } else {
        detail::appendJsonString(out_, mapEntryKeyText(entry));
      }
      out_ += pretty_ ? ": " : ":";
      singularValue(entry, entryPlan.reflection, valueField, valuePlan);
    }
    --depth_;
    if (n) newline();
    out_ += '}';
  }

  bool numbered_;
  bool pretty_;
  int depth_ = 0;
  std::string out_;
};

}  // namespace

namespace {

std::string write(const Message& message, bool numbered, const JsonWriteOptions& options) {
  const MessagePlan* plan = detail::planOf(message);
  if (plan == nullptr) {
    auto copy = detail::generatedCopy(message);
    return copy ? write(*copy, numbered, options) : std::string("{}");
  }
  JsonWriter writer(numbered, options.pretty);
  writer.message(message, *plan);
  return writer.take();
}

}  // namespace

std::string toNamedJson(const Message& message, const JsonWriteOptions& options) {
  return write(message, false, options);
}

std::string toNumberedJson(const Message& message, const JsonWriteOptions& options) {
  return write(message, true, options);
}

}  // namespace vt
