#include "app/command_line.h"
#include "app/korvanta_app.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "qml_bridge/app_context.h"
#include "core/theme/app_fonts.h"
#include "data/services/local_storage_service.h"

#include <QCoro/QCoroQml>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>
#include <QtQml/qqmlextensionplugin.h>


Q_IMPORT_QML_PLUGIN(KorvantaPlugin)

namespace {

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Prints what the command line asked for; true when the program should go on and open its window.
bool obey(const CommandLine &line)
{
    if (line.action == CommandLine::Action::run)
        return true;
    std::fputs(line.text.toLocal8Bit().constData(), line.action == CommandLine::Action::refuse ? stderr : stdout);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer without a display; anything else waits until Qt has taken its own options.
    const CommandLine early = CommandLine::parse(rawArguments(argc, argv));
    if (early.action == CommandLine::Action::help || early.action == CommandLine::Action::version)
        return obey(early) ? 0 : early.exitCode;

    QGuiApplication app(argc, argv);
    // Qt's own texts (the file dialog's buttons and labels) in Portuguese too, from Debian's qt6-translations-l10n.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    const CommandLine line = CommandLine::parse(QCoreApplication::arguments());
    if (!obey(line))
        return line.exitCode;
    QGuiApplication::setApplicationName(QStringLiteral("Korvanta"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installAppFonts();
    QCoro::Qml::registerTypes();

    // One copy per store: a second launch shows the running copy's window instead, before this
    // one has opened anything.
    const QString dataFolder = QFileInfo(LocalStorageService::defaultFilePath()).absolutePath();
    SingleInstance instance(dataFolder);
    switch (instance.claim()) {
    case SingleInstance::Claim::primary:
        break;
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::noAnswer:
        std::fprintf(stderr, "%s\n", SingleInstance::noAnswerMessage(dataFolder).toLocal8Bit().constData());
        return 3;
    }
    quitOnTerminationSignals(app);

    int exitCode = 0;
    {
        // The graph outlives the engine: QML bindings read the state objects until the engine is gone.
        KorvantaApp graph(LocalStorageService::instance());
        AppContext::setInstance(&graph);
        // The window opens in the theme the user chose, not in a flash of the system's.
        graph.theme()->waitUntilRestored(std::chrono::milliseconds(1500));
        {
            QQmlApplicationEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                             [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
            engine.load(QUrl(QStringLiteral("qrc:/Korvanta/qml/Main.qml")));
            QObject::connect(&instance, &SingleInstance::raiseRequested, &engine, [&engine] {
                for (QObject *root : engine.rootObjects()) {
                    if (auto *window = qobject_cast<QQuickWindow *>(root)) {
                        if (window->windowStates() & Qt::WindowMinimized)
                            window->showNormal();
                        else
                            window->show();
                        window->raise();
                        window->requestActivate();
                    }
                }
            });
            exitCode = app.exec();
            // Stop the tick and finish the started writes before the screens go away.
            graph.dispose();
        }
        AppContext::setInstance(nullptr);
    }
    LocalStorageService::instance().waitForIdle();
    return exitCode;
}
