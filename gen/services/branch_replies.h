#pragma once
// Replies of the branch lock requests and of the merge-file computation. Every
// outcome is a response message: refusals and failures carry their reason in
// the response (`errorMessage`, or `errorInfo` with a type).

namespace cloud_functions {
class AcquireMergeLockResponse;
class AcquireCommitRevertLockResponse;
class AcquireRefactorLockResponse;
class ComputeProjectBranchDiffsResponse;
}  // namespace cloud_functions

namespace vt {

struct ServiceReply;

// A refusal's reason is read as the base64 binary form of the response, or,
// when it is not one, taken as the error text itself. A success must carry the
// response in its value. Any other reply, and a response that names neither
// the lock nor an error, gives the request's default error text ("Failed to
// lock project for merge." and so on).
cloud_functions::AcquireMergeLockResponse decodeAcquireMergeLockReply(const ServiceReply& reply);
cloud_functions::AcquireCommitRevertLockResponse decodeAcquireCommitRevertLockReply(const ServiceReply& reply);
cloud_functions::AcquireRefactorLockResponse decodeAcquireRefactorLockReply(const ServiceReply& reply);

// A success carries the response in its value; a failure's error text
// ("Unknown error" when there is none) is read as the response. Whatever
// cannot be read, or names no result, gives an error of type
// ERROR_TYPE_UNDEFINED.
cloud_functions::ComputeProjectBranchDiffsResponse decodeComputeBranchDiffsReply(const ServiceReply& reply);

// The response used when no reply came in time: an error of type TIMEOUT.
cloud_functions::ComputeProjectBranchDiffsResponse computeBranchDiffsTimedOut();

}  // namespace vt
