#include "gen/message/equality.h"

#include <google/protobuf/message.h>

#include "gen/message/message_plan.h"
#include "gen/message/walk_support.h"
#include "gen/message/walk_table.h"

namespace vt {

// Messages of generated classes take their type's generated walk; a dynamic
// message is first copied into its generated class.

bool messagesEqual(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  const walk::WalkTable& table = walk::walkTable();
  const walk::WalkOps* ops = table.find(a);
  if (ops != nullptr && table.find(b) != nullptr) return ops->same(a, b);
  auto ga = ops != nullptr ? nullptr : detail::generatedCopy(a);
  auto gb = table.find(b) != nullptr ? nullptr : detail::generatedCopy(b);
  const google::protobuf::Message& ra = ga ? *ga : a;
  const google::protobuf::Message& rb = gb ? *gb : b;
  const walk::WalkOps* copied = table.find(ra);
  return copied != nullptr && table.find(rb) != nullptr && copied->same(ra, rb);
}

std::size_t messageHash(const google::protobuf::Message& message) {
  const walk::WalkTable& table = walk::walkTable();
  if (const walk::WalkOps* ops = table.find(message)) return static_cast<std::size_t>(walk::finalize(ops->hash(message)));
  auto copy = detail::generatedCopy(message);
  const walk::WalkOps* ops = copy ? table.find(*copy) : nullptr;
  return ops != nullptr ? static_cast<std::size_t>(walk::finalize(ops->hash(*copy))) : 0;
}

}  // namespace vt
