pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// The scrolling content of the machine detail: header card, notes, open alerts and sensors.
ColumnLayout {
    id: body
    property MachineDetailModel detail
    property string machineId
    signal connectSensor()

    spacing: 0

    // Header: health gauge, type, status, code, sector and installation date.
    Rectangle {
        objectName: "headerCard"
        Layout.fillWidth: true
        implicitHeight: headerRow.implicitHeight + 36
        radius: 20
        color: Theme.surface
        border.color: Theme.border

        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.margins: 18
            spacing: 18

            GaugeRing {
                objectName: "healthGauge"
                Layout.alignment: Qt.AlignVCenter
                value: body.detail.score
                size: 72
                strokeWidth: 7
                label: "saúde"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                RowLayout {
                    spacing: 8
                    AppIcon { name: body.detail.typeIcon; size: 18; color: Theme.primary }
                    AppText { objectName: "typeLabel"; role: "titleMedium"; text: body.detail.typeLabel }
                }
                StatusBadge {
                    objectName: "statusBadge"
                    label: body.detail.statusLabel
                    color: body.detail.statusColor
                }
                MachineInfoRow { icon: "qr_code_rounded"; text: body.detail.code }
                MachineInfoRow { icon: "location_on_rounded"; text: body.detail.sector }
                MachineInfoRow { objectName: "installedRow"; icon: "calendar_today_rounded"; text: body.detail.installedText }
            }
        }
    }

    // Notes, only when there is something to read.
    Rectangle {
        objectName: "notesCard"
        Layout.fillWidth: true
        Layout.topMargin: 14
        visible: body.detail.hasNotes
        implicitHeight: notesColumn.implicitHeight + 32
        radius: 18
        color: Theme.surface
        border.color: Theme.border
        ColumnLayout {
            id: notesColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 6
            AppText { role: "titleMedium"; text: "Observações" }
            AppText {
                objectName: "notesText"
                Layout.fillWidth: true
                role: "bodyMedium"
                wrapMode: Text.Wrap
                text: body.detail.notes
            }
        }
    }

    SectionHeader {
        objectName: "openAlertsHeader"
        Layout.fillWidth: true
        Layout.topMargin: 24
        visible: body.detail.openAlertCount > 0
        title: "Alertas em aberto"
        subtitle: body.detail.openAlertsSubtitle
    }
    Repeater {
        model: AlertListModel {
            id: openAlerts
            provider: App.alerts
            machineId: body.machineId
            onlyActive: true
        }
        delegate: Rectangle {
            id: alertCard
            required property string id
            required property string title
            required property color severityColor
            required property string severityIcon
            required property var createdAt
            objectName: "openAlert_" + id
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: alertRow.implicitHeight + 24
            radius: 14
            color: Qt.rgba(severityColor.r, severityColor.g, severityColor.b, 0.08)
            RowLayout {
                id: alertRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                AppIcon { name: alertCard.severityIcon; size: 22; color: alertCard.severityColor }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    AppText {
                        Layout.fillWidth: true
                        role: "titleMedium"
                        text: alertCard.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText { objectName: "alertAge"; role: "labelMedium"; text: Formatters.relativeTo(alertCard.createdAt, App.clock.now) }
                }
            }
        }
    }

    SectionHeader {
        objectName: "sensorsHeader"
        Layout.fillWidth: true
        Layout.topMargin: 24
        title: "Sensores"
        subtitle: body.detail.sensorsSubtitle
    }
    Repeater {
        model: SensorListModel {
            id: machineSensors
            provider: App.sensors
            machineId: body.machineId
        }
        delegate: StaggeredListItem {
            id: sensorItem
            required property int index
            required property string id
            required property string name
            required property string protocolLabel
            required property string typeIcon
            required property string statusLabel
            required property color statusColor
            required property int readingStatus
            required property color readingStatusColor
            required property string unit
            required property var lastValue
            required property var values
            objectName: "sensorTile_" + id
            Layout.fillWidth: true
            Layout.topMargin: 10
            SensorListTile {
                width: parent ? parent.width : 0
                name: sensorItem.name
                machineName: body.detail.name
                protocolLabel: sensorItem.protocolLabel
                typeIcon: sensorItem.typeIcon
                statusLabel: sensorItem.statusLabel
                statusColor: sensorItem.statusColor
                readingStatus: sensorItem.readingStatus
                readingStatusColor: sensorItem.readingStatusColor
                unit: sensorItem.unit
                lastValue: sensorItem.lastValue
                values: sensorItem.values
                onTap: Navigator.push("SensorDetailScreen", { sensorId: sensorItem.id })
            }
        }
    }
    EmptyState {
        objectName: "noSensors"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: body.detail.sensorCount === 0
        icon: "sensors_off_rounded"
        title: "Nenhum sensor conectado"
        message: "Conecte um sensor para começar a monitorar esta máquina em tempo real."
        actionLabel: "Conectar sensor"
        action: function () { body.connectSensor() }
    }
}
