import QtQuick
import QtQuick.Layouts
import Korvanta

// One destination of the side panel: icon and label on a rounded item.
Rectangle {
    id: item
    property string label
    property string icon
    property string selectedIcon
    property bool selected: false
    property bool alerts: false
    property ShellState shell: null
    signal activated()

    implicitHeight: 48
    radius: 12
    color: selected ? Theme.primarySoft : (area.containsMouse ? Theme.alpha(Theme.primary, 0.05) : "transparent")

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 14
        Loader {
            sourceComponent: item.alerts ? badgeIcon : plainIcon
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Text {
            text: item.label
            color: item.selected ? Theme.primary : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pointSize: 14.5 * 72 / 96   // 14.5 logical pixels; pixel sizes are whole numbers
            font.weight: item.selected ? Font.Bold : Font.Medium
            Layout.fillWidth: true
        }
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
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: item.activated()
    }
}
