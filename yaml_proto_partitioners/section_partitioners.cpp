#include "yaml_proto_partitioners/section_partitioners.h"

#include "gen/message/message.h"
#include "gen/schema.h"

#include <google/protobuf/field_mask.pb.h>
#include <google/protobuf/util/field_mask_util.h>

#include <algorithm>

namespace vt {

using google::protobuf::FieldDescriptor;

bool hasAnyFieldSet(const Message& message) {
  std::vector<const FieldDescriptor*> fields;
  message.GetReflection()->ListFields(message, &fields);
  return !fields.empty();
}

std::unique_ptr<Message> copyWithout(const Message& message, std::initializer_list<int> excludedTags) {
  std::unique_ptr<Message> copy(message.New());
  google::protobuf::FieldMask mask;
  std::vector<const FieldDescriptor*> fields;
  message.GetReflection()->ListFields(message, &fields);
  for (const FieldDescriptor* field : fields) {
    if (std::find(excludedTags.begin(), excludedTags.end(), field->number()) != excludedTags.end()) continue;
    mask.add_paths(field->name());
  }
  if (mask.paths_size() > 0) google::protobuf::util::FieldMaskUtil::MergeMessageTo(message, mask, {}, copy.get());
  return copy;
}

Message* findAtPath(Message& root, const std::vector<int>& path) {
  Message* current = &root;
  for (int tag : path) {
    const FieldDescriptor* field = current->GetDescriptor()->FindFieldByNumber(tag);
    if (field == nullptr || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
    if (!current->GetReflection()->HasField(*current, field)) return nullptr;
    current = current->GetReflection()->MutableMessage(current, field);
  }
  return current;
}

Message* mutableAtPath(Message& root, const std::vector<int>& path) {
  Message* current = &root;
  for (int tag : path) {
    const FieldDescriptor* field = current->GetDescriptor()->FindFieldByNumber(tag);
    current = current->GetReflection()->MutableMessage(current, field);
  }
  return current;
}

namespace {

std::unique_ptr<Message> newOf(const google::protobuf::Descriptor* type) { return newMessageOf(*type); }

}  // namespace

std::unique_ptr<Message> SingleSectionPartitioner::emptyYamlProto() const { return newOf(facts_.itemType); }

std::vector<ItemPtr> SingleSectionPartitioner::extractPartitionedProtos(Message& containing) const {
  Message* item = findAtPath(containing, path_);
  if (item == nullptr) return {};
  return {borrowed(item)};
}

std::unique_ptr<Message> SingleSectionPartitioner::getProtoToDisplay(const Message& item) const {
  std::unique_ptr<Message> copy = YamlProtoPartitioner::getProtoToDisplay(item);
  for (int tag : options_.ownedElsewhere) copy->GetReflection()->ClearField(copy.get(), copy->GetDescriptor()->FindFieldByNumber(tag));
  return copy;
}

void SingleSectionPartitioner::setField(Message& containing, std::unique_ptr<Message> item) const {
  if (options_.mergeOnSet || !options_.ownedElsewhere.empty()) {
    mergeMessage(*mutableAtPath(containing, path_), *item);
    return;
  }
  std::vector<int> parentPath(path_.begin(), path_.end() - 1);
  Message* parent = mutableAtPath(containing, parentPath);
  const FieldDescriptor* field = parent->GetDescriptor()->FindFieldByNumber(path_.back());
  parent->GetReflection()->SetAllocatedMessage(parent, item.release(), field);
}

void SingleSectionPartitioner::removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>*) const {
  std::vector<int> parentPath(path_.begin(), path_.end() - 1);
  if (!options_.ownedElsewhere.empty()) {
    Message* item = findAtPath(project, path_);
    if (item == nullptr) return;
    std::vector<const FieldDescriptor*> fields;
    item->GetReflection()->ListFields(*item, &fields);
    for (const FieldDescriptor* field : fields) {
      bool kept = false;
      for (int tag : options_.ownedElsewhere) kept = kept || field->number() == tag;
      if (!kept) item->GetReflection()->ClearField(item, field);
    }
    return;
  }
  if (options_.removesEmptiedParent) {
    Message* parent = findAtPath(project, parentPath);
    if (parent == nullptr) return;
    parent->GetReflection()->ClearField(parent, parent->GetDescriptor()->FindFieldByNumber(path_.back()));
    if (!hasAnyFieldSet(*parent) && parentPath.size() == 1) {
      project.GetReflection()->ClearField(&project, project.GetDescriptor()->FindFieldByNumber(parentPath[0]));
    }
    return;
  }
  Message* parent = mutableAtPath(project, parentPath);
  parent->GetReflection()->ClearField(parent, parent->GetDescriptor()->FindFieldByNumber(path_.back()));
}

std::unique_ptr<Message> ListSectionPartitioner::emptyYamlProto() const { return newOf(facts_.itemType); }

std::unique_ptr<Message> ListSectionPartitioner::getProtoToDisplay(const Message& item) const {
  if (ownedElsewhere_.empty()) return YamlProtoPartitioner::getProtoToDisplay(item);
  std::unique_ptr<Message> copy = YamlProtoPartitioner::getProtoToDisplay(item);
  for (int tag : ownedElsewhere_) copy->GetReflection()->ClearField(copy.get(), copy->GetDescriptor()->FindFieldByNumber(tag));
  return copy;
}

std::vector<ItemPtr> ListSectionPartitioner::extractPartitionedProtos(Message& containing) const {
  std::vector<int> parentPath(listPath_.begin(), listPath_.end() - 1);
  Message* parent = findAtPath(containing, parentPath);
  if (parent == nullptr) return {};
  const FieldDescriptor* field = parent->GetDescriptor()->FindFieldByNumber(listPath_.back());
  const auto* reflection = parent->GetReflection();
  std::vector<ItemPtr> items;
  const int n = reflection->FieldSize(*parent, field);
  for (int i = 0; i < n; ++i) items.push_back(borrowed(reflection->MutableRepeatedMessage(parent, field, i)));
  return items;
}

void ListSectionPartitioner::setField(Message& containing, std::unique_ptr<Message> item) const {
  std::vector<int> parentPath(listPath_.begin(), listPath_.end() - 1);
  Message* parent = mutableAtPath(containing, parentPath);
  const FieldDescriptor* field = parent->GetDescriptor()->FindFieldByNumber(listPath_.back());
  const auto* reflection = parent->GetReflection();
  if (store_ == Store::ReplaceSameId) {
    const std::string id = uniqueId_(*item);
    const int n = reflection->FieldSize(*parent, field);
    for (int i = 0; i < n; ++i) {
      Message* existing = reflection->MutableRepeatedMessage(parent, field, i);
      if (uniqueId_(*existing) == id) {
        existing->GetReflection()->Swap(existing, item.get());
        return;
      }
    }
  }
  reflection->AddAllocatedMessage(parent, field, item.release());
}

void ListSectionPartitioner::removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>* fileKeys) const {
  std::vector<int> parentPath(listPath_.begin(), listPath_.end() - 1);
  Message* parent = mutableAtPath(project, parentPath);
  const FieldDescriptor* field = parent->GetDescriptor()->FindFieldByNumber(listPath_.back());
  const auto* reflection = parent->GetReflection();
  if (fileKeys == nullptr) {
    reflection->ClearField(parent, field);
    return;
  }
  std::set<std::string> ids;
  for (const std::string& key : *fileKeys) {
    if (auto id = getUniqueProtoIdFromFileKey(key)) ids.insert(*id);
  }
  int out = 0;
  const int n = reflection->FieldSize(*parent, field);
  for (int i = 0; i < n; ++i) {
    if (ids.count(uniqueId_(reflection->GetRepeatedMessage(*parent, field, i)))) continue;
    if (out != i) reflection->SwapElements(parent, field, out, i);
    ++out;
  }
  for (int i = n; i > out; --i) reflection->RemoveLast(parent, field);
}

}  // namespace vt
