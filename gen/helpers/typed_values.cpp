#include "gen/helpers/typed_values.h"

#include "gen/schema.h"

namespace vt {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Typed = Result<std::unique_ptr<Message>>;

template <typename T, typename V>
Typed scalar(const V& value, bool setMostRecent) {
  auto typed = std::make_unique<T>();
  typed->set_input_value(value);
  if (setMostRecent) typed->set_most_recent_input_value(value);
  return Typed(std::move(typed));
}

template <typename T, typename V>
Typed withMessage(const Message& value, bool setMostRecent) {
  auto typed = std::make_unique<T>();
  typed->mutable_input_value()->CopyFrom(value);
  if constexpr (requires { typed->mutable_most_recent_input_value(); }) {
    if (setMostRecent) typed->mutable_most_recent_input_value()->CopyFrom(value);
  }
  return Typed(std::move(typed));
}

std::string typeName(const FieldDescriptor* field) {
  if (field->is_repeated()) return "List<" + std::string(field->type_name()) + ">";
  if (field->message_type() != nullptr) return field->message_type()->name();
  if (field->enum_type() != nullptr) return field->enum_type()->name();
  return field->type_name();
}

}  // namespace

Typed typedVtValueFromInputValue(const Message& holder, const FieldDescriptor* field, bool setMostRecent) {
  // The kinds a ProtoValue carries as bool, string, double and int32 values.
  if (!field->is_repeated()) {
    const auto* reflection = holder.GetReflection();
    switch (field->type()) {
      case FieldDescriptor::TYPE_BOOL:
        return scalar<vantrel::VtBooleanValue>(reflection->GetBool(holder, field), setMostRecent);
      case FieldDescriptor::TYPE_STRING:
        return scalar<vantrel::VtStringValue>(reflection->GetString(holder, field), setMostRecent);
      case FieldDescriptor::TYPE_DOUBLE:
        return scalar<vantrel::VtDoubleValue>(reflection->GetDouble(holder, field), setMostRecent);
      case FieldDescriptor::TYPE_INT32:
        return scalar<vantrel::VtIntegerValue>(reflection->GetInt32(holder, field), setMostRecent);
      default:
        break;
    }
    if (const auto* type = field->message_type()) {
      const Message& held = holder.GetReflection()->GetMessage(holder, field);
      if (type == vantrel::VtColor::descriptor()) return withMessage<vantrel::VtColorValue, vantrel::VtColor>(held, setMostRecent);
      // The flag is not used for the remaining kinds.
      if (type == vantrel::VtLatLng::descriptor()) return withMessage<vantrel::VtLatLngValue, vantrel::VtLatLng>(held, false);
      if (type == vantrel::VtIcon::descriptor()) return withMessage<vantrel::VtIconValue, vantrel::VtIcon>(held, false);
      if (type == vantrel::VtIconData::descriptor()) {
        return withMessage<vantrel::VtIconDataValue, vantrel::VtIconData>(held, false);
      }
    }
    if (field->enum_type() == vantrel::VtFontWeight_descriptor()) {
      auto typed = std::make_unique<vantrel::VtFontWeightValue>();
      typed->set_input_value(static_cast<vantrel::VtFontWeight>(holder.GetReflection()->GetEnumValue(holder, field)));
      return Typed(std::move(typed));
    }
    if (field->enum_type() == vantrel::VtTextAlign_descriptor()) {
      auto typed = std::make_unique<vantrel::VtTextAlignValue>();
      typed->set_input_value(static_cast<vantrel::VtTextAlign>(holder.GetReflection()->GetEnumValue(holder, field)));
      return Typed(std::move(typed));
    }
  }
  return MessageError{MessageErrorCode::WrongType, "Unsupported type for typed Vtvalues " + typeName(field), ""};
}

}  // namespace vt
