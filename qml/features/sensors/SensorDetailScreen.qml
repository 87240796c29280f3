import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// One sensor: its live value and classification, the reading chart with the safe range, its
// connection settings and newest alerts, and the menu to edit, disconnect/reconnect or remove it.
// It holds only the id: a sensor that goes away shows the not-found state.
Item {
    id: screen
    property string screenName: "SensorDetailScreen"
    property string title: detail.found ? detail.name : ""
    property string sensorId
    readonly property alias model: detail
    readonly property alias removeDialog: removeDialog
    readonly property bool pushed: StackView.view !== null

    function toggleStatus() {
        detail.toggleStatus().then(function (error) {
            if (error && screen)
                AppSnackbar.error(screen, error)
        })
    }

    function confirmRemoval() { removeDialog.open() }

    function remove() {
        const place = screen.parent
        detail.removeSensor().then(function (error) {
            if (!screen || !screen.visible)
                return
            if (error) {
                AppSnackbar.error(screen, error)
                return
            }
            Navigator.back()
            AppSnackbar.success(place, "Sensor removido")
        })
    }

    SensorDetailModel {
        id: detail
        sensors: App.sensors
        machines: App.machines
        alerts: App.alerts
        sensorId: screen.sensorId
    }

    CsvExporter {
        id: csv
        sensors: App.sensors
        machines: App.machines
    }
    CsvSaveDialog {
        id: saveDialog
        page: screen
        exporter: csv
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    AppBar {
        id: bar
        width: parent.width
        title: screen.title
        AppIconButton {
            id: menuButton
            objectName: "menuButton"
            visible: detail.found
            iconName: "more_vert_rounded"
            accessibleName: "Mais opções"
            onActivated: menu.open()
            SensorDetailMenu {
                id: menu
                y: menuButton.height
                toggleLabel: detail.toggleLabel
                onEditRequested: Navigator.push("ConnectSensorWizard", { sensorId: screen.sensorId })
                onToggleRequested: screen.toggleStatus()
                onRemoveRequested: screen.confirmRemoval()
                onExportRequested: saveDialog.ask(csv.readingsFileName(screen.sensorId), function (file) {
                    return csv.exportRange(screen.sensorId, detail.range, file)
                })
            }
        }
    }

    EmptyState {
        objectName: "notFound"
        visible: !detail.found
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.pagePadding, 420)
        icon: "error_outline_rounded"
        title: "Sensor não encontrado"
        message: "Esse sensor pode ter sido removido."
    }

    Loader {
        id: body
        active: detail.found
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound,
        // they reach this file's ids as always, which qmllint cannot tell.
        // qmllint disable unqualified
        sourceComponent: SensorDetailBody { model: detail }
        // qmllint enable unqualified
    }

    SensorRemoveDialog {
        id: removeDialog
        onConfirmed: screen.remove()
    }
}
