#include "code_generation/collaboration/merge/app_settings_merge.h"

#include <set>

#include "code_generation/collaboration/merge/whole_area_merge.h"
#include "gen/helpers/hashes.h"
#include "gen/message/equality.h"

namespace vt::version_merge {

namespace {

using S = vantrel::VtSettings;
using I = vantrel::VtInternationalizationSettings;

constexpr int kMergedBlocks[] = {
    S::kSplashImageFieldNumber,         S::kSharingFieldNumber,
    S::kGoogleMapsApiKeysFieldNumber,   S::kAdmobSettingsFieldNumber,
    S::kPaymentSettingsFieldNumber,     S::kAllCodemagicSettingsFieldNumber,
    S::kPushNotificationSettingsFieldNumber, S::kPermissionsSettingsFieldNumber,
    S::kPlatformSettingsFieldNumber,    S::kAllWebSettingsFieldNumber,
};
constexpr int kStampedBlocks[] = {
    S::kSplashImageFieldNumber,      S::kGoogleMapsApiKeysFieldNumber,       S::kAdmobSettingsFieldNumber,
    S::kPaymentSettingsFieldNumber,  S::kPushNotificationSettingsFieldNumber, S::kPermissionsSettingsFieldNumber,
    S::kPlatformSettingsFieldNumber,
};

I languagesOf(const I& settings) {
  I languages;
  *languages.mutable_languages() = settings.languages();
  if (settings.has_primary_language()) *languages.mutable_primary_language() = settings.primary_language();
  if (settings.has_display_language()) *languages.mutable_display_language() = settings.display_language();
  return languages;
}

const vantrel::VtTextTranslation* findTranslation(const I& settings, const std::string& key) {
  for (const auto& entry : settings.text_translations())
    if (entry.key() == key) return &entry.value();
  return nullptr;
}

}  // namespace

std::int32_t translationDeletionKey(const std::string& translationKey) { return sha1Hash(translationKey); }

void AppSettingsMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_app_settings() && !other.has_app_settings()) return;
  auto& settings = *project.mutable_app_settings();
  const auto& theirs = other.app_settings();
  const bool otherWins = &getMoreRecentValue(settings, theirs) == &theirs;
  setMoreRecentValueField(S::kAppIconPathFieldNumber, settings, theirs);
  for (int tag : kMergedBlocks) takeMoreRecentField(settings, tag, theirs);
  if (otherWins) *settings.mutable_edit_metadata() = theirs.edit_metadata();
}

void AppSettingsMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_app_settings() && !other.has_app_settings()) return;
  auto& settings = *project.mutable_app_settings();
  const auto& theirs = other.app_settings();
  if (settings.app_icon_path() != theirs.app_icon_path()) setEditMetadata(*settings.mutable_edit_metadata());
  for (int tag : kStampedBlocks) {
    if (messagesEqual(areaOrEmpty(settings, tag), areaOrEmpty(theirs, tag))) continue;
    setEditMetadata(mutableAreaMetadata(mutableArea(settings, tag)));
  }
}

void InternationalizationSettingsMergeClass::mergeProjects(vantrel::VtProject& project,
                                                           const vantrel::VtProject& other) {
  if (!project.app_settings().has_internationalization_settings() &&
      !other.app_settings().has_internationalization_settings())
    return;
  auto& mine = *project.mutable_app_settings()->mutable_internationalization_settings();
  const auto& theirs = other.app_settings().internationalization_settings();
  for (int tag : {I::kLanguagesFieldNumber, I::kPrimaryLanguageFieldNumber, I::kDisplayLanguageFieldNumber}) {
    setMoreRecentValueField(tag, mine, theirs);
  }
  takeMoreRecentField(mine, I::kPresetTextsFieldNumber, theirs);

  // Translations deleted lately on one side stay deleted.
  const auto& deletedHere = mine.edit_metadata();
  const auto& deletedThere = theirs.edit_metadata();
  google::protobuf::RepeatedPtrField<I::TextTranslationsEntry> merged;
  std::set<std::string> keys;
  for (const auto& entry : mine.text_translations()) {
    keys.insert(entry.key());
    const auto* other = findTranslation(theirs, entry.key());
    if (other == nullptr && isRecentlyDeleted(deletedThere, translationDeletionKey(entry.key()), nowMillis())) continue;
    auto* out = merged.Add();
    out->set_key(entry.key());
    const auto& winner = other == nullptr ? entry.value() : getMoreRecentValue(entry.value(), *other);
    out->mutable_value()->CopyFrom(winner);
  }
  for (const auto& entry : theirs.text_translations()) {
    if (!keys.insert(entry.key()).second) continue;
    if (isRecentlyDeleted(deletedHere, translationDeletionKey(entry.key()), nowMillis())) continue;
    *merged.Add() = entry;
  }
  mine.mutable_text_translations()->Swap(&merged);
}

void InternationalizationSettingsMergeClass::updateEditMetadata(vantrel::VtProject& project,
                                                                const vantrel::VtProject& other) {
  if (!project.app_settings().has_internationalization_settings() &&
      !other.app_settings().has_internationalization_settings())
    return;
  auto& mine = *project.mutable_app_settings()->mutable_internationalization_settings();
  const auto& theirs = other.app_settings().internationalization_settings();
  if (!messagesEqual(languagesOf(mine), languagesOf(theirs))) {
    vantrel::VtEditMetadata fresh;
    fresh.set_user_uid_hash(userUidHash());
    fresh.set_update_time(nowMillis());
    *mine.mutable_edit_metadata() = fresh;
  }
  if (!messagesEqual(mine.preset_texts(), theirs.preset_texts())) {
    setEditMetadata(*mine.mutable_preset_texts()->mutable_edit_metadata());
  }
  std::set<std::string> keys;
  for (auto& entry : *mine.mutable_text_translations()) {
    keys.insert(entry.key());
    const auto* other = findTranslation(theirs, entry.key());
    if (other == nullptr || !messagesEqual(entry.value(), *other)) {
      setEditMetadata(*entry.mutable_value()->mutable_edit_metadata());
    }
  }
  // Deleted translations are recorded so that a merge does not bring them back;
  // the record does not change the settings' update time.
  std::vector<std::int32_t> deleted;
  for (const auto& entry : theirs.text_translations())
    if (keys.count(entry.key()) == 0) deleted.push_back(translationDeletionKey(entry.key()));
  if (!deleted.empty()) {
    auto* metadata = mine.mutable_edit_metadata();
    metadata->clear_recently_deleted();
    for (const auto& entry : deletedAtNow(deleted)) *metadata->add_recently_deleted() = entry;
  }
}

}  // namespace vt::version_merge
