#pragma once

// The one list-model engine every screen's list goes through.
//
//   RecordListModel            the QML face: count, indexOfId, the row-by-row sync by id
//   RowListModel<Row>          rows of one type, a table of named roles, a filter/sort step, setRows
//   ProviderListModel<R, P>    follows a state object P: its list, shaped, on every announcement
//
// A concrete model holds only its role table, what makes a row change and, where it has one,
// its filter and order. Views keep their delegates (and their entrance state) for every row
// that stays, because rows are matched by id and never reset on an update.
// A concrete model names RecordListModel as its base to moc (`#ifdef Q_MOC_RUN`, see AlertListModel): moc
// records a template base by its text, and qmllint would then not find count, listState or indexOfId.

#include "core/utils/bounded_text.h"
#include "core/utils/prefetch.h"
#include "providers/followed.h"
#include "providers/list_screen_state.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

// Equal text, checked by identity first: after a tick almost every string is the very same one,
// and comparing the characters would fetch each string's memory from all over the heap.
inline bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Text as a text item may receive it, made only through boundedText: whatever a stored value
// holds, a row hands QML at most a line's worth.
class ShownText
{
public:
    ShownText() = default;
    explicit ShownText(const QString &text) : m_text(boundedText(text)) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// What a role hands QML: flags, numbers, colours, times, lists of numbers, ids, and text only as
// ShownText. A role that returns a stored QString as it is does not compile.
class RoleValue
{
public:
    RoleValue() = default;   // nothing: undefined in QML
    RoleValue(const ShownText &text) : m_value(text.text()) {}
    RoleValue(bool v) : m_value(v) {}
    RoleValue(int v) : m_value(v) {}
    RoleValue(double v) : m_value(v) {}
    RoleValue(const QColor &v) : m_value(v) {}
    RoleValue(const QDateTime &v) : m_value(v) {}
    RoleValue(const QList<qreal> &v) : m_value(QVariant::fromValue(v)) {}
    template <typename E>
        requires std::is_enum_v<E>
    RoleValue(E v) : m_value(QVariant::fromValue(v)) {}
    template <typename T>
    RoleValue(const std::optional<T> &v) : m_value(v ? RoleValue(*v).m_value : QVariant()) {}
    RoleValue(const QString &) = delete;
    RoleValue(const char *) = delete;
    // A record's id or a value's name ("running"): matched and passed on by the screens, never
    // shown as it is.
    static RoleValue key(const QString &key)
    {
        RoleValue v;
        v.m_value = key;
        return v;
    }

    const QVariant &value() const { return m_value; }
    bool operator==(const RoleValue &other) const { return m_value == other.m_value; }

private:
    QVariant m_value;
};

// One named role: its name in QML and how a row gives its value.
template <typename Row>
struct RoleSpec
{
    const char *name;
    RoleValue (*read)(const Row &);
};

class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created through a concrete list model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // What a list tab's body shows for these rows (loading, list, nothing found, empty).
    Q_PROPERTY(ListScreen::State listState READ listState NOTIFY listStateChanged)

public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }
    ListScreen::State listState() const { return m_listState; }

    // The row of the record with this id, or -1.
    Q_INVOKABLE int indexOfId(const QString &id) const;
    // The ids of the rows, in row order (what the screen shows).
    Q_INVOKABLE QStringList ids() const;

signals:
    void countChanged();
    // The NOTIFY of a concrete model's typed `provider` property.
    void providerChanged();
    // The NOTIFY of a concrete model's filter properties (query, status, …).
    void filterChanged();
    void listStateChanged();

protected:
    virtual QString rowId(int row) const = 0;

    // After the rows have changed: loading while the source has not loaded, total its records before
    // the search and the filters.
    void updateListState(bool loading, qsizetype total)
    {
        const ListScreen::State next = ListScreen::decide(loading, rowCount(), total);
        if (next == m_listState)
            return;
        m_listState = next;
        emit listStateChanged();
    }

    // Changes rows into next with inserts, removals, moves and dataChanged. changedRoles(old, new)
    // says which roles of a row changed: nullopt for none, an empty list for all. assign(row, record,
    // roles) brings a changed row up to date; it may copy only what those roles show.
    template <typename Record, typename RolesFn, typename AssignFn>
    void sync(QList<Record> &rows, const QList<Record> &next, RolesFn changedRoles, AssignFn assign);

    // Replaces every row at once. Only for a new source, where there is nothing to follow.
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

