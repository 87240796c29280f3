#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Equal text, checked by identity first: after a tick almost every string is the very same one,
// and comparing the characters would fetch each string's memory from all over the heap.
inline bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Base of the list models that follow a state object: it keeps its own copy of the rows and moves it
// to a new list row by row, matching records by id, so views keep their delegates and positions.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Changes rows into next with inserts, removals, moves and dataChanged. changedRoles(old, new)
    // says which roles of a row changed: nullopt for none, an empty list for all. assign(row, record,
    // roles) brings a changed row up to date; it may copy only what those roles show.
    template <typename Record, typename RolesFn, typename AssignFn>
    void sync(QList<Record> &rows, const QList<Record> &next, RolesFn changedRoles, AssignFn assign);
    template <typename Record, typename RolesFn>
    void sync(QList<Record> &rows, const QList<Record> &next, RolesFn changedRoles)
    {
        sync(rows, next, changedRoles, [](Record &row, const Record &record, const QList<int> &) { row = record; });
    }

    // Replaces every row at once. Only for a new source or filter, where there is nothing to follow.
    template <typename Record>
    void resetTo(QList<Record> &rows, QList<Record> next)
    {
        const qsizetype before = rows.size();
        beginResetModel();
        rows = std::move(next);
        endResetModel();
        if (rows.size() != before)
            emit countChanged();
    }

private:
    // Announces one dataChanged per run of neighbouring rows with the same changed roles.
    struct ChangeRun
    {
        int first = -1;
        int last = -1;
        QList<int> roles;
    };
    void flush(ChangeRun &run)
    {
        if (run.first >= 0)
            emit dataChanged(index(run.first), index(run.last), run.roles);
        run.first = run.last = -1;
    }
    void noteChange(ChangeRun &run, int row, const QList<int> &roles)
    {
        if (run.first >= 0 && run.last == row - 1 && run.roles == roles) {
            run.last = row;
            return;
        }
        flush(run);
        run.first = run.last = row;
        run.roles = roles;
    }
};

template <typename Record, typename RolesFn, typename AssignFn>
void RecordListModel::sync(QList<Record> &rows, const QList<Record> &next, RolesFn changedRoles, AssignFn assign)
{
    const qsizetype before = rows.size();
    ChangeRun run;

    // The common case (a tick): same ids in the same places, so only changed rows are announced.
    bool sameIds = rows.size() == next.size();
    for (qsizetype i = 0; sameIds && i < rows.size(); ++i)
        sameIds = sameText(rows.at(i).id, next.at(i).id);
    if (sameIds) {
        // Rows are brought up to date in place, in this model's own copy of the list: taking the new
        // list whole would share it with the state object and make its next change copy every record.
        QList<ChangeRun> runs;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (const std::optional<QList<int>> roles = changedRoles(rows.at(i), next.at(i))) {
                assign(rows[i], next.at(i), *roles);
                if (!runs.isEmpty() && runs.last().last == i - 1 && runs.last().roles == *roles)
                    runs.last().last = int(i);
                else
                    runs.append(ChangeRun{int(i), int(i), *roles});
            }
        }
        for (ChangeRun &r : runs)
            flush(r);
        return;
    }

    // Removals first, from the back, in runs.
    QSet<QString> nextIds;
    nextIds.reserve(next.size());
    for (const Record &record : next)
        nextIds.insert(record.id);
    for (qsizetype i = rows.size() - 1; i >= 0;) {
        if (nextIds.contains(rows.at(i).id)) {
            --i;
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !nextIds.contains(rows.at(first - 1).id))
            --first;
        beginRemoveRows(QModelIndex(), int(first), int(i));
        rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Then walk the target order: keep, move up, or insert each row.
    for (qsizetype t = 0; t < next.size(); ++t) {
        const Record &wanted = next.at(t);
        if (t < rows.size() && rows.at(t).id == wanted.id) {
            if (const std::optional<QList<int>> roles = changedRoles(rows.at(t), wanted)) {
                assign(rows[t], wanted, *roles);
                noteChange(run, int(t), *roles);
            }
            continue;
        }
        flush(run);
        qsizetype from = -1;
        for (qsizetype j = t + 1; j < rows.size(); ++j) {
            if (rows.at(j).id == wanted.id) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(t));
            rows.move(from, t);
            endMoveRows();
            if (const std::optional<QList<int>> roles = changedRoles(rows.at(t), wanted)) {
                assign(rows[t], wanted, *roles);
                noteChange(run, int(t), *roles);
            }
        } else {
            beginInsertRows(QModelIndex(), int(t), int(t));
            rows.insert(t, wanted);
            endInsertRows();
        }
    }
    flush(run);

    // Rows left over can only be repeated ids the new list holds fewer times.
    if (rows.size() > next.size()) {
        beginRemoveRows(QModelIndex(), int(next.size()), int(rows.size() - 1));
        rows.resize(next.size());
        endRemoveRows();
    }
    if (rows.size() != before)
        emit countChanged();
}
