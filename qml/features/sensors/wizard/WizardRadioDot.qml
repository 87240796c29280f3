import QtQuick
import Korvanta

// A 22 × 22 ring whose inner dot grows in when selected.
Rectangle {
    property bool selected: false
    implicitWidth: 22
    implicitHeight: 22
    radius: 11
    color: "transparent"
    border.width: 2
    border.color: selected ? Theme.primary : Theme.border
    Behavior on border.color { ColorAnimation { duration: 180 } }

    Rectangle {
        objectName: "dot"
        anchors.centerIn: parent
        width: parent.selected ? 11 : 0
        height: width
        radius: width / 2
        color: Theme.primary
        Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }
}
