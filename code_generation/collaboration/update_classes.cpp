#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "code_generation/collaboration/project_index.h"
#include "code_generation/collaboration/project_update_class.h"
#include "code_generation/collaboration/proto_apply.h"
#include "code_generation/collaboration/proto_diff.h"
#include "gen/message/equality.h"
#include "gen/message_parse.h"
#include "gen/services/project_update_text.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using project_update::ProjectUpdate;
using project_update::ProtoUpdate;
using vantrel::VtNode;
using vantrel::VtProject;
using vantrel::VtWidgetClass;
using T = ProjectUpdateType;

// Tags of the model that the slices name.
namespace tag {
constexpr int nodeChildren = 2, nodeProps = 4, nodeChildPropertyMap = 11, nodeTriggerActions = 17;
constexpr int classNode = 4;
constexpr int projectTheme = 3, projectNavBar = 4, projectAuthentication = 6, projectWidgetClasses = 8,
              projectBackend = 10, projectAppSettings = 11, projectCustomCode = 15, projectAppState = 16,
              projectEditMetadata = 19, projectStoryboard = 30, projectTests = 34, projectAppConstants = 37,
              projectWalkthroughs = 38, projectDependencies = 39, projectLibraryConfigurations = 44;
constexpr int settingsInternationalization = 16, settingsLibrarySettings = 29;
constexpr int backendApiConfig = 3;
}  // namespace tag

// A copy of `source` holding only the fields for which `keep` holds.
template <typename M>
M copyFields(const M& source, const std::function<bool(int)>& keep) {
  M out;
  std::vector<const FieldDescriptor*> fields;
  source.GetReflection()->ListFields(source, &fields);
  const auto* r = source.GetReflection();
  for (const FieldDescriptor* f : fields) {
    if (!keep(f->number())) continue;
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(source, f); ++i) {
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
          r->AddMessage(&out, f)->CopyFrom(r->GetRepeatedMessage(source, f, i));
        } else {
          // Scalars lists are small: copy through a scratch message.
          M scratch;
          scratch.CopyFrom(source);
          r->SwapFields(&out, &scratch, {f});
          break;
        }
      }
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      r->MutableMessage(&out, f)->CopyFrom(r->GetMessage(source, f));
    } else {
      M scratch;
      scratch.CopyFrom(source);
      r->SwapFields(&out, &scratch, {f});
    }
  }
  return out;
}

template <typename M>
M copyWithout(const M& source, std::initializer_list<int> excluded) {
  std::vector<int> ex(excluded);
  return copyFields(source, [&](int n) { return std::find(ex.begin(), ex.end(), n) == ex.end(); });
}

template <typename M>
M copyOnly(const M& source, std::initializer_list<int> kept) {
  std::vector<int> k(kept);
  return copyFields(source, [&](int n) { return std::find(k.begin(), k.end(), n) != k.end(); });
}

const FieldDescriptor* fieldOf(const Message& m, int number) { return m.GetDescriptor()->FindFieldByNumber(number); }

void stamp(VtWidgetClass* cls, const ProjectUpdateContext& c, ApplyJournal* journal) {
  if (cls == nullptr) return;
  if (journal != nullptr) recordFieldState(*journal, *cls, fieldOf(*cls, 6));
  auto* em = cls->mutable_edit_metadata();
  em->set_user_uid_hash(static_cast<int32_t>(c.userUidHash));
  em->set_update_time(c.updateTime);
}

ApplySingleProjectUpdateResult fromStatus(const ServiceStatus& s, T type) {
  return s ? ApplySingleProjectUpdateResult::success() : ApplySingleProjectUpdateResult::failure(s.error(), type);
}

std::optional<project_update::ProjectUpdateMetadata> metadataOf(const ProjectUpdateContext& c) {
  if (c.additionalUpdateInfo && c.additionalUpdateInfo->updateMetadata) return c.additionalUpdateInfo->updateMetadata;
  return std::nullopt;
}

// ---- Node kinds ----

