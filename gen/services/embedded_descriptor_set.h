#pragma once
// The compiled descriptors of the schema files, as one FileDescriptorSet in
// binary form, base64-encoded. It holds, in this order, merge.proto,
// google/protobuf/timestamp.proto, common.proto, google/protobuf/descriptor.proto,
// vantrel.proto, project_update.proto, firestore.proto, realtime_database.proto,
// cloud_functions.proto (each after the files it imports) and
// google/protobuf/struct.proto.

#include <string_view>

namespace vt {

std::string_view embeddedDescriptorSetBase64();

}  // namespace vt
