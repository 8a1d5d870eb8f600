#pragma once
// What a backend function or HTTP endpoint answered, and the decoders of the
// answers: response messages as base64 binary text in "value", plain texts,
// lists and maps. Replies of the wrong shape become error values, never
// exceptions.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gen/services/service_result.h"

namespace google::protobuf {
class Message;
}

namespace vt {

struct ServiceReply {
  bool success = false;   // "success" is true
  nlohmann::json value;   // "value"; null when absent
  nlohmann::json reason;  // "reason" of a function, the error text of an endpoint; null when absent

  // A function's result map {"success", "value", "reason"}; anything else is
  // a failed reply without value or reason.
  static ServiceReply fromFunctionResult(const nlohmann::json& result);
  // An endpoint's answer: success flag, the reply's "value" and the error text.
  static ServiceReply fromApiResponse(bool success, nlohmann::json value, std::string_view errorText);

  std::optional<std::string> valueText() const;
  std::optional<std::string> reasonText() const;
  // The reason text, or `fallback` when the reason is not text.
  std::string reasonOr(std::string_view fallback) const;
};

// Text logged when a value has not the expected shape.
inline constexpr std::string_view kNoValidResponse = "Did not receive valid response";

// Reads the response message of a successful reply from its base64 "value".
// Fails with the reply's reason when it failed, and with a clear text when the
// value is not text or does not decode.
// `failureFallback` is the error of a failed reply without a reason text.
ServiceStatus decodeReplyMessage(const ServiceReply& reply, google::protobuf::Message& response,
                          std::string_view failureFallback = "The request failed");

// As decodeReplyMessage, without looking at "success": for the functions whose
// callers read only the value.
ServiceStatus decodeValueMessage(const ServiceReply& reply, google::protobuf::Message& response);

// The reply's "value" when it is text, whatever "success" says (status texts).
std::optional<std::string> replyText(const ServiceReply& reply);

// A status text that means success.
inline constexpr std::string_view kSuccessStatus = "Success!";
inline bool isSuccessStatus(std::string_view status) { return status == kSuccessStatus; }

// A successful reply whose value decodes into a response whose `success`
// field (tag 1, bool) is true: stored records, migrations, resource updates.
bool replyResponseSucceeded(const ServiceReply& reply, google::protobuf::Message& response);

// A build-status text that is an error page of the build service: it
// contains "</body>" and not "skipped:".
bool isBuildServiceErrorPage(std::string_view statusText);

// The texts of "uploadAssets": a non-empty list of texts.
ServiceResult<std::vector<std::string>> decodeUploadAssetsReply(const ServiceReply& reply);

// The keystore file of "downloadKeystore": a list of byte values.
ServiceResult<std::string> decodeKeystoreReply(const ServiceReply& reply);

// The photo address of "getUnsplashImage", whose value is the response in the
// proto3 JSON form; nothing for a failed or unreadable reply.
std::optional<std::string> decodeUnsplashImageReply(const ServiceReply& reply);

// The new project's id from "marketplaceCloneItem" ({"project_id": id}).
std::optional<std::string> decodeCloneMarketplaceItemReply(const ServiceReply& reply);

}  // namespace vt
