/*
 * QML singleton Icons: it loads the app fonts when built, then resolves each icon name through
 * iconGlyph to a family or a ligature.
 */
#include "qml_bridge/icons_singleton.h"

#include "core/theme/app_fonts.h"
#include "qml_bridge/icon_names.h"

IconsBridge::IconsBridge(QObject *parent) : QObject(parent) { loadAppFonts(); }

QString IconsBridge::family(const QString &name) const { return iconFontFamily(iconGlyph(name).font); }

QString IconsBridge::ligature(const QString &name) const { return iconGlyph(name).ligature; }
