#include "app/korvanta_app.h"
#include "app/termination_signals.h"
#include "app_context.h"
#include "core/theme/app_fonts.h"
#include "data/services/local_storage_service.h"

#include <QCoro/QCoroQml>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>


Q_IMPORT_QML_PLUGIN(KorvantaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvanta"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installAppFonts();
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
