import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// Asks before a machine is removed with its sensors and alerts. Escape, a click outside and
// "Cancelar" all leave everything as it was; only "Excluir" accepts.
Dialog {
    id: dialog
    objectName: "deleteDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 40)
    padding: 24
    topPadding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: cancelButton.forceActiveFocus()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle { radius: 20; color: Theme.surface; border.color: Theme.border }

    header: AppText {
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        role: "headlineSmall"
        text: "Excluir máquina?"
    }
    contentItem: AppText {
        role: "bodyMedium"
        wrapMode: Text.WordWrap
        text: "Essa ação também removerá os sensores e alertas vinculados a esta máquina. Não é possível desfazer."
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        MachineDialogButton {
            id: cancelButton
            objectName: "cancelButton"
            label: "Cancelar"
            tint: Theme.primary
            Layout.bottomMargin: 16
            onActivated: dialog.reject()
        }
        MachineDialogButton {
            objectName: "confirmButton"
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            label: "Excluir"
            tint: Theme.red
            onActivated: dialog.accept()
        }
    }
}
