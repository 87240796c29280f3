import QtQuick
import Korvanta

// Health gauge: ring + number + caption. The number follows `value` (it may be below 0 or above
// 100); the ring's progress is clamped to 0..1. `color` (optional) replaces the gradient and text colours.
Item {
    id: root
    property real value: 0
    property real size: 120
    property real strokeWidth: 10
    property string label
    property var color: undefined

    property real shownValue: 0
    readonly property bool settled: shownValue === value
    readonly property real progress: Math.max(0, Math.min(1, shownValue / 100))
    readonly property bool _single: root.color !== undefined && root.color !== null
    readonly property string displayText: String(Math.round(shownValue))

    implicitWidth: size
    implicitHeight: size

    Behavior on shownValue { NumberAnimation { duration: 700; easing.type: Easing.OutCubic } }
    Component.onCompleted: shownValue = value
    onValueChanged: shownValue = value

    GaugeArc {
        id: arc
        anchors.fill: parent
        progress: root.progress
        strokeWidth: root.strokeWidth
        // On a coloured card a pale track would read as a full ring: the single colour, faint.
        trackColor: root._single ? Theme.alpha(root.color, 0.25) : Theme.primarySoft
        color: root._single ? root.color : "transparent"
        colors: [Theme.primary, Theme.violet, Theme.cyan]
    }
    // The rounded start cap in the start colour: the sweep's last colour wraps round to just before
    // the top, where the cap reaches.
    Rectangle {
        objectName: "startCap"
        readonly property real side: Math.min(root.width, root.height) - root.strokeWidth
        visible: !root._single && root.progress > 0 && side > 0
        width: root.strokeWidth
        height: root.strokeWidth
        radius: root.strokeWidth / 2
        x: (root.width - width) / 2
        y: (root.height - side) / 2 - root.strokeWidth / 2
        color: Theme.primary
        antialiasing: true
    }

    Column {
        anchors.centerIn: parent
        Text {
            objectName: "number"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.displayText
            font.family: Theme.fontFamily
            font.weight: Font.Bold
            font.pointSize: Math.max(1, root.size * 0.26 * 0.75)
            color: root._single ? root.color : Theme.textPrimary
        }
        Text {
            objectName: "caption"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.label.length > 0
            text: root.label
            font.family: Theme.fontFamily
            // Never below 10 px, so the caption stays legible on small gauges.
            font.pointSize: Math.max(10, root.size * 0.10) * 0.75
            color: root._single ? Theme.alpha(root.color, 0.8) : Theme.textMuted
        }
    }
}
