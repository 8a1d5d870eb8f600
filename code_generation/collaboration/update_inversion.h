#pragma once
// The update that takes a change back. Every delta carries the values it
// removes, so no project is needed; the input is never changed.

#include "gen/services/service_result.h"

namespace project_update {
class FieldUpdate;
class NodeUpdate;
class ProjectUpdate;
class ProtoListUpdate;
class ProtoMapUpdate;
class ProtoUpdate;
class ProtoValueUpdate;
class WidgetClassUpdate;
}  // namespace project_update
namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt {

project_update::ProjectUpdate inverted(const project_update::ProjectUpdate& update);
project_update::NodeUpdate inverted(const project_update::NodeUpdate& update);
project_update::WidgetClassUpdate inverted(const project_update::WidgetClassUpdate& update);
project_update::ProtoUpdate inverted(const project_update::ProtoUpdate& update);
project_update::FieldUpdate inverted(const project_update::FieldUpdate& update);
project_update::ProtoListUpdate inverted(const project_update::ProtoListUpdate& update);
project_update::ProtoMapUpdate inverted(const project_update::ProtoMapUpdate& update);
project_update::ProtoValueUpdate inverted(const project_update::ProtoValueUpdate& update);

// The record that undoes `record`: its updates inverted, in reverse order, and
// no update id. Fails when the record's update texts do not read.
ServiceResult<vantrel::ProjectUpdateRecord> invertedRecord(const vantrel::ProjectUpdateRecord& record);

}  // namespace vt
