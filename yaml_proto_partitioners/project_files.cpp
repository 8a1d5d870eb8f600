#include "yaml_proto_partitioners/project_files.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/partitioner_registry.h"
#include "yaml_proto_partitioners/section_partitioners.h"
#include "yaml_proto_partitioners/widget_class_partitioners.h"

namespace vt {

using vantrel::VtProject;

namespace {

void assignActionKeys(VtProject& project) {
  for (auto& entry : *project.mutable_widget_classes()) {
    if (entry.value().has_node()) assignMissingActionKeys(*entry.mutable_value()->mutable_node(), entry.key());
  }
}

}  // namespace

void sanitizeProtoForFilePartitioning(VtProject& project) {
  clearHiddenAndDeprecatedFields(project);
  assignActionKeys(project);
}

FileTextMap fileTextMapOf(const std::vector<PartitionedFile>& files) {
  FileTextMap map;
  for (const PartitionedFile& f : files) map.put(f.key, f.content);
  return map;
}

SplitResult getPartitionedProjectFiles(const VtProject& project, const std::vector<PartitionedFile>* cachedPartitionedFiles,
                                       bool includeProto) {
  VtProject copy(project);
  sanitizeProtoForFilePartitioning(copy);
  PartitionedFileCache cache;
  if (cachedPartitionedFiles != nullptr) {
    for (const PartitionedFile& f : *cachedPartitionedFiles) cache.put(f.key, &f);
  }
  SplitResult result;
  for (const YamlProtoPartitioner* partitioner : kFilePartitionersFromProject()) {
    std::vector<PartitionedFile> files;
    partitioner->getKeyToFileContent(copy, includeProto, cachedPartitionedFiles ? &cache : nullptr, "", files, &result.errors);
    for (PartitionedFile& f : files) {
      if (!f.content.empty()) result.files.push_back(std::move(f));
    }
  }
  return result;
}

std::unique_ptr<VtProject> getProjectWithHiddenFields(const VtProject& project) {
  auto copy = std::make_unique<VtProject>(project);
  assignActionKeys(*copy);
  reduceToHiddenFields(*copy);
  // Every page and component keeps the key its files are named by, even with
  // no hidden field left, in the project's order.
  google::protobuf::RepeatedPtrField<VtProject::WidgetClassesEntry> classes;
  for (const auto& entry : project.widget_classes()) {
    auto* kept = classes.Add();
    kept->set_key(entry.key());
    if (const auto* reduced = mapFind(copy->widget_classes(), entry.key())) *kept->mutable_value() = reduced->value();
    kept->mutable_value()->mutable_node()->set_key(entry.key());
  }
  copy->mutable_widget_classes()->Swap(&classes);
  return copy;
}

KeyToProto getKeyToPartitionedProjectProtos(const VtProject& project) {
  KeyToProto map;
  for (const YamlProtoPartitioner* partitioner : kFilePartitionersFromProject()) {
    partitioner->getKeyToProto(project, "", map);
  }
  return map;
}

namespace {

std::unique_ptr<VtProject> downcastProject(std::unique_ptr<google::protobuf::Message> m) {
  return std::unique_ptr<VtProject>(static_cast<VtProject*>(m.release()));
}

}  // namespace

HiddenFieldMap getPartitionedHiddenProjectProtos(const VtProject& project) {
  return getKeyToPartitionedProjectProtos(*getProjectWithHiddenFields(project));
}

HiddenFieldMap getPartitionedHiddenProjectProtos(const VtProject& project, const std::function<bool(const std::string&)>& wanted) {
  // Pages and components are most of a project: only the wanted ones are reduced.
  auto some = downcastProject(copyWithout(project, {VtProject::kWidgetClassesFieldNumber}));
  for (const auto& entry : project.widget_classes()) {
    const std::string pageKey = "page/id-" + entry.value().node().key();
    const std::string componentKey = "component/id-" + entry.value().node().key();
    if (wanted(pageKey) || wanted(componentKey)) *some->add_widget_classes() = entry;
  }
  std::unique_ptr<VtProject> reduced = getProjectWithHiddenFields(*some);
  KeyToProto map;
  for (const YamlProtoPartitioner* partitioner : kFilePartitionersFromProject()) {
    partitioner->getKeyToProto(*reduced, "", map, wanted);
  }
  return map;
}

std::vector<std::string> runPostBuildYamlValidators(const VtProject& project) {
  std::vector<std::string> messages;
  bool hasPage = false;
  for (const auto& entry : project.widget_classes()) hasPage = hasPage || isPageWidgetClass(project, entry.key(), entry.value());
  if (!hasPage) messages.push_back("Project must have at least one page");
  for (const auto& check : partitionerChecks().postBuild) {
    for (std::string& m : check(project)) messages.push_back(std::move(m));
  }
  return messages;
}

BuildResult buildProjectFromPartitionedFiles(const FileTextMap& texts, const HiddenFieldMap& hidden,
                                             const std::set<std::string>& skippedKeys, const VtProject* currentProjectProto) {
  BuildResult result;
  result.project = currentProjectProto ? std::make_unique<VtProject>(*currentProjectProto) : std::make_unique<VtProject>();
  std::vector<std::string> keys;
  for (const auto& [key, text] : texts.entries()) keys.push_back(key);
  for (const auto& [key, item] : hidden.entries()) {
    if (!texts.contains(key)) keys.push_back(key);
  }
  RebuildInputs inputs{texts, hidden, skippedKeys};
  for (const std::string& key : keys) {
    const YamlProtoPartitioner* partitioner = getPartitionerFromFileKey(key, /*onlyIncludeTopLevel=*/true);
    if (partitioner == nullptr) continue;
    auto errors = partitioner->validateAndMergeIntoContainingProto(key, *result.project, inputs);
    result.errors.insert(result.errors.end(), errors.begin(), errors.end());
  }
  for (std::string& message : runPostBuildYamlValidators(*result.project)) {
    result.errors.push_back(YamlValidationError{std::move(message), std::nullopt, std::nullopt});
  }
  return result;
}

std::set<std::string> getRelatedFileKeys(const std::string& key, const std::set<std::string>& allKeys) {
  std::set<std::string> related{key};
  auto addWithNested = [&](const std::string& k) {
    if (allKeys.count(k)) related.insert(k);
    const std::string prefix = k + "/";
    for (auto it = allKeys.lower_bound(prefix); it != allKeys.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
      related.insert(*it);
    }
  };
  addWithNested(key);
  for (size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1)) {
    const std::string ancestor = key.substr(0, slash);
    if (allKeys.count(ancestor)) addWithNested(ancestor);
  }
  return related;
}

