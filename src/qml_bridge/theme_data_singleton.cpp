/*
 * Builds the light and dark palette maps once and tracks whether the desktop looks dark. The dark
 * flag is computed in the constructor and recomputed whenever the application reports a palette
 * change through the event filter installed there, emitting systemDarkChanged only when the value
 * flips.
 */
#include "qml_bridge/theme_data_singleton.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

ThemeDataBridge::ThemeDataBridge(QObject *parent)
    : QObject(parent), m_light(AppTheme::light().toVariantMap()), m_dark(AppTheme::dark().toVariantMap())
{
    loadTextFonts();
    // Runs before the filter is installed, so systemDark already holds the desktop's value when
    // QML first reads it.
    refreshSystemDark();
    // Without an application object there is nothing to filter, and systemDark keeps its start
    // value.
    if (qApp)
        qApp->installEventFilter(this);
}

QVariantMap ThemeDataBridge::light() const { return m_light; }
QVariantMap ThemeDataBridge::dark() const { return m_dark; }

QString ThemeDataBridge::fontFamily() const
{
    const QString family = loadTextFonts();
    // Falls back to the light theme's family when loading the text fonts yields no name.
    return family.isEmpty() ? AppTheme::light().fontFamily : family;
}

bool ThemeDataBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refreshSystemDark();
    // Passes the event on so watching never swallows it.
    return QObject::eventFilter(watched, event);
}

void ThemeDataBridge::refreshSystemDark()
{
    // Qt 6.4 has no colour-scheme hint; the desktop's palette tells light from dark.
    bool dark = false;
    if (qGuiApp) {
        const QPalette pal = QGuiApplication::palette();
        // Dark when the window background is less light than its text, e.g. a window lightness of
        // 30 against text at 220.
        dark = pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
    }
    if (dark != m_systemDark) {
        m_systemDark = dark;
        emit systemDarkChanged();
    }
}