class NodeUpdateClass : public ProjectUpdateClass {
 public:
  explicit NodeUpdateClass(T type) : type_(type) {}
  T updateType() const override { return type_; }

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    VtNode* n = c.updatedNodeKey ? index.findNode(*c.updatedNodeKey) : nullptr;
    if (n == nullptr) return ServiceStatus::failure("A node update needs the updated node");
    before_ = slice(*n);
    if (type_ == T::nodeActions) {
      const auto& auth = index.project().authentication();
      if (auth.has_firebase() && auth.firebase().has_create_user_document()) {
        beforeCreateUserDocument_ = auth.firebase().create_user_document();
      }
    }
    return {};
  }

  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex& index, const ProjectUpdateContext& c) override {
    VtNode* n = c.updatedNodeKey ? index.findNode(*c.updatedNodeKey) : nullptr;
    if (n == nullptr || !before_) return std::nullopt;
    ProtoUpdate diff = computeProtoUpdate(*before_, slice(*n));
    ProjectUpdate u;
    if (isEmpty(diff)) {
      if (type_ != T::nodeActions || !beforeCreateUserDocument_) return std::nullopt;
      VtProject beforeSlice, afterSlice;
      *beforeSlice.mutable_authentication()->mutable_firebase()->mutable_create_user_document() = *beforeCreateUserDocument_;
      const auto& auth = index.project().authentication();
      if (auth.has_firebase() && auth.firebase().has_create_user_document()) {
        *afterSlice.mutable_authentication()->mutable_firebase()->mutable_create_user_document() =
            auth.firebase().create_user_document();
      }
      ProtoUpdate projectDiff = computeProtoUpdate(beforeSlice, afterSlice);
      if (isEmpty(projectDiff)) return std::nullopt;
      *u.mutable_project_update() = std::move(projectDiff);
    } else {
      u.mutable_node_update()->set_node_key(*c.updatedNodeKey);
      *u.mutable_node_update()->mutable_node_update() = std::move(diff);
    }
    if (auto md = metadataOf(c)) *u.mutable_update_metadata() = *md;
    return u;
  }

  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index, const ProjectUpdate& u,
                                                    ApplyJournal* journal) override {
    const std::string& key = u.node_update().node_key();
    VtNode* n = index.findNode(key);
    if (n == nullptr) {
      if (type_ == T::nodeActions && u.has_project_update()) {
        return fromStatus(applyProtoUpdate(index.project(), u.project_update(), journal), type_);
      }
      return ApplySingleProjectUpdateResult::failure("Node " + key + " not found.", type_);
    }
    return fromStatus(applyProtoUpdate(*n, u.node_update().node_update(), journal), type_);
  }

  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext& c) override {
    if (!c.updatedNodeKey) return;
    if (type_ == T::nodeProperties) index.onNodePropertiesUpdated(*c.updatedNodeKey);
    else if (type_ == T::nodeActions) index.onNodeActionsUpdated(*c.updatedNodeKey);
    else index.onNodeAddedOrDeleted(*c.updatedNodeKey);
  }

  void updateEditMetadata(ProjectIndex& index, const ProjectUpdateContext& c, ApplyJournal* journal) override {
    VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr;
    if (cls == nullptr && c.updatedNodeKey) cls = index.containingWidgetClass(*c.updatedNodeKey);
    stamp(cls, c, journal);
  }

 private:
  VtNode slice(const VtNode& n) const {
    switch (type_) {
      case T::nodeProperties:
        return copyWithout(n, {tag::nodeChildren, tag::nodeChildPropertyMap, tag::nodeTriggerActions});
      case T::nodeActions:
        if (n.type() == vantrel::Form) return copyWithout(n, {tag::nodeChildren, tag::nodeChildPropertyMap});
        return copyWithout(n, {tag::nodeChildren, tag::nodeChildPropertyMap, tag::nodeProps});
      default:
        return n;
    }
  }

  T type_;
  std::optional<VtNode> before_;
  std::optional<vantrel::VtFirestoreCreate> beforeCreateUserDocument_;
};

// ---- Pages and components ----

VtProject baseProjectOf(const VtProject& p) {
  VtProject base = copyWithout(p, {tag::projectWidgetClasses, tag::projectBackend, tag::projectCustomCode,
                                   tag::projectEditMetadata, tag::projectAppSettings});
  if (p.has_app_settings()) *base.mutable_app_settings() = copyWithout(p.app_settings(), {tag::settingsInternationalization});
  return base;
}

