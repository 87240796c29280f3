#include "providers/alert_list_model.h"

#include "data/models/enums_display.h"

#include <utility>

namespace {

using R = RoleSpec<MachineAlert>;
// In the order of AlertListModel::Role.
const R kRoles[] = {
    {"id", [](const MachineAlert &a) -> QVariant { return a.id; }},
    {"machineId", [](const MachineAlert &a) -> QVariant { return a.machineId; }},
    {"sensorId", [](const MachineAlert &a) -> QVariant { return a.sensorId; }},
    {"severity", [](const MachineAlert &a) -> QVariant { return QVariant::fromValue(a.severity); }},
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

QString AlertListModel::removedMachineName()
{
    return QStringLiteral("Máquina removida");
}

void AlertListModel::setStatusFilter(const QString &status)
{
    if (status == u"all" || status == u"active" || status == u"resolved")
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
    return m_onlyActive || m_status != u"all" || m_severity.has_value();
}

bool AlertListModel::accepts(const MachineAlert &alert) const
{
    if ((m_onlyActive || m_status == u"active") && alert.resolved)
        return false;
    if (m_status == u"resolved" && !alert.resolved)
        return false;
    return !m_severity || alert.severity == *m_severity;
}

void AlertListModel::setMachines(MachineProvider *machines)
{
    if (followSource(this, m_machines, machines, [this] { followMachineNames(); }))
        emit machinesChanged();
}

// A renamed or removed machine changes only the rows of its alerts, and only their name.
void AlertListModel::followMachineNames()
{
    QHash<QString, QString> names;
    if (m_machines)
        for (const Machine &machine : m_machines->machines())
            names.insert(machine.id, machine.name);
    const QHash<QString, QString> before = std::exchange(m_machineNames, std::move(names));
    for (int row = 0; row < m_rows.size(); ++row) {
        const QString &machineId = m_rows.at(row).machineId;
        const auto was = before.constFind(machineId);
        const auto now = m_machineNames.constFind(machineId);
        const bool same = (was == before.cend()) == (now == m_machineNames.cend())
            && (now == m_machineNames.cend() || *was == *now);
        if (!same) {
            const QModelIndex at = index(row);
            emit dataChanged(at, at, {MachineNameRole});
        }
    }
}

QVariant AlertListModel::data(const QModelIndex &index, int role) const
{
    if (role != MachineNameRole)
        return ProviderListModel::data(index, role);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto name = m_machineNames.constFind(m_rows.at(index.row()).machineId);
    return name == m_machineNames.cend() ? removedMachineName() : boundedText(*name);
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
