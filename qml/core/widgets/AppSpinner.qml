import QtQuick
import QtQuick.Shapes
import Korvanta

// A small circular progress spinner (the buttons' 20 x 20, stroke 2.4).
Item {
    id: root
    property color color: Theme.primary
    property real strokeWidth: 2.4
    property bool running: visible

    implicitWidth: 20
    implicitHeight: 20

    Shape {
        id: arc
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: (Math.min(root.width, root.height) - root.strokeWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
            running: root.running
        }
    }
}