// The change of one widgetClasses entry, as a delta on the project: creation
// and removal go through the same checked, journaled apply as every update.
ProtoUpdate widgetClassEntryUpdate(const std::string& key, const std::optional<std::string>& classBytes) {
  ProtoUpdate u;
  auto* fu = u.add_field_updates();
  fu->set_tag_number(tag::projectWidgetClasses);
  auto* e = fu->mutable_map_update()->add_updates();
  e->set_key(key);
  if (classBytes) e->mutable_value()->mutable_insertion()->mutable_after()->set_serialized_proto(*classBytes);
  else e->mutable_value()->mutable_deletion();
  return u;
}

std::string classNotFound(const project_update::WidgetClassUpdate& w) {
  return "Widget class " + w.widget_class_name() + " (" + w.root_node_key() + ") not found.";
}

ProjectUpdate classUpdate(const VtWidgetClass& cls) {
  ProjectUpdate u;
  u.mutable_widget_class_update()->set_root_node_key(cls.node().key());
  u.mutable_widget_class_update()->set_widget_class_name(cls.name());
  return u;
}

class CreateOrDeleteWidgetClass : public ProjectUpdateClass {
 public:
  explicit CreateOrDeleteWidgetClass(bool create) : create_(create) {}
  T updateType() const override { return create_ ? T::createWidgetClass : T::deleteWidgetClass; }

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    baseBefore_ = baseProjectOf(index.project());
    keysBefore_.emplace();
    for (const auto& e : index.project().widget_classes()) keysBefore_->insert(e.key());
    // The class to delete is gone after the edit: keep it now.
    if (!create_ && c.widgetClassKey) {
      if (VtWidgetClass* cls = index.findWidgetClass(*c.widgetClassKey)) deleted_ = *cls;
    }
    return {};
  }

  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex& index, const ProjectUpdateContext& c) override {
    ProjectUpdate u;
    if (create_) {
      VtWidgetClass* cls = createdClass(index, c);
      if (cls == nullptr) return std::nullopt;
      u = classUpdate(*cls);
      cls->SerializeToString(u.mutable_widget_class_update()->mutable_widget_class_update()->mutable_entire_value_update()
                                 ->mutable_after()->mutable_serialized_proto());
    } else {
      if (!deleted_) return std::nullopt;
      u = classUpdate(*deleted_);
      deleted_->SerializeToString(u.mutable_widget_class_update()->mutable_widget_class_update()
                                      ->mutable_entire_value_update()->mutable_before()->mutable_serialized_proto());
    }
    *u.mutable_widget_class_update()->mutable_base_project_update() =
        computeProtoUpdate(baseBefore_ ? *baseBefore_ : VtProject(), baseProjectOf(index.project()));
    return u;
  }

  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index, const ProjectUpdate& u,
                                                    ApplyJournal* journal) override {
    const auto& w = u.widget_class_update();
    ApplyJournal local;
    ApplyJournal& j = journal != nullptr ? *journal : local;
    const size_t mark = j.mark();
    auto fail = [&](std::string reason) {
      j.rollbackTo(mark);
      return ApplySingleProjectUpdateResult::failure(std::move(reason), updateType());
    };
    if (create_) {
      VtWidgetClass cls;
      const auto& after = w.widget_class_update().entire_value_update().after();
      if (!parseMessage(after.serialized_proto(), cls)) return fail("Widget class does not parse");
      if (cls.node().key().empty()) return fail("Widget class node key is empty");
      if (ServiceStatus s = applyProtoUpdate(index.project(), widgetClassEntryUpdate(cls.node().key(), after.serialized_proto()), &j);
          !s) {
        return fail(s.error());
      }
      createdKey_ = cls.node().key();
    } else {
      VtWidgetClass* cls = index.findWidgetClass(w.root_node_key());
      if (cls == nullptr) return fail(classNotFound(w));
      const std::string key = cls->node().key().empty() ? w.root_node_key() : cls->node().key();
      if (ServiceStatus s = applyProtoUpdate(index.project(), widgetClassEntryUpdate(key, std::nullopt), &j); !s) {
        return fail(s.error());
      }
    }
    if (ServiceStatus s = applyProtoUpdate(index.project(), w.base_project_update(), &j); !s) return fail(s.error());
    return ApplySingleProjectUpdateResult::success();
  }

  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext& c) override {
    if (create_) {
      if (VtWidgetClass* cls = createdClass(index, c)) index.onWidgetClassUpdated(cls->node().key());
    } else if (c.widgetClassKey && index.findWidgetClass(*c.widgetClassKey) == nullptr) {
      index.markForFullRebuild();  // the class is gone before the refresh
    } else if (c.widgetClassKey) {
      index.onWidgetClassUpdated(*c.widgetClassKey);
    }
  }

  void updateEditMetadata(ProjectIndex& index, const ProjectUpdateContext& c, ApplyJournal* journal) override {
    if (create_) stamp(createdClass(index, c), c, journal);
  }

 private:
  VtWidgetClass* createdClass(ProjectIndex& index, const ProjectUpdateContext& c) {
    if (c.widgetClassKey) return index.findWidgetClass(*c.widgetClassKey);
    if (createdKey_) return index.findWidgetClass(*createdKey_);
    if (!keysBefore_) return nullptr;
    for (const auto& e : index.project().widget_classes()) {
      if (!keysBefore_->count(e.key())) return index.findWidgetClass(e.key());
    }
    return nullptr;
  }

  bool create_;
  std::optional<VtProject> baseBefore_;
  std::optional<std::set<std::string>> keysBefore_;
  std::optional<VtWidgetClass> deleted_;
  std::optional<std::string> createdKey_;
};

