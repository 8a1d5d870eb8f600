#pragma once
// The generated equality and hash walks by message type.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <unordered_map>

namespace vt::walk {

// Defined beside the walks (walk_support.h).
template <typename T>
bool erasedSame(const google::protobuf::Message& a, const google::protobuf::Message& b);
template <typename T>
uint64_t erasedHash(const google::protobuf::Message& m);

struct WalkOps {
  // The reflection of the type's generated class: a message with another
  // (a dynamic message) cannot take the walk.
  const google::protobuf::Reflection* reflection = nullptr;
  bool (*same)(const google::protobuf::Message&, const google::protobuf::Message&) = nullptr;
  uint64_t (*hash)(const google::protobuf::Message&) = nullptr;
};

class WalkTable {
 public:
  template <typename T>
  void add() {
    ops_[T::descriptor()] = WalkOps{T::default_instance().GetReflection(), &erasedSame<T>, &erasedHash<T>};
  }
  // The walks of `message`'s type, or null when it has none or is not an
  // instance of the generated class.
  const WalkOps* find(const google::protobuf::Message& message) const {
    auto it = ops_.find(message.GetDescriptor());
    if (it == ops_.end() || it->second.reflection != message.GetReflection()) return nullptr;
    return &it->second;
  }

 private:
  std::unordered_map<const google::protobuf::Descriptor*, WalkOps> ops_;
};

void fillWalkTable(WalkTable& table);

// Every schema type's walks, filled once.
const WalkTable& walkTable();

}  // namespace vt::walk