namespace {

// Puts entries back in the order they had: those in `before` in that order,
// new ones after them in the order they came.
template <typename Field, typename KeyOf>
void restoreOrder(Field* field, const std::vector<std::string>& before, KeyOf keyOf) {
  std::unordered_map<std::string, size_t> rank;
  for (size_t i = 0; i < before.size(); ++i) rank.emplace(before[i], i);
  std::vector<std::pair<size_t, int>> order;  // (rank, current index)
  for (int i = 0; i < field->size(); ++i) {
    auto it = rank.find(keyOf(field->Get(i)));
    order.emplace_back(it == rank.end() ? before.size() + static_cast<size_t>(i) : it->second, i);
  }
  std::stable_sort(order.begin(), order.end());
  bool sorted = true;
  for (size_t i = 0; i < order.size(); ++i) sorted = sorted && order[i].second == static_cast<int>(i);
  if (sorted) return;
  Field reordered;
  for (const auto& [r, index] : order) *reordered.Add() = std::move(*field->Mutable(index));
  field->Swap(&reordered);
}

struct ProjectOrder {
  std::vector<std::string> widgetClasses, pageKeys, componentKeys, dataStructs, enums, agents, libraryConfigurations;
};

ProjectOrder orderOf(const VtProject& p) {
  ProjectOrder o;
  for (const auto& e : p.widget_classes()) o.widgetClasses.push_back(e.key());
  o.pageKeys.assign(p.page_keys().begin(), p.page_keys().end());
  o.componentKeys.assign(p.component_keys().begin(), p.component_keys().end());
  for (const auto& d : p.backend().data_schema_config().data_structs()) o.dataStructs.push_back(d.identifier().key());
  for (const auto& d : p.backend().data_schema_config().enums()) o.enums.push_back(d.identifier().key());
  for (const auto& a : p.backend().agents()) o.agents.push_back(a.identifier().key());
  for (const auto& l : p.library_configurations()) o.libraryConfigurations.push_back(l.project_id());
  return o;
}

void applyOrder(VtProject& p, const ProjectOrder& o) {
  auto self = [](const std::string& s) -> const std::string& { return s; };
  restoreOrder(p.mutable_widget_classes(), o.widgetClasses, [](const auto& e) { return e.key(); });
  restoreOrder(p.mutable_page_keys(), o.pageKeys, self);
  restoreOrder(p.mutable_component_keys(), o.componentKeys, self);
  if (p.has_backend()) {
    auto* backend = p.mutable_backend();
    if (backend->has_data_schema_config()) {
      restoreOrder(backend->mutable_data_schema_config()->mutable_data_structs(), o.dataStructs,
                   [](const auto& d) { return d.identifier().key(); });
      restoreOrder(backend->mutable_data_schema_config()->mutable_enums(), o.enums, [](const auto& d) { return d.identifier().key(); });
    }
    restoreOrder(backend->mutable_agents(), o.agents, [](const auto& a) { return a.identifier().key(); });
  }
  restoreOrder(p.mutable_library_configurations(), o.libraryConfigurations, [](const auto& l) { return l.project_id(); });
}

}  // namespace

