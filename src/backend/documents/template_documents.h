#pragma once
// Shared and user templates.

#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class VantrelTemplate;
class UserTemplate;
}  // namespace vantrel

namespace vt::documents {

// "templates" filtered by the type's name when one is asked for, and by
// "enabled" unless the user is an administrator.
Query sharedTemplatesQuery(const std::optional<std::string>& typeName, bool isAdmin);

// Keeps the templates that carry a project and orders them: names without
// "legacy" first, then those with "onboarding welcome", then "onboarding"
// (all by the lower-cased name), then the names as stored.
std::vector<Stored<vantrel::VantrelTemplate>> listedTemplates(std::vector<Stored<vantrel::VantrelTemplate>> templates);

// A new shared template: not enabled, with the creator's e-mail; "created_at" is the server time.
void addSharedTemplate(DocumentStore& store, vantrel::VantrelTemplate templ, const std::string& creatorEmail,
                       ResultCallback<std::string> done);
// A new user template of type COMPONENT owned by the user.
void addUserTemplate(DocumentStore& store, vantrel::UserTemplate templ, const std::string& userUid,
                     ResultCallback<std::string> done);
Query userTemplatesQuery(const std::string& userUid);

// An older user template carries only its node.
bool isOlderUserTemplate(const vantrel::UserTemplate& templ);

// The category name: the flow's for a flow template, else the page's or component's.
std::string templateCategoryName(const vantrel::VantrelTemplate& templ);

}  // namespace vt::documents
