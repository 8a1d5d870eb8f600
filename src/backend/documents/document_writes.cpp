#include "backend/documents/document_writes.h"

namespace vt::documents {

Value newExtras() { return ValueMap{{"created_at", Value::serverTimestamp()}, {"updated_at", Value::serverTimestamp()}}; }

}  // namespace vt::documents
