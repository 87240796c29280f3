import QtQuick
import Korvanta

// Draws the curtain of the splash screen's exit above the page being revealed; only present
// while a curtain transition runs.
Item {
    id: overlay
    property real progress: 1
    visible: progress < 1

    Loader {
        anchors.fill: parent
        active: overlay.visible
        source: Screens.exists("qml/core/widgets/CurtainReveal.qml") ? "qrc:/Korvanta/qml/core/widgets/CurtainReveal.qml" : ""
        onLoaded: item.animation = Qt.binding(() => overlay.progress)
    }
}
