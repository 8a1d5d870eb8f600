#pragma once
// The collections of the document database and the message type of each
// collection's documents.

#include <memory>
#include <string>
#include <string_view>

#include "backend/backend_error.h"
#include "backend/value.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace vt::documents {

// A `CollectionType` number.
using CollectionTypeNumber = int;

// The value whose name is `collectionId`, compared exactly; "" gives
// COLLECTION_TYPE_UNDEFINED. An unknown name fails with "Could not find
// CollectionType enum value for <id> [<every value name>]".
BackendResult<CollectionTypeNumber> collectionTypeByName(std::string_view collectionId);

// The collection's path: the value's name.
std::string collectionName(CollectionTypeNumber type);
// The path of a document of the collection: its name, "/" and the id.
std::string documentPathOf(CollectionTypeNumber type, const std::string& documentId);

// A new, empty message of the collection's document type. Fails with
// "Corresponding proto message missing in _collectionTypeRegistry for <name>"
// for a collection without a registered type.
BackendResult<std::shared_ptr<google::protobuf::Message>> newDocumentMessage(CollectionTypeNumber type);

// The collection of a document path: its parent collection's id looked up by name.
BackendResult<CollectionTypeNumber> collectionTypeOfDocument(std::string_view documentPath);

// Turns a stored document into the message its collection registers, checks that
// it is of the type the caller asks for, and fills it (unknown keys skipped).
BackendResult<std::shared_ptr<google::protobuf::Message>> messageFromDocument(std::string_view documentPath,
                                                                      const ValueMap& fields,
                                                                      const google::protobuf::Descriptor* expected,
                                                                      int64_t nowMicros = 0);

// Typed form: fills `out` from a stored document of a collection registered for T.
template <typename T>
BackendStatus readDocumentInto(std::string_view documentPath, const ValueMap& fields, T& out, int64_t nowMicros = 0) {
  auto message = messageFromDocument(documentPath, fields, T::descriptor(), nowMicros);
  if (!message) return message.error();
  out.CopyFrom(**message);
  return BackendStatus::success();
}

}  // namespace vt::documents