protected:
    // Announces one dataChanged per run of neighbouring rows with the same changed roles.
    struct ChangeRun
    {
        int first = -1;
        int last = -1;
        QList<int> roles;
    };
    void flush(ChangeRun &run);
    void noteChange(ChangeRun &run, int row, const QList<int> &roles);
    // Adds a changed row to runs, extending the last run when it is the next row with the same roles.
    static void noteRun(QList<ChangeRun> &runs, int row, const QList<int> &roles)
    {
        if (!runs.isEmpty() && runs.last().last == row - 1 && runs.last().roles == roles)
            runs.last().last = row;
        else
            runs.append(ChangeRun{row, row, roles});
    }

private:
    ListScreen::State m_listState = ListScreen::State::loading;
};

template <typename Row>
class RowListModel : public RecordListModel
{
public:
    using Roles = std::span<const RoleSpec<Row>>;

    explicit RowListModel(Roles roles, QObject *parent = nullptr)
        : RecordListModel(parent)
        , m_roles(roles)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    // Final: every value a row hands QML is a RoleValue, from the role table or computedRole.
    QVariant data(const QModelIndex &index, int role) const final
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const qsizetype at = role - (Qt::UserRole + 1);
        if (at < 0 || at >= qsizetype(m_roles.size()))
            return computedRole(m_rows.at(index.row()), role).value();
        return m_roles[size_t(at)].read(m_rows.at(index.row())).value();
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        for (size_t i = 0; i < m_roles.size(); ++i)
            names.insert(Qt::UserRole + 1 + int(i), m_roles[i].name);
        return names;
    }

    const QList<Row> &rows() const { return m_rows; }

    // Moves the rows to what the filter/sort step makes of next, row by row. recordsRevision is the
    // source's word on next, where it keeps one: a value that only moves when something other than
    // the records' live fields changes (see changedLiveRoles). Two lists of one source with the same
    // value differ in those fields alone.
    void setRows(const QList<Row> &next, std::optional<quint64> recordsRevision = std::nullopt)
    {
        const auto assign = [this](Row &row, const Row &r, const QList<int> &changed) { assignRow(row, r, changed); };
        // The rows mirror the source as of m_rowsRevision; anything unsure (no revision, another
        // count) takes the full comparison.
        const bool liveOnly = recordsRevision && m_rowsRevision == recordsRevision && m_sourceSize == next.size();
        m_rowsRevision.reset();
        m_sourceSize = next.size();
        if (!filters() && !orders()) {
            m_shape.reset();
            if (liveOnly)
                sync(m_rows, next, [this](const Row &a, const Row &b) { return changedLiveRoles(a, b); }, assign);
            else
                sync(m_rows, next, [this](const Row &a, const Row &b) { return changedRoles(a, b); }, assign);
            m_rowsRevision = recordsRevision;
            return;
        }
        if (!updateInShape(next, liveOnly)) {
            std::vector<qsizetype> keep = shapeOf(next);
            sync(m_rows, pick(next, keep), [this](const Row &a, const Row &b) { return changedRoles(a, b); }, assign);
            m_shape = Shape{next.size(), std::move(keep)};
        }
        m_rowsRevision = recordsRevision;
    }

