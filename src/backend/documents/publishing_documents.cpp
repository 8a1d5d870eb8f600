#include "backend/documents/publishing_documents.h"
#include "backend/documents/document_writes.h"

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

using Request = vantrel::ConnectCustomDomainRequest;

}  // namespace

void addCustomDomainRequest(DocumentStore& store, const Request& request, ResultCallback<std::string> done) {
  ValueMap fields = toMap(request);
  fields["request_time"] = Value::serverTimestamp();
  const std::string path = "connect_custom_domain_requests/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

Query newestCustomDomainRequestQuery(const std::string& projectId) {
  return queryOf("connect_custom_domain_requests")
      .where("project_id", FilterOp::Equal, projectId)
      .order("request_time", true)
      .limitTo(1);
}

bool countsAsRequest(const Request& request, int64_t nowMicros) {
  const bool pending = request.status() == Request::IN_PROGRESS || request.status() == Request::STATUS_UNDEFINED;
  return !(pending && nowMicros - micros(request.request_time()) > 15LL * 60'000'000);
}

std::optional<std::string> failedRenewalMessage(const Request& request) {
  if (!request.is_renewal() || request.status() != Request::FAILED || !request.is_user_error()) return std::nullopt;
  return "We are unable to renew the SSL certificate for your domain:\n" + request.external_error_message() +
         "\nPlease address the error and press the button below.";
}

std::optional<std::string> failedRenewalError(const Request& request, bool projectHasConnectedDomain) {
  if (!projectHasConnectedDomain || !failedRenewalMessage(request)) return std::nullopt;
  return "SSL certificate for custom domain \"" + request.domain() + "\" could not be renewed.";
}

Query projectDomainsQuery(const std::string& projectId) {
  return queryOf("custom_domain_infos").where("project_id", FilterOp::Equal, projectId);
}

void readCustomDomains(DocumentStore& store, const Query& query,
                       ResultCallback<std::vector<Stored<vantrel::CustomDomainInfo>>> done) {
  store.runQuery(query, [done](const BackendResult<QuerySnapshot>& found) {
    if (!found) return done(found.error());
    std::vector<Stored<vantrel::CustomDomainInfo>> out;
    for (const auto& doc : found->documents) {
      ValueMap kept;
      for (const char* key : {"domain", "project_id", "include_www", "team_ref"})
        if (auto it = doc.fields.find(key); it != doc.fields.end()) kept.insert(*it);
      Stored<vantrel::CustomDomainInfo> item{doc.path, {}};
      const BackendStatus read = readDocumentInto(doc.path, kept, item.message);
      if (!read) return done(read.error());
      out.push_back(std::move(item));
    }
    done(out);
  });
}

Query teamDomainsQuery(const std::string& teamPath) {
  return queryOf("custom_domain_infos").where("team_ref", FilterOp::Equal, Reference{teamPath});
}

Query firstOfProjectQuery(const std::string& collection, const std::string& projectPath) {
  return queryOf(collection).where("project", FilterOp::Equal, Reference{projectPath}).limitTo(1);
}

std::string publicProjectIdOf(const std::string& addressId) { return addressId.substr(0, addressId.find('?')); }

void saveScreenshotSettings(DocumentStore& store, const std::optional<std::string>& existingPath,
                            const std::string& mainProjectPath, const std::string& serializedSettings,
                            ResultCallback<std::string> done) {
  if (existingPath) {
    const std::string path = *existingPath;
    store.update(path,
                 {{"serialized_screenshot_info", serializedSettings}, {"_extras.updated_at", Value::serverTimestamp()}},
                 [path, done](const BackendStatus& s) {
                   if (!s) return done(s.error());
                   done(path);
                 });
    return;
  }
  const std::string path = "screenshot_infos/" + store.newDocumentId();
  const ValueMap fields{{"serialized_screenshot_info", serializedSettings},
                        {"project", Reference{mainProjectPath}},
                        {"_extras", newExtras()}};
  store.set(path, fields, true, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

}  // namespace vt::documents
