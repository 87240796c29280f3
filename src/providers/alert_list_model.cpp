#include "providers/alert_list_model.h"

#include "data/models/enums_display.h"

namespace {

using R = RoleSpec<MachineAlert>;
// In the order of AlertListModel::Role.
const R kRoles[] = {
    {"id", [](const MachineAlert &a) -> QVariant { return a.id; }},
    {"machineId", [](const MachineAlert &a) -> QVariant { return a.machineId; }},
    {"sensorId", [](const MachineAlert &a) -> QVariant { return a.sensorId; }},
    {"severity", [](const MachineAlert &a) -> QVariant { return enumQName(a.severity); }},
    {"severityLabel", [](const MachineAlert &a) -> QVariant { return AlertSeverityX::label(a.severity); }},
    {"severityColor", [](const MachineAlert &a) -> QVariant { return AlertSeverityX::color(a.severity); }},
    {"severityIcon", [](const MachineAlert &a) -> QVariant { return AlertSeverityX::icon(a.severity); }},
    {"title", [](const MachineAlert &a) -> QVariant { return boundedText(a.title); }},
    {"message", [](const MachineAlert &a) -> QVariant { return boundedText(a.message); }},
    {"createdAt", [](const MachineAlert &a) -> QVariant { return a.createdAt.toLocal(); }},
    {"resolved", [](const MachineAlert &a) -> QVariant { return a.resolved; }},
    {"resolvedAt",
     [](const MachineAlert &a) -> QVariant { return a.resolvedAt ? QVariant(a.resolvedAt->toLocal()) : QVariant(); }},
};
static_assert(std::size(kRoles) == AlertListModel::ResolvedAtRole - Qt::UserRole);

} // namespace

AlertListModel::AlertListModel(QObject *parent)
    : ProviderListModel(kRoles, parent)
{
}

QList<MachineAlert> AlertListModel::source() const
{
    if (!m_provider)
        return {};
    return m_machineId.isEmpty() ? m_provider->all() : m_provider->forMachine(m_machineId);
}

std::optional<QList<int>> AlertListModel::changedRoles(const MachineAlert &a, const MachineAlert &b) const
{
    const bool sameContent = a.machineId == b.machineId && a.sensorId == b.sensorId && a.severity == b.severity
        && a.title == b.title && a.message == b.message && a.createdAt == b.createdAt;
    if (!sameContent)
        return QList<int>();
    if (a.resolved == b.resolved && a.resolvedAt == b.resolvedAt)
        return std::nullopt;
    return QList<int>{ResolvedRole, ResolvedAtRole};
}
