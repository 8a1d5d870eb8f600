#include "yaml_proto_partitioners/app_extras_partitioners.h"

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/section_partitioners.h"

namespace vt {
namespace {

using vantrel::VtProject;

class TestsPartitioner : public SingleSectionPartitioner {
 public:
  TestsPartitioner()
      : SingleSectionPartitioner({"tests", DiffedEditType::DIFFED_TEST, vantrel::VtProjectTests::descriptor(), "Tests"}, {34}) {}
  std::vector<ValidationRecord> validate(const Message& item) const override {
    std::vector<ValidationRecord> records;
    validateGroup(static_cast<const vantrel::VtProjectTests&>(item).root_group(), records);
    return records;
  }

 private:
  static void validateGroup(const vantrel::VtTestGroup& group, std::vector<ValidationRecord>& records) {
    if (group.has_identifier() && hasAnyFieldSet(group.identifier())) {
      if (const auto& check = partitionerChecks().validateIdentifiers) {
        for (std::string& m : check(group.identifier())) records.push_back({std::move(m), std::nullopt});
      }
    }
    for (const auto& test : group.tests()) {
      if (test.has_identifier() && test.identifier().key().empty()) {
        records.push_back({"Identifier in \"" + test.identifier().name() + "\" is missing a key.", std::nullopt});
      }
    }
    for (const auto& sub : group.groups()) validateGroup(sub, records);
  }
};

class WalkthroughPartitioner : public ListSectionPartitioner {
 public:
  WalkthroughPartitioner()
      : ListSectionPartitioner({"walkthroughs", DiffedEditType::DIFFED_WALKTHROUGH, vantrel::VtProjectWalkthrough::descriptor(), ""},
                               {38, 1},
                               [](const Message& m) { return static_cast<const vantrel::VtProjectWalkthrough&>(m).identifier().key(); },
                               std::make_unique<StringPartitionedFileIdParser>(&PartitionedFileIdentifiers::walkthroughKey),
                               Store::Append) {}
  std::optional<std::string> getDisplayName(const VtProject& project, const PartitionedFileIdentifiers& ids) const override {
    if (!ids.walkthroughKey) return std::nullopt;
    for (const auto& tour : project.walkthroughs().walkthroughs()) {
      if (tour.identifier().key() == *ids.walkthroughKey) return tour.name();
    }
    return std::nullopt;
  }
  // The key check comes with the identifier checks; until then a tour's file reports nothing.
  std::vector<ValidationRecord> validate(const Message&) const override { return {}; }
};

class LanguagesPartitioner : public SingleSectionPartitioner {
 public:
  LanguagesPartitioner()
      : SingleSectionPartitioner({"languages", DiffedEditType::DIFFED_LANGUAGE, vantrel::VtInternationalizationSettings::descriptor(),
                                  "Languages"},
                                 {11, 16}) {}
  // Translations are matched by key, so each keeps its hidden fields.
  std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const override {
    auto& loaded = static_cast<vantrel::VtInternationalizationSettings&>(*read);
    if (loaded.text_translations_size() == 0) return YamlProtoPartitioner::mergeWithHiddenFields(std::move(read), std::move(hidden));
    auto& previous = static_cast<vantrel::VtInternationalizationSettings&>(*hidden);
    google::protobuf::RepeatedPtrField<vantrel::VtInternationalizationSettings::TextTranslationsEntry> merged;
    for (const auto& entry : loaded.text_translations()) {
      auto* out = merged.Add();
      out->set_key(entry.key());
      if (const auto* before = mapFind(previous.text_translations(), entry.key())) {
        *out->mutable_value() = before->value();
        out->mutable_value()->MergeFrom(entry.value());
      } else {
        *out->mutable_value() = entry.value();
      }
    }
    loaded.clear_text_translations();
    previous.clear_text_translations();
    std::unique_ptr<Message> result = YamlProtoPartitioner::mergeWithHiddenFields(std::move(read), std::move(hidden));
    auto& settings = static_cast<vantrel::VtInternationalizationSettings&>(*result);
    for (auto& entry : merged) mapPut(settings.mutable_text_translations(), entry.key(), std::move(*entry.mutable_value()));
    return result;
  }
};

}  // namespace

std::unique_ptr<YamlProtoPartitioner> makeTestsPartitioner() { return std::make_unique<TestsPartitioner>(); }
std::unique_ptr<YamlProtoPartitioner> makeWalkthroughPartitioner() { return std::make_unique<WalkthroughPartitioner>(); }
std::unique_ptr<YamlProtoPartitioner> makeLanguagesPartitioner() { return std::make_unique<LanguagesPartitioner>(); }

}  // namespace vt
