pragma ComponentBehavior: Bound
import QtQuick
import Korvanta

// Three pulsing dots (violet, blue, cyan) driven by one 1100 ms cycle; dot i lags by 0.18 of it.
Item {
    id: root
    property real phase   // 0 to 1, from the animation below
    readonly property real dotSize: 8
    readonly property real gap: 6.4

    implicitWidth: dotSize * 3 + gap * 2
    implicitHeight: 16

    function pulse(i) {
        let t = (phase - i * 0.18) % 1
        if (t < 0) t += 1
        const p = t < 0.5 ? 2 * t : 1 - 2 * (t - 0.5)
        return Math.max(0, Math.min(1, p))
    }

    NumberAnimation on phase {
        from: 0; to: 1; duration: 1100
        loops: Animation.Infinite
        running: root.visible
    }

    Repeater {
        model: [Theme.violet, Theme.blue, Theme.cyan]
        Rectangle {
            required property int index
            required property color modelData
            x: index * (root.dotSize + root.gap)
            y: (root.height - height) / 2
            width: root.dotSize
            height: root.dotSize
            radius: width / 2
            color: modelData
            scale: 0.55 + 0.65 * root.pulse(index)
        }
    }
}
