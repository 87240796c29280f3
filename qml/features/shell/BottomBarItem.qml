import QtQuick
import Korvanta

// One destination of the bottom navigation bar: icon over an indicator pill, label below.
Item {
    id: entry
    property string label
    property string icon
    property string selectedIcon
    property bool selected: false
    property bool alerts: false
    property ShellState navState: null
    signal activated()

    Rectangle {
        id: indicator
        width: 64; height: 32; radius: 16
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        color: entry.selected ? Theme.components.navigationIndicator : "transparent"
        Behavior on color { ColorAnimation { duration: 150 } }
        Loader {
            anchors.centerIn: parent
            sourceComponent: entry.alerts ? badgeIcon : plainIcon
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: indicator.bottom
        anchors.topMargin: 4
        text: entry.label
        color: entry.selected ? Theme.primary : Theme.textMuted
        font.family: Theme.fontFamily
        font.pixelSize: 12
        font.weight: entry.selected ? Font.Bold : Font.Medium
    }
    Component {
        id: plainIcon
        AppIcon {
            name: entry.selected ? entry.selectedIcon : entry.icon
            size: 24
            color: entry.selected ? Theme.primary : Theme.textMuted
        }
    }
    Component {
        id: badgeIcon
        AlertBadgeIcon {
            icon: entry.selected ? entry.selectedIcon : entry.icon
            color: entry.selected ? Theme.primary : Theme.textMuted
            navState: entry.navState
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.activated()
    }
}
