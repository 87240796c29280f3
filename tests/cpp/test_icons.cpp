/*
 * Checks the embedded icon fonts and how icon names map to glyphs. loadAppFonts must give a text
 * family and three icon families, with rounded and outlined distinct. iconGlyph splits a style
 * suffix off a name into a font and a ligature. glyphCount shapes that ligature with QTextLayout,
 * which shows that every name in iconNames draws as one glyph of its own font. Two names that must
 * not give one glyph show the check can fail.
 */
#include "core/theme/app_fonts.h"
#include "qml_bridge/icon_names.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

TEST(Icons, fontsAreEmbedded)
{
    const AppFontFamilies f = loadAppFonts();
    EXPECT_EQ(f.text, QStringLiteral("Roboto"));
    EXPECT_FALSE(f.iconsRounded.isEmpty());
    EXPECT_FALSE(f.iconsOutlined.isEmpty());
    EXPECT_FALSE(f.symbols.isEmpty());
    // If rounded and outlined resolved to the same family, the suffix would pick nothing, so they
    // must differ.
    EXPECT_NE(f.iconsRounded, f.iconsOutlined);
}

TEST(Icons, styleSuffixPicksTheFont)
{
    // A "_rounded" or "_outlined" suffix is cut from the ligature and chooses the font. A name
    // without a suffix goes to the symbols font.
    EXPECT_EQ(iconGlyph(QStringLiteral("person_outline_rounded")).font, IconFont::rounded);
    EXPECT_EQ(iconGlyph(QStringLiteral("person_outline_rounded")).ligature, QStringLiteral("person_outline"));
    EXPECT_EQ(iconGlyph(QStringLiteral("notifications_off_outlined")).font, IconFont::outlined);
    EXPECT_EQ(iconGlyph(QStringLiteral("notifications_off_outlined")).ligature, QStringLiteral("notifications_off"));
    EXPECT_EQ(iconGlyph(QStringLiteral("conveyor_belt")).font, IconFont::symbols);
}

// A name its font lacks renders as letters (many glyphs) or nothing; a known one as one glyph.
int glyphCount(const QString &name, QString *family = nullptr)
{
    // The ligature is laid out in the font chosen for its style. A known ligature collapses to one
    // glyph, so "person_outline" gives one glyph rather than fourteen letters.
    const IconGlyph g = iconGlyph(name);
    QFont font(iconFontFamily(g.font));
    font.setPixelSize(24);
    if (family)
        *family = QFontInfo(font).family();
    QTextLayout layout(g.ligature, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            // Index 0 is the font's missing-glyph slot. Returning -1 makes any such character fail
            // the comparison with 1.
            if (index == 0)
                return -1; // .notdef
            ++count;
        }
    }
    return count;
}

TEST(Icons, everyNameTheProgramUsesIsOneGlyphOfItsFont)
{
    ASSERT_FALSE(iconNames().isEmpty());
    for (const QString &name : iconNames()) {
        QString family;
        EXPECT_EQ(glyphCount(name, &family), 1) << name.toStdString();
        // The family check catches a ligature drawn as one glyph by a fallback font rather than
        // its own.
        EXPECT_EQ(family, iconFontFamily(iconGlyph(name).font)) << name.toStdString();
    }
}

TEST(Icons, aNameTheFontLacksIsCaught)
{
    // "conveyor_belt" maps to the symbols font, but the "_rounded" suffix sends it to the rounded
    // font, which must not give one glyph for it. A made-up name must fail too.
    EXPECT_NE(glyphCount(QStringLiteral("conveyor_belt_rounded")), 1);
    EXPECT_NE(glyphCount(QStringLiteral("no_such_icon_rounded")), 1);
}

} // namespace
