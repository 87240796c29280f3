import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Korvanta

// Asks before a sensor is removed. Only "Remover" confirms; any other way out counts as "Cancelar".
Dialog {
    id: dialog
    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    modal: true
    focus: true
    title: "Remover sensor?"
    Overlay.modal: Rectangle { color: Theme.alpha("black", 0.5) }
    background: Rectangle { radius: Theme.dialogRadius; color: Theme.surface }

    contentItem: AppText {
        role: "bodyMedium"
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        text: "O histórico de leituras deste sensor será perdido. Não é possível desfazer."
    }

    footer: DialogButtonBox {
        background: null
        Button {
            objectName: "cancelButton"
            text: "Cancelar"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "confirmButton"
            text: "Remover"
            flat: true
            Material.foreground: Theme.red
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: dialog.confirmed()
}
