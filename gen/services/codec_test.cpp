// The text forms of messages: base64, gzip, the two request encodings.

#include <gtest/gtest.h>

#include <algorithm>

#include <google/protobuf/descriptor.pb.h>

#include "gen/services/base64.h"
#include "gen/services/embedded_descriptor_set.h"
#include "gen/services/gzip.h"
#include "gen/services/message_codec.h"
#include "gen/services/request_json.h"
#include "gen/services/service_messages.h"

namespace {

using nlohmann::json;

TEST(Base64, RoundTripsAndRefusesWhatIsNotStandardBase64) {
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                  std::string("\0\xff\x10", 3)}) {
    const auto back = vt::base64Decode(vt::base64Encode(bytes));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, bytes);
  }
  EXPECT_EQ(vt::base64Encode("ab"), "YWI=");
  for (const char* bad : {"Merge in progress", "YWI", "YW=I", "YWI=YWI=", "Y*I=", "YWI= "}) {
    EXPECT_FALSE(vt::base64Decode(bad).has_value()) << bad;
  }
}

TEST(Gzip, RoundTripsAndRefusesOtherBytes) {
  const std::string text(10000, 'x');
  const std::string packed = vt::gzipCompress(text);
  EXPECT_LT(packed.size(), text.size());
  EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
  EXPECT_EQ(vt::gzipDecompress(packed), text);
  EXPECT_FALSE(vt::gzipDecompress("not gzip").has_value());
  EXPECT_FALSE(vt::gzipDecompress(packed.substr(0, packed.size() - 4)).has_value());
}

TEST(RequestEncoding, EmptyMessageIsAnEmptyMapAndAnEmptyText) {
  cloud_functions::CreateApiTokenRequest empty;
  EXPECT_EQ(vt::asJson(empty).dump(), "{}");
  EXPECT_EQ(vt::serializedBufferString(empty), "");
  EXPECT_EQ(vt::requestData(empty, vt::RequestEncoding::Binary), (json{{"request", ""}}));
}

TEST(RequestEncoding, JsonFormKeysBySnakeCaseWithNumbersEnumsAndTimes) {
  cloud_functions::GetProjectActivityLogsRequest logs;
  logs.set_project_id("p1");
  logs.set_start_time(1700000000123LL);
  logs.mutable_end_timestamp()->set_seconds(1);
  logs.mutable_end_timestamp()->set_nanos(500000000);
  const json j = vt::asJson(logs);
  EXPECT_EQ(j, (json{{"project_id", "p1"}, {"start_time", 1700000000123LL}, {"end_timestamp", "1970-01-01T00:00:01.500Z"}}));
  EXPECT_TRUE(j["start_time"].is_number_integer());

  cloud_functions::UploadAssetsRequest upload;
  upload.mutable_project()->set_path("projects/p1");
  auto* asset = upload.add_asset_requests();
  asset->set_filename("a.png");
  asset->set_asset_type(common::IMAGE);
  asset->set_file_size_bytes(0);
  EXPECT_EQ(vt::asJson(upload),
            (json{{"project", {{"path", "projects/p1"}}},
                  {"asset_requests", json::array({{{"filename", "a.png"}, {"asset_type", "IMAGE"}, {"file_size_bytes", 0}}})}}));

  cloud_functions::ClaudeMessagesApiRequest claude;
  auto* header = claude.add_headers();
  header->set_key("x-api-key");
  header->set_value("");
  EXPECT_EQ(vt::asJson(claude), (json{{"headers", {{"x-api-key", ""}}}}));
}

TEST(RequestEncoding, BinaryFormReadsBackToTheSameMessage) {
  cloud_functions::MakeLmRequestRequest request;
  request.mutable_config()->set_model(cloud_functions::CLAUDE_35);
  request.mutable_config()->set_temperature(0.3);
  const json data = vt::requestData(request, vt::RequestEncoding::Binary);
  cloud_functions::MakeLmRequestRequest back;
  ASSERT_TRUE(vt::fromSerializedBufferString(data["request"].get<std::string>(), back));
  EXPECT_EQ(back.SerializeAsString(), request.SerializeAsString());
  EXPECT_FALSE(back.config().has_num_output_tokens());
}

