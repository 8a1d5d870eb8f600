#include "yaml_proto_partitioners/yaml_message.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/yaml_emitter.h"
#include "yaml_proto_partitioners/yaml_tree.h"
#include "yaml_proto_partitioners/yaml_validation_error.h"

namespace vt {
namespace {

// Every string that a reader would take for another type, or that plain
// style cannot hold, survives a write and a read as the same string.
TEST(YamlEmitter, QuotesWhatPlainStyleWouldChange) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"hello world", true}, {"true", false},   {"False", false},      {"yes", false},   {"null", false},
      {"~", false},          {"123", false},    {"-1.5", false},       {"0x1F", false},  {".inf", false},
      {"", false},           {" lead", false},  {"trail ", false},     {"a: b", false},  {"x #y", false},
      {"a\nb", false},       {"tab\there", false}, {"- item", false},  {"#c", false},    {"key:", false},
      {"http://x.y/z", true}, {"12:30", false}, {"@at", false},        {"'q'", false},   {"ünïcode", true},
      {"---", false},        {"a#b", true},     {"{x}", false},        {"*ref", false},  {"!tag", false},
  };
  for (const auto& [text, plain] : cases) {
    EXPECT_EQ(isPlainSafe(text), plain) << text;
    nlohmann::ordered_json doc;
    doc["k"] = text;
    doc[text] = "v";
    const std::string yaml = emitYaml(doc);
    YamlParseResult parsed = parseYamlTree(yaml);
    ASSERT_FALSE(parsed.error) << yaml << parsed.error->message;
    ASSERT_TRUE(parsed.root);
    ASSERT_EQ(parsed.root->keys.size(), text == "k" ? 1u : 2u) << yaml;
    EXPECT_EQ(parsed.root->values[0].text, text) << yaml;
    EXPECT_EQ(parsed.root->values[0].plain, plain) << yaml;
    EXPECT_EQ(parsed.root->keys[1].text, text) << yaml;
  }
}

// Characters outside YAML's printable set, as code points.
std::vector<char32_t> nonPrintableCharacters(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
    for (size_t k = 1; k < length && i + k < text.size(); ++k) point = (point << 6) | (text[i + k] & 0x3F);
    const bool printable = point == '\t' || point == '\n' || point == '\r' || (point >= 0x20 && point <= 0x7E) ||
                           point == 0x85 || (point >= 0xA0 && point <= 0xD7FF) || (point >= 0xE000 && point <= 0xFFFD) ||
                           point >= 0x10000;
    if (!printable) out.push_back(point);
    i += length;
  }
  return out;
}

// The longest text before the ":" of an implicit key on any line.
size_t longestImplicitKey(const std::string& yaml) {
  size_t longest = 0;
  std::istringstream lines(yaml);
  for (std::string line; std::getline(lines, line);) {
    size_t start = line.find_first_not_of(" -");
    if (start == std::string::npos || line.compare(start, 2, "? ") == 0) continue;
    const size_t colon = line.find(':', start);
    if (colon != std::string::npos) longest = std::max(longest, colon - start);
  }
  return longest;
}

// Values that other YAML readers refuse or misread unless they are escaped,
// quoted or written as explicit keys.
TEST(YamlEmitter, WritesWhatEveryReaderAccepts) {
  const std::string longKey(1025, 'k');  // plain as a value, explicit as a key
  const std::vector<std::string> cases = {
      "\u0080", "a\u0084b", "\u009F", "\u0085", "\uFFFE", "x\uFFFF", longKey, std::string(1030, '\x01'),
      "=",      "._1",      "+.5",    "-._",    "+._",    ".5",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(nlohmann::json(text).dump());
    nlohmann::ordered_json doc;
    doc["value"] = text;
    doc["list"] = nlohmann::ordered_json::array({text});
    doc["map"][text] = "v";
    doc["map"]["after"] = nlohmann::ordered_json::array({text});
    const std::string yaml = emitYaml(doc);
    EXPECT_EQ(nonPrintableCharacters(yaml), std::vector<char32_t>{}) << yaml;
    EXPECT_LE(longestImplicitKey(yaml), 1024u);
    YamlParseResult parsed = parseYamlTree(yaml);
    ASSERT_FALSE(parsed.error) << yaml << parsed.error->message;
    EXPECT_EQ(parsed.root->values[0].text, text);
    EXPECT_EQ(parsed.root->values[0].plain, text == longKey);
    EXPECT_EQ(parsed.root->values[1].values[0].text, text);
    const YamlNode& map = parsed.root->values[2];
    ASSERT_EQ(map.keys.size(), 2u) << yaml;
    EXPECT_EQ(map.keys[0].text, text);
    EXPECT_EQ(map.values[0].text, "v");
    EXPECT_EQ(map.values[1].values[0].text, text);
  }
  // A long key inside a list item, with a mapping as its value.
  nlohmann::ordered_json nested = nlohmann::ordered_json::array({{{std::string(1100, 'n'), {{"a", 1}}}}});
  const std::string yaml = emitYaml(nested);
  EXPECT_EQ(yaml, "- ? " + std::string(1100, 'n') + "\n  :\n    a: 1\n");
  ASSERT_FALSE(parseYamlTree(yaml).error);
  EXPECT_EQ(parseYamlTree(yaml).root->values[0].values[0].values[0].text, "1");
}

