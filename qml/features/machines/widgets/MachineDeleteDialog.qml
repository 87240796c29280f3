import QtQuick
import Korvanta

// Asks before a machine is removed with its sensors and alerts. Escape, a click outside and
// "Cancelar" all leave everything as it was; only "Excluir" accepts.
AppDialog {
    objectName: "deleteDialog"
    title: "Excluir máquina?"
    text: "Essa ação também removerá os sensores e alertas vinculados a esta máquina. Não é possível desfazer."
    confirmText: "Excluir"
    destructive: true
}
