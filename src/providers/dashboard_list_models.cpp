/*
 * Defines the role tables for the dashboard's two row models and passes them to RowListModel's
 * constructor. Each RoleSpec pairs a role name with a lambda that reads one value from a row. "id"
 * is returned as RoleValue::key. Names and display labels are wrapped in ShownText, while colours,
 * enums, numbers and flags are returned as they are.
 */
#include "providers/dashboard_list_models.h"

#include "data/models/enums_display.h"

namespace {

using M = RoleSpec<MachineHealthRow>;
// Machine tile roles, read from the row's id, its machine and its computed health. statusColor
// comes from the machine's status, while healthColor comes from the reading status of its health.
const M kMachineRoles[] = {
    {"id", [](const MachineHealthRow &r) -> RoleValue { return RoleValue::key(r.id); }},
    {"name", [](const MachineHealthRow &r) -> RoleValue { return ShownText(r.machine.name); }},
    {"code", [](const MachineHealthRow &r) -> RoleValue { return ShownText(r.machine.code); }},
    {"sector", [](const MachineHealthRow &r) -> RoleValue { return ShownText(r.machine.sector); }},
    {"typeIcon", [](const MachineHealthRow &r) -> RoleValue { return ShownText(MachineTypeX::icon(r.machine.type)); }},
    {"statusLabel", [](const MachineHealthRow &r) -> RoleValue { return ShownText(MachineStatusX::label(r.machine.status)); }},
    {"statusColor", [](const MachineHealthRow &r) -> RoleValue { return MachineStatusX::color(r.machine.status); }},
    {"healthStatus", [](const MachineHealthRow &r) -> RoleValue { return r.health.status; }},
    {"healthColor", [](const MachineHealthRow &r) -> RoleValue { return ReadingStatusX::color(r.health.status); }},
    {"score", [](const MachineHealthRow &r) -> RoleValue { return r.health.score; }},
    {"sensorCount", [](const MachineHealthRow &r) -> RoleValue { return r.health.sensorCount; }},
    {"connectedCount", [](const MachineHealthRow &r) -> RoleValue { return r.health.connectedCount; }},
};

using A = RoleSpec<AlertPreviewRow>;
// Alert line roles: machineName and age are read from the fields filled in with the row, and
// everything else comes from the alert itself.
const A kAlertRoles[] = {
    {"id", [](const AlertPreviewRow &r) -> RoleValue { return RoleValue::key(r.id); }},
    {"title", [](const AlertPreviewRow &r) -> RoleValue { return ShownText(r.alert.title); }},
    {"severity", [](const AlertPreviewRow &r) -> RoleValue { return r.alert.severity; }},
    {"severityIcon", [](const AlertPreviewRow &r) -> RoleValue { return ShownText(AlertSeverityX::icon(r.alert.severity)); }},
    {"severityColor", [](const AlertPreviewRow &r) -> RoleValue { return AlertSeverityX::color(r.alert.severity); }},
    {"resolved", [](const AlertPreviewRow &r) -> RoleValue { return r.alert.resolved; }},
    {"machineName", [](const AlertPreviewRow &r) -> RoleValue { return ShownText(r.machineName); }},
    {"age", [](const AlertPreviewRow &r) -> RoleValue { return ShownText(r.age); }},
};

} // namespace

MachineHealthListModel::MachineHealthListModel(QObject *parent)
    : RowListModel(kMachineRoles, parent)
{
}

AlertPreviewListModel::AlertPreviewListModel(QObject *parent)
    : RowListModel(kAlertRoles, parent)
{
}
