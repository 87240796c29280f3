#pragma once

#include <QString>
#include <QStringList>

// Icons are named as in the Material set with a style suffix: "*_rounded" draws from the rounded
// font, "*_outlined" from the outlined one, and the few names neither has from Material Symbols.
enum class IconFont { rounded, outlined, symbols };

struct IconGlyph
{
    IconFont font;
    QString ligature; // the text the font turns into the one glyph
};

IconGlyph iconGlyph(const QString &name);
QString iconFontFamily(IconFont font); // needs loadAppFonts()

// Every icon name the program draws. A test renders each one; add a screen's names here.
const QStringList &iconNames();
