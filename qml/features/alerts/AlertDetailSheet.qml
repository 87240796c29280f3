import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The detail of one alert as a bottom sheet: drag down, click outside or Escape closes it.
// `openAlert(id)` shows the alert as it is now; its machine and sensor stay looked up live.
Drawer {
    id: sheet
    // Called with the message when resolving or reopening fails after the sheet closed.
    property var failureHandler: null
    readonly property alias detail: detail
    property string _pendingMachineId: ""

    edge: Qt.BottomEdge
    dragMargin: 0
    modal: true
    width: parent ? parent.width : 0
    height: panel.implicitHeight + 16
    padding: 0
    background: Item {}
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4) }

    function openAlert(alertId) {
        if (!detail.open(alertId))
            return false
        open()
        return true
    }

    function _viewMachine() {
        _pendingMachineId = detail.machineId
        close()
    }

    function _toggle() {
        const failed = sheet.failureHandler
        const pending = detail.toggle()
        close()
        pending.then(function (error) {
            if (error && typeof failed === "function")
                failed(error)
        })
    }

    onOpened: panel.forceActiveFocus()
    onClosed: {
        if (_pendingMachineId !== "") {
            const id = _pendingMachineId
            _pendingMachineId = ""
            Navigator.push("MachineDetailScreen", { machineId: id })
        }
    }

    AlertDetail {
        id: detail
        alerts: App.alerts
        machines: App.machines
        sensors: App.sensors
    }

    // Its parts have ids, so it is built at once instead of deferred, as it always was.
    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: panel
            objectName: "sheetPanel"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: Math.min(parent.width - 24, 640)
            implicitHeight: body.implicitHeight + 20 + 24
            radius: 24
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            focus: true
            Keys.onEscapePressed: sheet.close()

            ColumnLayout {
                id: body
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 20
                anchors.topMargin: 10
                spacing: 0

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 4
                    radius: 2
                    color: Theme.border
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    spacing: 10
                    AppIcon { name: detail.severityIcon; size: 22; color: detail.severityColor }
                    AppText {
                        objectName: "sheetTitle"
                        Layout.fillWidth: true
                        role: "headlineSmall"
                        text: detail.title
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }

                AppText {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    role: "bodyMedium"
                    color: Theme.textSecondary
                    text: detail.message
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    spacing: 8
                    DetailLine {
                        objectName: "lineMachine"
                        Layout.fillWidth: true
                        visible: detail.machineExists
                        icon: "factory_outlined"
                        label: "Máquina"
                        value: detail.machineName
                    }
                    DetailLine {
                        objectName: "lineSensor"
                        Layout.fillWidth: true
                        visible: detail.sensorExists
                        icon: "sensors_rounded"
                        label: "Sensor"
                        value: detail.sensorName
                    }
                    DetailLine {
                        objectName: "lineCreated"
                        Layout.fillWidth: true
                        icon: "event_rounded"
                        label: "Criado em"
                        value: detail.createdAtText
                    }
                    DetailLine {
                        objectName: "lineResolved"
                        Layout.fillWidth: true
                        visible: detail.resolvedAtText !== ""
                        icon: "check_circle_rounded"
                        label: "Resolvido em"
                        value: detail.resolvedAtText
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    spacing: 12
                    AppButton {
                        objectName: "viewMachineButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        visible: detail.machineExists
                        variant: "outline"
                        label: "Ver máquina"
                        action: () => sheet._viewMachine()
                    }
                    AppButton {
                        objectName: "toggleButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        variant: "gradient"
                        label: detail.resolved ? "Reabrir" : "Marcar resolvido"
                        action: () => sheet._toggle()
                    }
                }
            }
        }
    }
}
