pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The signed-in home: five tabs behind a side panel on wide windows or a bottom bar on narrow ones.
Page {
    id: root
    objectName: "MainShell"
    readonly property alias shellState: tabState
    readonly property alias tabs: tabStack

    // Order, labels, icons and the badge's place come from the shell state, for both controls.
    readonly property RecordListModel destinations: tabState.destinations

    background: Rectangle { color: Theme.background }

    ShellState {
        id: tabState
        windowWidth: root.width
        alerts: App.alerts
        onTabChanged: fade.restart()
    }

    // Side panel (wide windows).
    Rectangle {
        id: rail
        objectName: "sideRail"
        visible: tabState.wide
        width: 220
        height: parent.height
        color: Theme.surface
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.border }

        AppLogo {
            id: mark
            x: 20; y: 24
            height: 32
            asset: "assets/images/logo_mark.png"
        }
        Flickable {
            id: railList
            // Inset by the focus ring's width so the ring is not clipped.
            anchors { top: mark.bottom; topMargin: 21; left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors.leftMargin: 9
            anchors.rightMargin: 10
            contentHeight: railColumn.implicitHeight + 6
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: railColumn
                x: 3; y: 3
                width: railList.width - 6
                spacing: 4
                Repeater {
                    model: root.destinations
                    SideRailItem {
                        required property var model
                        required property int index
                        objectName: "railItem" + index
                        width: railColumn.width
                        label: model.label
                        iconName: model.icon
                        selectedIconName: model.selectedIcon
                        badge: model.badge
                        selected: tabState.selectedIndex === index
                        navState: tabState
                        onActivated: tabState.select(index)
                        onActiveFocusChanged: if (activeFocus) railList.contentY = Math.max(0, Math.min(y, railList.contentHeight - railList.height))
                    }
                }
            }
        }
    }

    TabFade {
        id: fade
        objectName: "tabFade"
        x: tabState.wide ? rail.width : 0
        width: parent.width - x
        height: parent.height - (tabState.wide ? 0 : bottomBar.height)
        clip: true

        StackLayout {
            id: tabStack
            anchors.fill: parent
            currentIndex: tabState.selectedIndex

            Repeater {
                model: root.destinations
                // A tab's screen is built the first time the tab is shown and then kept, so the start
                // of the shell pays for the dashboard only.
                Loader {
                    required property var model
                    required property int index
                    objectName: "tab" + index
                    readonly property bool shown: tabState.selectedIndex === index
                    property bool visited: false
                    active: visited || shown
                    onShownChanged: if (shown) visited = true
                    Component.onCompleted: if (shown) visited = true
                    source: Navigator.urlFor(model.screen)
                }
            }
        }
    }

    // Bottom navigation bar (narrow windows).
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: !tabState.wide
        width: parent.width
        height: Theme.navigationBarHeight
        y: parent.height - height
        color: Theme.surface
        Rectangle { width: parent.width; height: 1; color: Theme.border }

        Row {
            anchors.fill: parent
            Repeater {
                model: root.destinations
                BottomBarItem {
                    required property var model
                    required property int index
                    objectName: "barItem" + index
                    width: bottomBar.width / root.destinations.count
                    height: bottomBar.height
                    label: model.label
                    iconName: model.icon
                    selectedIconName: model.selectedIcon
                    badge: model.badge
                    selected: tabState.selectedIndex === index
                    navState: tabState
                    onActivated: tabState.select(index)
                }
            }
        }
    }
}
