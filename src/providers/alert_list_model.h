#pragma once

#include "data/models/alert.h"
#include "providers/alert_provider.h"
#include "providers/machine_provider.h"
#include "providers/record_list_model.h"

#include <QHash>
#include <QPointer>

// The alerts of an AlertProvider newest first (as AlertProvider::all), optionally only one machine's,
// only open or only resolved ones, only one severity. With `machines` set, each row also carries its
// machine's name ("Máquina removida" once the machine is gone), kept up to date row by row.
class AlertListModel
// moc is told the nearest base with a meta-object, which the templates in between do not change, so
// that qmllint sees count, listState and indexOfId on this type.
#ifdef Q_MOC_RUN
    : public RecordListModel
#else
    : public ProviderListModel<MachineAlert, AlertProvider>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY machinesChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY filterChanged)
    Q_PROPERTY(bool onlyActive READ onlyActive WRITE setOnlyActive NOTIFY filterChanged)
    // Open, resolved or both (AlertListModel.StatusFilter.active); a value that is none is ignored.
    Q_PROPERTY(StatusFilter statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    // An AlertSeverity, or undefined for every severity; other values are ignored.
    Q_PROPERTY(QVariant severityFilter READ severityFilter WRITE setSeverityFilter NOTIFY filterChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, MachineIdRole, SensorIdRole, SeverityRole, SeverityLabelRole,
                SeverityColorRole, SeverityIconRole, TitleRole, MessageRole, CreatedAtRole, ResolvedRole, ResolvedAtRole,
                MachineNameRole };
    Q_ENUM(Role)
    enum class StatusFilter { all, active, resolved };
    Q_ENUM(StatusFilter)

    explicit AlertListModel(QObject *parent = nullptr);

    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId) { setFilter(m_machineId, machineId); }
    bool onlyActive() const { return m_onlyActive; }
    void setOnlyActive(bool onlyActive) { setFilter(m_onlyActive, onlyActive); }
    StatusFilter statusFilter() const { return m_status; }
    void setStatusFilter(StatusFilter status);
    QVariant severityFilter() const;
    void setSeverityFilter(const QVariant &severity);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);

    RoleValue computedRole(const MachineAlert &row, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString removedMachineName();

signals:
    void machinesChanged();

protected:
    QList<MachineAlert> source() const override;
    std::optional<QList<int>> changedRoles(const MachineAlert &a, const MachineAlert &b) const override;
    bool filters() const override;
    bool accepts(const MachineAlert &alert) const override;

private:
    void followMachineNames();

    QString m_machineId;
    bool m_onlyActive = false;
    StatusFilter m_status = StatusFilter::all;
    std::optional<AlertSeverity> m_severity;
    Followed<MachineProvider> m_machines;
    QHash<QString, QString> m_machineNames;   // machine id -> name, as the rows last showed them
};
