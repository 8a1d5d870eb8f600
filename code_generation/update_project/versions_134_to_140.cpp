#include "code_generation/update_project/versions_134_to_140.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "code_generation/dart/version_constraint.h"
#include "code_generation/update_project/import_rewrite.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/widget_property_migration.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

std::string trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t found = text.find(from, pos);
    if (found == std::string::npos) break;
    out.append(text, pos, found - pos);
    out.append(to);
    pos = found + from.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// One statement "import 'package:<old>/<path>' as <old>_<suffix>;" starting at
// `start`; the statement may span lines. On a match gives the suffix too.
std::optional<ImportReplacement> matchImport(std::string_view code, size_t start, std::string_view oldName,
                                             std::string_view newName, std::string& suffix) {
  const auto quoted = readQuotedImport(code, start);
  const std::string head = "package:" + std::string(oldName) + "/";
  if (!quoted || quoted->openQuote != '\'' || quoted->closeQuote != '\'' || !quoted->uri.starts_with(head)) {
    return std::nullopt;
  }
  const std::string_view path = quoted->uri.substr(head.size());
  size_t pos = quoted->afterQuote;
  while (pos < code.size() && std::isspace(static_cast<unsigned char>(code[pos]))) ++pos;
  const std::string alias = "as " + std::string(oldName) + "_";
  if (code.compare(pos, alias.size(), alias) != 0) return std::nullopt;
  pos += alias.size();
  const size_t suffixStart = pos;
  while (pos < code.size() && isIdentifierChar(code[pos])) ++pos;
  if (pos == suffixStart) return std::nullopt;
  suffix = std::string(code.substr(suffixStart, pos - suffixStart));
  while (pos < code.size() && (code[pos] == ' ' || code[pos] == '\t')) ++pos;
  if (pos >= code.size() || code[pos] != ';') return std::nullopt;
  return ImportReplacement{pos + 1, "import 'package:" + std::string(newName) + "/" + std::string(path) + "' as " +
                                        std::string(newName) + "_" + suffix + ";"};
}

// Replaces whole-identifier uses of `from` by `to`.
std::string renameIdentifier(const std::string& code, const std::string& from, const std::string& to) {
  std::string out;
  size_t pos = 0;
  while (true) {
    size_t found = code.find(from, pos);
    if (found == std::string::npos) break;
    const bool startOk = found == 0 || !isIdentifierChar(code[found - 1]);
    const size_t after = found + from.size();
    const bool endOk = after >= code.size() || !isIdentifierChar(code[after]);
    out.append(code, pos, found - pos);
    out.append(startOk && endOk ? to : from);
    pos = after;
  }
  out.append(code, pos, std::string::npos);
  return out;
}

std::string oldLibraryName(const vantrel::VtDependency& dependency) {
  const std::string& name = dependency.name();
  return librarySnakeCase(replaceAll(trim(name.substr(0, name.find('('))), ",", "_"));
}

std::string newLibraryName(const vantrel::VtDependency& dependency) {
  std::string id = dependency.project_id();
  if (!id.empty() && id[0] >= '0' && id[0] <= '9') id = "library_" + id;
  return librarySnakeCase(replaceAll(trim(id), "-", "_"));
}

std::string updateBody(const std::string& code, const vantrel::VtProject& project) {
  std::string text = code;
  for (const auto& dependency : project.dependencies()) {
    const std::string oldName = oldLibraryName(dependency);
    if (oldName.empty()) continue;
    text = renameLibraryImports(text, oldName, newLibraryName(dependency));
  }
  return text;
}

// Packages whose custom-code constraint must admit the generator's version.
bool isAlignedPackage(const std::string& name) {
  static const char* const kWords[] = {"firebase",          "cloud_firestore",    "cloud_function",
                                       "package_info_plus", "device_info_plus",   "shared_preferences",
                                       "file_picker",       "permission_handler", "web"};
  for (const char* word : kWords) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

bool customCodeUsesSupabase(const vantrel::VtCustomCode& code) {
  auto mentions = [](const std::string& text) {
    return text.find("SupaTrel") != std::string::npos || text.find("Supabase") != std::string::npos;
  };
  for (const auto& widget : code.custom_widgets()) {
    if (mentions(widget.code())) return true;
  }
  for (const auto& action : code.custom_actions()) {
    if (mentions(action.code())) return true;
  }
  return false;
}

void migrateValuesOf(StepArgs& args, const std::string& messageName) {
  const MessageTypeSet types{messageName};
  migrateWidgetPropertyValues(args.info.project(), &types, &args.info, args.environment);
}

}  // namespace

