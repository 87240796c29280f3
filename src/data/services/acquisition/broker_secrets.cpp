/*
 * Keeps each broker's user name and password as one compact JSON object in the system keychain
 * through QtKeychain, keyed by broker. It turns the keychain's outcome into an empty optional on a
 * failed read, and into a Portuguese reason on a failed write.
 */
#include "data/services/acquisition/broker_secrets.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <qt6keychain/keychain.h>

QString BrokerSecrets::unavailableMessage()
{
    return QStringLiteral("Nenhum cofre de senhas do sistema (Secret Service) respondeu: a senha do broker não foi "
                          "guardada e vale só até o Korvanta fechar.");
}

QCoro::Task<std::optional<MqttCredentials>> BrokerSecrets::read(QString brokerKey)
{
    QKeychain::ReadPasswordJob job(service());
    // The job lives in this coroutine's frame and is destroyed with it, so it must not delete
    // itself when it finishes.
    job.setAutoDelete(false);
    job.setKey(brokerKey);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    if (job.error() != QKeychain::NoError)
        co_return std::nullopt;
    // Text that is not a JSON object still gives a result, with both fields empty, rather than an
    // empty optional.
    const QJsonObject kept = QJsonDocument::fromJson(job.textData().toUtf8()).object();
    co_return MqttCredentials{kept.value(QStringLiteral("usuario")).toString(), kept.value(QStringLiteral("senha")).toString()};
}

QCoro::Task<QString> BrokerSecrets::write(QString brokerKey, MqttCredentials credentials)
{
    QKeychain::WritePasswordJob job(service());
    job.setAutoDelete(false);
    job.setKey(brokerKey);
    const QJsonObject kept{{QStringLiteral("usuario"), credentials.user}, {QStringLiteral("senha"), credentials.password}};
    job.setTextData(QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    // Only refused access has its own message; any other keychain error reads as no secret store
    // answering.
    switch (job.error()) {
    case QKeychain::NoError:
        co_return QString();
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        co_return QStringLiteral("O cofre de senhas do sistema recusou o acesso: a senha do broker não foi guardada.");
    default:
        co_return unavailableMessage();
    }
}
