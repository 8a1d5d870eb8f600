#pragma once
// Repairs run on every load, before any migration step: duplicate node keys,
// page bookkeeping, repeated app-state and app-constant fields, breakpoints,
// lagging translations.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vantrel {
class VtNode;
class VtProject;
}  // namespace vantrel

namespace vt::update_project {

class MigrationServices;

// Removes nodes whose key repeats within one widget class (all of them, in
// one call). True when a node was removed.
bool removeDuplicateKeys(vantrel::VtProject& project);
bool recursiveRemoveDuplicateKeys(vantrel::VtNode& node, std::unordered_set<std::string_view>& seen);

void syncWidgetClassNames(vantrel::VtProject& project);
void legacySyncWidgetClassNames(vantrel::VtProject& project);
void syncPageGroupsAndPages(vantrel::VtProject& project);
void legacySyncPageGroupsAndPages(vantrel::VtProject& project);

std::vector<std::string> withoutDuplicates(const std::vector<std::string>& values);

void updateChangedTranslations(vantrel::VtProject& project, MigrationServices& services);
void updateChangedWidgetClassTranslations(vantrel::VtProject& project, MigrationServices& services);

void ensureUniqueAppStateFields(vantrel::VtProject& project);
void ensureUniqueAppConstantFields(vantrel::VtProject& project);
void updateEmptyBreakpoints(vantrel::VtProject& project);

bool isPage(const vantrel::VtNode& root);

}  // namespace vt::update_project
