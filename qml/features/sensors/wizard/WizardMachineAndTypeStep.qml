pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// Step 0: the machine the sensor belongs to, its type and its name.
ColumnLayout {
    id: root
    required property ConnectSensorWizardState wizard
    spacing: 0

    MachineListModel { id: machineRows; provider: App.machines }

    WizardHeading {
        heading: "A qual máquina este sensor pertence?"
        text: "Selecione o equipamento que será monitorado por este sensor."
    }
    Item { implicitHeight: 16 }

    Flow {
        objectName: "machineChips"
        visible: machineRows.count > 0
        spacing: 8
        Layout.fillWidth: true
        Repeater {
            model: machineRows
            delegate: WizardMachineChip {
                required property var model
                readonly property string machineId: model.id
                objectName: "machineChip_" + machineId
                name: model.name
                code: model.code
                icon: model.typeIcon
                selected: machineId === root.wizard.machineId
                // An edited sensor stays on its machine.
                available: !root.wizard.editMode
                onActivated: root.wizard.chooseMachine(machineId)
            }
        }
    }

    Rectangle {
        objectName: "noMachinesNotice"
        visible: machineRows.count === 0
        radius: 14
        color: Theme.alpha(Theme.amber, 0.12)
        implicitHeight: notice.implicitHeight + 32
        Layout.fillWidth: true
        ColumnLayout {
            id: notice
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 6
            AppText {
                text: "Nenhuma máquina cadastrada"
                font: Qt.font({ family: Theme.fontFamily, pixelSize: 15, weight: Font.Bold })
                color: Theme.amber
            }
            AppText {
                role: "bodyMedium"
                text: "Cadastre uma máquina antes de conectar um sensor."
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignTop
                Layout.fillWidth: true
            }
            Item { implicitHeight: 6 }
            AppButton {
                objectName: "addMachineButton"
                label: "Cadastrar máquina"
                icon: "add_rounded"
                variant: "primary"
                action: () => Navigator.push("AddEditMachineScreen")
            }
        }
    }

    Item { implicitHeight: 28 }
    WizardHeading {
        heading: "Tipo de sensor"
        text: "Isso define a unidade de medida e os limites sugeridos."
    }
    Item { implicitHeight: 16 }

    GridLayout {
        id: grid
        objectName: "typeGrid"
        columns: 2
        rowSpacing: 10
        columnSpacing: 10
        Layout.fillWidth: true
        readonly property real cellWidth: (width - columnSpacing) / 2
        Repeater {
            model: Vocabulary.sensorTypes
            delegate: WizardTypeCard {
                required property var modelData
                objectName: "typeCard_" + modelData.name
                type: modelData.value
                selected: modelData.value === root.wizard.type
                onActivated: root.wizard.chooseType(modelData.value)
                Layout.fillWidth: true
                Layout.preferredWidth: grid.cellWidth
                Layout.maximumWidth: grid.cellWidth
                // 2.6 times wider than high on a narrow window; no taller than a desktop row on a wide one.
                Layout.preferredHeight: Math.min(grid.cellWidth / 2.6, 64)
            }
        }
    }

    Item { implicitHeight: 24 }
    WizardField {
        objectName: "nameField"
        label: "Nome do sensor"
        hint: "Ex.: Vibração do motor"
        icon: "label_outline_rounded"
        value: root.wizard.name
        onEdited: v => root.wizard.name = v
        Layout.fillWidth: true
    }
}
