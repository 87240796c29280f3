import QtQuick
import QtQuick.Layouts
import Korvanta

// One destination of the side panel: icon and label on a rounded entry. Tab reaches it, Enter or
// Space selects it.
Rectangle {
    id: entry
    property string label
    property string iconName
    property string selectedIconName
    property bool selected: false
    property bool badge: false
    property ShellState navState: null
    signal activated()

    implicitHeight: 48
    radius: 12
    color: selected ? Theme.primarySoft : (area.containsMouse ? Theme.alpha(Theme.primary, 0.05) : "transparent")

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: selected
    Keys.onReturnPressed: entry.activated()
    Keys.onEnterPressed: entry.activated()
    Keys.onSpacePressed: entry.activated()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 14
        Loader {
            sourceComponent: entry.badge ? badgeIcon : plainIcon
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Text {
            text: entry.label
            color: entry.selected ? Theme.primary : Theme.textSecondary
            font.family: Theme.fontFamily
            font.pointSize: 14.5 * 0.75   // 14.5 logical pixels (96 dpi logical)
            font.weight: entry.selected ? Font.Bold : Font.Medium
            Layout.fillWidth: true
        }
    }
    // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound, they
    // reach this file's ids as always, which qmllint cannot tell.
    // qmllint disable unqualified
    Component {
        id: plainIcon
        AppIcon {
            name: entry.selected ? entry.selectedIconName : entry.iconName
            size: 24
            color: entry.selected ? Theme.primary : Theme.textMuted
        }
    }
    Component {
        id: badgeIcon
        AlertBadgeIcon {
            icon: entry.selected ? entry.selectedIconName : entry.iconName
            color: entry.selected ? Theme.primary : Theme.textMuted
            navState: entry.navState
        }
    }
    // qmllint enable unqualified
    FocusRing {
        shown: entry.activeFocus
        gap: 2
        radius: entry.radius + gap
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.activated()
    }
}
