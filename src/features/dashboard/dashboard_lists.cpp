/*
 * Implements the two dashboard list models over plain row lists. rowCount and data read m_rows
 * with flat-list index checks, and roleNames exposes the roles to QML. setRows passes the new list
 * to syncRows with a comparer that lists the roles whose values differ between an old row and a
 * new one.
 */
#include "features/dashboard/dashboard_lists.h"

int DashboardMachineModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DashboardMachineModel::data(const QModelIndex &index, int role) const
{
    // An index from another model, one out of range, or one with a parent yields an empty QVariant
    // instead of reaching m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case MachineIdRole: return row.id;
    case MachineRole: return row.machine;
    case HealthRole: return row.health;
    default: return {};
    }
}

QHash<int, QByteArray> DashboardMachineModel::roleNames() const
{
    return {{MachineIdRole, "machineId"}, {MachineRole, "machine"}, {HealthRole, "health"}};
}

void DashboardMachineModel::setRows(const QList<Row> &rows)
{
    // The comparer returns only the roles whose values differ, and it never lists the id role.
    syncRows(m_rows, rows, [](const Row &a, const Row &b) {
        QList<int> roles;
        if (a.machine != b.machine)
            roles << MachineRole;
        if (a.health != b.health)
            roles << HealthRole;
        return roles;
    });
}

int DashboardAlertModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DashboardAlertModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case AlertIdRole: return row.id;
    case AlertRole: return row.alert;
    case MachineNameRole: return row.machineName;
    case AgeRole: return row.age;
    default: return {};
    }
}

QHash<int, QByteArray> DashboardAlertModel::roleNames() const
{
    return {{AlertIdRole, "alertId"}, {AlertRole, "alert"}, {MachineNameRole, "machineName"}, {AgeRole, "age"}};
}

void DashboardAlertModel::setRows(const QList<Row> &rows)
{
    // Uses the same scheme as the machine list, with three compared roles.
    syncRows(m_rows, rows, [](const Row &a, const Row &b) {
        QList<int> roles;
        if (a.alert != b.alert)
            roles << AlertRole;
        if (a.machineName != b.machineName)
            roles << MachineNameRole;
        if (a.age != b.age)
            roles << AgeRole;
        return roles;
    });
}
