import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The dashboard page once the plant is loaded: one always-scrollable column with pull to refresh.
Item {
    id: content
    property DashboardModel model
    property real refreshThreshold: 72
    readonly property alias flickable: flick
    signal refreshRequested()

    readonly property real pull: Math.max(0, -flick.verticalOvershoot)

    Flickable {
        id: flick
        FocusScroller { flickable: flick }
        objectName: "dashboardFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.pagePadding
        // Always scrollable, so a short page can still be pulled down.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        onDraggingChanged: {
            if (!dragging && content.pull >= content.refreshThreshold)
                content.refreshRequested()
        }

        ColumnLayout {
            id: column
            x: Theme.pagePadding
            y: Theme.pagePadding
            width: flick.width - 2 * Theme.pagePadding
            spacing: 0

            StaggeredListItem {
                Layout.fillWidth: true
                index: 0
                ColumnLayout {
                    width: parent ? parent.width : 0
                    spacing: 4
                    AppText {
                        objectName: "greeting"
                        Layout.fillWidth: true
                        role: "headlineLarge"
                        text: content.model.greeting
                        elide: Text.ElideRight
                    }
                    AppText {
                        objectName: "greetingSubtitle"
                        Layout.fillWidth: true
                        role: "bodyMedium"
                        text: content.model.subtitle
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        objectName: "readingSourcePill"
                        readonly property color tone: content.model.readingFromNetwork ? Theme.green : Theme.amber
                        Layout.topMargin: 6
                        Layout.maximumWidth: parent.width
                        implicitWidth: sourceRow.implicitWidth + 20
                        implicitHeight: sourceRow.implicitHeight + 10
                        radius: height / 2
                        color: Theme.alpha(tone, 0.14)
                        RowLayout {
                            id: sourceRow
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 20)
                            spacing: 6
                            AppIcon {
                                name: content.model.readingFromNetwork ? "lan_rounded" : "graphic_eq_rounded"
                                size: 16
                                color: Theme.textPrimary
                            }
                            AppText {
                                objectName: "readingSourceText"
                                Layout.fillWidth: true
                                role: "labelMedium"
                                text: content.model.readingSourceText
                                color: Theme.textPrimary
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            StaggeredListItem {
                Layout.fillWidth: true
                Layout.topMargin: 20
                index: 1
                HealthHeroCard {
                    objectName: "heroCard"
                    width: parent ? parent.width : 0
                    summary: content.model
                }
            }

            StaggeredListItem {
                Layout.fillWidth: true
                Layout.topMargin: 16
                index: 2
                RowLayout {
                    width: parent ? parent.width : 0
                    spacing: 12
                    KpiCard {
                        objectName: "kpiMachines"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "precision_manufacturing_rounded"
                        value: content.model.machinesValue
                        label: "Máquinas em operação"
                        color: Theme.primary
                        onTap: Navigator.push("MachinesScreen")
                    }
                    KpiCard {
                        objectName: "kpiSensors"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "sensors_rounded"
                        value: content.model.sensorsValue
                        label: "Sensores conectados"
                        color: Theme.violet
                        onTap: Navigator.push("SensorsScreen")
                    }
                    KpiCard {
                        objectName: "kpiAlerts"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        icon: "notifications_active_rounded"
                        value: content.model.alertsValue
                        label: "Alertas ativos"
                        color: content.model.alertsColor
                        onTap: Navigator.push("AlertsScreen")
                    }
                }
            }

            SectionHeader {
                objectName: "machinesHeader"
                Layout.fillWidth: true
                Layout.topMargin: 24
                title: "Máquinas monitoradas"
                actionLabel: content.model.showAllMachines ? "Ver todas" : ""
                action: content.model.showAllMachines ? function () { Navigator.push("MachinesScreen") } : null
            }

            ListView {
                id: machineList
                objectName: "machineList"
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.preferredHeight: contentHeight
                visible: content.model.hasMachines
                interactive: false
                spacing: 10
                model: content.model.machineRows
                moveDisplaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                move: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                displaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                delegate: StaggeredListItem {
                    id: machineItem
                    required property int index
                    required property string id
                    required property string name
                    required property string code
                    required property string sector
                    required property string typeIcon
                    required property string statusLabel
                    required property color statusColor
                    required property int healthStatus
                    required property int score
                    required property int sensorCount
                    required property int connectedCount
                    width: ListView.view.width
                    objectName: "machineTile_" + id
                    MachineHealthTile {
                        width: parent ? parent.width : 0
                        name: machineItem.name
                        code: machineItem.code
                        sector: machineItem.sector
                        typeIcon: machineItem.typeIcon
                        statusLabel: machineItem.statusLabel
                        statusColor: machineItem.statusColor
                        healthStatus: machineItem.healthStatus
                        score: machineItem.score
                        sensorCount: machineItem.sensorCount
                        connectedCount: machineItem.connectedCount
                        onTap: Navigator.push("MachineDetailScreen", { machineId: machineItem.id })
                    }
                }
            }
            RowFocus { view: machineList }

            EmptyState {
                objectName: "machinesEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 16
                visible: !content.model.hasMachines
                icon: "precision_manufacturing_outlined"
                title: "Nenhuma máquina cadastrada"
                message: "Cadastre sua primeira máquina para começar o monitoramento."
            }

            SectionHeader {
                objectName: "alertsHeader"
                Layout.fillWidth: true
                Layout.topMargin: 24
                title: "Alertas recentes"
                actionLabel: content.model.showAllAlerts ? "Ver todos" : ""
                action: content.model.showAllAlerts ? function () { Navigator.push("AlertsScreen") } : null
            }

            ListView {
                id: alertList
                objectName: "alertList"
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.preferredHeight: contentHeight
                visible: content.model.hasAlerts
                interactive: false
                spacing: 2
                model: content.model.alertRows
                displaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                delegate: StaggeredListItem {
                    id: alertItem
                    required property int index
                    required property string id
                    required property string title
                    required property string severityIcon
                    required property color severityColor
                    required property bool resolved
                    required property string machineName
                    required property string age
                    width: ListView.view.width
                    objectName: "alertTile_" + id
                    AlertPreviewTile {
                        width: parent ? parent.width : 0
                        title: alertItem.title
                        severityIcon: alertItem.severityIcon
                        severityColor: alertItem.severityColor
                        resolved: alertItem.resolved
                        machineName: alertItem.machineName
                        age: alertItem.age
                        onTap: Navigator.push("AlertsScreen")
                    }
                }
            }
            RowFocus { view: alertList }

            EmptyState {
                objectName: "alertsEmpty"
                Layout.fillWidth: true
                Layout.topMargin: 16
                visible: !content.model.hasAlerts
                icon: "notifications_off_outlined"
                title: "Tudo tranquilo por aqui"
                message: "Nenhum alerta foi registrado ainda."
            }
        }
    }

    // Pull-to-refresh indicator: follows the pull, then spins while the plant reloads.
    Rectangle {
        id: pullIndicator
        objectName: "refreshIndicator"
        readonly property bool active: content.model.refreshing || content.pull > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: content.model.refreshing ? 16 : Math.min(content.pull, content.refreshThreshold * 1.4) - height
        width: 40
        height: 40
        radius: 20
        visible: active
        color: Theme.surface
        border.color: Theme.border
        opacity: content.model.refreshing ? 1 : Math.min(1, content.pull / content.refreshThreshold)

        AppIcon {
            anchors.centerIn: parent
            visible: !content.model.refreshing
            name: "refresh_rounded"
            size: 22
            color: Theme.primary
            rotation: Math.min(1, content.pull / content.refreshThreshold) * 270
        }
        AppSpinner {
            anchors.centerIn: parent
            visible: content.model.refreshing
            running: visible
        }
    }
}
