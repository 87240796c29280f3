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
    // No multisampled layer of its own: the band is at most 10 % white and soft on both sides, so the
    // only hard edge is the rounded corner it crosses for a moment, where a stair step does not show.
    // A card-sized 4-sample layer with its depth buffer is about 36 bytes a pixel held for good.
    // Once the band has left the card there is nothing to draw.
    visible: position < 1.4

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
