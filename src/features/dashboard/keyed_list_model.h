#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// A short list model whose rows are records identified by id. setRows brings the rows in line
// with a new list by removing, moving, inserting and changing single rows, so views keep their
// delegates (and their entrance state) for every record that stays.
class KeyedListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Row needs a QString member `id`; changedRoles(old, next) names the roles that differ.
    template <typename Row, typename ChangedRoles>
    void syncRows(QList<Row> &rows, const QList<Row> &next, ChangedRoles changedRoles);
};

template <typename Row, typename ChangedRoles>
void KeyedListModel::syncRows(QList<Row> &rows, const QList<Row> &next, ChangedRoles changedRoles)
{
    const auto indexOf = [](const QList<Row> &list, const QString &id, qsizetype from) -> qsizetype {
        for (qsizetype i = from; i < list.size(); ++i)
            if (list[i].id == id)
                return i;
        return -1;
    };

    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (indexOf(next, rows[i].id, 0) < 0) {
            beginRemoveRows({}, int(i), int(i));
            rows.removeAt(i);
            endRemoveRows();
        }
    }

    for (qsizetype i = 0; i < next.size(); ++i) {
        const qsizetype j = indexOf(rows, next[i].id, i);
        if (j < 0) {
            beginInsertRows({}, int(i), int(i));
            rows.insert(i, next[i]);
            endInsertRows();
            continue;
        }
        if (j != i) {
            beginMoveRows({}, int(j), int(j), {}, int(i));
            rows.move(j, i);
            endMoveRows();
        }
        const QList<int> roles = changedRoles(rows[i], next[i]);
        if (!roles.isEmpty()) {
            rows[i] = next[i];
            const QModelIndex at = index(int(i));
            emit dataChanged(at, at, roles);
        }
    }

    // Left over only when an id was repeated in the old rows.
    if (rows.size() > next.size()) {
        beginRemoveRows({}, int(next.size()), int(rows.size() - 1));
        rows.resize(next.size());
        endRemoveRows();
    }
}
