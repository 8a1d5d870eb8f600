#include "gen/message_parse.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>

#include "gen/message/duplicate_keys.h"
#include "gen/message/message_plan.h"
#include "gen/message/ordered_map.h"

namespace vt {

bool parseMessage(std::string_view bytes, google::protobuf::MessageLite& message, int recursionLimit) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  input.SetRecursionLimit(recursionLimit);
  message.Clear();
  if (!message.MergeFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
    message.Clear();
    return false;
  }
  if (auto* full = dynamic_cast<google::protobuf::Message*>(&message)) {
    // A cheap scan of the bytes first: keys read twice are rare.
    const detail::MessagePlan* plan = detail::planOf(*full);
    if (plan == nullptr || detail::mayHoldDuplicateMapKeys(bytes, *plan)) collapseDuplicateMapKeys(*full);
  }
  return true;
}

}  // namespace vt
