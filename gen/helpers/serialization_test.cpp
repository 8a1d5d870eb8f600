#include "gen/helpers/serialization.h"

#include <gtest/gtest.h>

#include <thread>

#include "gen/helpers/random_key.h"
#include "gen/services/base64.h"
#include "gen/services/gzip.h"
#include "gen/schema.h"

namespace vt {
namespace {

constexpr char kDemoText[] =
    "CgREZW1vQiwKDFNjYWZmb2xkX2FiYxIcCghIb21lUGFnZSIQCgxTY2FmZm9sZF9hYmMYDvoBDFNjYWZmb2xkX2FiYw==";

vantrel::VtProject demoProject() {
  vantrel::VtProject project;
  project.set_name("Demo");
  auto* entry = project.add_widget_classes();
  entry->set_key("Scaffold_abc");
  entry->mutable_value()->set_name("HomePage");
  entry->mutable_value()->mutable_node()->set_key("Scaffold_abc");
  entry->mutable_value()->mutable_node()->set_type(vantrel::Scaffold);
  project.add_page_keys("Scaffold_abc");
  return project;
}

// A project whose binary form is `size` bytes (at least 16,388): a name of
// size - 4 characters, repeated 'a's or, when `incompressible`, random letters.
vantrel::VtProject projectOfEncodedSize(std::size_t size, bool incompressible) {
  std::string name(size - 4, 'a');
  if (incompressible) {
    KeyRandomSource random(7);
    for (char& c : name) c = kKeyAlphabet[random.nextBelow(kKeyAlphabet.size())];
  }
  vantrel::VtProject project;
  project.set_name(name);
  EXPECT_EQ(project.ByteSizeLong(), size);
  return project;
}

std::string levelText(const vantrel::VtProject& project, int level) {
  return base64Encode(gzipCompress(project.SerializeAsString(), level));
}

TEST(ProjectWriter, WritesTheDemoProjectPlainAndReadsItBack) {
  SerializationRecords records;
  const std::string text = projectSerializedBufferString(demoProject(), records);
  EXPECT_EQ(text, kDemoText);
  EXPECT_FALSE(records.lastExceededSizeLimit);

  vantrel::VtProject read;
  ASSERT_TRUE(projectFromSerializedBufferString(text, read).ok());
  EXPECT_EQ(read.SerializeAsString(), demoProject().SerializeAsString());
}

TEST(ProjectReader, ReadsCompressedAndDoublyEncodedForms) {
  const std::string bytes = demoProject().SerializeAsString();
  const std::string forms[] = {
      base64Encode(gzipCompress(bytes, 1)),
      base64Encode(gzipCompress(bytes, 6)),
      base64Encode(gzipCompress(kDemoText, 6)),  // older doubly encoded form
  };
  for (const std::string& text : forms) {
    vantrel::VtProject read;
    ASSERT_TRUE(projectFromSerializedBufferString(text, read).ok()) << text;
    EXPECT_EQ(read.SerializeAsString(), bytes);
  }
}

TEST(ProjectWriter, SizeThresholds) {
  struct Case {
    const char* name;
    std::size_t encodedSize;
    bool incompressible;
    bool tryFastBefore;
    bool expectExceeded;
    int expectLevel;  // 0: plain
    bool expectTryFastAfter;
  };
  // Plain text length is 4/3 of the encoded size.
  const Case cases[] = {
      {"exactly 990,000 characters stays plain", 742'500, false, true, false, 0, true},
      {"990,004 characters is compressed at level 1", 742'503, false, true, true, 1, true},
      {"1,999,996 characters tries level 1 first", 1'499'997, false, true, true, 1, true},
      {"exactly 2,000,000 characters goes to level 6", 1'500'000, false, true, true, 6, false},
      {"level 1 too large falls back to level 6", 1'499'997, true, true, true, 6, false},
      {"fast compression off skips level 1", 742'503, false, false, true, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vantrel::VtProject project = projectOfEncodedSize(c.encodedSize, c.incompressible);
    SerializationRecords records;
    records.tryFastCompression = c.tryFastBefore;
    const std::string text = projectSerializedBufferString(project, records);
    EXPECT_EQ(records.lastExceededSizeLimit, c.expectExceeded);
    EXPECT_EQ(records.tryFastCompression, c.expectTryFastAfter);
    if (c.expectLevel == 0) {
      EXPECT_EQ(text, base64Encode(project.SerializeAsString()));
      EXPECT_EQ(records.lastCompressedLength, 0u);
    } else {
      EXPECT_EQ(text, levelText(project, c.expectLevel));
      EXPECT_EQ(records.lastCompressedLength, text.size());
    }
  }
}

TEST(ProjectWriter, SmallProjectTurnsFastCompressionBackOnAndKeepsTheLength) {
  SerializationRecords records;
  const std::string large = projectSerializedBufferString(projectOfEncodedSize(1'499'997, true), records);
  EXPECT_GT(large.size(), kSerializedSizeLimit);  // still returned
  ASSERT_FALSE(records.tryFastCompression);
  const std::size_t compressedLength = records.lastCompressedLength;
  projectSerializedBufferString(demoProject(), records);
  EXPECT_TRUE(records.tryFastCompression);
  EXPECT_FALSE(records.lastExceededSizeLimit);
  EXPECT_EQ(records.lastCompressedLength, compressedLength);
}

TEST(ProjectWriter, RecordsBelongToTheWritingThread) {
  serializationRecords() = SerializationRecords();
  std::thread worker([] {
    projectSerializedBufferString(projectOfEncodedSize(742'503, false));
    EXPECT_TRUE(serializationRecords().lastExceededSizeLimit);
  });
  worker.join();
  EXPECT_FALSE(serializationRecords().lastExceededSizeLimit);
  EXPECT_EQ(serializationRecords().lastCompressedLength, 0u);
}

TEST(ProjectReader, EmptyTextIsTheEmptyProject) {
  vantrel::VtProject read;
  read.set_name("stale");
  EXPECT_TRUE(projectFromSerializedBufferString("", read).ok());
  EXPECT_EQ(read.ByteSizeLong(), 0u);
}

TEST(ProjectReader, EveryTruncationOfTheBinaryFormFails) {
  const std::string bytes = demoProject().SerializeAsString();
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    vantrel::VtProject read;
    const Status result = projectFromSerializedBufferString(base64Encode(bytes.substr(0, cut)), read);
    ASSERT_FALSE(result.ok()) << "cut at " << cut;
    EXPECT_FALSE(result.error().message.empty());
    EXPECT_EQ(read.ByteSizeLong(), 0u);
  }
}

TEST(ProjectReader, RejectsBadTextWithAClearError) {
  const std::string compressed = base64Encode(gzipCompress(demoProject().SerializeAsString(), 6));
  const std::string gzipped = gzipCompress(demoProject().SerializeAsString(), 6);
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"not base64!", "The project text is not valid base64."},
      {std::string(kDemoText).substr(0, 10), "The project text is not valid base64."},
      {" " + std::string(kDemoText), "The project text is not valid base64."},
      {"CgREZW1v\n", "The project text is not valid base64."},
      {"////", "The project text is damaged: it is not a project in any known form."},
      {base64Encode(gzipped.substr(0, gzipped.size() - 4)),
       "The project text is damaged: it is not a project in any known form."},
      {base64Encode(gzipped + "x"), "The project text is damaged: it is not a project in any known form."},
      {base64Encode("\x0a\x04" "Demo"), "The project text is incomplete: it holds no complete project."},
  };
  for (const auto& c : cases) {
    vantrel::VtProject read;
    const Status result = projectFromSerializedBufferString(c.text, read);
    ASSERT_FALSE(result.ok()) << c.text;
    EXPECT_EQ(result.error().message, c.error) << c.text;
  }
  (void)compressed;
}

TEST(ProjectReader, StopsInflatingPastTheLimit) {
  // A small stored text that would inflate far past any real project.
  const std::string bomb = base64Encode(gzipCompress(std::string(kMaxInflatedBytes + 1, '\0'), 9));
  ASSERT_LT(bomb.size(), 1'000'000u);
  vantrel::VtProject read;
  const Status result = projectFromSerializedBufferString(bomb, read);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "The project text is too large: it inflates to more than 128 MiB.");
  EXPECT_EQ(read.ByteSizeLong(), 0u);
}

TEST(ProjectReader, ValidityTest) {
  auto withClass = [](const std::string& key) {
    vantrel::VtProject p;
    p.add_widget_classes()->set_key(key);
    return p;
  };
  {
    vantrel::VtProject p;  // no widget classes
    p.add_page_keys("Scaffold_abc");
    EXPECT_FALSE(isValidProject(p, 1'000'000));
  }
  {
    vantrel::VtProject p = withClass("ab");  // first page key too short
    p.add_page_keys("ab");
    EXPECT_FALSE(isValidProject(p, 1'000'000));
  }
  {
    vantrel::VtProject p = withClass("old");  // legacy pages when page keys are empty
    p.add_legacy_pages("old");
    EXPECT_TRUE(isValidProject(p, 10));
  }
  {
    vantrel::VtProject p = withClass("x");
    p.add_page_keys("missing");
    p.set_name("n");
    p.mutable_nav_bar();
    p.set_update_project_version(99);
    EXPECT_TRUE(isValidProject(p, 10));
    p.set_update_project_version(100);
    EXPECT_FALSE(isValidProject(p, 10));
  }
  {
    // Two signs of absence (no default app bar, no screenshot info): the size decides.
    vantrel::VtProject p = withClass("x");
    p.add_page_keys("missing");
    p.set_name("n");
    p.mutable_nav_bar();
    p.mutable_edit_metadata();
    p.mutable_authentication();
    EXPECT_TRUE(isValidProject(p, 50'001));
    EXPECT_FALSE(isValidProject(p, 50'000));
  }
}

TEST(ProjectReader, CompressedProjectWithoutClassesFallsBackToThePlainError) {
  vantrel::VtProject p;
  p.set_name("Demo");
  const std::string text = base64Encode(gzipCompress(p.SerializeAsString(), 1));
  vantrel::VtProject read;
  const Status result = projectFromSerializedBufferString(text, read);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "The project text is damaged: it is not a project in any known form.");
}

}  // namespace
}  // namespace vt
