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
class AlertListModel : public ProviderListModel<MachineAlert, AlertProvider>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY machinesChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY filterChanged)
    Q_PROPERTY(bool onlyActive READ onlyActive WRITE setOnlyActive NOTIFY filterChanged)
    // "all", "active" or "resolved"; any other text is ignored.
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    // An AlertSeverity, or undefined for every severity; other values are ignored.
    Q_PROPERTY(QVariant severityFilter READ severityFilter WRITE setSeverityFilter NOTIFY filterChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, MachineIdRole, SensorIdRole, SeverityRole, SeverityLabelRole,
                SeverityColorRole, SeverityIconRole, TitleRole, MessageRole, CreatedAtRole, ResolvedRole, ResolvedAtRole,
                MachineNameRole };
    Q_ENUM(Role)

    explicit AlertListModel(QObject *parent = nullptr);

    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId) { setFilter(m_machineId, machineId); }
    bool onlyActive() const { return m_onlyActive; }
    void setOnlyActive(bool onlyActive) { setFilter(m_onlyActive, onlyActive); }
    QString statusFilter() const { return m_status; }
    void setStatusFilter(const QString &status);
    QVariant severityFilter() const;
    void setSeverityFilter(const QVariant &severity);

    MachineProvider *machines() const { return m_machines; }
    void setMachines(MachineProvider *machines);

    QVariant data(const QModelIndex &index, int role) const override;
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
    QString m_status = QStringLiteral("all");
    std::optional<AlertSeverity> m_severity;
    QPointer<MachineProvider> m_machines;
    QHash<QString, QString> m_machineNames;   // machine id -> name, as the rows last showed them
};
