// The input seeds two random trees and then corrupts the bytes of the delta
// between them. Whatever the bytes, applying must not crash, and a refused
// delta must leave the tree exactly as it was.

#include <cstring>
#include <string>

#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/random_tree.h"
#include "code_generation/collaboration/update_inversion.h"
#include "gen/message/equality.h"
#include "gen/message_parse.h"
#include "gen/services/service_messages.h"

#include "code_generation/collaboration/corrupted_delta_check.h"

namespace vt {

bool corruptedDeltaLeavesTreeIntact(const uint8_t* data, size_t size) {
  if (size < 8) return true;
  uint64_t seed = 0;
  std::memcpy(&seed, data, 8);
  data += 8;
  size -= 8;
  vt::RandomTree random(seed);
  vantrel::VtNode a, b;
  random.fill(a, 3);
  b = a;
  for (int i = 0; i < 3; ++i) random.mutate(b);
  std::string bytes = vt::computeProtoUpdate(a, b).SerializeAsString();
  // Pairs of (position, value) overwrite bytes of the encoded delta; an odd
  // last byte truncates it.
  for (size_t i = 0; i + 1 < size && !bytes.empty(); i += 2) bytes[data[i] % bytes.size()] = static_cast<char>(data[i + 1]);
  if (size % 2 == 1 && !bytes.empty()) bytes.resize(data[size - 1] % bytes.size());
  project_update::ProtoUpdate update;
  if (!vt::parseMessage(bytes, update)) return true;
  for (vantrel::VtNode* target : {&a, &b}) {
    const vantrel::VtNode original = *target;
    vt::ServiceStatus s = vt::applyProtoUpdate(*target, update);
    if (!s.ok() && !vt::messagesEqual(*target, original)) return false;
    *target = original;
    s = vt::applyProtoUpdate(*target, vt::inverted(update));
    if (!s.ok() && !vt::messagesEqual(*target, original)) return false;
  }
  return true;
}

}  // namespace vt
