#pragma once

#include "data/models/sensor.h"
#include "providers/record_list_model.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <QHash>

// The sensors of a SensorProvider, optionally only those of one machine, in list order or by name.
// With a MachineProvider each row also knows its machine's name, and the search looks at it too.
// The search is a plain substring test on the lower-cased texts rows show (no accent folding, at
// most boundedText's length); the name order is
// by UTF-16 code unit, so upper case comes before lower case and accented letters after z.
class SensorListModel
// moc is told the nearest base with a meta-object, which the templates in between do not change, so
// that qmllint sees count, listState and indexOfId on this type.
#ifdef Q_MOC_RUN
    : public RecordListModel
#else
    : public ProviderListModel<Sensor, SensorProvider>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SensorProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY filterChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providerChanged)
    // Set with any text; kept trimmed and lower-cased, "" showing every sensor.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    // A SensorStatus, or undefined for every status (anything else counts as undefined).
    Q_PROPERTY(QVariant statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    Q_PROPERTY(bool sortedByName READ sortedByName WRITE setSortedByName NOTIFY filterChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1, MachineIdRole, NameRole, TypeRole, TypeLabelRole, TypeIconRole, ProtocolRole,
        ProtocolLabelRole, HostRole, PortRole, TopicOrAddressRole, SamplingIntervalSecondsRole, ThresholdMinRole,
        ThresholdMaxRole, StatusRole, StatusLabelRole, StatusColorRole, CreatedAtRole, UnitRole, LastValueRole,
        LastReadAtRole, ReadingStatusRole, ReadingStatusLabelRole, ReadingStatusColorRole, ValuesRole, HistorySizeRole,
        MachineNameRole,   // "" when no machine has the sensor's machineId
    };
    Q_ENUM(Role)

    explicit SensorListModel(QObject *parent = nullptr);

    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId) { setFilter(m_machineId, machineId); }
    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);
    QString query() const { return m_query; }
    void setQuery(const QString &text) { setFilter(m_query, text.trimmed().toLower()); }
    QVariant statusFilter() const;
    void setStatusFilter(const QVariant &status);
    bool sortedByName() const { return m_sortedByName; }
    void setSortedByName(bool sorted) { setFilter(m_sortedByName, sorted); }

    RoleValue computedRole(const Sensor &row, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QString machineNameOf(const Sensor &sensor) const { return m_machineNames.value(sensor.machineId); }

protected:
    QList<Sensor> source() const override;
    std::optional<QList<int>> changedRoles(const Sensor &a, const Sensor &b) const override;
    std::optional<QList<int>> changedLiveRoles(const Sensor &a, const Sensor &b) const override;
    void assignRow(Sensor &row, const Sensor &sensor, const QList<int> &roles) const override;
    bool filters() const override { return !m_query.isEmpty() || m_status.has_value(); }
    bool accepts(const Sensor &sensor) const override;
    bool orders() const override { return m_sortedByName; }
    bool lessThan(const Sensor &a, const Sensor &b) const override { return a.name < b.name; }
    bool sameShapeKeys(const Sensor &a, const Sensor &b) const override
    {
        return a.status == b.status && sameText(a.name, b.name) && sameText(a.machineId, b.machineId);
    }

private:
    void machinesChanged();

    QString m_machineId;
    Followed<MachineProvider> m_machines;
    QHash<QString, QString> m_machineNames;        // machine id -> name
    QHash<QString, QString> m_machineNamesLower;   // machine id -> shown name lower-cased, for the search
    QString m_query;
    std::optional<SensorStatus> m_status;
    bool m_sortedByName = false;
};
