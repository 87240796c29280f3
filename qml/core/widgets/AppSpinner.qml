import QtQuick
import Korvanta

// A small circular progress spinner (the buttons' 20 x 20, stroke 2.4). Painted by the gauge's arc
// item: every button holds one, and QtQuick.Shapes items, many at once, crashed the scene graph's
// sync now and then in Qt 6.4.
Item {
    id: root
    property color color: Theme.primary
    property real strokeWidth: 2.4
    property bool running: visible

    implicitWidth: 20
    implicitHeight: 20

    GaugeArc {
        id: arc
        anchors.fill: parent
        progress: 0.75
        strokeWidth: root.strokeWidth
        trackColor: "transparent"
        color: root.color
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
