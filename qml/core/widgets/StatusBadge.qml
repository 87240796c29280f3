import QtQuick
import Korvanta

// A pill with a dot and a label in `color` on the same colour at 0.12.
Item {
    id: root
    property string label
    property color color: Theme.green
    property bool compact: false

    readonly property real _padX: compact ? 8 : 10
    readonly property real _padY: compact ? 3 : 5

    implicitWidth: row.implicitWidth + 2 * _padX
    implicitHeight: row.implicitHeight + 2 * _padY
    Rectangle {
        anchors.fill: parent
        radius: 20
        color: Theme.alpha(root.color, 0.12)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6; height: 6; radius: 3
            color: root.color
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            role: "labelMedium"
            font.weight: Font.Bold
            text: root.label
            color: root.color
        }
    }
}
