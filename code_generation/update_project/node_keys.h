#pragma once
// Node keys, re-keying of copied subtrees, key references, and four legacy
// node fix-ups (icons, upload-media actions, date pickers, icon buttons).

#include <string>
#include <vector>

#include "code_generation/update_project/migration_services.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace vantrel {
class VtAction;
class VtNode;
class VtProject;
}  // namespace vantrel

namespace vt::update_project {

// "<WidgetType>_" and 8 key characters; the node is not changed.
std::string generateNodeKey(const vantrel::VtNode& node, UpdateRandom& random);

struct RecursiveKeyOptions {
  std::string nodeKey;  // the root's new key when not empty
  bool root = true;
  bool updateTranslations = true;
};

// Gives the subtree new node, action-node and action keys and rewrites the
// references inside it; returns old key to new key.
KeyReplacementMap generateRecursiveNewKeys(vantrel::VtNode& node, vantrel::VtProject& project,
                                           MigrationEnvironment& environment, const RecursiveKeyOptions& options = {});
void generateRecursiveNewTranslationKeys(vantrel::VtNode& node, vantrel::VtProject& project,
                                         MigrationEnvironment& environment);

void replaceKeyReferences(google::protobuf::Message& message, const KeyReplacementMap& replacements);

void updateLegacyIcons(google::protobuf::Message& message, const MigrationServices& services);
// With `actions` null, the actions found under `message`.
void updateLegacyUploadMediaActions(google::protobuf::Message& message,
                                    const std::vector<vantrel::VtAction*>* actions = nullptr);
void updateLegacyDatePickers(google::protobuf::Message& message);
void updateLegacyIconButton(google::protobuf::Message& message);

}  // namespace vt::update_project
