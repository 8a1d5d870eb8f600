#include "yaml_proto_partitioners/data_partitioners.h"

#include "gen/message/message.h"
#include "gen/message/tag_access.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/section_partitioners.h"

namespace vt {
namespace {

using vantrel::VtProject;

class ProjectSectionBase : public YamlProtoPartitioner {
 public:
  ProjectSectionBase(std::string id, DiffedEditType type, std::string display)
      : id_(std::move(id)), type_(type), display_(std::move(display)) {}
  std::string id() const override { return id_; }
  DiffedEditType editType() const override { return type_; }
  std::optional<std::string> getDisplayName(const VtProject&, const PartitionedFileIdentifiers&) const override {
    return display_.empty() ? std::nullopt : std::optional<std::string>(display_);
  }
  bool isDefinedFromProject() const override { return true; }
  bool containedInProject() const override { return true; }

 private:
  std::string id_;
  DiffedEditType type_;
  std::string display_;
};

class CollectionPartitioner : public ProjectSectionBase {
 public:
  CollectionPartitioner() : ProjectSectionBase("collections", DiffedEditType::DIFFED_COLLECTION, "") {}
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<vantrel::VtCollection>(); }
  const PartitionedFileIdParser* getFileIdentifierParser() const override { return &parser_; }
  std::optional<std::string> getUniqueProtoIdentifier(const Message& item) const override {
    return static_cast<const vantrel::VtCollection&>(item).identifier().key();
  }
  std::optional<std::string> getDisplayName(const VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.collectionKey) return std::nullopt;
    if (const auto* e = mapFind(project.backend().collections(), *ids.collectionKey)) return e->value().identifier().name();
    return std::nullopt;
  }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    auto& project = static_cast<VtProject&>(containing);
    std::vector<ItemPtr> out;
    if (!project.has_backend()) return out;
    for (auto& entry : *project.mutable_backend()->mutable_collections()) out.push_back(borrowed(entry.mutable_value()));
    return out;
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    auto& collection = static_cast<vantrel::VtCollection&>(*item);
    const std::string key = collection.identifier().key();
    mapPut(static_cast<VtProject&>(containing).mutable_backend()->mutable_collections(), key, std::move(collection));
  }
  void removePartitionedProtos(VtProject& project, const std::set<std::string>* fileKeys) const override {
    auto* collections = project.mutable_backend()->mutable_collections();
    if (fileKeys == nullptr) {
      collections->Clear();
      return;
    }
    for (const std::string& key : *fileKeys) {
      std::optional<std::string> id = getUniqueProtoIdFromFileKey(key);
      if (!id) continue;
      for (int i = collections->size() - 1; i >= 0; --i) {
        if (collections->Get(i).value().identifier().key() == *id) collections->DeleteSubrange(i, 1);
      }
    }
  }

 private:
  StringPartitionedFileIdParser parser_{&PartitionedFileIdentifiers::collectionKey};
};

// Fields of the project shown in the app details file.
constexpr int kDetailTags[] = {VtProject::kNameFieldNumber, VtProject::kAuthPageInfoFieldNumber,
                               VtProject::kRoutingSettingsFieldNumber, VtProject::kInitialPageKeyRefFieldNumber,
                               VtProject::kAllAppNamesFieldNumber};

class AppDetailsPartitioner : public ProjectSectionBase {
 public:
  AppDetailsPartitioner() : ProjectSectionBase("app-details", DiffedEditType::DIFFED_APP_DETAIL, "App Details") {}
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<VtProject>(); }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    const auto& project = static_cast<const VtProject&>(containing);
    auto details = std::make_shared<VtProject>();
    const auto* reflection = project.GetReflection();
    for (int tag : kDetailTags) {
      const auto* field = VtProject::descriptor()->FindFieldByNumber(tag);
      if (!reflection->HasField(project, field)) continue;
      if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
        reflection->MutableMessage(details.get(), field)->CopyFrom(reflection->GetMessage(project, field));
      } else {
        reflection->SetString(details.get(), field, reflection->GetString(project, field));
      }
    }
    const auto& settings = project.app_settings();
    if (settings.has_advanced_settings()) *details->mutable_app_settings()->mutable_advanced_settings() = settings.advanced_settings();
    if (settings.has_download_unused_assets()) details->mutable_app_settings()->set_download_unused_assets(settings.download_unused_assets());
    return {details};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override { mergeMessage(containing, *item); }
  void removePartitionedProtos(VtProject& project, const std::set<std::string>*) const override {
    for (int tag : kDetailTags) project.GetReflection()->ClearField(&project, VtProject::descriptor()->FindFieldByNumber(tag));
    if (project.has_app_settings()) {
      project.mutable_app_settings()->clear_advanced_settings();
      project.mutable_app_settings()->clear_download_unused_assets();
    }
  }
};