protected:
    QString rowId(int row) const override { return m_rows.at(row).id; }

    // A role past the table, worked out from more than the row (another record's name); its name
    // comes from an overridden roleNames().
    virtual RoleValue computedRole(const Row &, int) const { return {}; }

    // The roles in which a and b differ (nullopt: none). By default every role is compared,
    // which suits short lists; long lists say it from the record's fields.
    virtual std::optional<QList<int>> changedRoles(const Row &a, const Row &b) const
    {
        QList<int> changed;
        for (size_t i = 0; i < m_roles.size(); ++i)
            if (m_roles[i].read(a) != m_roles[i].read(b))
                changed.append(Qt::UserRole + 1 + int(i));
        return changed.isEmpty() ? std::nullopt : std::optional<QList<int>>(changed);
    }
    virtual void assignRow(Row &row, const Row &next, const QList<int> &) const { row = next; }
    // changedRoles for two versions of a record that the source vouches differ at most in their live
    // fields (a sensor's readings): a model whose records have such fields compares only those.
    virtual std::optional<QList<int>> changedLiveRoles(const Row &a, const Row &b) const { return changedRoles(a, b); }

    // The filter/sort step between the source list and the rows. Sorting is stable, so equal
    // rows keep their source order.
    virtual bool filters() const { return false; }
    virtual bool accepts(const Row &) const { return true; }
    virtual bool orders() const { return false; }
    virtual bool lessThan(const Row &, const Row &) const { return false; }
    // True when a and b agree on every field accepts() and lessThan() read. A model that says so
    // lets an update that changes none of them (a tick: readings only) keep the last filter and
    // order instead of redoing them. The default never does.
    virtual bool sameShapeKeys(const Row &, const Row &) const { return false; }
    // To call when what accepts() or lessThan() read besides the rows changes (a search text, the
    // names of other records), or what the source hands over (another machine's sensors): the next
    // update filters, orders and compares afresh.
    void forgetShape()
    {
        m_shape.reset();
        m_rowsRevision.reset();
    }

    QList<Row> shaped(const QList<Row> &list) const { return pick(list, shapeOf(list)); }

    void resetRows(const QList<Row> &next, std::optional<quint64> recordsRevision = std::nullopt)
    {
        std::vector<qsizetype> keep = shapeOf(next);
        resetTo(m_rows, pick(next, keep));
        if (filters() || orders())
            m_shape = Shape{next.size(), std::move(keep)};
        else
            m_shape.reset();
        m_rowsRevision = recordsRevision;
        m_sourceSize = next.size();
    }

    QList<Row> m_rows;

private:
    // The source indices of the rows, in row order, as of the last filter/sort step.
    struct Shape
    {
        qsizetype sourceSize = 0;
        std::vector<qsizetype> rows;
    };

    std::vector<qsizetype> shapeOf(const QList<Row> &list) const
    {
        // Rows are picked and ordered by index and copied once: sorting the records themselves would
        // move every one of them several times, thousands of rows on every tick.
        const bool filtering = filters();
        std::vector<qsizetype> keep;
        keep.reserve(size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            if (!filtering || accepts(list.at(i)))
                keep.push_back(i);
        if (orders())
            std::stable_sort(keep.begin(), keep.end(),
                             [this, &list](qsizetype a, qsizetype b) { return lessThan(list.at(a), list.at(b)); });
        return keep;
    }

    static QList<Row> pick(const QList<Row> &list, const std::vector<qsizetype> &keep)
    {
        QList<Row> out;
        out.reserve(qsizetype(keep.size()));
        for (const qsizetype i : keep)
            out.append(list.at(i));
        return out;
    }

    // The update of a tick, when the last filter and order still hold for next: every shown row
    // keeps its id and its shape keys and every hidden one is still refused. Then each row is
    // brought up to date in place from its own source index, in one pass, with nothing sorted or
    // copied whole. False, with the rows seen so far updated and announced, when they do not hold.
    // liveOnly: the source vouches that only live fields changed, so the filter and the order hold
    // without looking, and only those fields are compared.
    bool updateInShape(const QList<Row> &next, bool liveOnly)
    {
        if (!m_shape || m_shape->sourceSize != next.size() || qsizetype(m_shape->rows.size()) != m_rows.size())
            return false;
        const std::vector<qsizetype> &shape = m_shape->rows;
        if (filters() && !liveOnly) {
            // A hidden row that a change lets through (a status chip, a rename) needs the filter anew.
            std::vector<bool> shown(size_t(next.size()), false);
            for (const qsizetype i : shape)
                shown[size_t(i)] = true;
            for (qsizetype i = 0; i < next.size(); ++i)
                if (!shown[size_t(i)] && accepts(next.at(i)))
                    return false;
        }
        QList<ChangeRun> runs;
        bool holds = true;
        // The rows are in shape order, so the records they read lie all over the source list: each
        // is fetched a few rows ahead instead of stalling on it.
        for (qsizetype p = 0; p < m_rows.size(); ++p) {
            if (p + prefetchDistance < m_rows.size())
                prefetchObject(next.at(shape[size_t(p + prefetchDistance)]));
            const Row &wanted = next.at(shape[size_t(p)]);
            if (!sameText(m_rows.at(p).id, wanted.id) || (!liveOnly && !sameShapeKeys(m_rows.at(p), wanted))) {
                holds = false;
                break;
            }
            const std::optional<QList<int>> roles =
                liveOnly ? changedLiveRoles(m_rows.at(p), wanted) : changedRoles(m_rows.at(p), wanted);
            if (roles) {
                assignRow(m_rows[p], wanted, *roles);
                noteRun(runs, int(p), *roles);
            }
        }
        for (ChangeRun &r : runs)
            flush(r);
        if (!holds)
            m_shape.reset();
        return holds;
    }

    std::optional<Shape> m_shape;
    // The source's records revision and size that the rows (and m_shape) were last brought in line with.
    std::optional<quint64> m_rowsRevision;
    qsizetype m_sourceSize = 0;
    Roles m_roles;
};

