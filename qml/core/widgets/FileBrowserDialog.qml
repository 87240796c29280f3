pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The program's own file dialog: browses folders and either takes a typed name to save under
// (mode FileLocation.Save; `confirmRequested` asks the owner to save) or picks a picture to open
// (mode FileLocation.OpenImage; `picked(path)` once the file can be read).
//   FileBrowserDialog { mode: FileLocation.OpenImage; title: "Escolher da galeria"; confirmText: "Abrir"
//                       typeText: "Tipo: Imagens"; onPicked: function (path) { ... } }
// Keyboard: in the list, arrows, Home/End, Enter (open a folder, or take a file), Backspace or
// Alt+Up (the folder above) and typing a name's first letters; Tab reaches the fields and buttons.
Dialog {
    id: dialog
    objectName: "fileBrowserDialog"
    property alias mode: location.mode
    property string confirmText: "Salvar"
    property string typeText: ""
    property string _typeAhead: ""
    readonly property alias location: location
    readonly property alias nameField: nameField
    readonly property alias list: list
    readonly property bool saving: location.mode === FileLocation.Save
    property string problem: ""

    signal confirmRequested()
    signal picked(string path)

    // Starts over in the mode's starting folder.
    function start() {
        location.reset()
        problem = ""
        open()
    }

    function confirm() {
        if (saving) {
            confirmRequested()
            return
        }
        const entry = location.entries[list.currentIndex]
        if (entry && entry.isFolder) {
            _activate(list.currentIndex)
            return
        }
        _pick(entry ? entry.name : "")
    }

    function _pick(name) {
        const path = name === "" ? "" : location.filePath(name)
        problem = location.openProblem(path)
        if (problem !== "") {
            location.setFolder(location.folder)   // the folder may have changed under us
            return
        }
        location.remember(path)
        picked(path)
        close()
    }

    function _activate(index) {
        const entry = location.entries[index]
        if (!entry)
            return
        problem = ""
        if (entry.isFolder) {
            location.enter(entry.name)
            list.currentIndex = list.count > 0 ? 0 : -1
        } else if (saving) {
            nameField.text = entry.name
        } else {
            _pick(entry.name)
        }
    }

    function _up() {
        const from = location.folderName
        location.goUp()
        problem = ""
        // Back on the folder just left, as file managers do.
        const entries = location.entries
        for (let i = 0; i < entries.length; ++i)
            if (entries[i].isFolder && entries[i].name === from)
                list.currentIndex = i
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(640, (parent ? parent.width : 640) - 40)
    height: Math.min(560, (parent ? parent.height : 560) - 40)
    padding: 24
    topPadding: 8
    closePolicy: Popup.CloseOnEscape
    onOpened: {
        list.currentIndex = -1
        if (saving) {
            nameField.input.forceActiveFocus()
            nameField.input.selectAll()
        } else {
            list.forceActiveFocus()
        }
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }
    background: Rectangle { radius: 20; color: Theme.surface; border.color: Theme.border }

    FileLocation {
        id: location
    }

    Timer {
        id: typeAheadReset
        interval: 1000
        onTriggered: dialog._typeAhead = ""
    }

    header: AppText {
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        role: "headlineSmall"
        text: dialog.title
    }

    // Its parts have ids, so it is built at once instead of deferred, as it always was.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppButton {
                objectName: "upButton"
                variant: "text"
                icon: "arrow_upward_rounded"
                label: "Pasta acima"
                action: location.canGoUp ? (() => dialog._up()) : null
            }
            AppText {
                objectName: "folderPath"
                Layout.fillWidth: true
                role: "bodyMedium"
                color: Theme.textSecondary
                elide: Text.ElideMiddle
                text: location.folder
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 12
            color: "transparent"
            border.color: list.activeFocus ? Theme.primary : Theme.border
            border.width: list.activeFocus ? 2 : 1

            ListView {
                id: list
                objectName: "folderList"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                model: location.entries
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: "Conteúdo da pasta " + location.folderName
                ScrollBar.vertical: ScrollBar {}
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

                Keys.onPressed: function (event) {
                    if (event.key === Qt.Key_Home) {
                        currentIndex = count > 0 ? 0 : -1
                    } else if (event.key === Qt.Key_End) {
                        currentIndex = count - 1
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        dialog._activate(currentIndex)
                    } else if (event.key === Qt.Key_Backspace
                               || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))) {
                        dialog._up()
                    } else if (event.text.length === 1 && event.text.trim() !== "" && event.text.charCodeAt(0) >= 32
                               && event.text.charCodeAt(0) !== 127
                               && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier))) {
                        // Type-ahead: the letters typed within a second find the next matching name.
                        dialog._typeAhead += event.text
                        typeAheadReset.restart()
                        const from = dialog._typeAhead.length > 1 ? currentIndex - 1 : currentIndex
                        const found = location.find(dialog._typeAhead, from)
                        if (found >= 0)
                            currentIndex = found
                    } else {
                        return
                    }
                    event.accepted = true
                }

                delegate: ItemDelegate {
                    id: row
                    required property int index
                    required property var modelData
                    objectName: "entry_" + modelData.name
                    width: ListView.view.width
                    focusPolicy: Qt.NoFocus
                    highlighted: ListView.isCurrentItem
                    onClicked: list.currentIndex = index
                    // Entering a folder replaces every row, this one included: not from inside its own handler.
                    // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
                    onDoubleClicked: Qt.callLater(dialog._activate, index) // qmllint disable type
                    contentItem: RowLayout {
                        spacing: 12
                        AppIcon {
                            name: row.modelData.isFolder ? "folder_rounded"
                                  : dialog.saving ? "description_rounded" : "photo_library_rounded"
                            size: 20
                            color: row.modelData.isFolder ? Theme.primary : Theme.textSecondary
                        }
                        AppText {
                            Layout.fillWidth: true
                            role: "bodyMedium"
                            elide: Text.ElideRight
                            text: row.modelData.name
                        }
                        AppText {
                            role: "labelMedium"
                            color: Theme.textMuted
                            text: row.modelData.sizeText
                        }
                        AppText {
                            role: "labelMedium"
                            color: Theme.textMuted
                            text: row.modelData.modifiedText
                        }
                    }
                }
            }

            AppText {
                anchors.centerIn: parent
                visible: list.count === 0
                role: "bodyMedium"
                color: Theme.textMuted
                text: dialog.saving ? "Pasta vazia" : "Nenhuma imagem nesta pasta"
            }
        }

        AppTextField {
            id: nameField
            objectName: "fileNameField"
            visible: dialog.saving
            Layout.fillWidth: true
            label: "Nome do arquivo"
            errorText: dialog.problem
            onSubmitted: dialog.confirm()
            onChanged: dialog.problem = ""
        }

        AppText {
            objectName: "problemText"
            visible: !dialog.saving && dialog.problem !== ""
            Layout.fillWidth: true
            role: "bodyMedium"
            color: Theme.red
            wrapMode: Text.Wrap
            text: dialog.problem
        }

        AppText {
            role: "labelMedium"
            color: Theme.textMuted
            text: dialog.typeText
        }
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        AppButton {
            objectName: "cancelButton"
            variant: "text"
            label: "Cancelar"
            Layout.bottomMargin: 16
            action: () => dialog.reject()
        }
        AppButton {
            objectName: dialog.saving ? "saveButton" : "openButton"
            label: dialog.confirmText
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            action: () => dialog.confirm()
        }
    }
}
