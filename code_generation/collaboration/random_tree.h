#pragma once
// Random message trees for tests and benchmarks: filled by reflection from a
// seed, then changed the way edits change them (list inserts, deletes, moves
// and edits, oneof switches, map edits, sets and clears). Same seed, same trees.

#include <cstdint>
#include <string>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}

namespace vt {

class RandomTree {
 public:
  explicit RandomTree(uint64_t seed) : state_(seed) {}

  // Fills `message` with up to `breadth` fields per level, `depth` levels deep.
  void fill(google::protobuf::Message& message, int depth, int breadth = 4);
  // One random edit somewhere in the tree.
  void mutate(google::protobuf::Message& message);

  uint64_t next();
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  void fillField(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field, int depth,
                 int breadth);
  void addItem(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field, int depth,
               int breadth);
  void setScalar(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field);
  std::string randomText(const google::protobuf::FieldDescriptor* field);
  void mutateHere(google::protobuf::Message& message);

  uint64_t state_;
};

}  // namespace vt
