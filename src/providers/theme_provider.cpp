#include "providers/theme_provider.h"

#include "core/utils/async_result.h"
#include <QCoro/QCoroTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <array>

namespace {
constexpr std::array<ThemeMode, 3> kModes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};
} // namespace

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString &name)
{
    for (ThemeMode mode : kModes)
        if (themeModeName(mode) == name)
            return mode;
    return std::nullopt;
}

ThemeProvider::ThemeProvider(LocalStorageService &store, QObject *parent) : QObject(parent), m_repository(store)
{
    restore();   // started, not awaited: the mode is system until the event loop has turned
}

bool ThemeProvider::waitUntilRestored(std::chrono::milliseconds limit)
{
    if (!m_restoring)
        return true;
    QEventLoop loop;
    connect(this, &ThemeProvider::restoreFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return !m_restoring;
}

QCoro::Task<> ThemeProvider::restore()
{
    QPointer<ThemeProvider> self(this);
    // The read is queued at once, but its result is applied only after the event loop has turned,
    // even when the store answers immediately (the program waits for it before opening its window).
    QCoro::Task<std::optional<QString>> reading = m_repository.storedModeName();
    QCoro::Task<> firstFrame = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(firstFrame);
    std::optional<QString> stored;
    try {
        stored = co_await std::move(reading);
    } catch (...) {
        // An unreadable preference leaves the system mode in place; nothing to show.
    }
    if (!self)
        co_return;
    m_restoring = false;
    const auto mode = stored ? themeModeFromName(*stored) : std::nullopt;
    if (mode && !m_picked) {
        m_mode = *mode;
        Q_EMIT changed();
    }
    Q_EMIT restoreFinished();
}

QCoro::Task<> ThemeProvider::setMode(ThemeMode mode)
{
    m_picked = true;   // also a pick of the current mode: the user has chosen
    if (mode == m_mode)
        co_return;
    m_mode = mode;
    Q_EMIT changed();
    const QString name = themeModeName(mode);
    co_await m_repository.storeModeName(name);
}

namespace {

QCoro::Task<> applyMode(QPointer<ThemeProvider> self, std::optional<ThemeMode> mode)
{
    if (!mode)
        throw std::invalid_argument("unknown theme mode");
    if (!self)
        co_return;
    auto kept = self->setMode(*mode);
    co_await std::move(kept);
}

} // namespace

// The mode takes effect at once; when it cannot be kept, it stays for this run only.
QCoro::QmlTask ThemeProvider::setModeName(const QString &name)
{
    return asyncResult(applyMode(this, themeModeFromName(name)),
                       QStringLiteral("Não foi possível salvar a preferência de tema."));
}
