#pragma once
// Access to fields by tag number and by tag path. Every call checks the tag
// and the value's type before it touches the message: a wrong tag or type is
// an error value and the message is left unchanged.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/message/field_value.h"
#include "gen/message/result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

// ---- By tag ----

// The field's value, or its default when unset (an unset message field gives
// a copy of the empty message; repeated and map fields give their elements).
Result<FieldValue> getFieldByTag(const google::protobuf::Message& message, int tag);
// The field's value when present; none (an empty FieldValue) when unset.
Result<FieldValue> getFieldIfPresentByTag(const google::protobuf::Message& message, int tag);
Result<bool> hasFieldByTag(const google::protobuf::Message& message, int tag);
// Sets a singular field (a oneof member clears its siblings). A none value
// clears the field. A repeated or map field is not assigned whole: that is
// an error (setFieldByTagPath with a one-step path replaces its elements).
Status setFieldByTag(google::protobuf::Message& message, int tag, const FieldValue& value);
Status clearFieldByTag(google::protobuf::Message& message, int tag);

// ---- By tag path ----

// One step of a tag path: a tag and, for an entry of a string-keyed map
// field, its key.
struct FieldTagInfo {
  int tag = 0;
  std::string key;
  FieldTagInfo() = default;
  FieldTagInfo(int tagNumber, std::string entryKey = {}) : tag(tagNumber), key(std::move(entryKey)) {}  // NOLINT
  friend bool operator==(const FieldTagInfo&, const FieldTagInfo&) = default;
};
using TagPath = std::vector<FieldTagInfo>;

// Steps without keys from stored tag numbers.
TagPath tagPathOf(const std::vector<int>& tags);

// Converts "button.iconValue.inputValue" (steps are JSON names, "name[key]"
// for a map entry) into a tag path resolved against `message`'s type.
Result<TagPath> getTagPath(const google::protobuf::Message& message, std::string_view dottedPath);

// With the whole path: the value it designates when present (none when unset,
// when the path cannot be walked, or when a keyed entry is absent). With
// `endAt` one less than the path's length: the holder of the last step's
// field, as a message value. Errors: an empty path, an undeclared tag.
Result<FieldValue> getFieldByTagPath(const google::protobuf::Message& message, const TagPath& path,
                                     std::optional<int> endAt = std::nullopt);

// The message that holds the last step's field, without copying; null when
// the path cannot be walked. With `ensureFieldsInPathExist`, unset message
// fields on the way are created (map entries never are).
Result<google::protobuf::Message*> tagPathHolder(google::protobuf::Message& message, const TagPath& path,
                                                 bool ensureFieldsInPathExist);
Result<const google::protobuf::Message*> tagPathHolder(const google::protobuf::Message& message,
                                                       const TagPath& path);

// Sets the designated field (a keyed last step puts the map entry). A none
// value clears. A path that cannot be walked does nothing; an undeclared tag
// or a value of the wrong type is an error (intermediate messages created by
// the walk stay).
Status setFieldByTagPath(google::protobuf::Message& message, const TagPath& path, const FieldValue& value);
// Clears the designated field, or removes the designated map entry.
Status clearFieldByTagPath(google::protobuf::Message& message, const TagPath& path);

// ---- Whole-message operations by field ----

// True when some present field, in declaration order, passes `test`.
bool hasAnyFieldWhere(const google::protobuf::Message& message,
                      const std::function<bool(const google::protobuf::FieldDescriptor&)>& test);
bool hasAnyField(const google::protobuf::Message& message);
// True when a present field is not the type's identifying field.
bool hasAnyNonIdField(const google::protobuf::Message& message);
// Prunes branches that hold no value: empty repeated and map fields are
// cleared, singular message fields are pruned and cleared when nothing with
// a value remains in them. Scalars stay.
void removeNonScalars(google::protobuf::Message& message);
// By schema name: no such field does nothing; none clears; a list appends
// its elements to a repeated field; anything else sets.
Status setOrClearFieldByName(google::protobuf::Message& message, std::string_view name, const FieldValue& value);

}  // namespace vt
