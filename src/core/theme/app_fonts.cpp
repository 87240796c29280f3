#include "core/theme/app_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

QString addFont(const QString &file)
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/Korvanta/fonts/") + file);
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
    f.iconsRounded = addFont(QStringLiteral("material-icons-round.woff2"));
    f.iconsOutlined = addFont(QStringLiteral("material-icons-outlined.woff2"));
    f.symbols = addFont(QStringLiteral("material-symbols-outlined.woff2"));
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
    const QString family = loadTextFonts();
    if (!family.isEmpty())
        QGuiApplication::setFont(QFont(family));
    return family;
}
