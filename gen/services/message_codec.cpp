#include "gen/services/message_codec.h"

#include <google/protobuf/message_lite.h>

#include "gen/services/base64.h"
#include "gen/services/gzip.h"

namespace vt {

std::string serializedBufferString(const google::protobuf::MessageLite& message) {
  return base64Encode(message.SerializeAsString());
}

ServiceStatus fromBuffer(std::string_view bytes, google::protobuf::MessageLite& message, int recursionLimit) {
  if (!parseMessage(bytes, message, recursionLimit)) {
    return ServiceStatus::failure("Malformed " + message.GetTypeName() + " encoding");
  }
  return {};
}

ServiceStatus fromSerializedBufferString(std::string_view text, google::protobuf::MessageLite& message,
                                  int recursionLimit) {
  const auto bytes = base64Decode(text);
  if (!bytes) {
    message.Clear();
    return ServiceStatus::failure("Not a base64 text of " + message.GetTypeName());
  }
  return fromBuffer(*bytes, message, recursionLimit);
}

std::string compressedSerializedBuffer(const google::protobuf::MessageLite& message) {
  return gzipCompress(message.SerializeAsString(), 1);
}

std::string compressedSerializedBufferString(const google::protobuf::MessageLite& message) {
  return base64Encode(compressedSerializedBuffer(message));
}

ServiceStatus fromCompressedSerializedBuffer(std::string_view bytes, google::protobuf::MessageLite& message,
                                      int recursionLimit) {
  const auto plain = gzipDecompress(bytes);
  if (!plain) {
    message.Clear();
    return ServiceStatus::failure("Not a gzip stream of " + message.GetTypeName());
  }
  return fromBuffer(*plain, message, recursionLimit);
}

ServiceStatus fromCompressedSerializedBufferString(std::string_view text, google::protobuf::MessageLite& message,
                                            int recursionLimit) {
  const auto bytes = base64Decode(text);
  if (!bytes) {
    message.Clear();
    return ServiceStatus::failure("Not a base64 text of " + message.GetTypeName());
  }
  return fromCompressedSerializedBuffer(*bytes, message, recursionLimit);
}

}  // namespace vt