TEST(AsProto, FillsFromSnakeOrCamelKeysAndIgnoresUnknownOnes) {
  cloud_functions::GetLatestCompatibleSnapshotRequest request;
  ASSERT_TRUE(vt::asProto(json{{"project", {{"path", "projects/p"}}},
                               {"versionNumber", 7},
                               {"apply_subsequent_changes", true},
                               {"no_such_field", 1}},
                          request));
  EXPECT_EQ(request.project().path(), "projects/p");
  EXPECT_EQ(request.version_number(), 7);
  EXPECT_TRUE(request.apply_subsequent_changes());
}

TEST(AsProto, WrongKindOfValueIsAnErrorNamingTheField) {
  cloud_functions::GetLatestCompatibleSnapshotRequest request;
  const vt::ServiceStatus s = vt::asProto(json{{"version_number", "seven"}}, request);
  ASSERT_FALSE(s);
  EXPECT_NE(s.error().find("version_number"), std::string::npos);
  EXPECT_FALSE(vt::asProto(json::array(), request));
  cloud_functions::UpdateFirebaseInfoRequest firebase;
  EXPECT_FALSE(vt::asProto(json{{"update_type", "NOT_A_TYPE"}}, firebase));
}

TEST(AsProto, JsonFormRoundTrips) {
  cloud_functions::FigmaImportResponse response;
  response.add_random_seeds(-5);
  response.add_random_seeds(1LL << 40);
  response.add_lm_responses("a");
  cloud_functions::TeamMemberCreateResponse members;
  auto* ok = members.add_successful_emails_and_uids();
  ok->set_key("a@b.c");
  ok->set_value("");
  cloud_functions::FigmaImportResponse back;
  ASSERT_TRUE(vt::asProto(vt::asJson(response), back));
  EXPECT_EQ(back.SerializeAsString(), response.SerializeAsString());
  cloud_functions::TeamMemberCreateResponse membersBack;
  ASSERT_TRUE(vt::asProto(vt::asJson(members), membersBack));
  EXPECT_EQ(membersBack.SerializeAsString(), members.SerializeAsString());
}

TEST(MessageCodec, CompressedTextReadsBackAndBadTextsAreErrors) {
  cloud_functions::AiGenResponse response;
  response.set_generated_output(std::string(5000, 'w'));
  cloud_functions::AiGenResponse back;
  ASSERT_TRUE(vt::fromCompressedSerializedBufferString(vt::compressedSerializedBufferString(response), back));
  EXPECT_EQ(back.generated_output(), response.generated_output());
  EXPECT_FALSE(vt::fromCompressedSerializedBufferString(vt::serializedBufferString(response), back));
  EXPECT_FALSE(vt::fromSerializedBufferString("not base64!", back));
  EXPECT_FALSE(vt::fromSerializedBufferString(vt::base64Encode("\xff\xff\xff"), back));
}

TEST(EmbeddedDescriptorSet, HoldsTheSchemaFilesInOrder) {
  const auto bytes = vt::base64Decode(vt::embeddedDescriptorSetBase64());
  ASSERT_TRUE(bytes.has_value());
  google::protobuf::FileDescriptorSet set;
  ASSERT_TRUE(set.ParseFromString(*bytes));
  std::vector<std::string> names;
  for (const auto& file : set.file()) names.push_back(file.name());
  const std::vector<std::string> expected = {
      "merge.proto", "google/protobuf/timestamp.proto", "common.proto", "google/protobuf/descriptor.proto",
      "vantrel.proto", "project_update.proto", "common_services.proto", "firestore.proto", "realtime_database.proto",
      "cloud_functions.proto", "google/protobuf/struct.proto"};
  EXPECT_EQ(names, expected);

  // The custom options of the project model travel with it.
  const auto& vantrelFile = set.file(4);
  const auto message = std::find_if(vantrelFile.message_type().begin(), vantrelFile.message_type().end(),
                                    [](const auto& m) { return m.name() == "VtStringValue"; });
  ASSERT_NE(message, vantrelFile.message_type().end());
  EXPECT_TRUE(message->options().GetExtension(vantrel::is_typed_value));
}

}  // namespace