std::string librarySnakeCase(std::string_view text) {
  bool allUpper = true;
  for (char c : text) allUpper &= !(c >= 'a' && c <= 'z');
  std::vector<std::string> words;
  std::string word;
  auto endWord = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '.' || c == '/' || c == '_' || c == '\\' || c == '-') {
      endWord();
      continue;
    }
    if (!allUpper && c >= 'A' && c <= 'Z') endWord();
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  endWord();
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) out += (i ? "_" : "") + words[i];
  return out;
}

std::string renameLibraryImports(std::string_view code, std::string_view oldName, std::string_view newName) {
  std::set<std::string> suffixes;
  std::string out = rewriteImports(code, [&](std::string_view text, size_t start) {
    std::string suffix;
    auto replacement = matchImport(text, start, oldName, newName, suffix);
    if (replacement) suffixes.insert(suffix);
    return replacement;
  });
  for (const auto& suffix : suffixes) {
    out = renameIdentifier(out, std::string(oldName) + "_" + suffix, std::string(newName) + "_" + suffix);
  }
  return out;
}

void updateCustomCodeToNewDependencyFolderNames(MigrationInfo& info) {
  auto& project = info.project();
  if (project.dependencies().empty()) return;
  auto* code = project.mutable_custom_code();
  for (auto& widget : *code->mutable_custom_widgets()) {
    std::string updated = updateBody(widget.code(), project);
    if (updated != widget.code()) widget.set_code(std::move(updated));
  }
  for (auto& action : *code->mutable_custom_actions()) {
    std::string updated = updateBody(action.code(), project);
    if (updated != action.code()) action.set_code(std::move(updated));
  }
}

void migratePubspecPackages(MigrationInfo& info, const MigrationServices& services) {
  auto& project = info.project();
  if (!project.has_custom_code() || !project.custom_code().has_pubspec_package_info()) return;
  const std::map<std::string, std::string> pinned = services.allPubDependenciesVersions();
  auto* dependencies = project.mutable_custom_code()->mutable_pubspec_package_info()->mutable_pubspec_dependencies();
  for (auto& dependency : *dependencies) {
    if (dependency.version().empty()) continue;
    const auto found = pinned.find(dependency.name());
    if (found == pinned.end() || !isAlignedPackage(dependency.name())) continue;
    const auto wanted = VersionConstraint::parse(found->second);
    const auto current = VersionConstraint::parse(dependency.version());
    if (wanted && current && !current->intersects(*wanted)) dependency.set_version("^" + found->second);
  }
}

void updateCustomCodePubspecDependencies(MigrationInfo& info) {
  auto* code = info.project().mutable_custom_code();
  if (!code->custom_actions().empty() || !code->custom_widgets().empty()) return;
  code->mutable_pubspec_package_info()->clear_pubspec_dependencies();
}

void migrateUseSupabaseV1(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.backend().supabase_config().project_config().enabled()) return;
  if (!customCodeUsesSupabase(project.custom_code())) return;
  if (project.backend().supabase_config().has_use_supabase_v1()) return;
  project.mutable_backend()->mutable_supabase_config()->set_use_supabase_v1(true);
}

void backfillAutoPromptUsersForNotificationsPermission(MigrationInfo& info) {
  auto* settings = info.project().mutable_app_settings()->mutable_push_notification_settings();
  if (!settings->has_auto_prompt_users_for_notifications_permission()) {
    settings->set_auto_prompt_users_for_notifications_permission(true);
  }
}

UpdateProjectFunctions version134Updates() {
  return singleStepEntry(134, [](StepArgs& a) { updateCustomCodeToNewDependencyFolderNames(a.info); });
}

UpdateProjectFunctions version135Updates() {
  return singleStepEntry(135, [](StepArgs& a) { migratePubspecPackages(a.info, a.environment.services); });
}

UpdateProjectFunctions version136Updates() {
  return singleStepEntry(136, [](StepArgs& a) { updateCustomCodePubspecDependencies(a.info); });
}

UpdateProjectFunctions version137Updates() {
  auto entry = singleStepEntry(137, [](StepArgs& a) { migrateValuesOf(a, "VtText"); });
  entry.updateTranslationsAfterSteps = true;
  return entry;
}

UpdateProjectFunctions version138Updates() {
  return singleStepEntry(138, [](StepArgs& a) { migrateUseSupabaseV1(a.info); });
}

UpdateProjectFunctions version139Updates() {
  return singleStepEntry(139, [](StepArgs& a) { migrateValuesOf(a, "VtIcon"); });
}

UpdateProjectFunctions version140Updates() {
  return singleStepEntry(140, [](StepArgs& a) { backfillAutoPromptUsersForNotificationsPermission(a.info); });
}

}  // namespace vt::update_project
