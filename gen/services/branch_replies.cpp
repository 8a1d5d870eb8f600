#include "gen/services/branch_replies.h"

#include <string>

#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"
#include "gen/services/service_reply.h"

namespace vt {

namespace {

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

template <typename Response>
Response decodeLockReply(const ServiceReply& reply, const char* defaultError) {
  Response response;
  if (!reply.success) {
    if (const auto reason = reply.reasonText()) {
      if (fromSerializedBufferString(*reason, response) && !response.error_message().empty()) return response;
      // Not an encoded refusal: the reason is the refusal's text.
      response.Clear();
      response.set_error_message(*reason);
      return response;
    }
  } else if (const auto value = reply.valueText(); value && !isBlank(*value)) {
    if (fromSerializedBufferString(*value, response) && response.result_case() != Response::RESULT_NOT_SET) {
      return response;
    }
  }
  response.Clear();
  response.set_error_message(defaultError);
  return response;
}

cloud_functions::ComputeProjectBranchDiffsResponse undefinedError() {
  cloud_functions::ComputeProjectBranchDiffsResponse response;
  response.mutable_error_info()->set_type(cloud_functions::ComputeProjectBranchDiffsResponse::ERROR_TYPE_UNDEFINED);
  return response;
}

}  // namespace

cloud_functions::AcquireMergeLockResponse decodeAcquireMergeLockReply(const ServiceReply& reply) {
  return decodeLockReply<cloud_functions::AcquireMergeLockResponse>(reply, "Failed to lock project for merge.");
}

cloud_functions::AcquireCommitRevertLockResponse decodeAcquireCommitRevertLockReply(const ServiceReply& reply) {
  return decodeLockReply<cloud_functions::AcquireCommitRevertLockResponse>(
      reply, "Failed to lock project for commit revert.");
}

cloud_functions::AcquireRefactorLockResponse decodeAcquireRefactorLockReply(const ServiceReply& reply) {
  return decodeLockReply<cloud_functions::AcquireRefactorLockResponse>(reply,
                                                                      "Failed to lock project for refactor.");
}

cloud_functions::ComputeProjectBranchDiffsResponse decodeComputeBranchDiffsReply(const ServiceReply& reply) {
  using Response = cloud_functions::ComputeProjectBranchDiffsResponse;
  Response response;
  std::string text;
  if (reply.success) {
    const auto value = reply.valueText();
    if (!value || value->empty()) return undefinedError();
    text = *value;
  } else {
    text = reply.reasonOr("Unknown error");
  }
  if (!fromSerializedBufferString(text, response) || response.result_case() == Response::RESULT_NOT_SET) {
    return undefinedError();
  }
  return response;
}

cloud_functions::ComputeProjectBranchDiffsResponse computeBranchDiffsTimedOut() {
  cloud_functions::ComputeProjectBranchDiffsResponse response;
  response.mutable_error_info()->set_type(cloud_functions::ComputeProjectBranchDiffsResponse::TIMEOUT);
  return response;
}

}  // namespace vt
