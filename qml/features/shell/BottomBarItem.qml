import QtQuick
import Korvanta

// One destination of the bottom navigation bar: icon over an indicator pill, label below. Tab
// reaches it, Enter or Space selects it.
Item {
    id: entry
    property string label
    property string iconName
    property string selectedIconName
    property bool selected: false
    property bool badge: false
    property ShellState navState: null
    signal activated()

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: selected
    Keys.onReturnPressed: entry.activated()
    Keys.onEnterPressed: entry.activated()
    Keys.onSpacePressed: entry.activated()

    Item {
        id: pill
        width: 64; height: 32
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        // The pill fades in on selection; its colour is the palette's and moves with the theme.
        Rectangle {
            objectName: "navigationIndicator"
            anchors.fill: parent
            radius: 16
            color: Theme.components.navigationIndicator
            opacity: entry.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        Loader {
            anchors.centerIn: parent
            sourceComponent: entry.badge ? badgeIcon : plainIcon
        }
        FocusRing {
            shown: entry.activeFocus
            gap: 2
            radius: 16 + gap
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: pill.bottom
        anchors.topMargin: 4
        text: entry.label
        color: entry.selected ? Theme.primary : Theme.textMuted
        font.family: Theme.fontFamily
        font.pixelSize: 12
        font.weight: entry.selected ? Font.Bold : Font.Medium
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
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.activated()
    }
}
