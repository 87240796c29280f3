#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class LocalStorageService;

// Where live readings come from, for the whole plant: the built-in simulator (the default) or the
// plant's own network (brokers and devices). Kept under kv_reading_source by its name.
enum class ReadingSourceMode { simulator, plantNetwork };

namespace ReadingSourceModeX {
QString name(ReadingSourceMode mode);                        // "simulator", "plantNetwork"
std::optional<ReadingSourceMode> fromName(const QString &name);   // exact names only
QString label(ReadingSourceMode mode);                       // "Simulador (demonstração)", "Rede da planta"
// What the user is told once the switch has happened.
QString switchedMessage(ReadingSourceMode mode);
}

// The stored choice; a missing or unknown value reads as none (the simulator).
class ReadingSourcePreference
{
public:
    static QString key() { return QStringLiteral("kv_reading_source"); }

    explicit ReadingSourcePreference(LocalStorageService &store) : m_store(store) {}

    QCoro::Task<std::optional<ReadingSourceMode>> restore();
    QCoro::Task<> store(ReadingSourceMode mode);

private:
    LocalStorageService &m_store;
};
