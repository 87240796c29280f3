import QtQuick
import QtQuick.Dialogs
import Korvanta

// Asks where to save a spreadsheet file, writes it, and says where it went or why it did not.
//   CsvSaveDialog { id: save; page: screen; exporter: csv }
//   save.ask(csv.readingsFileName(id), function (file) { return csv.exportReadings(id, file) })
FileDialog {
    id: dialog
    property Item page
    property CsvExporter exporter
    property var _write: null

    function ask(fileName, write) {
        _write = write
        const folder = exporter.defaultFolder()
        currentFolder = folder
        selectedFile = folder + "/" + fileName
        open()
    }

    title: "Exportar planilha"
    fileMode: FileDialog.SaveFile
    nameFilters: ["Planilha CSV (*.csv)"]
    defaultSuffix: "csv"
    acceptLabel: "Salvar"
    rejectLabel: "Cancelar"
    onAccepted: {
        const file = selectedFile
        const write = _write
        if (!write)
            return
        write(file).then(function (error) {
            if (!dialog.page)
                return
            if (error)
                AppSnackbar.error(dialog.page, error)
            else
                AppSnackbar.success(dialog.page, "Arquivo salvo em " + dialog.exporter.displayPath(file))
        })
    }
}
