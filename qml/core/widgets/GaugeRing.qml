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
    readonly property real progress: Math.max(0, Math.min(1, shownValue / 100))
    readonly property bool _single: root.color !== undefined && root.color !== null
    readonly property string displayText: String(Math.round(shownValue))

    implicitWidth: size
    implicitHeight: size

    Behavior on shownValue { NumberAnimation { duration: 700; easing.type: Easing.OutCubic } }
    Component.onCompleted: shownValue = value
    onValueChanged: shownValue = value

    GaugeArc {
        anchors.fill: parent
        progress: root.progress
        strokeWidth: root.strokeWidth
        trackColor: Theme.primarySoft
        color: root._single ? root.color : "transparent"
        colors: [Theme.primary, Theme.violet, Theme.cyan]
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
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.label.length > 0
            text: root.label
            font.family: Theme.fontFamily
            font.pointSize: Math.max(1, root.size * 0.10 * 0.75)
            color: root._single ? Theme.alpha(root.color, 0.8) : Theme.textMuted
        }
    }
}
