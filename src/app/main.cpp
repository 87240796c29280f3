#include "app/app_translations.h"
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
    // The whole line is read before the GUI application exists: without a display it aborts with its
    // own English message, and neither help nor a refused option needs a window.
    const CommandLine line = CommandLine::parse(rawArguments(argc, argv));
    if (!obey(line))
        return line.exitCode;

    QGuiApplication app(argc, argv);
    for (const QString &missing : installTranslations(app))
        std::fprintf(stderr, "Tradução não carregada: %s\n", missing.toLocal8Bit().constData());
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
