#include "code_generation/update_project/proto_walk.h"

#include "gen/helpers/traversal.h"

namespace vt::update_project {

std::vector<google::protobuf::Message*> allProtosOfType(const google::protobuf::Descriptor* target,
                                                        google::protobuf::Message& root, const WalkOptions& options) {
  ProtoWalkOptions walk;
  walk.recurseOnNodes = options.recurseOnNodes;
  std::vector<google::protobuf::Message*> out;
  // The walk reads; the tree is the caller's to change.
  for (const auto* m : vt::allProtosOfType(target, static_cast<const google::protobuf::Message&>(root), walk)) {
    out.push_back(const_cast<google::protobuf::Message*>(m));
  }
  return out;
}

}  // namespace vt::update_project
