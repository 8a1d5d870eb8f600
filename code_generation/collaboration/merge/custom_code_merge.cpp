#include "code_generation/collaboration/merge/custom_code_merge.h"

#include "code_generation/collaboration/merge/keyed_lists.h"
#include "code_generation/collaboration/merge/whole_area_merge.h"

namespace vt::version_merge {

namespace {

const vantrel::VtCustomFile* mainFile(const vantrel::VtCustomFiles& files) {
  for (const auto& file : files.files())
    if (file.type() == vantrel::VtCustomFile::MAIN) return &file;
  return nullptr;
}

vantrel::VtCustomFile* mutableMainFile(vantrel::VtCustomFiles& files) {
  for (auto& file : *files.mutable_files())
    if (file.type() == vantrel::VtCustomFile::MAIN) return &file;
  return nullptr;
}

}  // namespace

void CustomCodeMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_custom_code() && !other.has_custom_code()) return;
  auto& code = *project.mutable_custom_code();
  const auto& theirs = other.custom_code();
  const auto& metadataA = code.edit_metadata();
  const auto& metadataB = theirs.edit_metadata();
  auto mergeList = [&](auto& list, const auto& otherList) {
    const auto merged = getMergedProtoMap(keyedByContent(list), keyedByContent(otherList), metadataA, metadataB);
    replaceList(list, merged);
  };
  mergeList(*code.mutable_custom_functions(), theirs.custom_functions());
  mergeList(*code.mutable_custom_widgets(), theirs.custom_widgets());
  mergeList(*code.mutable_custom_actions(), theirs.custom_actions());
  takeMoreRecentField(code, vantrel::VtCustomCode::kCustomFilesFieldNumber, theirs);
  if (&getMoreRecentValue(code, theirs) == &theirs) *code.mutable_edit_metadata() = theirs.edit_metadata();
}

void CustomCodeMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_custom_code() && !other.has_custom_code()) return;
  auto& code = *project.mutable_custom_code();
  const auto& theirs = other.custom_code();
  std::vector<std::int32_t> deleted;
  auto stamp = [this](vantrel::VtEditMetadata& m) { setEditMetadata(m); };
  stampKeyedList(*code.mutable_custom_functions(), theirs.custom_functions(), deleted, stamp);
  stampKeyedList(*code.mutable_custom_widgets(), theirs.custom_widgets(), deleted, stamp);
  stampKeyedList(*code.mutable_custom_actions(), theirs.custom_actions(), deleted, stamp);
  if (!messagesEqual(code.custom_files(), theirs.custom_files())) {
    setEditMetadata(*code.mutable_custom_files()->mutable_edit_metadata());
  }
  if (const auto* main = mainFile(code.custom_files())) {
    const auto* otherMain = mainFile(theirs.custom_files());
    if (otherMain == nullptr || !messagesEqual(*main, *otherMain)) {
      setEditMetadata(*mutableMainFile(*code.mutable_custom_files())->mutable_edit_metadata());
    }
  }
  if (!deleted.empty()) {
    const auto list = deletedAtNow(deleted);
    setEditMetadata(*code.mutable_edit_metadata(), &list);
  }
}

}  // namespace vt::version_merge