// Follows a state object that announces `changed()`: its list (source()) through the filter/sort
// step, row by row on every announcement. A concrete model declares the typed property
// Q_PROPERTY(XProvider *provider READ provider WRITE setProvider NOTIFY providerChanged).
template <typename Record, typename Provider>
class ProviderListModel : public RowListModel<Record>
{
public:
    using RowListModel<Record>::RowListModel;

    Provider *provider() const { return m_provider; }
    void setProvider(Provider *provider)
    {
        if (!m_provider.follow(provider, this, [this] { refresh(); }))
            return;
        const QList<Record> next = source();
        this->resetRows(next, recordsRevision());   // a new source: nothing to follow row by row
        followListState(next.size());
        emit this->providerChanged();
    }

    // Brings the rows in line with the state object and the current filter, row by row.
    void refresh()
    {
        const QList<Record> next = source();
        this->setRows(next, recordsRevision());
        followListState(next.size());
    }

protected:
    virtual QList<Record> source() const = 0;

    void followListState(qsizetype total)
    {
        bool loading = !m_provider;
        if constexpr (requires(const Provider &p) { { p.loading() } -> std::convertible_to<bool>; })
            loading = loading || m_provider->loading();
        this->updateListState(loading, total);
    }

    // The state object's records revision, for one that keeps one (see RowListModel::setRows).
    std::optional<quint64> recordsRevision() const
    {
        if constexpr (requires(const Provider &p) { { p.recordsRevision() } -> std::convertible_to<quint64>; }) {
            if (m_provider)
                return quint64(m_provider->recordsRevision());
        }
        return std::nullopt;
    }

    // For filter setters: stores the value, and on a real change refilters and announces it.
    template <typename T>
    void setFilter(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        this->forgetShape();
        refresh();
        emit this->filterChanged();
    }

    Followed<Provider> m_provider;
};

template <typename Record, typename RolesFn, typename AssignFn>
void RecordListModel::sync(QList<Record> &rows, const QList<Record> &next, RolesFn changedRoles, AssignFn assign)
{
    const qsizetype before = rows.size();
    ChangeRun run;

    // The common case (a tick): same ids in the same places, so only changed rows are announced.
    // Rows are brought up to date in place, in this model's own copy of the list: taking the new
    // list whole would share it with the state object and make its next change copy every record.
    // One pass checks the ids and updates the rows; at the first id out of place the rows updated
    // so far are announced, and the walk below finds them unchanged.
    {
        QList<ChangeRun> runs;
        qsizetype i = 0;
        const qsizetype common = std::min(rows.size(), next.size());
        for (; i < common && sameText(rows.at(i).id, next.at(i).id); ++i) {
            if (const std::optional<QList<int>> roles = changedRoles(rows.at(i), next.at(i))) {
                assign(rows[i], next.at(i), *roles);
                noteRun(runs, int(i), *roles);
            }
        }
        for (ChangeRun &r : runs)
            flush(r);
        if (i == rows.size() && i == next.size())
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
