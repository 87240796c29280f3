import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The account data, or the inline form that edits name and company.
Rectangle {
    id: card
    property ProfileController controller
    signal saveRequested()

    implicitHeight: (controller && controller.editing ? form.implicitHeight : info.implicitHeight) + 2 * 18
    radius: 18
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    function validate() { return nameField.validate() }

    ColumnLayout {
        id: info
        objectName: "accountInfo"
        visible: !card.controller.editing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            AppText { Layout.fillWidth: true; role: "titleMedium"; text: "Dados da conta" }
            AppButton {
                objectName: "editButton"
                variant: "text"
                icon: "edit_rounded"
                label: "Editar"
                action: () => { card.controller.editing = true; nameField.focusInput() }
            }
        }
        InfoRow {
            objectName: "companyRow"
            Layout.fillWidth: true
            icon: "factory_outlined"
            label: "Empresa / planta"
            value: card.controller.companyText
        }
        InfoRow {
            objectName: "createdRow"
            Layout.fillWidth: true
            icon: "calendar_today_rounded"
            label: "Conta criada em"
            value: card.controller.createdAtText
        }
    }

    ColumnLayout {
        id: form
        objectName: "editForm"
        visible: card.controller.editing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 18
        spacing: 12
        AppText { role: "titleMedium"; text: "Editar perfil" }
        AppTextField {
            id: nameField
            objectName: "nameField"
            Layout.fillWidth: true
            label: "Nome completo"
            icon: "person_outline_rounded"
            validator: function (text) { return Validators.required(text, "Nome") }
            textInputAction: "next"
            text: card.controller.nameField
            onChanged: function (value) { card.controller.nameField = value }
        }
        AppTextField {
            objectName: "companyField"
            Layout.fillWidth: true
            label: "Empresa / planta"
            icon: "factory_outlined"
            text: card.controller.companyField
            onChanged: function (value) { card.controller.companyField = value }
            onSubmitted: card.saveRequested()
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 12
            AppButton {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: "outline"
                label: "Cancelar"
                action: card.controller.saving ? null : () => { card.controller.editing = false }
            }
            AppButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: "primary"
                label: "Salvar"
                loading: card.controller.saving
                action: () => card.saveRequested()
            }
        }
    }
}
