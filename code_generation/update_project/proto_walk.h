#pragma once
// Every message of one type in a message tree, as pointers the caller may
// change: the model helpers' walk with the options the migrations use.

#include <vector>

#include <google/protobuf/message.h>

namespace vt::update_project {

struct WalkOptions {
  // false: node lists held by the starting message are not searched.
  bool recurseOnNodes = true;
};

// Pre-order, depth first, the root included. A null target matches every message.
std::vector<google::protobuf::Message*> allProtosOfType(const google::protobuf::Descriptor* target,
                                                        google::protobuf::Message& root,
                                                        const WalkOptions& options = {});

template <typename T>
std::vector<T*> allProtosOfType(google::protobuf::Message& root, const WalkOptions& options = {}) {
  std::vector<T*> out;
  for (auto* m : allProtosOfType(T::descriptor(), root, options)) out.push_back(static_cast<T*>(m));
  return out;
}

}  // namespace vt::update_project
