/*
 * Drives resolving every open alert shown. recount() keeps openCount in step with the followed row
 * model. prepare() snapshots the ids of the open rows into m_pending, and resolveAllTask()
 * resolves that snapshot one alert at a time through the provider. While a run is busy, both
 * prepare and a new run are refused. pendingCount and the confirmation texts read the snapshot,
 * not the live rows.
 */
#include "features/alerts/resolve_all.h"


namespace {

QString alertsWord(int n)
{
    // Singular only for exactly one: 3 gives "3 alertas" and 0 gives "0 alertas".
    return n == 1 ? QStringLiteral("1 alerta") : QString::number(n) + QStringLiteral(" alertas");
}

} // namespace

ResolveAllAlerts::ResolveAllAlerts(QObject *parent) : QObject(parent) {}

void ResolveAllAlerts::setAlerts(AlertProvider *alerts)
{
    if (m_alerts == alerts)
        return;
    m_alerts = alerts;
    emit alertsChanged();
}

void ResolveAllAlerts::setRows(AlertListModel *rows)
{
    // Any insert, removal, data change, reset or layout change triggers a recount. On a false
    // result nothing is recounted or emitted.
    if (!m_rows.followSignals(rows, this, [this] { recount(); }, &QAbstractItemModel::rowsInserted,
                              &QAbstractItemModel::rowsRemoved, &QAbstractItemModel::dataChanged,
                              &QAbstractItemModel::modelReset, &QAbstractItemModel::layoutChanged))
        return;
    recount();
    emit rowsChanged();
}

void ResolveAllAlerts::recount()
{
    int open = 0;
    if (m_rows) {
        // Counts the rows whose ResolvedRole is false.
        for (int row = 0, n = m_rows->rowCount(); row < n; ++row)
            if (!m_rows->data(m_rows->index(row), AlertListModel::ResolvedRole).toBool())
                ++open;
    }
    // Emits only on a real change; 3 open before and after stays quiet.
    if (open == m_openCount)
        return;
    m_openCount = open;
    emit openCountChanged();
}

void ResolveAllAlerts::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QString ResolveAllAlerts::confirmTitle() const
{
    return QStringLiteral("Resolver todos?");
}

QString ResolveAllAlerts::confirmText() const
{
    return QStringLiteral("Os ") + alertsWord(pendingCount())
        + QStringLiteral(" abertos mostrados com os filtros atuais serão marcados como resolvidos.");
}

QString ResolveAllAlerts::doneText() const
{
    return alertsWord(pendingCount()) + (pendingCount() == 1 ? QStringLiteral(" resolvido") : QStringLiteral(" resolvidos"));
}

QString ResolveAllAlerts::partialMessage(int resolved, int total)
{
    return QStringLiteral("Não foi possível resolver todos os alertas: ") + QString::number(resolved)
        + QStringLiteral(" de ") + QString::number(total)
        + (resolved == 1 ? QStringLiteral(" foi resolvido.") : QStringLiteral(" foram resolvidos."))
        + QStringLiteral(" Tente novamente.");
}

bool ResolveAllAlerts::prepare()
{
    // A running batch keeps its snapshot, and with no rows there is nothing to take.
    if (m_busy || !m_rows)
        return false;
    QStringList open;
    for (int row = 0, n = m_rows->rowCount(); row < n; ++row) {
        const QModelIndex index = m_rows->index(row);
        if (!m_rows->data(index, AlertListModel::ResolvedRole).toBool())
            open << m_rows->data(index, AlertListModel::IdRole).toString();
    }
    // With fewer than two open, the previous snapshot stays as it was and pendingChanged is not
    // sent.
    if (open.size() < 2)
        return false;
    m_pending = open;
    emit pendingChanged();
    return true;
}

QCoro::Task<QString> ResolveAllAlerts::resolveAllTask()
{
    // Without a snapshot or provider, or while busy, nothing is touched and the result reads 0
    // resolved of pendingCount.
    if (m_busy || !m_alerts || m_pending.isEmpty())
        co_return partialMessage(0, pendingCount());
    // Guarded pointers and a copied id list, because this object or the provider may be destroyed
    // during a co_await.
    QPointer<ResolveAllAlerts> self(this);
    const QPointer<AlertProvider> alerts = m_alerts;
    const QStringList ids = m_pending;
    setBusy(true);
    int done = 0;
    bool failed = false;
    for (const QString &id : ids) {
        // A provider gone in mid-run counts as a failure at this id.
        if (!alerts) {
            failed = true;
            break;
        }
        // Resolved meanwhile (from its sheet, say): already done.
        bool open = false;
        // The last match decides. An id no longer stored counts as not open, and so as done.
        for (const MachineAlert &a : alerts->stored())
            if (a.id == id)
                open = !a.resolved;
        if (!open) {
            ++done;
            continue;
        }
        // One alert at a time: each write waits for the one before, and a failure stops the rest.
        try {
            QCoro::Task<> resolving = alerts->resolve(id);
            // An exception from the awaited write lands in the catch below.
            co_await std::move(resolving);
        } catch (...) {
            failed = true;
            break;
        }
        ++done;
    }
    // Busy is cleared only if this object survived the waits.
    if (self)
        self->setBusy(false);
    // Example: 5 taken and the third fails, so done is 2 and the text says "2 de 5 foram
    // resolvidos".
    co_return failed ? partialMessage(done, int(ids.size())) : QString();
}

QCoro::QmlTask ResolveAllAlerts::resolveAll()
{
    // The QString result is what the QML caller receives.
    return resolveAllTask();
}
