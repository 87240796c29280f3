pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// Step 1: protocol, its address fields and the sampling interval.
ColumnLayout {
    id: root
    required property ConnectSensorWizardState wizard
    spacing: 0

    WizardHeading {
        heading: "Protocolo de comunicação"
        text: "Como o sensor envia os dados até o Korvanta."
    }
    Item { implicitHeight: 16 }

    ColumnLayout {
        spacing: 10
        Layout.fillWidth: true
        Repeater {
            model: Vocabulary.connectionProtocols
            delegate: WizardProtocolTile {
                required property var modelData
                objectName: "protocolTile_" + modelData.name
                protocol: modelData.value
                selected: modelData.value === root.wizard.protocol
                onActivated: root.wizard.chooseProtocol(modelData.value)
                Layout.fillWidth: true
            }
        }
    }

    Item { implicitHeight: 24 }
    ColumnLayout {
        spacing: 16
        Layout.fillWidth: true

        WizardField {
            objectName: "addressField"
            visible: root.wizard.showAddress
            label: root.wizard.addressLabel
            hint: root.wizard.addressHint
            icon: root.wizard.networkAddress ? "dns_rounded" : "usb_rounded"
            value: root.wizard.address
            onEdited: v => root.wizard.address = v
            Layout.fillWidth: true
        }
        WizardField {
            objectName: "portField"
            visible: root.wizard.showPort
            label: "Porta (opcional)"
            hint: "1883"
            icon: "settings_ethernet_rounded"
            keyboardType: "number"
            inputFormatters: [/[0-9]/]
            value: root.wizard.port
            onEdited: v => root.wizard.port = v
            Layout.fillWidth: true
        }
        WizardField {
            objectName: "topicField"
            label: root.wizard.topicLabel
            hint: root.wizard.topicHint
            icon: "alt_route_rounded"
            value: root.wizard.topic
            onEdited: v => root.wizard.topic = v
            Layout.fillWidth: true
        }
        WizardField {
            objectName: "brokerUserField"
            visible: root.wizard.showBrokerCredentials
            label: "Usuário do broker (opcional)"
            hint: "operador"
            icon: "person_outline_rounded"
            value: root.wizard.brokerUser
            onEdited: v => root.wizard.brokerUser = v
            Layout.fillWidth: true
        }
        WizardField {
            objectName: "brokerPasswordField"
            visible: root.wizard.showBrokerCredentials
            label: "Senha do broker (opcional)"
            hint: "guardada no cofre de senhas do sistema"
            icon: "lock_outline_rounded"
            obscure: true
            value: root.wizard.brokerPassword
            onEdited: v => root.wizard.brokerPassword = v
            Layout.fillWidth: true
        }
    }

    Item { implicitHeight: 28 }
    AppText {
        text: "Intervalo de amostragem"
        font: Qt.font({ family: Theme.fontFamily, pixelSize: 16, weight: Font.Bold })
        color: Theme.textPrimary
    }
    Item { implicitHeight: 4 }
    AppText {
        role: "labelMedium"
        text: "A cada quanto tempo o sensor deve enviar uma nova leitura."
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignTop
        Layout.fillWidth: true
    }
    Item { implicitHeight: 12 }
    Flow {
        objectName: "samplingChips"
        spacing: 8
        Layout.fillWidth: true
        Repeater {
            model: root.wizard.samplingChoices
            delegate: WizardSamplingChip {
                required property int modelData
                objectName: "samplingChip_" + modelData
                seconds: modelData
                label: root.wizard.intervalLabel(modelData)
                selected: modelData === root.wizard.samplingSeconds
                onActivated: root.wizard.chooseInterval(modelData)
            }
        }
    }
}
