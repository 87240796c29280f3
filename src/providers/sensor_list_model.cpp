/*
 * Presents the sensors of a SensorProvider to views, each role read from a Sensor by a lambda in
 * kRoles, plus a machine-name role computed from a MachineProvider. source picks all sensors or
 * one machine's, and accepts keeps rows by status and by a lower-cased query against the sensor
 * name and its machine's name. changedRoles, changedLiveRoles and assignRow let a reading tick
 * signal only the reading roles and copy only the history. machinesChanged keeps the id-to-name
 * maps current, reruns the search when a query is set, and signals the machine-name role of rows
 * whose machine's name moved.
 */
#include "providers/sensor_list_model.h"

#include "data/models/enums_display.h"

#include <utility>

namespace {

using R = RoleSpec<Sensor>;
// In the order of SensorListModel::Role.
const R kRoles[] = {
    {"id", [](const Sensor &s) -> RoleValue { return RoleValue::key(s.id); }},
    {"machineId", [](const Sensor &s) -> RoleValue { return RoleValue::key(s.machineId); }},
    {"name", [](const Sensor &s) -> RoleValue { return ShownText(s.name); }},
    {"type", [](const Sensor &s) -> RoleValue { return s.type; }},
    {"typeLabel", [](const Sensor &s) -> RoleValue { return ShownText(SensorTypeX::label(s.type)); }},
    {"typeIcon", [](const Sensor &s) -> RoleValue { return ShownText(SensorTypeX::icon(s.type)); }},
    {"protocol", [](const Sensor &s) -> RoleValue { return s.protocol; }},
    {"protocolLabel", [](const Sensor &s) -> RoleValue { return ShownText(ConnectionProtocolX::label(s.protocol)); }},
    {"host", [](const Sensor &s) -> RoleValue { return ShownText(s.host); }},
    {"port", [](const Sensor &s) -> RoleValue { return s.port ? RoleValue(*s.port) : RoleValue(); }},
    {"topicOrAddress", [](const Sensor &s) -> RoleValue { return ShownText(s.topicOrAddress); }},
    {"samplingIntervalSeconds", [](const Sensor &s) -> RoleValue { return s.samplingIntervalSeconds; }},
    {"thresholdMin", [](const Sensor &s) -> RoleValue { return s.thresholdMin; }},
    {"thresholdMax", [](const Sensor &s) -> RoleValue { return s.thresholdMax; }},
    {"status", [](const Sensor &s) -> RoleValue { return s.status; }},
    {"statusLabel", [](const Sensor &s) -> RoleValue { return ShownText(SensorStatusX::label(s.status)); }},
    {"statusColor", [](const Sensor &s) -> RoleValue { return SensorStatusX::color(s.status); }},
    {"createdAt", [](const Sensor &s) -> RoleValue { return s.createdAt.toLocal(); }},
    {"unit", [](const Sensor &s) -> RoleValue { return ShownText(s.unit()); }},
    {"lastValue", [](const Sensor &s) -> RoleValue { return s.lastValue() ? RoleValue(*s.lastValue()) : RoleValue(); }},
    {"lastReadAt",
     [](const Sensor &s) -> RoleValue { return s.lastReadAt() ? RoleValue(s.lastReadAt()->toLocal()) : RoleValue(); }},
    {"readingStatus", [](const Sensor &s) -> RoleValue { return s.readingStatus(); }},
    {"readingStatusLabel", [](const Sensor &s) -> RoleValue { return ShownText(ReadingStatusX::label(s.readingStatus())); }},
    {"readingStatusColor", [](const Sensor &s) -> RoleValue { return ReadingStatusX::color(s.readingStatus()); }},
    {"values",
     [](const Sensor &s) -> RoleValue {
         // Flattens the readings into a plain list of values; reserving first keeps this to one
         // allocation however long the history is.
         QList<qreal> values;
         values.reserve(s.history.size());
         for (const SensorReading &r : s.history)
             values.append(r.v);
         return values;
     }},
    {"historySize", [](const Sensor &s) -> RoleValue { return int(s.history.size()); }},
};
// Roles start at Qt::UserRole + 1 and HistorySizeRole is the last table entry, so the table must
// hold exactly HistorySizeRole - Qt::UserRole entries, here 26; a role added to the enum but not
// to the table, or the reverse, stops the build. MachineNameRole comes after it and is served by
// computedRole instead.
static_assert(std::size(kRoles) == SensorListModel::HistorySizeRole - Qt::UserRole);

// True when every field but history matches; a false here makes changedRoles return an empty list,
// which assignRow reads as "copy the whole record".
bool sameExceptHistory(const Sensor &a, const Sensor &b)
{
    return sameText(a.id, b.id) && sameText(a.machineId, b.machineId) && sameText(a.name, b.name) && a.type == b.type
        && a.protocol == b.protocol && sameText(a.host, b.host) && a.port == b.port
        && sameText(a.topicOrAddress, b.topicOrAddress) && a.samplingIntervalSeconds == b.samplingIntervalSeconds
        && a.thresholdMin == b.thresholdMin && a.thresholdMax == b.thresholdMax && a.status == b.status
        && a.createdAt == b.createdAt;
}

} // namespace

SensorListModel::SensorListModel(QObject *parent)
    : ProviderListModel(kRoles, parent)
{
}

