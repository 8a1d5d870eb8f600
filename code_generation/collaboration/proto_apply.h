#pragma once
// Carries a ProtoUpdate into a message in place. Updates may come from other
// sessions and are checked as they are applied: a tag the type does not
// declare, an index or key that does not fit the list, a value of the wrong
// kind or an unknown enum number refuses the whole update, and the message is
// left as it was.

#include "code_generation/collaboration/apply_journal.h"
#include "gen/services/service_result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf
namespace project_update {
class ProtoListUpdate;
class ProtoUpdate;
}  // namespace project_update

namespace vt {

// Applies `update` to `message`. With a journal, the changes are recorded in
// it so the caller can take them back later; a failure always takes back the
// changes of this call.
ServiceStatus applyProtoUpdate(google::protobuf::Message& message, const project_update::ProtoUpdate& update,
                        ApplyJournal* journal = nullptr);

// Records the present state of a singular message field, so a rollback of the
// journal puts it back (used before stamping edit metadata).
void recordFieldState(ApplyJournal& journal, google::protobuf::Message& message,
                      const google::protobuf::FieldDescriptor* field);

ServiceStatus applyProtoListUpdate(google::protobuf::Message& message, const project_update::ProtoListUpdate& update,
                            const google::protobuf::FieldDescriptor* field, ApplyJournal* journal = nullptr);

}  // namespace vt
