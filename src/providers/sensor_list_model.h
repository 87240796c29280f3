#pragma once

#include "data/models/sensor.h"
#include "providers/record_list_model.h"
#include "providers/sensor_provider.h"

// The sensors of a SensorProvider, optionally only those of one machine, in list order.
class SensorListModel : public ProviderListModel<Sensor, SensorProvider>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SensorProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY filterChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1, MachineIdRole, NameRole, TypeRole, TypeLabelRole, TypeIconRole, ProtocolRole,
        ProtocolLabelRole, HostRole, PortRole, TopicOrAddressRole, SamplingIntervalSecondsRole, ThresholdMinRole,
        ThresholdMaxRole, StatusRole, StatusLabelRole, StatusColorRole, CreatedAtRole, UnitRole, LastValueRole,
        LastReadAtRole, ReadingStatusRole, ReadingStatusLabelRole, ReadingStatusColorRole, ValuesRole, HistorySizeRole,
    };
    Q_ENUM(Role)

    explicit SensorListModel(QObject *parent = nullptr);

    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId) { setFilter(m_machineId, machineId); }

protected:
    QList<Sensor> source() const override;
    std::optional<QList<int>> changedRoles(const Sensor &a, const Sensor &b) const override;
    void assignRow(Sensor &row, const Sensor &sensor, const QList<int> &roles) const override;

private:
    QString m_machineId;
};
