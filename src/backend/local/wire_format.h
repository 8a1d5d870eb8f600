#pragma once

#include <nlohmann/json.hpp>

#include "backend/backend_error.h"
#include "backend/document_store.h"
#include "backend/write_transforms.h"

namespace vt::wire {

// JSON forms exchanged between the host process and its clients.
nlohmann::json encodeError(const BackendError& error);
BackendError decodeError(const nlohmann::json& json);

nlohmann::json encodeSnapshot(const DocumentSnapshot& snapshot);
BackendResult<DocumentSnapshot> decodeSnapshot(const nlohmann::json& json);
nlohmann::json encodeQuerySnapshot(const QuerySnapshot& snapshot);
BackendResult<QuerySnapshot> decodeQuerySnapshot(const nlohmann::json& json);

nlohmann::json encodeUpdates(const FieldUpdates& updates);
BackendResult<FieldUpdates> decodeUpdates(const nlohmann::json& json);

// Reads a required field of a request, or an InvalidArgument error.
BackendResult<std::string> stringField(const nlohmann::json& request, const char* key);

}  // namespace vt::wire
