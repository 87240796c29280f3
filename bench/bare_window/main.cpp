// The reference for the start-up benchmark: the least a Qt Quick Controls program can be, built from
// the same Qt with the same style and window size as Korvanta, showing one label.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    title: "Janela vazia"
    Label {
        anchors.centerIn: parent
        text: "Janela vazia"
    }
}
)");
    return app.exec();
}
