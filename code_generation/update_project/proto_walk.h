#pragma once
// Every message of one type in a message tree, by reflection. A stand-in
// with the model helpers' name and meaning until they are on main.

#include <vector>

#include <google/protobuf/message.h>

namespace vt::update_project {

struct WalkOptions {
  // false: node lists below the starting message are not searched.
  bool recurseOnNodes = true;
};

// Pre-order, depth first, the root included.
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
