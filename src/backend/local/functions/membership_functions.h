#pragma once

namespace vt {

class LocalBackend;

// Project membership functions of the local backend: uid look-up by address, adding members
// and pending members (an invitation kept under the digest of its token, mailed to the outbox).
void registerMembershipFunctions(LocalBackend& backend);

}  // namespace vt
