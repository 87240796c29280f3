import QtQuick
import Korvanta

// Two surface-coloured curtains part from the middle over the new screen while the logo swells
// and fades during the first 40 %. `animation` is the progress 0..1; the screen is the child.
Item {
    id: root
    property real animation: 0
    default property alias child: screen.data

    readonly property real t: easeInOutCubic(Math.max(0, Math.min(1, animation)))
    readonly property real f: easeIn(Math.max(0, Math.min(1, animation / 0.4)))

    // Standard cubic-bezier curves (ease-in 0.42,0,1,1; ease-in-out-cubic 0.645,0.045,0.355,1).
    function _bezier(x1, y1, x2, y2, x) {
        if (x <= 0) return 0
        if (x >= 1) return 1
        let s = x
        for (let i = 0; i < 8; ++i) {
            const cx = 3 * x1 * s * (1 - s) * (1 - s) + 3 * x2 * s * s * (1 - s) + s * s * s - x
            const dx = 3 * x1 * (1 - s) * (1 - 3 * s) + 3 * x2 * s * (2 - 3 * s) + 3 * s * s
            if (Math.abs(dx) < 1e-6) break
            s = Math.max(0, Math.min(1, s - cx / dx))
        }
        return 3 * y1 * s * (1 - s) * (1 - s) + 3 * y2 * s * s * (1 - s) + s * s * s
    }
    function easeIn(x) { return _bezier(0.42, 0, 1, 1, x) }
    function easeInOutCubic(x) { return _bezier(0.645, 0.045, 0.355, 1, x) }

    Item { id: screen; anchors.fill: parent }

    Rectangle {
        objectName: "leftCurtain"
        width: root.width / 2
        height: root.height
        x: -root.width * root.t
        color: Theme.surface
        Rectangle {
            anchors.right: parent.right
            width: 3; height: parent.height
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.violet }
                GradientStop { position: 1; color: Theme.cyan }
            }
        }
    }
    Rectangle {
        objectName: "rightCurtain"
        width: root.width / 2
        height: root.height
        x: root.width / 2 + root.width * root.t
        color: Theme.surface
        Rectangle {
            anchors.left: parent.left
            width: 3; height: parent.height
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.violet }
                GradientStop { position: 1; color: Theme.cyan }
            }
        }
    }

    AppLogo {
        anchors.centerIn: parent
        height: 60
        asset: "assets/images/logo_full.png"
        strongGlow: true
        enabled: false
        scale: 1 + 0.12 * root.f
        opacity: 1 - root.f
        visible: opacity > 0
    }
}
