#pragma once
// Areas of the project root taken whole from the side with the newer metadata.

#include <string>

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

class WholeAreaMergeClass : public MergeClass {
 public:
  // `fieldTag`: the area's field in VtProject.
  WholeAreaMergeClass(const MergePass& pass, int fieldTag) : MergeClass(pass), fieldTag_(fieldTag) {}
  void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) override;
  void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) override;

 private:
  int fieldTag_;
};

// The whole areas by name: AuthPageInfo, Theme, NavBar, Authentication,
// RoutingSettings, AppState, CodeGenerationSettings.
int wholeAreaFieldTag(const std::string& areaName);

// The area message, or a scratch empty one when unset.
const google::protobuf::Message& areaOrEmpty(const google::protobuf::Message& parent, int fieldTag);
google::protobuf::Message& mutableArea(google::protobuf::Message& parent, int fieldTag);
// Field `fieldTag` of `parent` becomes the more recent of its own and `otherParent`'s
// (an unset field reading as empty; unset on both sides stays unset).
void takeMoreRecentField(google::protobuf::Message& parent, int fieldTag, const google::protobuf::Message& otherParent);
// True when neither message has field `fieldTag` set.
bool unsetOnBothSides(const google::protobuf::Message& a, const google::protobuf::Message& b, int fieldTag);
// The editMetadata field of an area message, created if absent.
vantrel::VtEditMetadata& mutableAreaMetadata(google::protobuf::Message& area);

}  // namespace vt::version_merge
