#include "providers/dashboard_list_models.h"

#include "data/models/enums_display.h"

namespace {

using M = RoleSpec<MachineHealthRow>;
const M kMachineRoles[] = {
    {"id", [](const MachineHealthRow &r) -> QVariant { return r.id; }},
    {"name", [](const MachineHealthRow &r) -> QVariant { return boundedText(r.machine.name); }},
    {"code", [](const MachineHealthRow &r) -> QVariant { return boundedText(r.machine.code); }},
    {"sector", [](const MachineHealthRow &r) -> QVariant { return boundedText(r.machine.sector); }},
    {"typeIcon", [](const MachineHealthRow &r) -> QVariant { return MachineTypeX::icon(r.machine.type); }},
    {"statusLabel", [](const MachineHealthRow &r) -> QVariant { return MachineStatusX::label(r.machine.status); }},
    {"statusColor", [](const MachineHealthRow &r) -> QVariant { return MachineStatusX::color(r.machine.status); }},
    {"healthStatus", [](const MachineHealthRow &r) -> QVariant { return QVariant::fromValue(r.health.status); }},
    {"healthColor", [](const MachineHealthRow &r) -> QVariant { return ReadingStatusX::color(r.health.status); }},
    {"score", [](const MachineHealthRow &r) -> QVariant { return r.health.score; }},
    {"sensorCount", [](const MachineHealthRow &r) -> QVariant { return r.health.sensorCount; }},
    {"connectedCount", [](const MachineHealthRow &r) -> QVariant { return r.health.connectedCount; }},
};

using A = RoleSpec<AlertPreviewRow>;
const A kAlertRoles[] = {
    {"id", [](const AlertPreviewRow &r) -> QVariant { return r.id; }},
    {"title", [](const AlertPreviewRow &r) -> QVariant { return boundedText(r.alert.title); }},
    {"severity", [](const AlertPreviewRow &r) -> QVariant { return QVariant::fromValue(r.alert.severity); }},
    {"severityIcon", [](const AlertPreviewRow &r) -> QVariant { return AlertSeverityX::icon(r.alert.severity); }},
    {"severityColor", [](const AlertPreviewRow &r) -> QVariant { return AlertSeverityX::color(r.alert.severity); }},
    {"resolved", [](const AlertPreviewRow &r) -> QVariant { return r.alert.resolved; }},
    {"machineName", [](const AlertPreviewRow &r) -> QVariant { return boundedText(r.machineName); }},
    {"age", [](const AlertPreviewRow &r) -> QVariant { return r.age; }},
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
