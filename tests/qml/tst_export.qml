import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtTest
import Korvanta
import KorvantaTest

// Saving a spreadsheet through the real dialog: a typed name in another folder, by keyboard and by
// mouse, replacing a file, a refused name; and every text of the file dialogs in Portuguese.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
    }

    Component {
        id: screenComponent
        AlertsScreen {
            width: root.width
            height: root.height
        }
    }

    // Qt's own file dialog, as the profile photo uses it.
    FileDialog {
        id: qtDialog
        fileMode: FileDialog.OpenFile
        nameFilters: ["Imagens (*.png *.jpg)"]
    }

TestCase {
    id: tc
    name: "Export"
    when: windowShown

    property string base: ""

    function initTestCase() {
        verify(TestSupport.signInDemo())
        verify(TestSupport.loadAppData())
        base = TestSupport.makeFolder("exportar")
        verify(TestSupport.makeFolder("exportar/planilhas/dezembro") !== "")
        verify(TestSupport.makeFolder("exportar/backup") !== "")
        Navigator.stack = stack
    }

    function init() {
        AppSnackbar.hide()
    }

    // The texts shown by an item tree, visible ones only.
    function textsOf(item, out) {
        if (!item || !item.visible)
            return out
        if (typeof item.text === "string" && item.text.length > 0)
            out.push(item.text)
        for (let i = 0; i < item.children.length; ++i)
            textsOf(item.children[i], out)
        return out
    }

    function openDialog(screen, folder) {
        screen.alerts.statusFilter = AlertListModel.StatusFilter.all
        const exportButton = findChild(screen, "exportButton")
        tryCompare(exportButton, "enabled", true)
        mouseClick(exportButton)
        const dialog = findChild(screen, "csvSaveDialog")
        verify(dialog)
        tryCompare(dialog, "opened", true)
        dialog.location.folder = folder   // as if the user had saved there last
        return dialog
    }

    function entryIndex(dialog, name) {
        const entries = dialog.location.entries
        for (let i = 0; i < entries.length; ++i)
            if (entries[i].name === name)
                return i
        return -1
    }

    function savedMessage() {
        return AppSnackbar.current !== null ? AppSnackbar.current.message : ""
    }

    function test_a_keyboard_saves_a_typed_name_in_another_folder() {
        const screen = createTemporaryObject(screenComponent, root)
        const dialog = openDialog(screen, base)
        const field = dialog.nameField
        tryVerify(function () { return field.inputFocused })

        // Tab to the folder list; "p" finds "planilhas", Enter opens it, "d" + Enter opens "dezembro".
        const list = findChild(dialog.contentItem, "folderList")
        for (let i = 0; i < 10 && !list.activeFocus; ++i)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(list.activeFocus, "Shift+Tab reaches the list: " + root.Window.activeFocusItem)
        keyClick(Qt.Key_End)
        compare(list.currentIndex, list.count - 1)
        keyClick(Qt.Key_Home)
        compare(list.currentIndex, 0)
        keyClick("p")
        compare(dialog.location.entries[list.currentIndex].name, "planilhas")
        keyClick(Qt.Key_Return)
        compare(dialog.location.folderName, "planilhas")
        keyClick("d")
        keyClick(Qt.Key_Return)
        compare(dialog.location.folder, base + "/planilhas/dezembro")
        // Backspace goes to the folder above and back on the folder left.
        keyClick(Qt.Key_Backspace)
        compare(dialog.location.folderName, "planilhas")
        compare(dialog.location.entries[list.currentIndex].name, "dezembro")
        keyClick(Qt.Key_Return)

        // Back to the name, a name of the user's own without the suffix, Enter saves.
        keyClick(Qt.Key_Tab)
        tryVerify(function () { return field.inputFocused })
        keySequence(StandardKey.SelectAll)
        for (const c of "resumo do turno")
            keyClick(c)
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "visible", false)
        const path = base + "/planilhas/dezembro/resumo do turno.csv"
        tryVerify(function () { return TestSupport.fileText(path) !== "" }, 5000)
        verify(TestSupport.fileText(path).indexOf("Criado em;Gravidade;") >= 0)
        tryVerify(function () { return savedMessage() === "Arquivo salvo em " + path }, 5000)

        // The next dialog opens where this one saved.
        const again = openDialogAt(screen)
        compare(again.location.folder, base + "/planilhas/dezembro")
        again.reject()
        tryCompare(again, "visible", false)
    }

    function openDialogAt(screen) {
        mouseClick(findChild(screen, "exportButton"))
        const dialog = findChild(screen, "csvSaveDialog")
        tryCompare(dialog, "opened", true)
        return dialog
    }

    function test_b_mouse_saves_in_another_folder_and_asks_before_replacing() {
        const screen = createTemporaryObject(screenComponent, root)
        const dialog = openDialog(screen, base + "/planilhas")
        const up = findChild(dialog.contentItem, "upButton")
        verify(textsOf(up, []).indexOf("Pasta acima") >= 0)
        mouseClick(up)
        compare(dialog.location.folder, base)
        const list = findChild(dialog.contentItem, "folderList")
        const row = findChild(list, "entry_backup")
        verify(row)
        mouseDoubleClickSequence(row)
        tryCompare(dialog.location, "folderName", "backup")
        mouseClick(dialog.nameField.input)
        dialog.nameField.input.selectAll()
        keyClick(Qt.Key_Delete)
        for (const c of "copia.CSV")
            keyClick(c)
        mouseClick(findChild(dialog.footer, "saveButton"))
        const path = base + "/backup/copia.CSV"
        tryVerify(function () { return TestSupport.fileText(path) !== "" }, 5000)
        tryCompare(dialog, "visible", false)
        // The folder counts as used once the save has reported back.
        tryVerify(function () { return savedMessage() === "Arquivo salvo em " + path }, 5000)

        // The same name again: asked first; "Cancelar" keeps the dialog, "Substituir" writes.
        const second = openDialogAt(screen)
        compare(second.location.folder, base + "/backup")
        second.nameField.text = "copia.CSV"
        mouseClick(findChild(second.footer, "saveButton"))
        const replace = findChild(second, "replaceDialog")
        tryCompare(replace, "opened", true)
        verify(replace.text.indexOf("copia.CSV") >= 0)
        keyClick(Qt.Key_Escape)
        tryCompare(replace, "visible", false)
        verify(second.visible)
        mouseClick(findChild(second.footer, "saveButton"))
        tryCompare(replace, "opened", true)
        mouseClick(replace.confirmButton)
        tryCompare(second, "visible", false)
        tryVerify(function () { return savedMessage() === "Arquivo salvo em " + path }, 5000)
    }

    function test_c_a_name_that_cannot_be_saved_says_why_and_keeps_the_dialog() {
        const screen = createTemporaryObject(screenComponent, root)
        const dialog = openDialog(screen, base)
        const cases = [
            { typed: "", problem: "Informe o nome do arquivo." },
            { typed: "planilhas", problem: "“planilhas” é uma pasta. Informe o nome do arquivo." },
            { typed: "sem/pasta/x", problem: "A pasta “" + base + "/sem/pasta” não existe." },
        ]
        for (const c of cases) {
            dialog.nameField.text = c.typed
            mouseClick(findChild(dialog.footer, "saveButton"))
            compare(dialog.problem, c.problem, c.typed)
            verify(dialog.visible)
        }
        dialog.reject()
        tryCompare(dialog, "visible", false)
    }

    function test_d_the_save_dialog_speaks_portuguese() {
        const screen = createTemporaryObject(screenComponent, root)
        const dialog = openDialog(screen, base + "/backup")
        compare(dialog.location.entries.length, 1)
        TestSupport.waitForFrame(dialog.contentItem)
        const shown = textsOf(dialog.header, []).concat(textsOf(dialog.contentItem, []), textsOf(dialog.footer, []))
        for (const expected of ["Exportar planilha", "Pasta acima", "Nome do arquivo", "Tipo: Planilha CSV (*.csv)",
                                "Cancelar", "Salvar", "copia.CSV"])
            verify(shown.indexOf(expected) >= 0, expected + " in " + JSON.stringify(shown))
        const entry = dialog.location.entries[0]
        verify(/^\d+ bytes$|^\d+,\d (KB|MB)$/.test(entry.sizeText), entry.sizeText)
        verify(/^\d\d\/\d\d\/\d{4} \d\d:\d\d$/.test(entry.modifiedText), entry.modifiedText)
        for (const english of ["File name", "Filter", "Open", "Save", "Cancel"])
            verify(shown.indexOf(english) < 0, english)
        verify(shown.join("|").indexOf("KiB") < 0)
        if (Screenshots.dir !== "") {
            wait(50)
            grabImage(Overlay.overlay.parent).save(Screenshots.dir + "/csv-save-dialog.png")
        }
        dialog.reject()
        tryCompare(dialog, "visible", false)
    }

    // The photo picker is Qt's own dialog: its labels, buttons and dates come from the catalogues.
    function test_e_qt_file_dialog_speaks_portuguese() {
        qtDialog.parentWindow = root.Window.window
        qtDialog.currentFolder = "file://" + base + "/backup"
        qtDialog.open()
        tryCompare(qtDialog, "visible", true)
        const overlay = Overlay.overlay
        TestSupport.waitForFrame(overlay)
        const shown = textsOf(overlay, [])
        for (const expected of ["Filtro", "Abrir", "Cancelar"])
            verify(shown.indexOf(expected) >= 0, expected + " in " + JSON.stringify(shown))
        for (const english of ["File name", "Filter", "Open", "Cancel"])
            verify(shown.indexOf(english) < 0, english + " in " + JSON.stringify(shown))
        compare(Qt.formatDateTime(new Date(2026, 11, 16, 3, 32)), "16/12/2026 03:32")
        qtDialog.close()
        tryCompare(qtDialog, "visible", false)
    }
}
}
