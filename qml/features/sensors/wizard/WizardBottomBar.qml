import QtQuick
import QtQuick.Layouts
import Korvanta

// "Voltar" and the step's primary action, the second twice as wide, over a top border.
Rectangle {
    id: root
    required property ConnectSensorWizardState wizard
    // The step's primary action, as the wizard page runs it (it waits for the save).
    signal primary()
    implicitHeight: row.implicitHeight + 32
    color: Theme.surface

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: Theme.border
    }

    RowLayout {
        id: row
        width: Math.min(680, parent.width - 2 * Theme.pagePadding)
        x: (parent.width - width) / 2
        y: 16
        spacing: 12

        AppButton {
            objectName: "backButton"
            label: "Voltar"
            variant: "outline"
            action: root.wizard.saving ? null : () => root.wizard.back()
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        AppButton {
            objectName: "primaryButton"
            label: root.wizard.primaryLabel
            variant: "gradient"
            loading: root.wizard.saving
            action: !root.wizard.primaryEnabled ? null : () => root.primary()
            Layout.fillWidth: true
            Layout.preferredWidth: 2
        }
    }
}
