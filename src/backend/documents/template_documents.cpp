#include "backend/documents/template_documents.h"
#include "backend/documents/document_writes.h"

#include <algorithm>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void addWithCreationTime(DocumentStore& store, const std::string& collection, ValueMap fields,
                         ResultCallback<std::string> done) {
  fields["created_at"] = Value::serverTimestamp();
  const std::string path = collection + "/" + store.newDocumentId();
  store.set(path, fields, false, [path, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(path);
  });
}

}  // namespace

Query sharedTemplatesQuery(const std::optional<std::string>& typeName, bool isAdmin) {
  Query q = queryOf("templates");
  if (typeName) q.where("type", FilterOp::Equal, *typeName);
  if (!isAdmin) q.where("enabled", FilterOp::Equal, true);
  return q;
}

std::vector<Stored<vantrel::VantrelTemplate>> listedTemplates(std::vector<Stored<vantrel::VantrelTemplate>> templates) {
  std::erase_if(templates, [](const auto& t) {
    return t.message.project_case() == vantrel::VantrelTemplate::PROJECT_NOT_SET;
  });
  const auto rank = [](const std::string& name) {
    const std::string l = lower(name);
    return std::tuple(l.find("legacy") != std::string::npos, l.find("onboarding welcome") == std::string::npos,
                      l.find("onboarding") == std::string::npos);
  };
  std::stable_sort(templates.begin(), templates.end(), [&](const auto& a, const auto& b) {
    const auto ra = rank(a.message.name());
    const auto rb = rank(b.message.name());
    if (ra != rb) return ra < rb;
    return a.message.name() < b.message.name();
  });
  return templates;
}

void addSharedTemplate(DocumentStore& store, vantrel::VantrelTemplate templ, const std::string& creatorEmail,
                       ResultCallback<std::string> done) {
  templ.set_enabled(false);
  templ.set_created_by(creatorEmail);
  addWithCreationTime(store, "templates", toMap(templ), std::move(done));
}

void addUserTemplate(DocumentStore& store, vantrel::UserTemplate templ, const std::string& userUid,
                     ResultCallback<std::string> done) {
  templ.set_type(vantrel::UserTemplate::COMPONENT);
  templ.mutable_user()->set_path("users/" + userUid);
  addWithCreationTime(store, "user_templates", toMap(templ), std::move(done));
}

Query userTemplatesQuery(const std::string& userUid) {
  return queryOf("user_templates").where("user", FilterOp::Equal, Reference{"users/" + userUid}).order("name");
}

bool isOlderUserTemplate(const vantrel::UserTemplate& templ) {
  return !templ.has_serialized_project_proto() || templ.node_key().empty();
}

std::string templateCategoryName(const vantrel::VantrelTemplate& templ) {
  if (templ.has_flow())
    return vantrel::FlowTemplate::Category_Name(templ.flow().category());
  if (templ.has_component())
    return vantrel::ComponentTemplate::Category_Name(templ.component().category());
  return vantrel::PageTemplate::Category_Name(templ.page().category());
}

}  // namespace vt::documents
