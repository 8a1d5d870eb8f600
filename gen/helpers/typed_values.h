#pragma once
// Wrapping a plain field value into the matching typed value message (a
// literal a variable may later replace), as migrations do when a scalar field
// is superseded by a typed-value field.

#include <memory>

#include "gen/message/result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

// The value of `field` in `holder` as a new typed value (VtBooleanValue,
// VtStringValue, VtDoubleValue, VtIntegerValue, VtColorValue, VtLatLngValue,
// VtIconValue, VtIconDataValue, VtFontWeightValue, VtTextAlignValue). With
// `setMostRecent`, the most recent input is set too where the type has one.
// Other types fail with "Unsupported type for typed Vtvalues " and the type name.
Result<std::unique_ptr<google::protobuf::Message>> typedVtValueFromInputValue(
    const google::protobuf::Message& holder, const google::protobuf::FieldDescriptor* field, bool setMostRecent);

}  // namespace vt
