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

AppFontFamilies registerAll()
{
    AppFontFamilies f;
    for (const char *file : {"Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Bold.ttf", "Roboto-Black.ttf"}) {
        const QString family = addFont(QString::fromLatin1(file));
        if (f.text.isEmpty())
            f.text = family;
    }
    f.iconsRounded = addFont(QStringLiteral("material-icons-round.woff2"));
    f.iconsOutlined = addFont(QStringLiteral("material-icons-outlined.woff2"));
    f.symbols = addFont(QStringLiteral("material-symbols-outlined.woff2"));
    return f;
}

} // namespace

AppFontFamilies loadAppFonts()
{
    static const AppFontFamilies families = registerAll();
    return families;
}

AppFontFamilies installAppFonts()
{
    const AppFontFamilies families = loadAppFonts();
    if (!families.text.isEmpty())
        QGuiApplication::setFont(QFont(families.text));
    return families;
}
