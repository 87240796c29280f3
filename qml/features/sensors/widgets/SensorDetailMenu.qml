import QtQuick
import QtQuick.Controls
import Korvanta

// The detail page's menu: edit, disconnect/reconnect, export the readings, remove.
Menu {
    id: menu
    property string toggleLabel
    signal editRequested()
    signal toggleRequested()
    signal removeRequested()
    signal exportRequested()

    MenuItem { objectName: "menuEdit"; text: "Editar sensor"; onTriggered: menu.editRequested() }
    MenuItem { objectName: "menuToggle"; text: menu.toggleLabel; onTriggered: menu.toggleRequested() }
    MenuItem { objectName: "menuExport"; text: "Exportar leituras (CSV)"; onTriggered: menu.exportRequested() }
    MenuItem { objectName: "menuRemove"; text: "Remover sensor"; onTriggered: menu.removeRequested() }
}
