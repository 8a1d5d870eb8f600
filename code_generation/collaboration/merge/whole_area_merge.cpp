#include "code_generation/collaboration/merge/whole_area_merge.h"

#include <map>

#include "gen/message/equality.h"

namespace vt::version_merge {

namespace pb = google::protobuf;

int wholeAreaFieldTag(const std::string& areaName) {
  static const std::map<std::string, int> tags = {
      {"AuthPageInfo", vantrel::VtProject::kAuthPageInfoFieldNumber},
      {"Theme", vantrel::VtProject::kThemeFieldNumber},
      {"NavBar", vantrel::VtProject::kNavBarFieldNumber},
      {"Authentication", vantrel::VtProject::kAuthenticationFieldNumber},
      {"RoutingSettings", vantrel::VtProject::kRoutingSettingsFieldNumber},
      {"AppState", vantrel::VtProject::kAppStateFieldNumber},
      {"CodeGenerationSettings", vantrel::VtProject::kCodeGenerationSettingsFieldNumber},
  };
  auto it = tags.find(areaName);
  return it == tags.end() ? 0 : it->second;
}

const pb::Message& areaOrEmpty(const pb::Message& parent, int fieldTag) {
  const auto* field = parent.GetDescriptor()->FindFieldByNumber(fieldTag);
  return parent.GetReflection()->GetMessage(parent, field);  // the default instance when unset
}

pb::Message& mutableArea(pb::Message& parent, int fieldTag) {
  const auto* field = parent.GetDescriptor()->FindFieldByNumber(fieldTag);
  return *parent.GetReflection()->MutableMessage(&parent, field);
}

bool unsetOnBothSides(const pb::Message& a, const pb::Message& b, int fieldTag) {
  const auto* field = a.GetDescriptor()->FindFieldByNumber(fieldTag);
  return !a.GetReflection()->HasField(a, field) && !b.GetReflection()->HasField(b, field);
}

void takeMoreRecentField(pb::Message& parent, int fieldTag, const pb::Message& otherParent) {
  if (unsetOnBothSides(parent, otherParent, fieldTag)) return;
  const auto& mine = areaOrEmpty(parent, fieldTag);
  const auto& theirs = areaOrEmpty(otherParent, fieldTag);
  if (&MergeClass::getMoreRecentValue(mine, theirs) == &mine) return;
  const auto* field = parent.GetDescriptor()->FindFieldByNumber(fieldTag);
  if (otherParent.GetReflection()->HasField(otherParent, field)) {
    mutableArea(parent, fieldTag).CopyFrom(theirs);
  } else {
    parent.GetReflection()->ClearField(&parent, field);
  }
}

vantrel::VtEditMetadata& mutableAreaMetadata(pb::Message& area) {
  const auto* descriptor = area.GetDescriptor();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const auto* field = descriptor->field(i);
    if (!field->is_repeated() && field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE &&
        field->message_type() == vantrel::VtEditMetadata::descriptor()) {
      return *static_cast<vantrel::VtEditMetadata*>(area.GetReflection()->MutableMessage(&area, field));
    }
  }
  static thread_local vantrel::VtEditMetadata none;
  none.Clear();
  return none;
}

void WholeAreaMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  takeMoreRecentField(project, fieldTag_, other);
}

void WholeAreaMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (messagesEqual(areaOrEmpty(project, fieldTag_), areaOrEmpty(other, fieldTag_))) return;
  setEditMetadata(mutableAreaMetadata(mutableArea(project, fieldTag_)));
}

}  // namespace vt::version_merge
