pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// Registers a new machine, or edits the one named by machineId. The rules live in
// MachineFormController; fields are checked when the form is submitted. A focus scope, so the
// stack focusing the page gives the focus back to the field that had it.
FocusScope {
    id: screen
    property string screenName: "AddEditMachineScreen"
    property string machineId
    property string title: form.title
    readonly property alias form: form
    readonly property alias datePicker: picker

    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    function submit() {
        if (form.saving || !form.validate())
            return
        const life = _life
        form.submit().then(function (error) {
            if (!life.alive)
                return
            if (error) {
                AppSnackbar.error(screen, error)
                return
            }
            const place = Navigator.stack
            const message = form.savedMessage
            Navigator.pop()
            AppSnackbar.success(place, message)
        })
    }

    // Closing asks first while something typed or chosen would be lost (Navigator.back).
    readonly property bool hasUnsavedEntries: form.hasUnsavedEntries && !form.saving

    MachineFormController {
        id: form
        machines: App.machines
        machineId: screen.machineId
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    AppBar {
        id: bar
        width: parent.width
        title: form.title
    }

    Flickable {
        id: flick
        FocusScroller { flickable: flick }
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        contentHeight: fields.implicitHeight + 2 * Theme.pagePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: fields
            x: Theme.pagePadding + Math.max(0, (flick.width - 2 * Theme.pagePadding - 720) / 2)
            y: Theme.pagePadding
            width: Math.min(flick.width - 2 * Theme.pagePadding, 720)
            spacing: 16

            AppTextField {
                id: nameField
                objectName: "nameField"
                Layout.fillWidth: true
                label: "Nome da máquina"
                hint: "Ex.: Compressor de Ar 01"
                icon: "badge_rounded"
                text: form.name
                errorText: form.nameError
                textInputAction: "next"
                onChanged: function (text) { form.name = text }
            }
            AppTextField {
                objectName: "codeField"
                Layout.fillWidth: true
                label: "Código / tag"
                hint: "Ex.: CMP-01"
                icon: "qr_code_rounded"
                text: form.code
                errorText: form.codeError
                textInputAction: "next"
                onChanged: function (text) { form.code = text }
            }
            AppTextField {
                objectName: "sectorField"
                Layout.fillWidth: true
                label: "Setor / localização"
                hint: "Ex.: Linha de Produção 2"
                icon: "location_on_rounded"
                text: form.sector
                errorText: form.sectorError
                textInputAction: "next"
                onChanged: function (text) { form.sector = text }
            }

            AppText { role: "titleMedium"; text: "Tipo de equipamento" }
            MachineTypeSelector {
                objectName: "typeSelector"
                Layout.fillWidth: true
                selected: form.type
                onChosen: function (type) { form.type = type }
            }

            AppText { role: "titleMedium"; text: "Status atual" }
            RowLayout {
                objectName: "statusOptions"
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: Vocabulary.machineStatuses
                    delegate: MachineStatusOption {
                        required property var modelData
                        objectName: "status_" + modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        status: modelData.value
                        selected: form.status === modelData.value
                        onChosen: form.status = modelData.value
                    }
                }
            }

            AppText { role: "titleMedium"; text: "Data de instalação" }
            MachineDateBox {
                objectName: "dateBox"
                Layout.fillWidth: true
                text: form.installedText
                onActivated: picker.openAt(form.installedAt)
            }

            AppTextField {
                objectName: "notesField"
                Layout.fillWidth: true
                label: "Observações (opcional)"
                hint: "Notas sobre a máquina"
                icon: "notes_rounded"
                maxLines: 3
                text: form.notes
                onChanged: function (text) { form.notes = text }
            }

            AppButton {
                objectName: "saveButton"
                Layout.fillWidth: true
                Layout.topMargin: 8
                variant: "gradient"
                fullWidth: true
                label: form.submitLabel
                loading: form.saving
                action: screen.submit
            }
        }
    }

    MachineDatePicker {
        id: picker
        onPicked: function (year, month, day) { form.setInstalledDay(year, month, day) }
    }
}
