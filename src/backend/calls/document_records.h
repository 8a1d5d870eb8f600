#pragma once

#include <optional>
#include <string>

#include "backend/document_store.h"

namespace vt {

// A document as a record: the snapshot with its path, id and the server-set "_extras" times.
// Records compare equal when they name the same document.
class DocumentRecord {
 public:
  explicit DocumentRecord(DocumentSnapshot snapshot) : snapshot_(std::move(snapshot)) {}

  const DocumentSnapshot& snapshot() const { return snapshot_; }
  const std::string& path() const { return snapshot_.path; }
  std::string id() const { return snapshot_.id(); }
  bool notExists() const { return !snapshot_.exists; }
  ValueMap extras() const;
  // "_extras.created_at" / "_extras.updated_at" in milliseconds since the epoch.
  std::optional<int64_t> createdAtMs() const;
  std::optional<int64_t> updatedAtMs() const;

  bool operator==(const DocumentRecord& other) const { return path() == other.path(); }

 protected:
  const Value* field(const std::string& name) const;
  std::string text(const std::string& name) const;
  std::optional<bool> flag(const std::string& name) const;

  DocumentSnapshot snapshot_;
};

// A user's document (collection "users") with the fields the shell reads.
class VantrelUserRecord : public DocumentRecord {
 public:
  using DocumentRecord::DocumentRecord;
  std::string uid() const { return text("uid"); }
  std::string email() const { return text("email"); }
  std::string name() const { return text("display_name"); }
  bool isAdmin() const { return flag("is_admin").value_or(false); }
  bool hasAdminReadAccess() const { return flag("has_admin_read_access").value_or(false); }
  bool invitedToStaging() const { return flag("invited_to_staging").value_or(false); }
  bool invitedToAlpha() const { return flag("invited_to_alpha").value_or(false); }
  bool invitedToEnterprise() const { return flag("invited_to_enterprise").value_or(false); }
  bool invitedToMicrosoftAuth() const { return flag("invited_to_microsoft_auth").value_or(false); }
  // "feature_access_info.has_access_to_magic_cursor".
  bool hasAccessToMagicCursor() const;
  std::optional<bool> vantrelLightMode() const { return flag("vantrel_light_mode"); }
  std::optional<bool> stackedPageView() const { return flag("stacked_page_view"); }
  std::optional<bool> lockWidgetTreeScroll() const { return flag("lock_widget_tree_scroll"); }
  std::string referrer() const { return text("referrer"); }
};

// One API token of a user (collection "api_tokens"); the token itself is never stored.
class ApiTokenRecord : public DocumentRecord {
 public:
  using DocumentRecord::DocumentRecord;
  std::string user() const;        // path of the owner's document
  std::string tokenHint() const { return text("token_hint"); }
};

}  // namespace vt
