pragma Singleton
import QtQuick

// Snack-bar messages, one at a time: a new one removes the one shown at once.
//   AppSnackbar.success(someItem, "Máquina salva")   // shown in someItem's window
//   AppSnackbar.error(someItem, "Não foi possível acessar a câmera/galeria.")
// The place may be left out (AppSnackbar.success("...")) once the window has set
// `AppSnackbar.host = contentItem` (or any full-window item).
QtObject {
    id: snackbar

    property Item host: null
    property Item current: null
    property int duration: 4000

    function success(place, text) { _show(place, text, "success", "check_circle_rounded") }
    function error(place, text) { _show(place, text, "error", "error_rounded") }

    function hide() {
        if (current) {
            // Off screen now; the object itself is deleted later by the engine.
            current.visible = false
            current.parent = null
            current.destroy()
            current = null
        }
    }

    function _rootOf(item) {
        let p = item
        while (p && p.parent)
            p = p.parent
        return p
    }

    function _show(place, text, kind, icon) {
        if (typeof place === "string") {
            text = place
            place = null
        }
        const parentItem = place ? _rootOf(place) : host
        hide()
        if (!parentItem)
            return
        current = _barComponent().createObject(parentItem, { message: text, kind: kind, icon: icon })
    }

    // The bar lives in its own file, made when first needed: this singleton imports nothing of the
    // program's module (a singleton that does waits on the module's other singletons while they wait
    // on it, and the engine reports a cyclic dependency at every start).
    property Component _bar: null
    function _barComponent() {
        if (!_bar)
            _bar = Qt.createComponent(Qt.resolvedUrl("SnackbarBar.qml"))
        return _bar
    }
}
