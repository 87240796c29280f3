import QtQuick
import QtQuick.Layouts
import Korvanta

// One destination of the side panel: icon and label on a rounded entry.
Rectangle {
    id: entry
    property string label
    property string icon
    property string selectedIcon
    property bool selected: false
    property bool alerts: false
    property ShellState navState: null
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
            sourceComponent: entry.alerts ? badgeIcon : plainIcon
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Text {
            text: entry.label
            color: entry.selected ? Theme.primary : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pointSize: 14.5 * 72 / 96   // 14.5 logical pixels; pixel sizes are whole numbers
            font.weight: entry.selected ? Font.Bold : Font.Medium
            Layout.fillWidth: true
        }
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
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.activated()
    }
}
