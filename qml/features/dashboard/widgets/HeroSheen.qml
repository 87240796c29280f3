import QtQuick
import QtQuick.Shapes
import Korvanta

// A band of light that sweeps once across the hero card when it first shows. It is drawn as the
// card's own rounded shape filled with a moving gradient, so it never leaves the rounded corners.
Shape {
    id: sheen
    property real radius: 24
    // Band centre in card alignment units: -1 is the left edge, +1 the right edge.
    property real position: -1.4
    readonly property real bandWidth: 70
    readonly property real centreX: (position + 1) / 2 * (width - bandWidth) + bandWidth / 2

    enabled: false   // never takes touches
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: sheen.centreX - sheen.bandWidth / 2
            y1: 0
            x2: sheen.centreX + sheen.bandWidth / 2
            y2: 0
            spread: ShapeGradient.PadSpread
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.10) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
        PathSvg { path: HeroPaths.roundedRect(sheen.width, sheen.height, sheen.radius) }
    }

    NumberAnimation on position {
        from: -1.4
        to: 1.4
        duration: 1000
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        running: true
    }
}
