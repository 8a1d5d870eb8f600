#pragma once
// The project's bookkeeping fields (hide_from_user) are kept out of its text
// files: they are cleared from the copy that is written, and kept aside as a
// copy reduced to them, to be merged back after reading.

namespace google::protobuf {
class Message;
}

namespace vt {

// Reduces `message` in place to its hidden fields: identifying fields are
// kept, hidden fields kept whole, message lists and maps reduced element by
// element (elements left with only their identifying field are removed), and
// everything else cleared. For a VtProject, the root node of every entry of
// `widget_classes` keeps the node key equal to the entry's key.
void reduceToHiddenFields(google::protobuf::Message& message);

// Clears every present hidden or deprecated field, at any depth.
void clearHiddenAndDeprecatedFields(google::protobuf::Message& message);

}  // namespace vt