class WidgetClassPropertiesClass : public ProjectUpdateClass {
 public:
  T updateType() const override { return T::widgetClassProperties; }

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    if (VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr) {
      before_ = copyWithout(*cls, {tag::classNode});
    }
    return {};
  }

  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex& index, const ProjectUpdateContext& c) override {
    VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr;
    if (!before_ || cls == nullptr) return std::nullopt;
    ProtoUpdate diff = computeProtoUpdate(*before_, copyWithout(*cls, {tag::classNode}));
    if (isEmpty(diff)) return std::nullopt;
    ProjectUpdate u = classUpdate(*cls);
    u.mutable_widget_class_update()->set_root_node_key(*c.widgetClassKey);
    *u.mutable_widget_class_update()->mutable_widget_class_update() = std::move(diff);
    if (auto md = metadataOf(c)) *u.mutable_update_metadata() = *md;
    return u;
  }

  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index, const ProjectUpdate& u,
                                                    ApplyJournal* journal) override {
    const auto& w = u.widget_class_update();
    VtWidgetClass* cls = index.findWidgetClass(w.root_node_key());
    if (cls == nullptr) return ApplySingleProjectUpdateResult::failure(classNotFound(w), updateType());
    return fromStatus(applyProtoUpdate(*cls, w.widget_class_update(), journal), updateType());
  }

  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext& c) override {
    if (c.widgetClassKey) index.onWidgetClassUpdated(*c.widgetClassKey);
  }

  void updateEditMetadata(ProjectIndex& index, const ProjectUpdateContext& c, ApplyJournal* journal) override {
    VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr;
    if (cls == nullptr && c.updatedNodeKey) cls = index.containingWidgetClass(*c.updatedNodeKey);
    stamp(cls, c, journal);
  }

 private:
  std::optional<VtWidgetClass> before_;
};

class EntireWidgetClassClass : public ProjectUpdateClass {
 public:
  T updateType() const override { return T::entireWidgetClass; }

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr;
    if (cls == nullptr) return ServiceStatus::failure("An entire widget class update needs the widget class");
    before_ = cls->SerializeAsString();
    return {};
  }

  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex& index, const ProjectUpdateContext& c) override {
    VtWidgetClass* cls = c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr;
    if (cls == nullptr) return std::nullopt;
    ProjectUpdate u = classUpdate(*cls);
    u.mutable_widget_class_update()->set_root_node_key(*c.widgetClassKey);
    auto* entire = u.mutable_widget_class_update()->mutable_widget_class_update()->mutable_entire_value_update();
    entire->mutable_before()->set_serialized_proto(before_);
    cls->SerializeToString(entire->mutable_after()->mutable_serialized_proto());
    if (auto md = metadataOf(c)) *u.mutable_update_metadata() = *md;
    return u;
  }

  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index, const ProjectUpdate& u,
                                                    ApplyJournal* journal) override {
    const auto& w = u.widget_class_update();
    if (VtWidgetClass* cls = index.findWidgetClass(w.root_node_key())) {
      return fromStatus(applyProtoUpdate(*cls, w.widget_class_update(), journal), updateType());
    }
    if (u.update_metadata().is_consistency_update()) {
      CreateOrDeleteWidgetClass(true).applyProjectUpdate(index, u, journal);
      return ApplySingleProjectUpdateResult::success();
    }
    return ApplySingleProjectUpdateResult::failure(classNotFound(w), updateType());
  }

  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext& c) override {
    if (c.widgetClassKey) index.onWidgetClassUpdated(*c.widgetClassKey);
  }

  void updateEditMetadata(ProjectIndex& index, const ProjectUpdateContext& c, ApplyJournal* journal) override {
    stamp(c.widgetClassKey ? index.findWidgetClass(*c.widgetClassKey) : nullptr, c, journal);
  }

 private:
  std::string before_;
};

