#pragma once
// Custom domains, the build-service app, Firebase and GitHub connections, the
// public link and the screenshot settings of a project.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class ConnectCustomDomainRequest;
class CustomDomainInfo;
}  // namespace vantrel

namespace vt::documents {

// Adds a connection request with the server's "request_time".
void addCustomDomainRequest(DocumentStore& store, const vantrel::ConnectCustomDomainRequest& request,
                            ResultCallback<std::string> done);
// The newest request of a project.
Query newestCustomDomainRequestQuery(const std::string& projectId);
// A request still IN_PROGRESS (or undefined) after 15 minutes counts as none.
bool countsAsRequest(const vantrel::ConnectCustomDomainRequest& request, int64_t nowMicros);
// The message of a renewal that failed through the user's set-up, or nothing.
std::optional<std::string> failedRenewalMessage(const vantrel::ConnectCustomDomainRequest& request);
// The project error of the same case: "SSL certificate for custom domain "<d>" could not be renewed."
std::optional<std::string> failedRenewalError(const vantrel::ConnectCustomDomainRequest& request,
                                              bool projectHasConnectedDomain);

Query projectDomainsQuery(const std::string& projectId);
// Reads the domains of a query keeping only what the editor uses (domain,
// project, www flag, team): certificates and the private key are dropped at once.
void readCustomDomains(DocumentStore& store, const Query& query,
                       ResultCallback<std::vector<Stored<vantrel::CustomDomainInfo>>> done);
Query teamDomainsQuery(const std::string& teamPath);
// The first document of the collection whose "project" is the project.
Query firstOfProjectQuery(const std::string& collection, const std::string& projectPath);

// The document id a public address names: the part before any "?".
std::string publicProjectIdOf(const std::string& addressId);

// Saves the screenshot settings: a new document (written with merge) when the
// project has none yet, else an update of the settings alone.
void saveScreenshotSettings(DocumentStore& store, const std::optional<std::string>& existingPath,
                            const std::string& mainProjectPath, const std::string& serializedSettings,
                            ResultCallback<std::string> done);

}  // namespace vt::documents
