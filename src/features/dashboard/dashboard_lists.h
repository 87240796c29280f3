/*
 * Declares the two list models the dashboard binds to. Each holds a list of Row structs and
 * exposes their fields as named roles numbered after Qt::UserRole.
 */
#pragma once

#include "features/dashboard/keyed_list_model.h"
#include <QVariantMap>

// The few machines the dashboard shows, lowest health first.
class DashboardMachineModel : public KeyedListModel
{
    Q_OBJECT

public:
    // Role values start at Qt::UserRole + 1 and follow in declaration order; roleNames maps them
    // to the names QML reads.
    enum Role { MachineIdRole = Qt::UserRole + 1, MachineRole, HealthRole };

    struct Row
    {
        // Exposed to QML as machineId.
        QString id;
        QVariantMap machine;   // machineTileData
        QVariantMap health;    // healthTileData
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// The newest alerts, resolved ones included.
class DashboardAlertModel : public KeyedListModel
{
    Q_OBJECT

public:
    // Four roles: the id, the alert map, the machine's name and the age text.
    enum Role { AlertIdRole = Qt::UserRole + 1, AlertRole, MachineNameRole, AgeRole };

    struct Row
    {
        // Exposed to QML as alertId.
        QString id;
        QVariantMap alert;     // alertTileData
        QString machineName;
        QString age;           // how long ago it was raised, in words
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};