// ---- Kinds whose slice is a part of the project message ----

VtProject projectSlice(T type, const VtProject& p, const ProjectUpdateContext& c,
                       std::optional<std::set<std::string>>& existingTranslationKeys, bool before) {
  switch (type) {
    case T::authentication: return copyOnly(p, {tag::projectAuthentication});
    case T::theme: return copyOnly(p, {tag::projectTheme});
    case T::navBar: return copyOnly(p, {tag::projectNavBar});
    case T::appState: return copyOnly(p, {tag::projectAppState});
    case T::appConstants: return copyOnly(p, {tag::projectAppConstants});
    case T::storyboard: return copyOnly(p, {tag::projectStoryboard});
    case T::tests: return copyOnly(p, {tag::projectTests});
    case T::walkthroughs: return copyOnly(p, {tag::projectWalkthroughs});
    case T::customCode: return copyOnly(p, {tag::projectCustomCode});
    case T::appSettings: {
      VtProject out;
      if (p.has_app_settings()) *out.mutable_app_settings() = copyWithout(p.app_settings(), {tag::settingsInternationalization});
      return out;
    }
    case T::backend: {
      VtProject out;
      if (p.has_backend()) *out.mutable_backend() = copyWithout(p.backend(), {tag::backendApiConfig});
      return out;
    }
    case T::apiConfig: {
      VtProject out;
      if (p.has_backend() && p.backend().has_api_config()) *out.mutable_backend()->mutable_api_config() = p.backend().api_config();
      return out;
    }
    case T::dependencies: {
      VtProject out = copyOnly(p, {tag::projectDependencies, tag::projectLibraryConfigurations});
      if (p.app_settings().has_library_settings()) {
        *out.mutable_app_settings()->mutable_library_settings() = p.app_settings().library_settings();
      }
      return out;
    }
    case T::translations: {
      VtProject out;
      if (!p.app_settings().has_internationalization_settings()) return out;
      const auto& i18n = p.app_settings().internationalization_settings();
      auto* copy = out.mutable_app_settings()->mutable_internationalization_settings();
      const auto* info = c.additionalUpdateInfo ? &*c.additionalUpdateInfo : nullptr;
      const bool onlyNew = info != nullptr && info->onlyNewTranslations;
      if ((info == nullptr || !info->translationKeys) && !onlyNew) {
        *copy = i18n;
        return out;
      }
      *copy = i18n;
      copy->clear_text_translations();
      std::set<std::string> selected;
      if (!onlyNew) {
        selected = *info->translationKeys;
      } else if (before) {
        existingTranslationKeys.emplace();
        for (const auto& e : i18n.text_translations()) existingTranslationKeys->insert(e.key());
      } else {
        for (const auto& e : i18n.text_translations()) {
          if (!existingTranslationKeys || !existingTranslationKeys->count(e.key())) selected.insert(e.key());
        }
      }
      for (const auto& e : i18n.text_translations()) {
        if (selected.count(e.key())) *copy->add_text_translations() = e;
      }
      return out;
    }
    case T::baseProject: return baseProjectOf(p);
    default: return p;
  }
}

