#pragma once

#include "backend/auth_service.h"
#include "backend/backend_functions.h"
#include "backend/blob_storage.h"
#include "backend/document_store.h"
#include "backend/realtime_database.h"

namespace vt {

// The services one editor uses, whether the backend runs in-process or in the host process.
class BackendClient {
 public:
  virtual ~BackendClient() = default;
  virtual AuthService& auth() = 0;
  virtual DocumentStore& documents() = 0;
  virtual RealtimeDatabase& realtime() = 0;
  virtual BackendFunctions& functions() = 0;
  virtual BlobStorage& storage() = 0;
};

}  // namespace vt
