#include "app/korvanta_app.h"
#include "app_context.h"
#include "core/theme/app_fonts.h"
#include "data/services/local_storage_service.h"

#include <QCoro/QCoroQml>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSocketNotifier>
#include <QtQml/qqmlextensionplugin.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(KorvantaPlugin)

namespace {

int s_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // Only async-signal-safe work here: wake the event loop, which quits the normal way.
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(s_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the program the same way as closing the window.
void quitOnTerminationSignals(QGuiApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte;
        [[maybe_unused]] auto read = ::read(s_signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvanta"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const auto fonts = loadAppFonts();
    if (!fonts.text.isEmpty())
        QGuiApplication::setFont(QFont(fonts.text));
    QCoro::Qml::registerTypes();
    quitOnTerminationSignals(app);

    int exitCode = 0;
    {
        // The graph outlives the engine: QML bindings read the state objects until the engine is gone.
        KorvantaApp graph(LocalStorageService::instance());
        AppContext::setInstance(&graph);
        {
            QQmlApplicationEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/"));
            QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                             [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
            engine.load(QUrl(QStringLiteral("qrc:/Korvanta/qml/Main.qml")));
            exitCode = app.exec();
            // Stop the tick and finish the started writes before the screens go away.
            graph.dispose();
        }
        AppContext::setInstance(nullptr);
    }
    LocalStorageService::instance().waitForIdle();
    return exitCode;
}
