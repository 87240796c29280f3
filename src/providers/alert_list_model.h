#pragma once

#include "data/models/alert.h"
#include "providers/alert_provider.h"
#include "providers/record_list_model.h"
#include <QPointer>

// The alerts of an AlertProvider newest first (as AlertProvider::all), optionally only one machine's
// and only the open ones.
class AlertListModel : public RecordListModel
{
    Q_OBJECT
    Q_PROPERTY(AlertProvider *provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString machineId READ machineId WRITE setMachineId NOTIFY machineIdChanged)
    Q_PROPERTY(bool onlyActive READ onlyActive WRITE setOnlyActive NOTIFY onlyActiveChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        MachineIdRole,
        SensorIdRole,
        SeverityRole,
        SeverityLabelRole,
        SeverityColorRole,
        SeverityIconRole,
        TitleRole,
        MessageRole,
        CreatedAtRole,
        ResolvedRole,
        ResolvedAtRole,
    };
    Q_ENUM(Role)

    explicit AlertListModel(QObject *parent = nullptr);

    AlertProvider *provider() const { return m_provider; }
    void setProvider(AlertProvider *provider);
    QString machineId() const { return m_machineId; }
    void setMachineId(const QString &machineId);
    bool onlyActive() const { return m_onlyActive; }
    void setOnlyActive(bool onlyActive);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int indexOfId(const QString &id) const;

signals:
    void providerChanged();
    void machineIdChanged();
    void onlyActiveChanged();

private:
    QList<MachineAlert> wanted() const;
    void follow();

    QPointer<AlertProvider> m_provider;
    QString m_machineId;
    bool m_onlyActive = false;
    QList<MachineAlert> m_rows;
};
