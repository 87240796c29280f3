import QtQuick
import QtQuick.Shapes
import Korvanta

// The logo image at `height`; in the dark theme over a soft white glow (wider with strongGlow).
//   AppLogo { height: 72; asset: "assets/images/logo_full.png"; strongGlow: true }
Item {
    id: root
    property string asset: "assets/images/logo_full.png"
    property bool strongGlow: false

    implicitHeight: 72
    implicitWidth: image.implicitWidth > 0 && image.implicitHeight > 0
                   ? height * image.implicitWidth / image.implicitHeight : height

    Shape {
        id: glow
        objectName: "glow"
        visible: Theme.dark
        // 1.6 heights tall and, across, 1.45 of the logo's own width with the strong glow (1.25
        // without, never narrower than tall): a wide logo sits evenly on it, a square mark stays close.
        readonly property real diameter: root.height * 1.6
        readonly property real spread: Math.max(1, root.width * (root.strongGlow ? 1.45 : 1.25) / diameter)
        width: diameter
        height: diameter
        anchors.centerIn: parent
        transform: Scale {
            origin.x: glow.width / 2
            origin.y: glow.height / 2
            xScale: glow.spread
        }
        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: glow.diameter / 2; centerY: glow.diameter / 2
                centerRadius: glow.diameter / 2
                focalX: centerX; focalY: centerY
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.92) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
            PathAngleArc {
                centerX: glow.diameter / 2; centerY: glow.diameter / 2
                radiusX: glow.diameter / 2; radiusY: glow.diameter / 2
                startAngle: 0; sweepAngle: 360
            }
        }
    }

    Image {
        id: image
        anchors.fill: parent
        source: root.asset.length > 0 ? "qrc:/Korvanta/" + root.asset : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        // Decoded at twice the largest size it is shown at (a 72-pixel logo grown by its entrance),
        // not at the asset's full 216 pixels: the image and its texture are a quarter of the size.
        // Two steps only, so the logos shown at nearby sizes share one decoded image.
        sourceSize.height: root.height <= 36 ? 72 : 144
    }
}