// Files written before keep reading to the same values.
TEST(YamlEmitter, OldFormStillReads) {
  std::ifstream in("testdata/old_form.yaml");
  std::stringstream old;
  old << in.rdbuf();
  nlohmann::ordered_json doc;
  doc["name"] = "=";
  doc["translations"][std::string(1025, 'k')] = "long";
  for (const std::string& text : {old.str(), emitYaml(doc)}) {
    YamlParseResult parsed = parseYamlTree(text);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    EXPECT_EQ(parsed.root->values[0].text, "=");
    EXPECT_EQ(parsed.root->values[1].keys[0].text, std::string(1025, 'k'));
    EXPECT_EQ(parsed.root->values[1].values[0].text, "long");
  }
}

TEST(YamlEmitter, BlockLayoutWithTwoSpaces) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(
      R"({"name":"x","list":[1,{"a":"b","c":[]},[2,3]],"map":{"inner":{"deep":true},"empty":{}}})");
  EXPECT_EQ(emitYaml(doc),
            "name: x\n"
            "list:\n"
            "  - 1\n"
            "  - a: b\n"
            "    c: []\n"
            "  - - 2\n"
            "    - 3\n"
            "map:\n"
            "  inner:\n"
            "    deep: true\n"
            "  empty: {}\n");
}

TEST(YamlMessage, IdentifyingFieldFirstThenTagsAndInt64AsText) {
  vantrel::VtApiGroup group;  // identifying field is tag 2
  group.set_base_url("https://x");
  group.mutable_identifier()->set_name("Group");
  const std::string yaml = messageToYaml(group);
  EXPECT_EQ(yaml, "identifier:\n  name: Group\nbaseUrl: https://x\n");

  vantrel::VtEditMetadata meta;
  meta.set_update_time(1234567890123);
  meta.set_key(0);
  EXPECT_EQ(messageToYaml(meta), "key: 0\nupdateTime: \"1234567890123\"\n");
  EXPECT_EQ(messageToYaml(vantrel::VtEditMetadata()), "");
}

TEST(YamlMessage, RoundTripsAMessageWithEveryKindOfField) {
  vantrel::VtDataStruct ds;
  ds.mutable_identifier()->set_name("true");
  ds.mutable_identifier()->set_key("123");
  ds.set_description("line one\nline two: with colon #hash\n  indented");
  auto* field = ds.add_fields();
  field->mutable_identifier()->set_name("");
  field->add_allowed_destination_types(vantrel::VtBaseDataType::String);
  field->set_legacy_non_nullable(false);
  vantrel::VtEditMetadata meta;
  meta.set_update_time(-9007199254740993);
  (*meta.add_applied_project_updates()) = [] {
    vantrel::VtEditMetadata::AppliedProjectUpdatesEntry e;
    e.set_key("a: b");
    e.set_value(7);
    return e;
  }();
  for (const google::protobuf::Message* m : std::initializer_list<const google::protobuf::Message*>{&ds, &meta}) {
    const std::string yaml = messageToYaml(*m);
    std::unique_ptr<google::protobuf::Message> back(m->New());
    ASSERT_FALSE(readMessageFromYaml(yaml, *back)) << yaml;
    EXPECT_TRUE(messagesEqual(*m, *back)) << yaml << "\n" << back->DebugString();
    EXPECT_EQ(messageToYaml(*back), yaml);
  }
}

