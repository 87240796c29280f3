import QtQuick
import Korvanta

// Asks before a sensor is removed. Only "Remover" confirms; any other way out counts as "Cancelar".
AppDialog {
    objectName: "removeDialog"
    title: "Remover sensor?"
    text: "O histórico de leituras deste sensor será perdido. Não é possível desfazer."
    confirmText: "Remover"
    destructive: true
}
