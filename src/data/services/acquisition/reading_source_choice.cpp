/*
 * Maps each ReadingSourceMode to the name it is stored under, its Portuguese label and the message
 * shown after a switch. ReadingSourcePreference reads and writes that name in the local store
 * under key(). restore() parses the text back with fromName, so only the exact names written by
 * store() come back as a mode.
 */
#include "data/services/acquisition/reading_source_choice.h"

#include "data/services/local_storage_service.h"

QString ReadingSourceModeX::name(ReadingSourceMode mode)
{
    return mode == ReadingSourceMode::plantNetwork ? QStringLiteral("plantNetwork") : QStringLiteral("simulator");
}

std::optional<ReadingSourceMode> ReadingSourceModeX::fromName(const QString &name)
{
    // Tries each mode against name() rather than keeping a second table, so parsing and writing
    // always agree; any difference in case or spacing gives none.
    for (ReadingSourceMode mode : {ReadingSourceMode::simulator, ReadingSourceMode::plantNetwork})
        if (ReadingSourceModeX::name(mode) == name)
            return mode;
    return std::nullopt;
}

QString ReadingSourceModeX::label(ReadingSourceMode mode)
{
    return mode == ReadingSourceMode::plantNetwork ? QStringLiteral("Rede da planta") : QStringLiteral("Simulador (demonstração)");
}

QString ReadingSourceModeX::switchedMessage(ReadingSourceMode mode)
{
    return mode == ReadingSourceMode::plantNetwork
               ? QStringLiteral("Leituras da rede da planta: a simulação parou e os sensores estão se conectando.")
               : QStringLiteral("Leituras simuladas: todas as conexões com a rede da planta foram fechadas.");
}

QCoro::Task<std::optional<ReadingSourceMode>> ReadingSourcePreference::restore()
{
    QCoro::Task<std::optional<QString>> reading = m_store.getString(key());
    const std::optional<QString> stored = co_await std::move(reading);
    // A missing key and a stored text that names no mode both end as none.
    co_return stored ? ReadingSourceModeX::fromName(*stored) : std::nullopt;
}

QCoro::Task<> ReadingSourcePreference::store(ReadingSourceMode mode)
{
    QCoro::Task<> writing = m_store.setString(key(), ReadingSourceModeX::name(mode));
    co_await std::move(writing);
}
