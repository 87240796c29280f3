#pragma once

#include "data/repositories/theme_repository.h"

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <QString>
#include <optional>

class LocalStorageService;

enum class ThemeMode { system, light, dark };

QString themeModeName(ThemeMode mode);
std::optional<ThemeMode> themeModeFromName(const QString &name);   // exact names only

// The installation's choice of theme, kept under kv_theme_mode. Construction starts restoring
// the stored choice; a choice the user makes before that restore completes wins over it.
class ThemeProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use App.theme")
    Q_PROPERTY(QString mode READ modeName NOTIFY changed)
    Q_PROPERTY(bool restoring READ restoring NOTIFY restoreFinished)

public:
    explicit ThemeProvider(LocalStorageService &store, QObject *parent = nullptr);

    ThemeMode mode() const { return m_mode; }
    QString modeName() const { return themeModeName(m_mode); }
    bool restoring() const { return m_restoring; }

    QCoro::Task<> setMode(ThemeMode mode);
    // Turns the event loop until the stored choice has been applied, or for `limit` at most, so that
    // a window made afterwards opens in the user's theme; true when the restore has finished.
    bool waitUntilRestored(std::chrono::milliseconds limit);
    // QML: "system", "light" or "dark"; any other text changes nothing. Resolves to false when
    // nothing was applied or the choice could not be stored.
    Q_INVOKABLE QCoro::QmlTask setModeName(const QString &name);

Q_SIGNALS:
    void changed();
    void restoreFinished();   // the stored choice was read (or reading it failed)

private:
    QCoro::Task<> restore();

    ThemeRepository m_repository;
    ThemeMode m_mode = ThemeMode::system;
    bool m_restoring = true;
    bool m_picked = false;   // setMode changed the mode: a late restore must not undo it
};
