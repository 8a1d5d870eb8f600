#include "gen/services/service_reply.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "gen/services/message_codec.h"
#include "gen/services/request_json.h"
#include "gen/services/service_messages.h"

namespace vt {

using nlohmann::json;

ServiceReply ServiceReply::fromFunctionResult(const json& result) {
  ServiceReply reply;
  if (!result.is_object()) return reply;
  const auto success = result.find("success");
  reply.success = success != result.end() && success->is_boolean() && success->get<bool>();
  if (const auto v = result.find("value"); v != result.end()) reply.value = *v;
  if (const auto r = result.find("reason"); r != result.end()) reply.reason = *r;
  return reply;
}

ServiceReply ServiceReply::fromApiResponse(bool success, json value, std::string_view errorText) {
  ServiceReply reply;
  reply.success = success;
  reply.value = std::move(value);
  if (!errorText.empty()) reply.reason = std::string(errorText);
  return reply;
}

std::optional<std::string> ServiceReply::valueText() const {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<std::string> ServiceReply::reasonText() const {
  if (!reason.is_string()) return std::nullopt;
  return reason.get<std::string>();
}

std::string ServiceReply::reasonOr(std::string_view fallback) const {
  const auto text = reasonText();
  return text ? *text : std::string(fallback);
}

ServiceStatus decodeValueMessage(const ServiceReply& reply, google::protobuf::Message& response) {
  const auto text = reply.valueText();
  if (!text) {
    response.Clear();
    return ServiceStatus::failure(std::string(kNoValidResponse) + ": " + (reply.value.is_null() ? "no value" : reply.value.dump()));
  }
  return fromSerializedBufferString(*text, response);
}

ServiceStatus decodeReplyMessage(const ServiceReply& reply, google::protobuf::Message& response,
                          std::string_view failureFallback) {
  if (!reply.success) {
    response.Clear();
    return ServiceStatus::failure(reply.reasonOr(failureFallback));
  }
  return decodeValueMessage(reply, response);
}

std::optional<std::string> replyText(const ServiceReply& reply) { return reply.valueText(); }

bool replyResponseSucceeded(const ServiceReply& reply, google::protobuf::Message& response) {
  if (!decodeReplyMessage(reply, response)) return false;
  const google::protobuf::FieldDescriptor* success = response.GetDescriptor()->FindFieldByNumber(1);
  if (success == nullptr || success->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_BOOL ||
      success->is_repeated()) {
    return false;
  }
  return response.GetReflection()->GetBool(response, success);
}

bool isBuildServiceErrorPage(std::string_view statusText) {
  return statusText.find("</body>") != std::string_view::npos && statusText.find("skipped:") == std::string_view::npos;
}

ServiceResult<std::vector<std::string>> decodeUploadAssetsReply(const ServiceReply& reply) {
  using R = ServiceResult<std::vector<std::string>>;
  if (!reply.success) return R::failure(reply.reasonOr("Failed to upload data"));
  if (!reply.value.is_array() || reply.value.empty()) return R::failure(std::string(kNoValidResponse));
  std::vector<std::string> texts;
  for (const json& item : reply.value) {
    if (!item.is_string()) return R::failure(std::string(kNoValidResponse));
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

ServiceResult<std::string> decodeKeystoreReply(const ServiceReply& reply) {
  using R = ServiceResult<std::string>;
  if (!reply.value.is_array()) return R::failure(std::string(kNoValidResponse));
  std::string bytes;
  bytes.reserve(reply.value.size());
  for (const json& item : reply.value) {
    if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255) {
      return R::failure(std::string(kNoValidResponse));
    }
    bytes.push_back(static_cast<char>(item.get<int>()));
  }
  return bytes;
}

std::optional<std::string> decodeUnsplashImageReply(const ServiceReply& reply) {
  if (!reply.success || !reply.value.is_object()) return std::nullopt;
  cloud_functions::GetUnsplashImageResponse response;
  if (!asProto(reply.value, response)) return std::nullopt;
  return response.url();
}

std::optional<std::string> decodeCloneMarketplaceItemReply(const ServiceReply& reply) {
  if (!reply.success || !reply.value.is_object()) return std::nullopt;
  const auto id = reply.value.find("project_id");
  if (id == reply.value.end() || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
  return id->get<std::string>();
}

}  // namespace vt
