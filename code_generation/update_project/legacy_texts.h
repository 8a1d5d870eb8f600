#pragma once
// Moves plain-text fields of the oldest schema into translatable texts.

#include <vector>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace vantrel {
class VtProject;
class VtWidgetProperties;
}  // namespace vantrel

namespace vt::update_project {

class MigrationInfo;
struct MigrationEnvironment;

void updateVtTexts(MigrationInfo& info, MigrationEnvironment& environment);
// Moves the non-empty string at `oldPath` to `newPath`; re-points the
// overrides of properties either way.
void replaceValues(google::protobuf::Message& message, const std::vector<int>& oldPath, const std::vector<int>& newPath);
void replaceOverrides(vantrel::VtWidgetProperties& properties, const std::vector<int>& oldPath,
                      const std::vector<int>& newPath);
void updatePermissionsMessages(vantrel::VtProject& project, MigrationEnvironment& environment);

}  // namespace vt::update_project
