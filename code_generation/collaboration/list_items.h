#pragma once
// Read access to the items of one repeated field, whatever its element type:
// equality, a hash consistent with it, the encoded item and its primary key.

#include <cstddef>
#include <optional>
#include <string>

#include "code_generation/collaboration/type_facts.h"

namespace google::protobuf {
class Message;
class Reflection;
}  // namespace google::protobuf
namespace project_update {
class ProtoValue;
}

namespace vt {

class ListItems {
 public:
  ListItems(const google::protobuf::Message& message, const FieldFacts& field);

  int size() const { return size_; }
  bool isMessage() const { return field_.isMessage; }
  const google::protobuf::Message& message(int i) const;
  bool equal(int i, const ListItems& other, int j) const;
  std::size_t hash(int i) const;
  project_update::ProtoValue encode(int i) const;

 private:
  // Scalar items compare by their encoded form.
  const std::string& scalarBytes(int i) const;

  const google::protobuf::Message& owner_;
  const FieldFacts& field_;
  const google::protobuf::Reflection* reflection_;
  int size_ = 0;
  mutable std::optional<std::vector<std::string>> scalars_;
};

}  // namespace vt
