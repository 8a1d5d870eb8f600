#include "backend/documents/library_documents.h"
#include "backend/documents/document_writes.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "backend/documents/document_messages.h"
#include "backend/random_source.h"

namespace vt::documents {

namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n\r") - b + 1);
}

Query withAssetType(Query q, const std::optional<std::string>& type) {
  if (!type) return q;
  if (*type == "JSON") return q.where("asset_type", FilterOp::In, ValueArray{"JSON", "LOTTIE_ANIMATION"});
  return q.where("asset_type", FilterOp::Equal, *type);
}

void copyFrom(DocumentStore& store, std::shared_ptr<std::vector<ValueMap>> copies, size_t i, ResultCallback<int> done) {
  if (i == copies->size()) return done(static_cast<int>(i));
  store.set("vantrel_assets/" + store.newDocumentId(), (*copies)[i], false, [&store, copies, i, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    copyFrom(store, copies, i + 1, done);
  });
}

}  // namespace

Query projectAssetsQuery(const std::string& projectPath, const std::optional<std::string>& assetTypeName) {
  return withAssetType(queryOf("vantrel_assets").where("project", FilterOp::Equal, Reference{projectPath}), assetTypeName);
}

Query teamAssetsQuery(const std::string& teamPath, const std::optional<std::string>& assetTypeName) {
  return withAssetType(queryOf("vantrel_assets").where("team_ref", FilterOp::Equal, Reference{teamPath}), assetTypeName);
}

void copyAssets(DocumentStore& store, const std::vector<Stored<vantrel::VantrelAsset>>& assets,
                const std::string& newProjectPath, const std::string& userUid, ResultCallback<int> done) {
  auto copies = std::make_shared<std::vector<ValueMap>>();
  for (const auto& a : assets) {
    vantrel::VantrelAsset copy;
    copy.set_asset_type(a.message.asset_type());
    copy.set_filename(a.message.filename());
    copy.set_storage_path(a.message.storage_path());
    copy.set_thumbnail_path(a.message.thumbnail_path());
    copy.mutable_project()->set_path(newProjectPath);
    copy.mutable_user()->set_path("users/" + userUid);
    copies->push_back(withNewExtras(copy));
  }
  copyFrom(store, copies, 0, done);
}

Query personalLabelsQuery(const std::string& userUid) {
  return queryOf("vantrel_labels").where("user", FilterOp::Equal, Reference{"users/" + userUid});
}

Query teamLabelsQuery(const std::vector<std::string>& teamPaths) {
  ValueArray refs;
  for (const auto& p : teamPaths) refs.push_back(Reference{p});
  return queryOf("vantrel_labels").where("team_ref", FilterOp::In, refs);
}

ValueMap newLabelDocument(const std::string& userUid, const std::string& name) {
  return {{"user", Reference{"users/" + userUid}}, {"name", trim(name)}, {"_extras", newExtras()}};
}

std::optional<AccessLabelRequest> accessLabelRequest(const std::vector<Stored<vantrel::VantrelAccessLabel>>& existing,
                                                     const std::string& path) {
  const Stored<vantrel::VantrelAccessLabel>* parent = nullptr;
  for (const auto& label : existing) {
    const std::string& name = label.message.name();
    if (name == path) return std::nullopt;
    if (path.size() > name.size() + 1 && path.compare(0, name.size(), name) == 0 && path[name.size()] == '/' &&
        (!parent || name.size() > parent->message.name().size()))
      parent = &label;
  }
  if (!parent) return AccessLabelRequest{"", path};
  return AccessLabelRequest{parent->path, path.substr(parent->message.name().size() + 1)};
}

bool signatureMatches(const vantrel::DependencySignature& signature,
                      const std::vector<vantrel::VtDependency>& dependencies) {
  if (signature.dependency_proto_maps_size() == 0 ||
      signature.dependency_proto_maps_size() != static_cast<int>(dependencies.size()))
    return false;
  using Key = std::tuple<std::string, std::string, bool>;
  std::vector<Key> stored, wanted;
  for (const auto& entry : signature.dependency_proto_maps())
    stored.emplace_back(entry.dependency().project_id(), entry.dependency().version(), entry.dependency().is_nested());
  for (const auto& d : dependencies) wanted.emplace_back(d.project_id(), d.version(), d.is_nested());
  std::sort(stored.begin(), stored.end());
  std::sort(wanted.begin(), wanted.end());
  return stored == wanted;
}

bool followsLibraryProject(const std::string& version) { return version == "current" || version == "latest"; }

bool storeTreeInline(size_t serializedLength, bool askForStorage) {
  return !askForStorage && serializedLength <= 990'000;
}

std::string treeStoragePath(const std::string& documentPath, const std::string& folder, int64_t nowMillis,
                            RandomSource& random) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz1234567890";
  std::string suffix;
  for (int i = 0; i < 6; ++i) suffix += kAlphabet[random.nextBelow(36)];
  return documentPath + "/" + folder + "/" + std::to_string(nowMillis) + "_" + suffix + ".pb";
}

Query libraryVersionQuery(const std::string& libraryProjectId, const std::optional<std::string>& version) {
  Query q = queryOf("library_versions");
  q.where("project_id", FilterOp::Equal, libraryProjectId);
  if (version) q.where("project_version", FilterOp::Equal, *version);
  return q.order("created_at", true).limitTo(1);
}

Query libraryVersionsPageQuery(const std::string& libraryProjectId, std::optional<int64_t> afterCreatedAtMicros) {
  Query q = queryOf("library_versions")
                .where("project_id", FilterOp::Equal, libraryProjectId)
                .order("created_at", true)
                .limitTo(10);
  if (afterCreatedAtMicros) q.after({Timestamp{*afterCreatedAtMicros}});
  return q;
}

LibrarySource librarySource(const std::optional<std::string>& version, bool versionDocumentFound) {
  if (version && followsLibraryProject(*version)) return LibrarySource::LibraryProject;
  if (versionDocumentFound) return LibrarySource::VersionDocument;
  return version ? LibrarySource::Nothing : LibrarySource::LibraryProject;
}

}  // namespace vt::documents
