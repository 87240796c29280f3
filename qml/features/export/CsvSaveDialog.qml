import QtQuick
import QtQuick.Controls
import Korvanta

// Asks where to save a spreadsheet file, writes it, and says where it went or why it did not.
//   CsvSaveDialog { id: save; page: screen; exporter: csv }
//   save.ask(csv.readingsFileName(id), function (path) { return csv.exportReadings(id, path) })
FileBrowserDialog {
    id: dialog
    objectName: "csvSaveDialog"
    property Item page
    property CsvExporter exporter
    property var _write: null

    title: "Exportar planilha"
    confirmText: "Salvar"
    typeText: "Tipo: Planilha CSV (*.csv)"
    location.suffix: "csv"
    onConfirmRequested: save()

    function ask(fileName, write) {
        _write = write
        nameField.text = fileName
        start()
    }

    function save() {
        const path = location.targetPath(nameField.text)
        problem = location.targetProblem(nameField.text)
        if (path === "")
            return
        if (location.exists(path)) {
            replaceDialog.path = path
            replaceDialog.open()
            return
        }
        _finish(path)
    }

    function _finish(path) {
        const write = _write
        close()
        if (!write)
            return
        write(path).then(function (error) {
            if (!dialog.page)
                return
            if (error) {
                AppSnackbar.error(dialog.page, error)
            } else {
                location.remember(path)
                AppSnackbar.success(dialog.page, "Arquivo salvo em " + dialog.exporter.displayPath(path))
            }
        })
    }

    AppDialog {
        id: replaceDialog
        objectName: "replaceDialog"
        property string path
        title: "Substituir arquivo?"
        text: "Já existe um arquivo com o nome “" + path.substring(path.lastIndexOf("/") + 1)
              + "” nesta pasta. Substituí-lo apaga o conteúdo atual."
        confirmText: "Substituir"
        destructive: true
        onConfirmed: dialog._finish(path)
    }
}