QList<Sensor> SensorListModel::source() const
{
    // With no provider set the model shows no rows.
    if (!m_provider)
        return {};
    // An empty machineId means no machine filter.
    return m_machineId.isEmpty() ? m_provider->sensors() : m_provider->byMachine(m_machineId);
}

// A tick only replaces histories; other field changes refresh the whole row.
std::optional<QList<int>> SensorListModel::changedRoles(const Sensor &a, const Sensor &b) const
{
    // Example: a renamed sensor yields an empty list, meaning every role; a sensor whose only
    // difference is a new reading falls through and yields the seven reading roles.
    if (!sameExceptHistory(a, b))
        return QList<int>();
    return changedLiveRoles(a, b);
}

// The readings are a sensor's only live field: the provider's records revision covers the rest.
std::optional<QList<int>> SensorListModel::changedLiveRoles(const Sensor &a, const Sensor &b) const
{
    // std::nullopt reports the row as unchanged, so no signal is sent for it.
    if (a.history.isSameWindow(b.history))
        return std::nullopt;
    // One shared list for every row: a tick changes thousands of rows.
    static const QList<int> readingRoles{LastValueRole, LastReadAtRole, ReadingStatusRole, ReadingStatusLabelRole,
                                         ReadingStatusColorRole, ValuesRole, HistorySizeRole};
    // QList shares its data on copy, so handing out this static list costs no allocation per row.
    return readingRoles;
}

// After a tick only the history differs: copying the whole record would touch every one of its
// strings, thousands of rows at a time.
void SensorListModel::assignRow(Sensor &row, const Sensor &sensor, const QList<int> &roles) const
{
    // An empty role list, as changedRoles gives when more than the history differs, replaces the
    // whole record; otherwise only the history is taken.
    if (roles.isEmpty())
        row = sensor;
    else
        row.history = sensor.history;
}

void SensorListModel::setMachines(MachineProvider *machines)
{
    // When follow reports no change nothing is redone; otherwise the names are rebuilt at once
    // rather than waiting for the provider's first signal.
    if (!m_machines.follow(machines, this, [this] { machinesChanged(); }))
        return;
    machinesChanged();
    emit providerChanged();
}

// A renamed, added or removed machine can change what the search keeps and the names rows show.
void SensorListModel::machinesChanged()
{
    // Rebuilt from scratch: with no MachineProvider the map stays empty and every row's machine
    // name becomes "".
    QHash<QString, QString> names;
    if (m_machines) {
        for (const Machine &m : m_machines->machines())
            names.insert(m.id, m.name);
    }
    // A machine signal that left every id-to-name pair as it was ends here, touching neither the
    // search nor the rows.
    if (names == m_machineNames)
        return;
    // The old map is kept so the loop below can tell which rows' names changed.
    const QHash<QString, QString> before = std::exchange(m_machineNames, std::move(names));
    // The search reads what a row shows: lower-casing a whole stored name of megabytes would hold
    // the window each time the tab opens.
    m_machineNamesLower.clear();
    for (auto it = m_machineNames.cbegin(); it != m_machineNames.cend(); ++it)
        m_machineNamesLower.insert(it.key(), boundedText(it.value()).toLower());
    // Only a set query reads machine names, so with none the kept rows cannot change.
    if (!m_query.isEmpty()) {
        forgetShape();   // the search reads machine names
        refresh();
    }
    // Example: machine m1 renamed from "Press" to "Lathe" gives one dataChanged for
    // MachineNameRole on each row with machineId m1 and none elsewhere; a removed machine reads as
    // "" in the new map, so its rows are signalled too.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QString &machineId = m_rows.at(i).machineId;
        if (before.value(machineId) != m_machineNames.value(machineId)) {
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, {MachineNameRole});
        }
    }
}

QVariant SensorListModel::statusFilter() const
{
    // An unset filter reads back as an invalid QVariant, the undefined QML sees.
    return m_status ? QVariant::fromValue(*m_status) : QVariant();
}

void SensorListModel::setStatusFilter(const QVariant &status)
{
    setFilter(m_status, enumFromVariant<SensorStatus>(status));
}

bool SensorListModel::accepts(const Sensor &sensor) const
{
    // The status test comes first; it needs no text work.
    if (m_status && sensor.status != *m_status)
        return false;
    if (m_query.isEmpty())
        return true;
    // m_query is already trimmed and lower-cased by setQuery; the machine name comes lower-cased
    // from the prepared map. Example: query "pre" keeps a sensor named "Temp" on a machine named
    // "Press".
    return boundedText(sensor.name).toLower().contains(m_query)
        || m_machineNamesLower.value(sensor.machineId).contains(m_query);
}

RoleValue SensorListModel::computedRole(const Sensor &row, int role) const
{
    // Every other role here yields an empty RoleValue; the table roles are answered by the base.
    return role == MachineNameRole ? RoleValue(ShownText(machineNameOf(row))) : RoleValue();
}

QHash<int, QByteArray> SensorListModel::roleNames() const
{
    // The base supplies the table's names; the computed role is added on top.
    QHash<int, QByteArray> names = ProviderListModel::roleNames();
    names.insert(MachineNameRole, "machineName");
    return names;
}
