pragma Singleton
import QtQuick
import Korvanta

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

    function success(place, text) { _show(place, text, Theme.green, "check_circle_rounded") }
    function error(place, text) { _show(place, text, Theme.red, "error_rounded") }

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

    function _show(place, text, color, icon) {
        if (typeof place === "string") {
            text = place
            place = null
        }
        const parentItem = place ? _rootOf(place) : host
        hide()
        if (!parentItem)
            return
        current = _bar.createObject(parentItem, { message: text, accent: color, icon: icon })
    }

    readonly property Component _bar: Component {
        Rectangle {
            id: bar
            objectName: "snackbar"
            property string message
            property color accent
            property string icon

            z: 10000
            width: Math.min(parent ? parent.width - 32 : 560, 560)
            height: Math.max(48, row.implicitHeight + 28)
            x: parent ? (parent.width - width) / 2 : 0
            y: parent ? parent.height - height - 16 : 0
            radius: Theme.snackBarRadius
            color: Theme.components.snackBarBackground
            opacity: 0
            Component.onCompleted: opacity = 1
            Behavior on opacity { NumberAnimation { duration: 150 } }

            // A press on the message stays on it (nothing beneath reacts); a click puts it away.
            MouseArea {
                anchors.fill: parent
                onClicked: if (snackbar.current === bar) snackbar.hide()
            }

            Row {
                id: row
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: bar.icon; size: 20; color: bar.accent }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 32
                    role: "bodyMedium"
                    text: bar.message
                    color: Theme.components.snackBarText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.0
                }
            }

            Timer {
                interval: snackbar.duration
                running: true
                onTriggered: if (snackbar.current === bar) snackbar.hide()
            }
        }
    }
}
