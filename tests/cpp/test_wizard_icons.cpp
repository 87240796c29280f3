// Every icon the connect-sensor wizard names in its QML is one glyph of its font.
#include "core/theme/app_fonts.h"
#include "qml_bridge/icon_names.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Shapes the icon's ligature text in its icon font and counts the glyphs. It returns -1 as soon as
// any glyph index is 0, the font's missing glyph. A ligature that did not collapse counts more
// than 1. The family the font really resolved to is written to family.
int glyphCount(const QString &name, QString *family)
{
    const IconGlyph g = iconGlyph(name);
    QFont font(iconFontFamily(g.font));
    font.setPixelSize(24);
    *family = QFontInfo(font).family();
    QTextLayout layout(g.ligature, font);
    // One line must be laid out, or glyphRuns() has nothing to return.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        for (quint32 index : run.glyphIndexes()) {
            if (index == 0)
                return -1;
            ++count;
        }
    return count;
}

QSet<QString> wizardIconNames()
{
    // The QML folder is found relative to the test data directory.
    const QDir sensors(QStringLiteral(KORVANTA_TEST_DATA_DIR "/../../qml/features/sensors"));
    QStringList files{sensors.filePath(QStringLiteral("ConnectSensorWizard.qml"))};
    QDirIterator it(sensors.filePath(QStringLiteral("wizard")), {QStringLiteral("*.qml")});
    while (it.hasNext())
        files << it.next();
    // Only quoted names ending in _rounded or _outlined are collected, so a name such as
    // conveyor_belt is not checked by this test.
    static const QRegularExpression quoted(QStringLiteral("\"([a-z0-9_]+_(?:rounded|outlined))\""));
    QSet<QString> names;
    for (const QString &path : files) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto &m : quoted.globalMatch(text))
            names.insert(m.captured(1));
    }
    return names;
}

TEST(WizardIcons, everyNamedIconIsOneGlyph)
{
    loadAppFonts();
    const QSet<QString> names = wizardIconNames();
    // This guards against an empty set, which would let the loop pass without checking any icon.
    ASSERT_TRUE(names.contains(QStringLiteral("close_rounded")));
    for (const QString &name : names) {
        QString family;
        EXPECT_EQ(glyphCount(name, &family), 1) << name.toStdString();
        // The resolved family must be the icon font itself and not a fallback font.
        EXPECT_EQ(family, iconFontFamily(iconGlyph(name).font)) << name.toStdString();
    }
}

} // namespace
