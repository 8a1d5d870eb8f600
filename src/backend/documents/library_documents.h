#pragma once
// Assets, tags, access labels, dependency signatures and library versions.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class DependencySignature;
class VantrelAccessLabel;
class VantrelAsset;
class VtDependency;
}  // namespace vantrel

namespace vt {
class RandomSource;
}

namespace vt::documents {

// Assets of a project or a team, of one kind (JSON also lists Lottie animations).
Query projectAssetsQuery(const std::string& projectPath, const std::optional<std::string>& assetTypeName);
Query teamAssetsQuery(const std::string& teamPath, const std::optional<std::string>& assetTypeName);
// Copies each asset document of a cloned project for the new project; the files are shared.
void copyAssets(DocumentStore& store, const std::vector<Stored<vantrel::VantrelAsset>>& assets,
                const std::string& newProjectPath, const std::string& userUid, ResultCallback<int> done);

// Tags: personal ones and those of the user's teams.
Query personalLabelsQuery(const std::string& userUid);
Query teamLabelsQuery(const std::vector<std::string>& teamPaths);
ValueMap newLabelDocument(const std::string& userUid, const std::string& name);  // trimmed name, "_extras"

// Access labels: the request for a new label path names the longest existing
// proper prefix as parent and the rest of the path; nothing when the path exists.
struct AccessLabelRequest {
  std::string parentPath;  // "" when no prefix exists
  std::string name;        // the rest of the path, or the full path
};
std::optional<AccessLabelRequest> accessLabelRequest(const std::vector<Stored<vantrel::VantrelAccessLabel>>& existing,
                                                     const std::string& path);

// A signature matches a project's dependencies when it has entries, as many as
// the dependencies, and both sorted agree in project id, version and nesting.
bool signatureMatches(const vantrel::DependencySignature& signature,
                      const std::vector<vantrel::VtDependency>& dependencies);
// Versions that follow the library's present state.
bool followsLibraryProject(const std::string& version);  // "current" or "latest"

// Inline up to 990,000 characters unless storage is asked for.
bool storeTreeInline(size_t serializedLength, bool askForStorage);
// "<document path>/<folder>/<millis>_<six letters and digits>.pb"
std::string treeStoragePath(const std::string& documentPath, const std::string& folder, int64_t nowMillis,
                            RandomSource& random);

// The newest published version of a library, of one label when given.
Query libraryVersionQuery(const std::string& libraryProjectId, const std::optional<std::string>& version);
Query libraryVersionsPageQuery(const std::string& libraryProjectId, std::optional<int64_t> afterCreatedAtMicros);
// What to load: the library project itself, a version document, or nothing.
enum class LibrarySource { LibraryProject, VersionDocument, Nothing };
LibrarySource librarySource(const std::optional<std::string>& version, bool versionDocumentFound);

}  // namespace vt::documents