RebuildResult rebuildProjectFromPartitionedFiles(const VtProject& current, const VtProject& hiddenFieldSource,
                                                 const FileTextMap& texts, const std::set<std::string>& changedKeys,
                                                 const std::set<std::string>& skippedKeys) {
  RebuildResult result;
  if (changedKeys.empty()) {
    result.project = std::make_unique<VtProject>(current);
    return result;
  }
  // Only the top-level items that hold a changed file matter, unless the
  // miscellaneous file changed and everything is read again.
  const bool everything = std::any_of(changedKeys.begin(), changedKeys.end(),
                                      [](const std::string& k) { return getDirectPartitionerIdFromPath(k) == "miscellaneous"; });
  HiddenFieldMap hidden =
      everything ? getPartitionedHiddenProjectProtos(hiddenFieldSource)
                 : getPartitionedHiddenProjectProtos(hiddenFieldSource, [&](const std::string& topKey) {
                     for (const std::string& c : changedKeys) {
                       if (c == topKey || isNestedFile(c, topKey) || isNestedFile(topKey, c)) return true;
                     }
                     return false;
                   });
  std::set<std::string> allKeys;
  for (const auto& [key, text] : texts.entries()) allKeys.insert(key);
  for (const auto& [key, item] : hidden.entries()) allKeys.insert(key);
  for (const std::string& changed : changedKeys) {
    if (result.recomputedKeys.count(changed)) continue;
    std::set<std::string> related = getRelatedFileKeys(changed, allKeys);
    result.recomputedKeys.insert(related.begin(), related.end());
  }
  std::map<std::string, std::set<std::string>> groups;
  for (const std::string& key : result.recomputedKeys) groups[getDirectPartitionerIdFromPath(key)].insert(key);

  const ProjectOrder order = orderOf(current);
  if (groups.count("miscellaneous")) {
    BuildResult built = buildProjectFromPartitionedFiles(texts, hidden, skippedKeys, nullptr);
    applyOrder(*built.project, order);
    result.project = std::move(built.project);
    result.errors = std::move(built.errors);
    return result;
  }
  auto project = std::make_unique<VtProject>(current);
  for (const YamlProtoPartitioner* partitioner : kDefinedPartitionersFromProject()) {
    auto it = groups.find(partitioner->id());
    if (it != groups.end()) partitioner->removePartitionedProtos(*project, &it->second);
  }
  FileTextMap someTexts;
  for (const auto& [key, text] : texts.entries()) {
    if (result.recomputedKeys.count(key)) someTexts.put(key, text);
  }
  HiddenFieldMap someHidden;
  for (const auto& [key, item] : hidden.entries()) {
    if (result.recomputedKeys.count(key)) someHidden.put(key, item);
  }
  BuildResult built = buildProjectFromPartitionedFiles(someTexts, someHidden, skippedKeys, project.get());
  applyOrder(*built.project, order);
  result.project = std::move(built.project);
  result.errors = std::move(built.errors);
  return result;
}

}  // namespace vt
