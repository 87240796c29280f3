/*
 * Turns the program's arguments into a CommandLine: an action, the text to print and an exit code.
 * Help and version take precedence over any error. A failed parse comes next, then a stray
 * positional argument; anything else runs with exit code 0 and no text. The messages are in
 * Brazilian Portuguese, and the options Qt's toolkit takes are accepted silently.
 */
#include "app/command_line.h"

#include "build_settings.h"
#include <QCommandLineOption>
#include <QCommandLineParser>

QString CommandLine::helpText()
{
    return QStringLiteral("Uso: korvanta [opção]\n"
                          "Monitoramento das máquinas de uma planta industrial.\n"
                          "\n"
                          "Opções:\n"
                          "  -h, --help     Mostra esta ajuda e sai.\n"
                          "  -v, --version  Mostra a versão e sai.\n");
}

QString CommandLine::versionText()
{
    return QStringLiteral("Korvanta ") + QString::fromUtf8(BuildSettings::version) + QLatin1Char('\n');
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words are read as long options, so "-platform xcb" is one option, as the toolkit
    // expects, and not a run of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("ajuda"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("versão"));
    parser.addOption(help);
    parser.addOption(version);
    // The line is read before the GUI application exists (it aborts without a display), so the options
    // the toolkit takes for itself are known here and left to it.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display", "session",
                             "style", "qmljsdebugger"}) {
        // These toolkit options take a value; the four below are bare flags.
        QCommandLineOption toolkit(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }
    for (const char *name : {"reverse", "nograb", "dograb", "testability"}) {
        QCommandLineOption toolkit(QString::fromLatin1(name), QString());
        toolkit.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(toolkit);
    }

    CommandLine line;
    const bool parsed = parser.parse(arguments);
    // This is checked before the parse result, so "korvanta --foo --help" still prints help.
    if (parser.isSet(help)) {
        line.action = Action::help;
        line.text = helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = Action::version;
        line.text = versionText();
        return line;
    }
    // The parser's own messages are in English: say it ourselves.
    if (!parsed) {
        // With no unknown name, the failure was a missing value, as with "--platform" given last.
        const QStringList unknown = parser.unknownOptionNames();
        line.action = Action::refuse;
        line.exitCode = 2;
        line.text = (unknown.isEmpty() ? QStringLiteral("Falta o valor de uma opção.")
                                       : QStringLiteral("Opção desconhecida: ") + unknown.first()
                                             + QLatin1Char('.'))
            + QStringLiteral("\nUse korvanta --help para ver as opções.\n");
        return line;
    }
    // Positional arguments do not fail the parse, so they are refused here with the same exit code
    // 2.
    if (!parser.positionalArguments().isEmpty()) {
        line.action = Action::refuse;
        line.exitCode = 2;
        line.text = QStringLiteral("Argumento inesperado: ") + parser.positionalArguments().first()
            + QStringLiteral(".\nUse korvanta --help para ver as opções.\n");
    }
    return line;
}
