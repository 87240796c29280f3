#pragma once

#include "data/models/sensor.h"
#include "providers/sensor_provider.h"
#include "providers/record_list_model.h"
#include <QPointer>

// The sensors of a SensorProvider, optionally only those of one machine, in list order.
class SensorListModel : public RecordListModel
{
    Q_OBJECT
    Q_PROPERTY(SensorProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY machineIdChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        MachineIdRole,
        NameRole,
        TypeRole,
        TypeLabelRole,
        TypeIconRole,
        ProtocolRole,
        ProtocolLabelRole,
        HostRole,
        PortRole,
        TopicOrAddressRole,
        SamplingIntervalSecondsRole,
        ThresholdMinRole,
        ThresholdMaxRole,
        StatusRole,
        StatusLabelRole,
        StatusColorRole,
        CreatedAtRole,
        UnitRole,
        LastValueRole,
        LastReadAtRole,
        ReadingStatusRole,
        ReadingStatusLabelRole,
        ReadingStatusColorRole,
        ValuesRole,
        HistorySizeRole,
    };
    Q_ENUM(Role)

    explicit SensorListModel(QObject *parent = nullptr);

    SensorProvider *provider() const { return m_provider; }
    void setProvider(SensorProvider *provider);
    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int indexOfId(const QString &id) const;

signals:
    void providerChanged();
    void machineIdChanged();

private:
    QList<Sensor> wanted() const;
    void follow();

    QPointer<SensorProvider> m_provider;
    QString m_machineId;
    QList<Sensor> m_rows;
};
