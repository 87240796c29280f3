import QtQuick

// The course of the band of light that sweeps once across the hero card when it first shows. It draws
// nothing itself: the card's face paints the band where `position` puts it (-1 the left edge, +1 the
// right edge).
Item {
    id: sheen
    property real position: -1.4
    readonly property real bandWidth: 70

    enabled: false   // never takes touches
    // Once the band has left the card there is nothing to draw.
    visible: position < 1.4

    NumberAnimation on position {
        from: -1.4
        to: 1.4
        duration: 1000
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        running: true
    }
}
