#include "code_generation/utils/content_hash.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>
#include <xxhash.h>

#include <string>

namespace vt {

std::uint64_t textHash(std::string_view text) { return XXH3_64bits(text.data(), text.size()); }

std::uint64_t contentHash(const google::protobuf::MessageLite& message) {
  std::string bytes;
  {
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&coded);
  }
  return textHash(bytes);
}

}  // namespace vt
