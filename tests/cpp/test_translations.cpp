// Qt's own components speak Brazilian Portuguese: Qt's catalogues and the program's own, string by string.
#include "app/app_translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

TEST(Translations, QtTextsTheProgramShowsArePortuguese)
{
    const QLocale before;
    const QStringList failed = installTranslations(*QCoreApplication::instance());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(", ").toStdString();

    struct Case
    {
        const char *context;
        const char *source;
        const char *expected;
    };
    const Case cases[] = {
        {"FileDialog", "File name", "Nome do arquivo"},   // Qt Quick's file dialog: the program's catalogue
        {"FileDialog", "Filter", "Filtro"},
        {"QPlatformTheme", "Open", "Abrir"},              // standard buttons: Qt's own catalogue
        {"QPlatformTheme", "Save", "Salvar"},
        {"QPlatformTheme", "Cancel", "Cancelar"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.expected))
            << c.context << " / " << c.source;

    // Dates and sizes written by Qt's components follow the program's language.
    const QDateTime moment(QDate(2026, 12, 16), QTime(3, 32));
    EXPECT_EQ(QLocale().toString(moment, QLocale::ShortFormat), QStringLiteral("16/12/2026 03:32"));
    EXPECT_EQ(QLocale().formattedDataSize(4096), QStringLiteral("4,00 KiB"));
    QLocale::setDefault(before);
}
