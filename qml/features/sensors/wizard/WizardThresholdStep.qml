import QtQuick
import QtQuick.Layouts
import Korvanta

// Step 2: the safe range. Invalid limits show no message; the step just cannot be left forward.
ColumnLayout {
    id: root
    required property ConnectSensorWizardState wizard
    spacing: 0

    WizardHeading {
        heading: "Limites de alerta"
        text: "Leituras fora dessa faixa geram alertas automáticos de atenção ou crítico."
    }
    Item { implicitHeight: 20 }

    RowLayout {
        spacing: 14
        Layout.fillWidth: true
        WizardField {
            objectName: "minimumField"
            label: "Mínimo (" + root.wizard.unit + ")"
            icon: "arrow_downward_rounded"
            keyboardType: "decimal"
            inputFormatters: [/[0-9.,-]/]
            value: root.wizard.minimum
            onEdited: v => root.wizard.minimum = v
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        WizardField {
            objectName: "maximumField"
            label: "Máximo (" + root.wizard.unit + ")"
            icon: "arrow_upward_rounded"
            keyboardType: "decimal"
            inputFormatters: [/[0-9.,-]/]
            value: root.wizard.maximum
            onEdited: v => root.wizard.maximum = v
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
    }

    Item { implicitHeight: 20 }
    WizardInfoBox {
        objectName: "tipBox"
        icon: "lightbulb_outline_rounded"
        text: "Sugestão baseada no tipo de sensor, com valores típicos considerados seguros. Ajuste conforme o manual do equipamento."
        Layout.fillWidth: true
    }
}
