#include "ui_types.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_names.h"
#include "core/theme/photo_data.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

IconsBridge::IconsBridge(QObject *parent) : QObject(parent) { loadAppFonts(); }

QString IconsBridge::family(const QString &name) const { return iconFontFamily(iconGlyph(name).font); }

QString IconsBridge::ligature(const QString &name) const { return iconGlyph(name).ligature; }

ThemeDataBridge::ThemeDataBridge(QObject *parent) : QObject(parent)
{
    loadAppFonts();
    refreshSystemDark();
    if (qApp)
        qApp->installEventFilter(this);
}

QVariantMap ThemeDataBridge::light() const { return AppTheme::light().toVariantMap(); }
QVariantMap ThemeDataBridge::dark() const { return AppTheme::dark().toVariantMap(); }

QString ThemeDataBridge::fontFamily() const
{
    const QString family = loadAppFonts().text;
    return family.isEmpty() ? AppTheme::light().fontFamily : family;
}

bool ThemeDataBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refreshSystemDark();
    return QObject::eventFilter(watched, event);
}

void ThemeDataBridge::refreshSystemDark()
{
    // Qt 6.4 has no colour-scheme hint; the desktop's palette tells light from dark.
    bool dark = false;
    if (qGuiApp) {
        const QPalette pal = QGuiApplication::palette();
        dark = pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
    }
    if (dark != m_systemDark) {
        m_systemDark = dark;
        emit systemDarkChanged();
    }
}

PhotoBridge::PhotoBridge(QObject *parent) : QObject(parent) {}

bool PhotoBridge::isValid(const QString &base64) const { return decodePhotoBase64(base64).has_value(); }

QString PhotoBridge::dataUrl(const QString &base64) const
{
    const auto bytes = decodePhotoBase64(base64);
    if (!bytes)
        return {};
    return QStringLiteral("data:image;base64,") + QString::fromLatin1(bytes->toBase64());
}