class ProjectSliceClass : public ProjectUpdateClass {
 public:
  explicit ProjectSliceClass(T type) : type_(type) {}
  T updateType() const override { return type_; }

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    before_ = projectSlice(type_, index.project(), c, existingTranslationKeys_, true);
    return {};
  }

  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex& index, const ProjectUpdateContext& c) override {
    std::optional<VtProject> scratch;
    const VtProject* before = beforeProject(index, scratch);
    if (before == nullptr) return std::nullopt;
    // The whole project is compared in place rather than copied.
    ProtoUpdate diff = type_ == T::entireProject
                           ? computeProtoUpdate(*before, index.project())
                           : computeProtoUpdate(*before, projectSlice(type_, index.project(), c, existingTranslationKeys_, false));
    if (isEmpty(diff)) return std::nullopt;
    ProjectUpdate u;
    *u.mutable_project_update() = std::move(diff);
    if (auto md = metadataOf(c)) *u.mutable_update_metadata() = *md;
    return u;
  }

  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex& index, const ProjectUpdate& u,
                                                    ApplyJournal* journal) override {
    // Received updates are checked: a delta that does not fit is refused.
    return fromStatus(applyProtoUpdate(index.project(), u.project_update(), journal), type_);
  }

  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext&) override {
    switch (type_) {
      case T::appState: index.onAppStateUpdated(); break;
      case T::backend:
      case T::apiConfig: index.onBackendUpdated(); break;
      case T::baseProject: index.onBaseProjectUpdate(); break;
      case T::customCode: index.onCustomCodeUpdated(); break;
      case T::entireProject: index.markForFullRebuild(); break;
      default: break;
    }
  }

 protected:
  // The before state to compare; `scratch` holds one built on the spot.
  virtual const VtProject* beforeProject(ProjectIndex&, std::optional<VtProject>& /*scratch*/) {
    return before_ ? &*before_ : nullptr;
  }

 private:
  T type_;
  std::optional<VtProject> before_;
  std::optional<std::set<std::string>> existingTranslationKeys_;
};

// The custom-code kind narrows the before state to the one code item the
// edit names: the rest of the custom code is taken from the current state.
class CustomCodeUpdateClass : public ProjectSliceClass {
 public:
  CustomCodeUpdateClass() : ProjectSliceClass(T::customCode) {}

  ServiceStatus registerBeforeState(ProjectIndex& index, const ProjectUpdateContext& c) override {
    const auto* info = c.additionalUpdateInfo ? &*c.additionalUpdateInfo : nullptr;
    if (info != nullptr && info->codeIdentifierKey && !info->codeIdentifierKey->empty()) {
      const auto& code = index.project().custom_code();
      for (size_t list = 0; list < kLists && !item_; ++list) {
        const auto [owner, field] = codeList(code, list);
        if (owner == nullptr) continue;
        const auto* r = owner->GetReflection();
        for (int i = 0; i < r->FieldSize(*owner, field); ++i) {
          const Message& candidate = r->GetRepeatedMessage(*owner, field, i);
          if (getListItemPrimaryKey(candidate) == *info->codeIdentifierKey) {
            list_ = list;
            index_ = i;
            key_ = *info->codeIdentifierKey;
            item_.reset(candidate.New());
            item_->CopyFrom(candidate);
            break;
          }
        }
      }
    }
    if (item_) return {};
    return ProjectSliceClass::registerBeforeState(index, c);
  }

 protected:
  const VtProject* beforeProject(ProjectIndex& index, std::optional<VtProject>& scratch) override {
    if (!item_) return ProjectSliceClass::beforeProject(index, scratch);
    VtProject& before = scratch.emplace();
    *before.mutable_custom_code() = index.project().custom_code();
    auto [owner, field] = codeList(*before.mutable_custom_code(), list_);
    const auto* r = owner->GetReflection();
    const int size = r->FieldSize(*owner, field);
    if (index_ < size && getListItemPrimaryKey(r->GetRepeatedMessage(*owner, field, index_)) == key_) {
      // Edited in place: the old item goes back where it is.
      r->MutableRepeatedMessage(owner, field, index_)->CopyFrom(*item_);
    } else {
      // Removed (the last item included): the old item goes back in.
      r->AddMessage(owner, field)->CopyFrom(*item_);
      for (int i = size; i > std::min(index_, size); --i) r->SwapElements(owner, field, i, i - 1);
    }
    return &before;
  }

