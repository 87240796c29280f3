#include "core/theme/app_fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

namespace {

// Where the embedded Roboto files were taken from at build time (Debian's fonts-roboto).
#ifdef KORVANTA_ROBOTO_DIR
constexpr const char *robotoDir = KORVANTA_ROBOTO_DIR;
#else
constexpr const char *robotoDir = "";
#endif

// A font registered from the program's resources is copied onto the heap, and FreeType reads it from
// there again for every face: about 4 MB for the four Roboto weights. Registered from a file on disk,
// it is mapped instead and shares the system's page cache. The file on disk is used only when it is
// the same size as the embedded copy, so the look never depends on what the desktop installed.
QString fontPath(const QString &file)
{
    const QString embedded = QStringLiteral(":/Korvanta/fonts/") + file;
    if (*robotoDir != '\0' && file.startsWith(QLatin1String("Roboto-"))) {
        const QFileInfo onDisk(QString::fromLocal8Bit(robotoDir) + QLatin1Char('/') + file);
        if (onDisk.isFile() && onDisk.size() == QFileInfo(embedded).size())
            return onDisk.absoluteFilePath();
    }
    return embedded;
}

// An uncompressed embedded font is handed over where it lies in the program's image: FreeType reads
// it from there (only the pages it touches become resident) instead of from a heap copy.
int registerFont(const QString &path)
{
    const QResource embedded(path);
    if (embedded.isValid() && embedded.compressionAlgorithm() == QResource::NoCompression && embedded.size() > 0)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(embedded.data()), embedded.size()));
    return QFontDatabase::addApplicationFont(path);
}

QString addFont(const QString &file)
{
    const int id = registerFont(fontPath(file));
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

QString registerTextFonts()
{
    QString text;
    for (const char *file : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "Roboto-Black.ttf"}) {
        const QString family = addFont(QString::fromLatin1(file));
        if (text.isEmpty())
            text = family;
    }
    return text;
}

AppFontFamilies registerAll()
{
    AppFontFamilies f;
    f.text = loadTextFonts();
    f.iconsRounded = addFont(QStringLiteral("material-icons-round.ttf"));
    f.iconsOutlined = addFont(QStringLiteral("material-icons-outlined.ttf"));
    f.symbols = addFont(QStringLiteral("material-symbols-outlined.ttf"));
    return f;
}

} // namespace

QString loadTextFonts()
{
    static const QString family = registerTextFonts();
    return family;
}

AppFontFamilies loadAppFonts()
{
    static const AppFontFamilies families = registerAll();
    return families;
}

QString installAppFonts()
{
    // The icon fonts too, before anything is laid out: registering a font later empties Qt's font
    // cache, and every text already shown is laid out again with new font engines.
    const QString family = loadAppFonts().text;
    if (!family.isEmpty())
        QGuiApplication::setFont(QFont(family));
    return family;
}
