pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The machines tab: search, status chips and every machine with its health. Filtering, order and
// health come from MachineSearchModel.
Item {
    id: screen
    property string screenName: "MachinesScreen"
    property string title: "Máquinas"
    readonly property alias model: machinesModel

    function openNew() { Navigator.push("AddEditMachineScreen", {}) }

    MachineSearchModel {
        id: machinesModel
        machines: App.machines
        sensors: App.sensors
        searchText: search.text
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        anchors.leftMargin: Theme.pagePadding
        anchors.rightMargin: Theme.pagePadding
        anchors.topMargin: 4
        spacing: 14

        MachineSearchField {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            hint: "Buscar por nome, código ou setor"
            clearable: machinesModel.query.length > 0
            onCleared: {
                search.text = ""
                machinesModel.clearSearch()
            }
        }

        ListView {
            id: chips
            objectName: "statusChips"
            FocusScroller { flickable: chips }
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // "Todas" (no status: undefined), then each status as the vocabulary has it.
            model: [{ value: undefined, name: "all", label: "Todas" }, ...Array.from(Vocabulary.machineStatuses)]
            delegate: MachineFilterChip {
                required property var modelData
                objectName: "chip_" + modelData.name
                label: modelData.label
                selected: machinesModel.statusFilter === modelData.value
                onActivated: machinesModel.statusFilter = modelData.value
            }
        }

        ListTabBody {
            Layout.fillWidth: true
            Layout.fillHeight: true
            listState: machinesModel.listState
            listView: list
            icon: "precision_manufacturing_outlined"
            emptyTitle: "Nenhuma máquina cadastrada"
            emptyMessage: "Cadastre sua primeira máquina para começar o monitoramento industrial."
            emptyActionLabel: "Nova máquina"
            emptyAction: screen.openNew
            nothingFoundTitle: "Nada encontrado"
            nothingFoundMessage: "Ajuste a busca ou os filtros para encontrar uma máquina."

            ListView {
                id: list
                objectName: "machineList"
                // A little wider than the tiles, so the focus ring around one is not clipped.
                anchors.fill: parent
                anchors.leftMargin: -4
                anchors.rightMargin: -4
                clip: true
                spacing: 10
                topMargin: 4
                bottomMargin: 100   // room for the floating button
                model: machinesModel
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                displaced: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                move: Transition { NumberAnimation { properties: "y"; duration: 260; easing.type: Easing.OutCubic } }
                delegate: StaggeredListItem {
                    id: item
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
                        x: 4
                        width: parent ? parent.width - 8 : 0
                        name: item.name
                        code: item.code
                        sector: item.sector
                        typeIcon: item.typeIcon
                        statusLabel: item.statusLabel
                        statusColor: item.statusColor
                        healthStatus: item.healthStatus
                        score: item.score
                        sensorCount: item.sensorCount
                        connectedCount: item.connectedCount
                        onTap: Navigator.push("MachineDetailScreen", { machineId: item.id })
                    }
                }
            }

            RowFocus { view: list; revealMargin: 88 }
        }
    }

    AppFab {
        objectName: "newMachineButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.pagePadding
        iconName: "add_rounded"
        label: "Nova máquina"
        onActivated: screen.openNew()
    }
}
