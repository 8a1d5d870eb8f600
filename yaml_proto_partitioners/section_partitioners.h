#pragma once
// Partitioners whose behaviour is fixed by where their items live: one
// message at a field path of the project, a list at a field path keyed by an
// identifying text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace google::protobuf {
class Descriptor;
}

namespace vt {

// The message at `path` (field numbers from `root`), or null when a step is unset.
Message* findAtPath(Message& root, const std::vector<int>& path);
// The message at `path`, creating every absent step.
Message* mutableAtPath(Message& root, const std::vector<int>& path);
bool hasAnyFieldSet(const Message& message);
// A copy of `message` without the fields of `excludedTags`, made without
// copying those fields first (a node without its subtree costs the node alone).
std::unique_ptr<Message> copyWithout(const Message& message, std::initializer_list<int> excludedTags);

struct PartitionerFacts {
  std::string id;
  DiffedEditType editType;
  const google::protobuf::Descriptor* itemType = nullptr;
  std::string displayName;  // constant display name, when the section has one
};

struct SingleSectionOptions {
  // Removal clears the field without creating parents, and clears an emptied parent.
  bool removesEmptiedParent = false;
  // Fields of the item that other files hold: left out of this file, kept by its removal.
  std::vector<int> ownedElsewhere;
  // Reading back merges into the place instead of replacing what is there.
  bool mergeOnSet = false;
};

// One message at a field path of the project; the file key is the id alone.
class SingleSectionPartitioner : public YamlProtoPartitioner {
 public:
  SingleSectionPartitioner(PartitionerFacts facts, std::vector<int> path, SingleSectionOptions options = {})
      : facts_(std::move(facts)), path_(std::move(path)), options_(std::move(options)) {}
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override;
  std::string id() const override { return facts_.id; }
  DiffedEditType editType() const override { return facts_.editType; }
  std::unique_ptr<Message> emptyYamlProto() const override;
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return facts_.displayName;
  }
  bool isDefinedFromProject() const override { return true; }
  bool containedInProject() const override { return true; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override;
  void setField(Message& containing, std::unique_ptr<Message> item) const override;
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const override;

 protected:
  PartitionerFacts facts_;
  std::vector<int> path_;
  SingleSectionOptions options_;
};

// A repeated message field at a path of the containing message; one file per
// item, keyed by the item's identifying text.
class ListSectionPartitioner : public YamlProtoPartitioner {
 public:
  enum class Store { Append, ReplaceSameId };
  ListSectionPartitioner(PartitionerFacts facts, std::vector<int> listPath, std::function<std::string(const Message&)> uniqueId,
                         std::unique_ptr<PartitionedFileIdParser> parser, Store store, bool fromProject = true)
      : facts_(std::move(facts)), listPath_(std::move(listPath)), uniqueId_(std::move(uniqueId)),
        parser_(std::move(parser)), store_(store), fromProject_(fromProject) {}
  std::string id() const override { return facts_.id; }
  DiffedEditType editType() const override { return facts_.editType; }
  std::unique_ptr<Message> emptyYamlProto() const override;
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return parser_.get(); }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override { return uniqueId_(item); }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return facts_.displayName;
  }
  bool isDefinedFromProject() const override { return fromProject_; }
  bool containedInProject() const override { return fromProject_; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override;
  void setField(Message& containing, std::unique_ptr<Message> item) const override;
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const override;
  std::unique_ptr<Message> getProtoToDisplay(const Message& item) const override;
  std::vector<NestingEntry> getPartitionersAndNestedContainingProtoGetters() const override { return nested_; }
  // Fields of each item that nested files hold, left out of the item's own file.
  void setOwnedElsewhere(std::vector<int> tags) { ownedElsewhere_ = std::move(tags); }
  void setNested(std::vector<NestingEntry> nested) { nested_ = std::move(nested); }

 private:
  std::vector<int> ownedElsewhere_;
  std::vector<NestingEntry> nested_;
  PartitionerFacts facts_;
  std::vector<int> listPath_;  // the last number is the repeated field
  std::function<std::string(const Message&)> uniqueId_;
  std::unique_ptr<PartitionedFileIdParser> parser_;
  Store store_;
  bool fromProject_;
};

}  // namespace vt
