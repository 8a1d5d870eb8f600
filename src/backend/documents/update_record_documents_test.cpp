// Update records stored in and followed from the local store.

#include <gtest/gtest.h>

#include "backend/documents/collection_registry.h"
#include "backend/documents/document_messages.h"
#include "backend/documents/update_record_documents.h"
#include "backend/documents/update_record_rules.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::awaitStatus;

TEST(UpdateRecordDocuments, SentRecordsAreFollowedInSendOrder) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const int64_t start = f.clock.nowMicros();
  const RecordOrigin origin{"u1", "p1", 12, "STAGING"};

  std::vector<std::string> ids;
  for (int i = 2; i >= 1; --i) {
    auto record = newUpdateRecord(store, origin, start);
    EXPECT_TRUE(record.is_staging());
    EXPECT_EQ(record.project_update_version(), 12);
    record.add_updates()->set_update_type(project_update::SET_STATE);
    prepareRecordForSending(record, "s1", start + i * 1'000'000, i == 1);
    ASSERT_TRUE(awaitStatus([&](auto cb) { writeUpdateRecord(store, record, cb); }).ok());
    ids.insert(ids.begin(), record.update_id());
  }
  const auto doc = store.getNow("project_update_records/" + ids[0]);
  ASSERT_TRUE(doc->exists);
  EXPECT_EQ(doc->fields.at("update_status"), Value("PENDING"));
  EXPECT_FALSE(doc->fields.count("updates"));

  const auto incoming = store.queryNow(incomingRecordsQuery("p1", start));
  ASSERT_EQ(incoming->documents.size(), 2u);
  EXPECT_EQ(incoming->documents[0].id(), ids[0]);
  EXPECT_EQ(store.queryNow(incomingRecordsQuery("p1", start + 1'500'000))->documents.size(), 1u);

  vantrel::ProjectUpdateRecord back;
  ASSERT_TRUE(readDocumentInto(incoming->documents[0].path, incoming->documents[0].fields, back).ok());
  ASSERT_FALSE(readRecordUpdates(back).has_value());
  ASSERT_EQ(back.updates_size(), 1);
  EXPECT_EQ(back.updates(0).update_type(), project_update::SET_STATE);
}

}  // namespace
