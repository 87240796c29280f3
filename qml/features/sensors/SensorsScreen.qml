pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// Every sensor of the plant, searchable by its name or its machine's and narrowed by link state.
// The search and the chip belong to this instance: the tab and a page opened from the dashboard
// each keep their own.
Item {
    id: screen
    property string screenName: "SensorsScreen"
    property string title: "Sensores"
    readonly property alias model: sensorsState
    readonly property bool pushed: StackView.view !== null

    function openWizard() { Navigator.push("ConnectSensorWizard") }

    SensorsScreenModel {
        id: sensorsState
        sensors: App.sensors
        machines: App.machines
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            Layout.fillWidth: true
            title: screen.title
        }

        SensorSearchField {
            id: search
            objectName: "search"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.pagePadding
            Layout.rightMargin: Theme.pagePadding
            Layout.topMargin: 4
            hint: "Buscar sensor ou máquina"
            showClear: sensorsState.showClear
            onTextChanged: sensorsState.searchText = text
            onCleared: {
                text = ""
                input.forceActiveFocus()
            }
        }

        Flickable {
            id: chipStrip
            objectName: "chips"
            FocusScroller { flickable: chipStrip }
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.preferredHeight: 44
            contentWidth: chipRow.implicitWidth + 2 * Theme.pagePadding
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chipRow
                x: Theme.pagePadding
                y: 4
                spacing: 8
                SensorStatusChip {
                    objectName: "chip_all"
                    label: "Todos"
                    selected: sensorsState.statusFilter === undefined
                    onTap: sensorsState.statusFilter = undefined
                }
                Repeater {
                    model: Vocabulary.sensorStatuses
                    SensorStatusChip {
                        required property var modelData
                        objectName: "chip_" + modelData.name
                        label: modelData.label
                        fillColor: modelData.color
                        selected: sensorsState.statusFilter === modelData.value
                        onTap: sensorsState.statusFilter = modelData.value
                    }
                }
            }
        }

        ListTabBody {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            listState: sensorsState.listState
            listView: list
            icon: "sensors_off_outlined"
            emptyTitle: "Nenhum sensor conectado"
            emptyMessage: "Conecte sensores às suas máquinas para iniciar o monitoramento em tempo real."
            emptyActionLabel: "Conectar sensor"
            emptyAction: screen.openWizard
            nothingFoundTitle: "Nada encontrado"
            nothingFoundMessage: "Ajuste a busca ou os filtros para encontrar um sensor."
            emptyInset: Theme.pagePadding

            ListView {
                id: list
                objectName: "sensorList"
                anchors.fill: parent
                clip: true
                spacing: 10
                topMargin: 4
                // Room under the last row for the floating button.
                bottomMargin: 96
                model: sensorsState.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                displaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                move: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                delegate: StaggeredListItem {
                    id: row
                    required property int index
                    required property string id
                    required property string name
                    required property string machineName
                    required property string protocolLabel
                    required property string typeIcon
                    required property string statusLabel
                    required property color statusColor
                    required property int readingStatus
                    required property color readingStatusColor
                    required property string unit
                    required property var lastValue
                    required property var values
                    objectName: "sensorRow_" + id
                    x: Theme.pagePadding
                    width: ListView.view.width - 2 * Theme.pagePadding
                    SensorListTile {
                        objectName: "tile"
                        width: parent ? parent.width : 0
                        name: row.name
                        machineName: row.machineName
                        protocolLabel: row.protocolLabel
                        typeIcon: row.typeIcon
                        statusLabel: row.statusLabel
                        statusColor: row.statusColor
                        readingStatus: row.readingStatus
                        readingStatusColor: row.readingStatusColor
                        unit: row.unit
                        lastValue: row.lastValue
                        values: row.values
                        onTap: Navigator.push("SensorDetailScreen", { sensorId: row.id })
                    }
                }
            }

            RowFocus { view: list; revealMargin: 88 }
        }
    }

    AppFab {
        objectName: "connectFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.pagePadding
        iconName: "add_link_rounded"
        label: "Conectar sensor"
        onActivated: screen.openWizard()
    }
}
