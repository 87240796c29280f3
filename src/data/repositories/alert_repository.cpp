#include "data/repositories/alert_repository.h"

#include "data/repositories/record_list.h"
#include "data/services/api_client.h"

#include <QUrl>
#include <functional>
#include <stdexcept>

namespace {

[[noreturn]] void noSuchAlert(const QString &id)
{
    throw std::out_of_range("Nenhum alerta com o id \"" + id.toStdString() + "\".");
}

// Replaces every alert with the id by change(alert) and returns the first of them.
MachineAlert mutate(StoreTransaction &tx, const QString &id, const std::function<MachineAlert(const MachineAlert &)> &change)
{
    const QString key = LocalAlertRepository::key();
    QList<MachineAlert> list = RecordList::read<MachineAlert>(tx, key);
    std::optional<MachineAlert> first;
    for (MachineAlert &alert : list) {
        if (alert.id != id)
            continue;
        alert = change(alert);
        if (!first)
            first = alert;
    }
    // An unknown id fails before anything is written, so the stored text stays as it was.
    if (!first)
        noSuchAlert(id);
    RecordList::write(tx, key, list);
    return *first;
}

// One path segment: an id can never reach another address of the server. Percent-encoding cannot
// protect "." and "..": "%2E" means "." in an address (Qt decodes it, servers normalise it), so the
// segment would still climb out of /alerts/. Such ids, and the empty one, are refused unsent.
QString segment(const QString &id)
{
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        throw ApiException(QStringLiteral("Identificador de alerta inválido."));
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// An empty body reads as JSON null: a wrong shape, like any other.
const JsonValue &bodyOf(const std::optional<JsonValue> &answer)
{
    static const JsonValue null(QByteArrayLiteral("null"));
    return answer ? *answer : null;
}

} // namespace

QCoro::Task<MachineAlert> LocalAlertRepository::resolve(QString id)
{
    return m_store.transact<MachineAlert>([id](StoreTransaction &tx) {
        return mutate(tx, id, [](const MachineAlert &a) { return a.copyWith(true, DateTime::now()); });
    });
}

QCoro::Task<MachineAlert> LocalAlertRepository::reopen(QString id)
{
    return m_store.transact<MachineAlert>([id](StoreTransaction &tx) {
        return mutate(tx, id, [](const MachineAlert &a) { return a.copyWith(false); });
    });
}

QCoro::Task<QList<MachineAlert>> ApiAlertRepository::loadAll()
{
    auto request = m_client.get(QStringLiteral("/alerts"));
    const std::optional<JsonValue> answer = co_await request;
    co_return RecordText::decode<MachineAlert>(bodyOf(answer));
}

QCoro::Task<> ApiAlertRepository::saveAll(QList<MachineAlert>)
{
    // The server owns the list.
    co_return;
}

QCoro::Task<MachineAlert> ApiAlertRepository::resolve(QString id)
{
    auto request = m_client.post(QStringLiteral("/alerts/") + segment(id) + QStringLiteral("/resolve"));
    const std::optional<JsonValue> answer = co_await request;
    co_return RecordText::decodeOne<MachineAlert>(bodyOf(answer));
}

QCoro::Task<MachineAlert> ApiAlertRepository::reopen(QString id)
{
    auto request = m_client.post(QStringLiteral("/alerts/") + segment(id) + QStringLiteral("/reopen"));
    const std::optional<JsonValue> answer = co_await request;
    co_return RecordText::decodeOne<MachineAlert>(bodyOf(answer));
}
