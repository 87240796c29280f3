#include "app/app_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QStringList installTranslations(QCoreApplication &app)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Dates and sizes that Qt's own components write follow the program's language, not the shell's.
    QLocale::setDefault(brazil);
    QStringList failed;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" brings qtbase and qtmultimedia; Qt Quick's (dialogs, controls) is a catalogue of its own.
    const struct
    {
        const char *name;
        QString folder;
    } catalogues[] = {
        {"qt", qtFolder},
        {"qtdeclarative", qtFolder},
        {"korvanta", QStringLiteral(":/i18n")},
    };
    for (const auto &c : catalogues) {
        auto *translator = new QTranslator(&app);
        if (translator->load(brazil, QString::fromLatin1(c.name), QStringLiteral("_"), c.folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            failed << QString::fromLatin1(c.name);
            delete translator;
        }
    }
    return failed;
}