class AppAssetsPartitioner : public ProjectSectionBase {
 public:
  AppAssetsPartitioner() : ProjectSectionBase("app-assets", DiffedEditType::DIFFED_APP_ASSET, "App Assets") {}
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<vantrel::VtSettings>(); }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    const auto& settings = static_cast<const VtProject&>(containing).app_settings();
    auto assets = std::make_shared<vantrel::VtSettings>();
    if (settings.has_splash_image()) *assets->mutable_splash_image() = settings.splash_image();
    if (settings.has_android_adaptive_icon()) *assets->mutable_android_adaptive_icon() = settings.android_adaptive_icon();
    if (!trimmed(settings.app_icon_path()).empty()) assets->set_app_icon_path(settings.app_icon_path());
    if (!trimmed(settings.error_image_path()).empty()) assets->set_error_image_path(settings.error_image_path());
    return {assets};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    mergeMessage(*static_cast<VtProject&>(containing).mutable_app_settings(), *item);
  }
  // Clears what the file shows; a blank path the file leaves out stays where it is.
  void removePartitionedProtos(VtProject& project, const std::set<std::string>*) const override {
    auto* settings = project.mutable_app_settings();
    settings->clear_splash_image();
    settings->clear_android_adaptive_icon();
    if (!trimmed(settings->app_icon_path()).empty()) settings->clear_app_icon_path();
    if (!trimmed(settings->error_image_path()).empty()) settings->clear_error_image_path();
  }
};

class AppQueryCachePartitioner : public ProjectSectionBase {
 public:
  AppQueryCachePartitioner()
      : ProjectSectionBase("app-query-cache", DiffedEditType::DIFFED_MISCELLANEOUS, "App-Level Query Cache") {}
  std::unique_ptr<Message> emptyYamlProto() const override { return std::make_unique<vantrel::VtAppState>(); }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    auto cache = std::make_shared<vantrel::VtAppState>();
    *cache->mutable_database_request_managers() = static_cast<const VtProject&>(containing).app_state().database_request_managers();
    return {cache};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    auto& read = static_cast<vantrel::VtAppState&>(*item);
    static_cast<VtProject&>(containing).mutable_app_state()->mutable_database_request_managers()->Swap(
        read.mutable_database_request_managers());
  }
  void removePartitionedProtos(VtProject& project, const std::set<std::string>*) const override {
    project.mutable_app_state()->clear_database_request_managers();
  }
};

}  // namespace

std::unique_ptr<YamlProtoPartitioner> makeCollectionPartitioner() { return std::make_unique<CollectionPartitioner>(); }
std::unique_ptr<YamlProtoPartitioner> makeAppDetailsPartitioner() { return std::make_unique<AppDetailsPartitioner>(); }
std::unique_ptr<YamlProtoPartitioner> makeAppAssetsPartitioner() { return std::make_unique<AppAssetsPartitioner>(); }
std::unique_ptr<YamlProtoPartitioner> makeAppQueryCachePartitioner() { return std::make_unique<AppQueryCachePartitioner>(); }

}  // namespace vt

namespace vt {
namespace {

class ListCutPartitioner : public YamlProtoPartitioner {
 public:
  ListCutPartitioner(std::string id, DiffedEditType type, std::string display, std::vector<int> parentPath, int listTag,
                     bool replaceOnSet, bool prune)
      : id_(std::move(id)), type_(type), display_(std::move(display)), parentPath_(std::move(parentPath)), listTag_(listTag),
        replaceOnSet_(replaceOnSet), prune_(prune) {}
  std::string id() const override { return id_; }
  DiffedEditType editType() const override { return type_; }
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return display_;
  }
  bool isDefinedFromProject() const override { return true; }
  bool containedInProject() const override { return true; }
  std::unique_ptr<Message> emptyYamlProto() const override {
    vantrel::VtProject project;
    return std::unique_ptr<Message>(mutableAtPath(project, parentPath_)->New());
  }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override {
    std::shared_ptr<Message> cut(emptyYamlProto().release());
    Message* parent = findAtPath(containing, parentPath_);
    if (parent == nullptr) return {cut};
    const auto* field = parent->GetDescriptor()->FindFieldByNumber(listTag_);
    const auto* reflection = parent->GetReflection();
    for (int i = 0; i < reflection->FieldSize(*parent, field); ++i) {
      reflection->AddMessage(cut.get(), field)->CopyFrom(reflection->GetRepeatedMessage(*parent, field, i));
    }
    return {cut};
  }
  void setField(Message& containing, std::unique_ptr<Message> item) const override {
    Message* parent = mutableAtPath(containing, parentPath_);
    if (replaceOnSet_) parent->GetReflection()->ClearField(parent, parent->GetDescriptor()->FindFieldByNumber(listTag_));
    mergeMessage(*parent, *item);
  }
  void removePartitionedProtos(vantrel::VtProject& project, const std::set<std::string>*) const override {
    Message* parent = mutableAtPath(project, parentPath_);
    parent->GetReflection()->ClearField(parent, parent->GetDescriptor()->FindFieldByNumber(listTag_));
    if (prune_) removeNonScalars(*parent);
  }

 private:
  std::string id_;
  DiffedEditType type_;
  std::string display_;
  std::vector<int> parentPath_;
  int listTag_;
  bool replaceOnSet_;
  bool prune_;
};

}  // namespace

std::unique_ptr<YamlProtoPartitioner> makeListCutPartitioner(std::string id, DiffedEditType type, std::string displayName,
                                                             std::vector<int> parentPath, int listTag, bool replaceOnSet,
                                                             bool pruneParentOnRemove) {
  return std::make_unique<ListCutPartitioner>(std::move(id), type, std::move(displayName), std::move(parentPath), listTag,
                                              replaceOnSet, pruneParentOnRemove);
}

}  // namespace vt