TEST(YamlMessage, ReadingErrorsHaveTheReadersForm) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"nme: x\n", R"(Protobuf JSON decoding failed at: root["nme"]. Unknown field name 'nme')"},
      {"fields:\n  - identifier:\n      name: a\n  - nmae: b\n",
       R"(Protobuf JSON decoding failed at: root["fields"]["1"]["nmae"]. Unknown field name 'nmae')"},
      {"fields:\n  - allowedDestinationTypes: [NotAType]\n",
       R"(Protobuf JSON decoding failed at: root["fields"]["0"]["allowedDestinationTypes"]["0"]. Invalid enum value NotAType for enum type vantrel.VtBaseDataType)"},
      {"identifier: plain\n",
       R"(Protobuf JSON decoding failed at: root["identifier"]. Expected a mapping for VtIdentifier)"},
  };
  for (const Case& c : cases) {
    vantrel::VtDataStruct ds;
    std::optional<YamlReadError> error = readMessageFromYaml(c.text, ds);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->kind, YamlReadError::Kind::Content);
    EXPECT_EQ(error->message, c.error);
  }
}

TEST(YamlValidation, LocatedErrors) {
  // Unknown top-level field: line from 1, start column from 1, end just past the key.
  vantrel::VtDataStruct ds;
  const std::string text = "nme: x\n";
  auto error = readMessageFromYaml(text, ds);
  ASSERT_TRUE(error);
  auto located = YamlValidationError::fromFormatException("data-structs/id-a", text, error->message);
  ASSERT_TRUE(located);
  EXPECT_EQ(located->message, "Unknown field name 'nme'");
  EXPECT_EQ(located->location, (YamlLocation{1, 1, 4}));
  EXPECT_EQ(located->toString(), " (1:1): Unknown field name 'nme'");

  // Inside a list element: no location.
  const std::string listText = "fields:\n  - identifier:\n      name: a\n  - nmae: b\n";
  error = readMessageFromYaml(listText, ds);
  located = YamlValidationError::fromFormatException("k", listText, error->message);
  ASSERT_TRUE(located);
  EXPECT_FALSE(located->location);
  EXPECT_EQ(located->toString(), "Unknown field name 'nmae'");
  EXPECT_FALSE(YamlValidationError::fromFormatException("k", listText, "something else"));

  // Tab indentation: line from 1, start column from 0.
  auto tab = validateYaml("a:\n\tb: 1\n");
  ASSERT_TRUE(tab);
  ASSERT_TRUE(tab->location);
  EXPECT_EQ(tab->location->lineNumber, 2);
  EXPECT_EQ(tab->location->startColumnNumber, 0);

  // Duplicate key: the second occurrence.
  auto duplicate = validateYaml("a: 1\nb: 2\na: 3\n");
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(duplicate->message, "Duplicate mapping key 'a'");
  EXPECT_EQ(duplicate->location->lineNumber, 3);

  EXPECT_FALSE(validateYaml(""));
  EXPECT_FALSE(validateYaml("a: [1, 2]\n"));
  EXPECT_EQ((YamlLocation{5, std::nullopt, std::nullopt}).toString(), " (5): ");
  EXPECT_EQ(YamlLocation{}.toString(), "");
}

TEST(YamlValidation, KeyPathSearch) {
  const std::string text = "parameters:\n  - name: a\n  - name: b\nname: c\n";
  auto found = parseYamlLocations(text, {"parameters.name", "name", "missing"});
  EXPECT_EQ(found["parameters.name"].size(), 2u);
  EXPECT_EQ(found["name"], (std::set<YamlLocation>{{4, 1, 5}}));
  EXPECT_FALSE(found.count("missing"));
  EXPECT_TRUE(parseYamlLocations(text, {}).empty());
}

TEST(YamlMessage, BadInputIsAnErrorNotACrash) {
  vantrel::VtDataStruct ds;
  for (std::string text : {"a: [", "- 1\n- 2\n", "&a x: *a\n", "description: 1\n---\ndescription: 2\n", "\"unterminated"}) {
    EXPECT_TRUE(readMessageFromYaml(text, ds)) << text;
  }
  // Deep nesting is refused, not a stack overflow.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "[";
  EXPECT_TRUE(readMessageFromYaml(deep, ds));
}

}  // namespace
}  // namespace vt
