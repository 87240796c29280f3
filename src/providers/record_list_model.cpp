/*
 * Finds rows by id by scanning every row, and gathers changed rows into runs so each run of
 * neighbouring rows with equal roles is announced by one dataChanged.
 */
#include "providers/record_list_model.h"

int RecordListModel::indexOfId(const QString &id) const
{
    for (int row = 0, n = rowCount(); row < n; ++row)
        if (rowId(row) == id)
            return row;
    return -1;
}

QStringList RecordListModel::ids() const
{
    QStringList out;
    for (int row = 0, n = rowCount(); row < n; ++row)
        out << rowId(row);
    return out;
}

void RecordListModel::flush(ChangeRun &run)
{
    if (run.first >= 0)
        emit dataChanged(index(run.first), index(run.last), run.roles);
    run.first = run.last = -1;
}

void RecordListModel::noteChange(ChangeRun &run, int row, const QList<int> &roles)
{
    // Example: rows 4, 5 and 6 changed in equal roles make one run 4–6; row 8 then flushes it and
    // starts a new run.
    if (run.first >= 0 && run.last == row - 1 && run.roles == roles) {
        run.last = row;
        return;
    }
    flush(run);
    run.first = run.last = row;
    run.roles = roles;
}
