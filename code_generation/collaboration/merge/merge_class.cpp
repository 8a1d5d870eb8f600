#include "code_generation/collaboration/merge/merge_class.h"

#include "gen/helpers/edit_metadata_keys.h"
#include "gen/helpers/hashes.h"
#include "gen/message/equality.h"

namespace vt::version_merge {

namespace pb = google::protobuf;

const vantrel::VtEditMetadata* getEditMetadata(const pb::Message& message) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const auto* field = descriptor->field(i);
    if (field->is_repeated() || field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->message_type() != vantrel::VtEditMetadata::descriptor()) continue;
    if (reflection->HasField(message, field)) {
      return static_cast<const vantrel::VtEditMetadata*>(&reflection->GetMessage(message, field));
    }
  }
  return nullptr;
}

bool isRecentlyDeleted(const vantrel::VtEditMetadata& metadata, std::int32_t key, std::int64_t time) {
  for (const auto& deleted : metadata.recently_deleted()) {
    if (deleted.key() == key && deleted.delete_time() > time - 30000) return true;
  }
  return false;
}

std::int32_t contentKey(const pb::Message& entry) {
  return deterministicHash(entry);
}

const pb::Message& MergeClass::getMoreRecentValue(const pb::Message& first, const pb::Message& second) {
  const auto* a = getEditMetadata(first);
  const auto* b = getEditMetadata(second);
  if (b == nullptr) return first;
  if (a == nullptr) return second;
  return a->update_time() >= b->update_time() ? first : second;
}

void MergeClass::setMoreRecentValueField(int tag, pb::Message& target, const pb::Message& other) {
  const auto* field = target.GetDescriptor()->FindFieldByNumber(tag);
  if (field == nullptr) return;
  const auto& winner = getMoreRecentValue(target, other);
  if (&winner == &target) return;
  const auto* reflection = target.GetReflection();
  reflection->ClearField(&target, field);
  const bool set = field->is_repeated() ? reflection->FieldSize(winner, field) > 0 : reflection->HasField(winner, field);
  if (!set) return;
  // A scratch copy of the winner's field carries it over by value.
  std::unique_ptr<pb::Message> scratch(winner.New());
  scratch->CopyFrom(winner);
  const auto* scratchReflection = scratch->GetReflection();
  std::vector<const pb::FieldDescriptor*> others;
  scratchReflection->ListFields(*scratch, &others);
  for (const auto* f : others)
    if (f != field) scratchReflection->ClearField(scratch.get(), f);
  target.MergeFrom(*scratch);
}

void MergeClass::takeMoreRecent(pb::Message& target, const pb::Message& other) {
  const auto& winner = getMoreRecentValue(target, other);
  if (&winner != &target) target.CopyFrom(winner);
}

void MergeClass::setEditMetadata(vantrel::VtEditMetadata& metadata, const RecentlyDeletedList* recentlyDeleted) const {
  maybeAddMetadataKey(metadata, nullptr, std::nullopt, *pass_.random);
  metadata.set_user_uid_hash(userUidHash());
  metadata.set_update_time(nowMillis());
  if (recentlyDeleted != nullptr) {
    metadata.clear_recently_deleted();
    for (const auto& entry : *recentlyDeleted) *metadata.add_recently_deleted() = entry;
  }
}

RecentlyDeletedList MergeClass::deletedAtNow(const std::vector<std::int32_t>& keys) const {
  RecentlyDeletedList list;
  for (auto key : keys) {
    vantrel::VtEditMetadata_RecentlyDeleted entry;
    entry.set_key(key);
    entry.set_delete_time(nowMillis());
    list.push_back(entry);
  }
  return list;
}

}  // namespace vt::version_merge
