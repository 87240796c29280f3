#pragma once

#include "data/models/alert.h"
#include "providers/alert_provider.h"
#include "providers/record_list_model.h"

// The alerts of an AlertProvider newest first (as AlertProvider::all), optionally only one machine's
// and only the open ones.
class AlertListModel : public ProviderListModel<MachineAlert, AlertProvider>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY filterChanged)
    Q_PROPERTY(bool onlyActive READ onlyActive WRITE setOnlyActive NOTIFY filterChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, MachineIdRole, SensorIdRole, SeverityRole, SeverityLabelRole,
                SeverityColorRole, SeverityIconRole, TitleRole, MessageRole, CreatedAtRole, ResolvedRole, ResolvedAtRole };
    Q_ENUM(Role)

    explicit AlertListModel(QObject *parent = nullptr);

    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId) { setFilter(m_machineId, machineId); }
    bool onlyActive() const { return m_onlyActive; }
    void setOnlyActive(bool onlyActive) { setFilter(m_onlyActive, onlyActive); }

protected:
    QList<MachineAlert> source() const override;
    std::optional<QList<int>> changedRoles(const MachineAlert &a, const MachineAlert &b) const override;
    bool filters() const override { return m_onlyActive; }
    bool accepts(const MachineAlert &alert) const override { return !alert.resolved; }

private:
    QString m_machineId;
    bool m_onlyActive = false;
};
