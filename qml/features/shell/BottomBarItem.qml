import QtQuick
import Korvanta

// One destination of the bottom navigation bar: icon over an indicator pill, label below.
Item {
    id: item
    property string label
    property string icon
    property string selectedIcon
    property bool selected: false
    property bool alerts: false
    property ShellState shell: null
    signal activated()

    Rectangle {
        id: indicator
        width: 64; height: 32; radius: 16
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        color: item.selected ? Theme.components.navigationIndicator : "transparent"
        Behavior on color { ColorAnimation { duration: 150 } }
        Loader {
            anchors.centerIn: parent
            sourceComponent: item.alerts ? badgeIcon : plainIcon
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: indicator.bottom
        anchors.topMargin: 4
        text: item.label
        color: item.selected ? Theme.primary : Theme.textMuted
        font.family: Theme.fontFamily
        font.pixelSize: 12
        font.weight: item.selected ? Font.Bold : Font.Medium
    }
    Component {
        id: plainIcon
        AppIcon {
            name: item.selected ? item.selectedIcon : item.icon
            size: 24
            color: item.selected ? Theme.primary : Theme.textMuted
        }
    }
    Component {
        id: badgeIcon
        AlertBadgeIcon {
            icon: item.selected ? item.selectedIcon : item.icon
            color: item.selected ? Theme.primary : Theme.textMuted
            shell: item.shell
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: item.activated()
    }
}
