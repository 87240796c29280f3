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

    readonly property var destinations: [
        { label: "Painel", icon: "space_dashboard_outlined", selectedIcon: "space_dashboard_rounded", screen: "DashboardScreen" },
        { label: "Máquinas", icon: "precision_manufacturing_outlined", selectedIcon: "precision_manufacturing_rounded", screen: "MachinesScreen" },
        { label: "Sensores", icon: "sensors_outlined", selectedIcon: "sensors_rounded", screen: "SensorsScreen" },
        { label: "Alertas", icon: "notifications_outlined", selectedIcon: "notifications_rounded", screen: "AlertsScreen" },
        { label: "Perfil", icon: "person_outline_rounded", selectedIcon: "person_rounded", screen: "ProfileScreen" }
    ]

    background: Rectangle { color: Theme.background }

    ShellState {
        id: tabState
        windowWidth: root.width
        alertCount: App.alerts ? App.alerts.activeCount : 0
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
        ListView {
            anchors { top: mark.bottom; topMargin: 24; left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors.leftMargin: 12
            anchors.rightMargin: 13
            spacing: 4
            clip: true
            model: root.destinations
            delegate: SideRailItem {
                required property var modelData
                required property int index
                objectName: "railItem" + index
                width: ListView.view.width
                label: modelData.label
                icon: modelData.icon
                selectedIcon: modelData.selectedIcon
                selected: tabState.selectedIndex === index
                alerts: index === 3
                navState: tabState
                onActivated: tabState.select(index)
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
                Loader {
                    required property var modelData
                    required property int index
                    objectName: "tab" + index
                    readonly property string url: Navigator.urlFor(modelData.screen)
                    source: url !== "" ? url : "qrc:/Korvanta/qml/features/shell/TabPlaceholder.qml"
                    onLoaded: if (url === "") item.label = modelData.label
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
                    required property var modelData
                    required property int index
                    objectName: "barItem" + index
                    width: bottomBar.width / root.destinations.length
                    height: bottomBar.height
                    label: modelData.label
                    icon: modelData.icon
                    selectedIcon: modelData.selectedIcon
                    selected: tabState.selectedIndex === index
                    alerts: index === 3
                    navState: tabState
                    onActivated: tabState.select(index)
                }
            }
        }
    }
}
