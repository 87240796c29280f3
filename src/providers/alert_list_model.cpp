/*
 * Builds the alert list on ProviderListModel, which is handed the kRoles table and calls back into
 * source, filters, accepts, changedRoles and computedRole. The filter setters go through
 * setFilter, and the machine name comes from a map that followMachineNames rebuilds from an
 * optional MachineProvider.
 */
#include "providers/alert_list_model.h"

#include "data/models/enums_display.h"

#include <QMetaEnum>
#include <utility>

namespace {

using R = RoleSpec<MachineAlert>;
// In the order of AlertListModel::Role.
const R kRoles[] = {
    {"id", [](const MachineAlert &a) -> RoleValue { return RoleValue::key(a.id); }},
    {"machineId", [](const MachineAlert &a) -> RoleValue { return RoleValue::key(a.machineId); }},
    {"sensorId", [](const MachineAlert &a) -> RoleValue { return RoleValue::key(a.sensorId); }},
    {"severity", [](const MachineAlert &a) -> RoleValue { return a.severity; }},
    {"severityLabel", [](const MachineAlert &a) -> RoleValue { return ShownText(AlertSeverityX::label(a.severity)); }},
    {"severityColor", [](const MachineAlert &a) -> RoleValue { return AlertSeverityX::color(a.severity); }},
    {"severityIcon", [](const MachineAlert &a) -> RoleValue { return ShownText(AlertSeverityX::icon(a.severity)); }},
    {"title", [](const MachineAlert &a) -> RoleValue { return ShownText(a.title); }},
    {"message", [](const MachineAlert &a) -> RoleValue { return ShownText(a.message); }},
    {"createdAt", [](const MachineAlert &a) -> RoleValue { return a.createdAt.toLocal(); }},
    {"resolved", [](const MachineAlert &a) -> RoleValue { return a.resolved; }},
    {"resolvedAt",
     [](const MachineAlert &a) -> RoleValue { return a.resolvedAt ? RoleValue(a.resolvedAt->toLocal()) : RoleValue(); }},
};
// Each role up to ResolvedAtRole needs one entry, in enum order: 12 entries for Qt::UserRole + 1
// to + 12, while MachineNameRole is left to computedRole.
static_assert(std::size(kRoles) == AlertListModel::ResolvedAtRole - Qt::UserRole);

} // namespace

AlertListModel::AlertListModel(QObject *parent)
    : ProviderListModel(kRoles, parent)
{
}

QString AlertListModel::removedMachineName()
{
    return QStringLiteral("Máquina removida");
}

void AlertListModel::setStatusFilter(StatusFilter status)
{
    // valueToKey gives null for a number outside the enum, so a value such as 7 from QML leaves
    // the filter as it was.
    if (QMetaEnum::fromType<StatusFilter>().valueToKey(int(status)))
        setFilter(m_status, status);
}

QVariant AlertListModel::severityFilter() const
{
    return m_severity ? QVariant::fromValue(*m_severity) : QVariant();
}

void AlertListModel::setSeverityFilter(const QVariant &severity)
{
    // undefined is every severity; a value that is no severity changes nothing.
    if (!severity.isValid() || severity.isNull())
        setFilter(m_severity, std::optional<AlertSeverity>());
    else if (const std::optional<AlertSeverity> next = enumFromVariant<AlertSeverity>(severity))
        setFilter(m_severity, next);
}

bool AlertListModel::filters() const
{
    // True when anything narrows the list: onlyActive, a status other than all, or a severity.
    return m_onlyActive || m_status != StatusFilter::all || m_severity.has_value();
}

bool AlertListModel::accepts(const MachineAlert &alert) const
{
    // onlyActive and the active status both drop resolved alerts, so onlyActive together with the
    // resolved status keeps no row at all.
    if ((m_onlyActive || m_status == StatusFilter::active) && alert.resolved)
        return false;
    if (m_status == StatusFilter::resolved && !alert.resolved)
        return false;
    return !m_severity || alert.severity == *m_severity;
}

void AlertListModel::setMachines(MachineProvider *machines)
{
    // When follow returns false, names are neither rebuilt nor announced; otherwise the lambda
    // hands follow the same rebuild for later use.
    if (!m_machines.follow(machines, this, [this] { followMachineNames(); }))
        return;
    followMachineNames();
    emit machinesChanged();
}

// A renamed or removed machine changes only the rows of its alerts, and only their name.
void AlertListModel::followMachineNames()
{
    QHash<QString, QString> names;
    if (m_machines)
        for (const Machine &machine : m_machines->machines())
            names.insert(machine.id, machine.name);
    // std::exchange installs the new map and keeps the old one to compare against row by row.
    const QHash<QString, QString> before = std::exchange(m_machineNames, std::move(names));
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString &machineId = m_rows.at(row).machineId;
        const auto was = before.constFind(machineId);
        const auto now = m_machineNames.constFind(machineId);
        // A row is unchanged when its machine id is missing from both maps, or maps to the same
        // name in both; a machine dropped from the provider turns a found name into a missing one,
        // so its rows refresh to the removed-machine text.
        const bool same = (was == before.cend()) == (now == m_machineNames.cend())
            && (now == m_machineNames.cend() || *was == *now);
        if (!same) {
            const QModelIndex at = index(row);
            // Naming only MachineNameRole lets views refresh just that role of that row.
            emit dataChanged(at, at, {MachineNameRole});
        }
    }
}

RoleValue AlertListModel::computedRole(const MachineAlert &row, int role) const
{
    // Empty for any other role; this hook serves only the machine name.
    if (role != MachineNameRole)
        return {};
    const auto name = m_machineNames.constFind(row.machineId);
    return ShownText(name == m_machineNames.cend() ? removedMachineName() : *name);
}

QHash<int, QByteArray> AlertListModel::roleNames() const
{
    QHash<int, QByteArray> names = ProviderListModel::roleNames();
    names.insert(MachineNameRole, "machineName");
    return names;
}

QList<MachineAlert> AlertListModel::source() const
{
    if (!m_provider)
        return {};
    // An empty machineId means every alert; otherwise only that machine's alerts are read.
    return m_machineId.isEmpty() ? m_provider->all() : m_provider->forMachine(m_machineId);
}

std::optional<QList<int>> AlertListModel::changedRoles(const MachineAlert &a, const MachineAlert &b) const
{
    const bool sameContent = a.machineId == b.machineId && a.sensorId == b.sensorId && a.severity == b.severity
        && a.title == b.title && a.message == b.message && a.createdAt == b.createdAt;
    // Any content difference gives an empty list; a change only in resolved or resolvedAt names
    // those two roles, and no change at all gives nullopt.
    if (!sameContent)
        return QList<int>();
    if (a.resolved == b.resolved && a.resolvedAt == b.resolvedAt)
        return std::nullopt;
    return QList<int>{ResolvedRole, ResolvedAtRole};
}