 private:
  static constexpr size_t kLists = 4;
  // Functions, widgets, actions, then code files.
  static std::pair<const Message*, const FieldDescriptor*> codeList(const vantrel::VtCustomCode& code, size_t list) {
    if (list < 3) return {&code, fieldOf(code, static_cast<int>(list) + 1)};
    if (!code.has_custom_code_files()) return {nullptr, nullptr};
    return {&code.custom_code_files(), fieldOf(code.custom_code_files(), 1)};
  }
  static std::pair<Message*, const FieldDescriptor*> codeList(vantrel::VtCustomCode& code, size_t list) {
    if (list < 3) return {&code, fieldOf(code, static_cast<int>(list) + 1)};
    return {code.mutable_custom_code_files(), fieldOf(code.custom_code_files(), 1)};
  }

  size_t list_ = 0;
  int index_ = 0;
  std::string key_;
  std::unique_ptr<Message> item_;
};

// ---- Markers ----

class MarkerClass : public ProjectUpdateClass {
 public:
  explicit MarkerClass(T type) : type_(type) {}
  T updateType() const override { return type_; }
  std::optional<ProjectUpdate> generateProjectUpdate(ProjectIndex&, const ProjectUpdateContext& c) override {
    if (type_ != T::setEntireProject) return std::nullopt;
    ProjectUpdate u;
    u.mutable_project_update();
    if (auto md = metadataOf(c)) *u.mutable_update_metadata() = *md;
    return u;
  }
  ApplySingleProjectUpdateResult applyProjectUpdate(ProjectIndex&, const ProjectUpdate&, ApplyJournal*) override {
    return ApplySingleProjectUpdateResult::success();
  }
  void updateProjectInfo(ProjectIndex& index, const ProjectUpdateContext&) override {
    if (type_ == T::setEntireProject) index.markForFullRebuild();
  }

 private:
  T type_;
};

using Builder = std::unique_ptr<ProjectUpdateClass> (*)();

template <typename C, T type>
std::unique_ptr<ProjectUpdateClass> build() {
  return std::make_unique<C>(type);
}

const std::array<Builder, kProjectUpdateTypeCount> kUpdateClassBuilders = {
    &build<NodeUpdateClass, T::nodeProperties>,
    &build<NodeUpdateClass, T::nodeActions>,
    &build<NodeUpdateClass, T::entireNode>,
    [] { return std::unique_ptr<ProjectUpdateClass>(new CreateOrDeleteWidgetClass(true)); },
    [] { return std::unique_ptr<ProjectUpdateClass>(new CreateOrDeleteWidgetClass(false)); },
    [] { return std::unique_ptr<ProjectUpdateClass>(new WidgetClassPropertiesClass()); },
    [] { return std::unique_ptr<ProjectUpdateClass>(new EntireWidgetClassClass()); },
    &build<ProjectSliceClass, T::authentication>,
    &build<ProjectSliceClass, T::theme>,
    &build<ProjectSliceClass, T::translations>,
    &build<ProjectSliceClass, T::appSettings>,
    &build<ProjectSliceClass, T::navBar>,
    &build<ProjectSliceClass, T::apiConfig>,
    &build<ProjectSliceClass, T::backend>,
    [] { return std::unique_ptr<ProjectUpdateClass>(new CustomCodeUpdateClass()); },
    &build<ProjectSliceClass, T::appState>,
    &build<ProjectSliceClass, T::appConstants>,
    &build<ProjectSliceClass, T::storyboard>,
    &build<ProjectSliceClass, T::baseProject>,
    &build<ProjectSliceClass, T::entireProject>,
    &build<MarkerClass, T::setEntireProject>,
    &build<MarkerClass, T::setState>,
    &build<MarkerClass, T::actions>,
    &build<ProjectSliceClass, T::tests>,
    &build<ProjectSliceClass, T::walkthroughs>,
    &build<ProjectSliceClass, T::dependencies>,
};

}  // namespace

std::unique_ptr<ProjectUpdateClass> getProjectUpdateClass(ProjectUpdateType type) {
  auto instance = kUpdateClassBuilders.at(static_cast<size_t>(type))();
  if (instance->updateType() != type) throw std::logic_error("Update class table out of order");
  return instance;
}

}  // namespace vt
