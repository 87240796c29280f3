import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The program's one dialog: a title, a body text, any extra content (the default slot) and up to
// two buttons, on `surface` with the dialog radius.
//   AppDialog { title: "Sair da conta?"; text: "..."; confirmText: "Sair"; destructive: true
//               onConfirmed: signOut() }
// "Cancelar", Escape and a click outside reject. The confirm button emits `confirmed()`; the dialog
// then closes itself unless a handler set `busy` (it stays open with a spinner until the caller
// clears `busy` and closes it). Without `confirmText` only the cancel button shows ("Fechar").
Dialog {
    id: dialog
    property string text
    property string confirmText
    property string cancelText: "Cancelar"
    property bool destructive: false
    property bool busy: false
    property bool confirmEnabled: true
    default property alias content: extra.data
    readonly property alias confirmButton: confirmButton
    readonly property alias cancelButton: cancelButton
    signal confirmed()

    function confirm() {
        if (busy || !confirmEnabled || confirmText.length === 0)
            return
        confirmed()
        if (!busy)
            accept()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 440, 440)
    modal: true
    focus: true
    padding: 24
    topPadding: 12
    bottomPadding: 8
    closePolicy: busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    // The safe choice has the focus first: "Cancelar" for a destructive action, else the action.
    onOpened: (destructive || !confirmButton.visible ? cancelButton : confirmButton).forceActiveFocus()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.45) }
    background: Rectangle {
        radius: Theme.dialogRadius
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
    }

    header: AppText {
        objectName: "dialogTitle"
        visible: dialog.title.length > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        role: "headlineSmall"
        wrapMode: Text.Wrap
        text: dialog.title
    }

    // Its parts have ids, so it is built at once instead of deferred, as it always was.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        AppText {
            objectName: "dialogText"
            Layout.fillWidth: true
            visible: dialog.text.length > 0
            role: "bodyMedium"
            wrapMode: Text.Wrap
            text: dialog.text
        }
        ColumnLayout {
            id: extra
            Layout.fillWidth: true
            visible: children.length > 0
            spacing: 12
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 24
        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8
            AppButton {
                id: cancelButton
                objectName: "cancelButton"
                variant: "text"
                label: dialog.cancelText
                visible: dialog.cancelText.length > 0
                action: dialog.busy ? null : () => dialog.reject()
            }
            AppButton {
                id: confirmButton
                objectName: "confirmButton"
                variant: "text"
                label: dialog.confirmText
                visible: dialog.confirmText.length > 0
                tint: dialog.destructive ? Theme.red : Theme.primary
                loading: dialog.busy
                action: dialog.confirmEnabled ? () => dialog.confirm() : null
            }
        }
    }
}
