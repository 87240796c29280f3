/*
 * Defines two machine list models. MachineListModel shows the provider's machines through a fixed
 * role table and treats a machine as changed when any field other than id differs.
 * MachineSearchModel follows a machine provider and a sensor provider, and rebuilds one
 * MachineHealthRow per machine, with computed health, whenever either one announces a change. A
 * change to the search text or the status filter calls reshape, which hands the rows to setRows
 * without rebuilding them. accepts tests a row against the status filter and the query, and
 * lessThan orders rows by name.
 */
#include "providers/machine_list_model.h"

#include "data/models/enums_display.h"

#include <QHash>

namespace {

using R = RoleSpec<Machine>;
// In the order of MachineListModel::Role.
const R kRoles[] = {
    {"id", [](const Machine &m) -> RoleValue { return RoleValue::key(m.id); }},
    {"name", [](const Machine &m) -> RoleValue { return ShownText(m.name); }},
    {"code", [](const Machine &m) -> RoleValue { return ShownText(m.code); }},
    {"type", [](const Machine &m) -> RoleValue { return m.type; }},
    {"typeLabel", [](const Machine &m) -> RoleValue { return ShownText(MachineTypeX::label(m.type)); }},
    {"typeIcon", [](const Machine &m) -> RoleValue { return ShownText(MachineTypeX::icon(m.type)); }},
    {"sector", [](const Machine &m) -> RoleValue { return ShownText(m.sector); }},
    {"status", [](const Machine &m) -> RoleValue { return m.status; }},
    {"statusLabel", [](const Machine &m) -> RoleValue { return ShownText(MachineStatusX::label(m.status)); }},
    {"statusColor", [](const Machine &m) -> RoleValue { return MachineStatusX::color(m.status); }},
    {"installedAt", [](const Machine &m) -> RoleValue { return m.installedAt.toLocal(); }},
    {"notes", [](const Machine &m) -> RoleValue { return ShownText(m.notes); }},
    {"createdAt", [](const Machine &m) -> RoleValue { return m.createdAt.toLocal(); }},
};
// The table must have exactly CreatedAtRole - Qt::UserRole entries, so adding a role on one side
// without the other stops the build.
static_assert(std::size(kRoles) == MachineListModel::CreatedAtRole - Qt::UserRole);

} // namespace

MachineListModel::MachineListModel(QObject *parent)
    : ProviderListModel(kRoles, parent)
{
}

QList<Machine> MachineListModel::source() const
{
    // With no provider the model has no rows.
    return m_provider ? m_provider->machines() : QList<Machine>();
}

std::optional<QList<int>> MachineListModel::changedRoles(const Machine &a, const Machine &b) const
{
    // Every shown field except id is compared.
    const bool same = a.name == b.name && a.code == b.code && a.type == b.type && a.sector == b.sector
        && a.status == b.status && a.installedAt == b.installedAt && a.notes == b.notes && a.createdAt == b.createdAt;
    // nullopt means the machine is unchanged; any difference gives an empty role list rather than
    // naming the roles that changed.
    return same ? std::nullopt : std::optional<QList<int>>(QList<int>());
}

MachineSearchModel::MachineSearchModel(QObject *parent)
    : MachineHealthListModel(parent)
{
}

void MachineSearchModel::setMachines(MachineProvider *machines)
{
    // follow returns false when given the same provider, so setting it again neither rebuilds nor
    // announces.
    if (!m_machines.follow(machines, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providerChanged();
}

void MachineSearchModel::setSensors(SensorProvider *sensors)
{
    if (!m_sensors.follow(sensors, this, [this] { rebuild(); }))
        return;
    rebuild();
    emit providerChanged();
}

void MachineSearchModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    const QString query = normalizedQuery(text);
    // Text that normalizes to the same query still updates m_searchText and emits filterChanged,
    // but skips reshape.
    const bool refilter = query != m_query;
    m_query = query;
    if (refilter)
        reshape();
    emit filterChanged();
}

QVariant MachineSearchModel::statusFilter() const
{
    return m_statusFilter ? QVariant::fromValue(*m_statusFilter) : QVariant();
}

void MachineSearchModel::setStatusFilter(const QVariant &status)
{
    const std::optional<MachineStatus> next = enumFromVariant<MachineStatus>(status);
    if (m_statusFilter == next)
        return;
    m_statusFilter = next;
    reshape();
    emit filterChanged();
}

bool MachineSearchModel::accepts(const MachineHealthRow &row) const
{
    // The status filter is checked first, so an empty query still hides machines with another
    // status.
    if (m_statusFilter && row.machine.status != *m_statusFilter)
        return false;
    if (m_query.isEmpty())
        return true;
    // Lower case only: no accent folding, so "acucar" does not find "Açúcar".
    return row.machine.name.toLower().contains(m_query) || row.machine.code.toLower().contains(m_query)
        || row.machine.sector.toLower().contains(m_query);
}

bool MachineSearchModel::lessThan(const MachineHealthRow &a, const MachineHealthRow &b) const
{
    // By UTF-16 code unit: upper case before lower case, accented letters after the plain alphabet.
    return a.machine.name < b.machine.name;
}

void MachineSearchModel::rebuild()
{
    m_all.clear();
    if (m_machines) {
        const QList<Machine> machines = m_machines->machines();
        // Each machine's own sensors, gathered once, so a tick costs one pass over the sensors.
        QHash<QString, QList<Sensor>> byMachine;
        // Without a sensor provider, every machine's health is computed from an empty sensor list.
        if (m_sensors)
            for (const Sensor &s : m_sensors->sensors())
                byMachine[s.machineId].append(s);
        m_all.reserve(machines.size());
        for (const Machine &m : machines)
            m_all.append(MachineHealthRow{m.id, m, computeMachineHealth(m.id, byMachine.value(m.id))});
    }
    reshape();
}

void MachineSearchModel::reshape()
{
    setRows(m_all);
    // The list state treats the model as loading when there is no machine provider or it has not
    // finished loading, and gets the count of all rows before any filter as the total.
    updateListState(!m_machines || m_machines->loading(), m_all.size());
}
