import QtQuick
import QtQuick.Layouts
import Korvanta

// Step 3: everything entered, and the connection test (create) or a note (edit).
ColumnLayout {
    id: root
    required property ConnectSensorWizardState wizard
    spacing: 0

    WizardHeading {
        heading: "Revise e conecte"
        text: "Confirme os dados antes de " + (root.wizard.editMode ? "salvar" : "conectar o sensor") + "."
    }
    Item { implicitHeight: 16 }

    Rectangle {
        objectName: "reviewCard"
        radius: Theme.cardRadius
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        implicitHeight: rows.implicitHeight + 8
        Layout.fillWidth: true
        ColumnLayout {
            id: rows
            y: 4
            width: parent.width
            spacing: 0
            Repeater {
                model: root.wizard.reviewRows
                delegate: WizardReviewRow {
                    required label
                    required value
                    required property int index
                    objectName: "reviewRow" + index
                    last: index === 7
                    Layout.fillWidth: true
                }
            }
        }
    }

    Item { implicitHeight: 20 }
    WizardInfoBox {
        objectName: "editInfo"
        visible: root.wizard.editMode
        icon: "info_outline_rounded"
        text: "As alterações serão aplicadas imediatamente ao sensor."
        Layout.fillWidth: true
    }

    AppButton {
        objectName: "testButton"
        visible: !root.wizard.editMode
        variant: "outline"
        icon: "wifi_tethering_rounded"
        label: root.wizard.testing ? "Testando conexão…" : "Testar conexão"
        loading: root.wizard.testing
        fullWidth: true
        action: root.wizard.saving ? null : () => root.wizard.requestTest()
    }
    Item { implicitHeight: 12; visible: banner.visible }
    WizardTestResultBanner {
        id: banner
        objectName: "testBanner"
        visible: !root.wizard.editMode && root.wizard.testResult !== undefined && root.wizard.testResult !== null
        success: root.wizard.testResult === true
        message: root.wizard.testMessage
        Layout.fillWidth: true
    }
}
