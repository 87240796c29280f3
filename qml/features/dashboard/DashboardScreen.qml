import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The plant at a glance: greeting, plant health, counts, the machines in the worst health and the
// newest alerts. Everything comes from DashboardModel, which follows the state objects.
Item {
    id: screen
    property string screenName: "DashboardScreen"
    property string title: "Painel"
    // Pulling the page down at least this far and letting go reloads the plant.
    property real refreshThreshold: 72
    readonly property alias model: dash
    readonly property Flickable flickable: contentLoader.item ? (contentLoader.item as DashboardContent).flickable : null

    function refresh() {
        if (dash.refreshing)
            return
        dash.refreshAsync().then(function (error) {
            // The lists keep what they showed; say so instead of failing silently.
            if (error)
                AppSnackbar.error(screen, error)
        })
    }

    DashboardModel {
        id: dash
        auth: App.auth
        machines: App.machines
        sensors: App.sensors
        alerts: App.alerts
        clock: App.clock
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: dash.loading
        running: visible
    }

    Loader {
        id: contentLoader
        anchors.fill: parent
        active: !dash.loading
        // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound,
        // they reach this file's ids as always, which qmllint cannot tell.
        // qmllint disable unqualified
        sourceComponent: DashboardContent {
            model: dash
            refreshThreshold: screen.refreshThreshold
            onRefreshRequested: screen.refresh()
        }
        // qmllint enable unqualified
    }
}
