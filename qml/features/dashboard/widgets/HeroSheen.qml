import QtQuick
import Korvanta

// The band of light that sweeps once across the hero card when it first shows, over the card's
// face and under its content. `position` runs from -1.4 to 1.4 (-1 the band's centre on the left
// edge, +1 on the right edge); past 1.4 it has left the card.
Item {
    id: sheen
    property real position   // from -1.4, the animation below
    property real radius: 24
    readonly property real bandWidth: 70

    enabled: false   // never takes touches
    visible: position < 1.4

    HeroSheenBand {
        cardWidth: sheen.width
        cardHeight: sheen.height
        radius: sheen.radius
        position: sheen.position
        bandWidth: sheen.bandWidth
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
