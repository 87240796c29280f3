import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// One machine, followed live: health, identity, notes, open alerts and sensors; edit, delete and
// connect a sensor from here. A machine that no longer exists shows the not-found view.
Item {
    id: screen
    property string screenName: "MachineDetailScreen"
    property string machineId
    property string title: detail.found ? detail.name : ""
    readonly property alias model: detail
    readonly property alias deleteDialog: confirm

    function connectSensor() { Navigator.push("ConnectSensorWizard", { machineId: screen.machineId }) }
    function edit() { Navigator.push("AddEditMachineScreen", { machineId: screen.machineId }) }
    function confirmDelete() { confirm.open() }
    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    function remove() {
        if (!detail.found || detail.removing)
            return
        const life = _life
        detail.remove().then(function (error) {
            if (!life.alive)
                return
            if (error) {
                AppSnackbar.error(screen, error)
                return
            }
            const place = Navigator.stack
            Navigator.back()
            AppSnackbar.success(place, "Máquina removida")
        })
    }

    MachineDetailModel {
        id: detail
        machines: App.machines
        sensors: App.sensors
        alerts: App.alerts
        machineId: screen.machineId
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
            enabled: !detail.removing
            iconName: "more_vert_rounded"
            accessibleName: "Mais opções"
            onActivated: menu.popup(menuButton, 0, menuButton.height)
        }
    }

    Menu {
        id: menu
        objectName: "machineMenu"
        MenuItem { objectName: "editItem"; text: "Editar máquina"; onTriggered: screen.edit() }
        MenuItem { objectName: "deleteItem"; text: "Excluir máquina"; onTriggered: screen.confirmDelete() }
    }

    Flickable {
        id: flick
        FocusScroller { flickable: flick }
        objectName: "detailFlickable"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: detail.found
        contentWidth: width
        contentHeight: body.implicitHeight + Theme.pagePadding + 100   // room for the floating button
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        MachineDetailBody {
            id: body
            x: Theme.pagePadding + Math.max(0, (flick.width - 2 * Theme.pagePadding - 880) / 2)
            y: Theme.pagePadding
            width: Math.min(flick.width - 2 * Theme.pagePadding, 880)
            detail: detail
            machineId: screen.machineId
            onConnectSensor: screen.connectSensor()
        }
    }

    EmptyState {
        objectName: "notFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.pagePadding, 420)
        visible: !detail.found
        icon: "error_outline_rounded"
        title: "Máquina não encontrada"
        message: "Essa máquina pode ter sido removida."
    }

    AppFab {
        objectName: "connectSensorButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.pagePadding
        visible: detail.found
        iconName: "link_rounded"
        label: "Conectar sensor"
        onActivated: screen.connectSensor()
    }

    MachineDeleteDialog {
        id: confirm
        onConfirmed: screen.remove()
    }
}
