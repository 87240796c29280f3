import QtQuick
import Korvanta

// Asked before a page holding unsaved entries closes (Navigator.back). "Descartar" closes the page;
// "Continuar editando", Escape or a click outside keep it as it was.
AppDialog {
    objectName: "discardDialog"
    title: "Descartar alterações?"
    text: "O que você preencheu ainda não foi salvo e será perdido."
    confirmText: "Descartar"
    cancelText: "Continuar editando"
    destructive: true
}
