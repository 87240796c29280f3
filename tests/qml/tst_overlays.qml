import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// Every kind of overlay (floating buttons, sheets, dialogs, menus, the snack bar) keeps a mouse
// press to itself: the control under the pointer acts, and a tap target lying beneath it, built
// like the screens' own rows and tiles, never fires.
Item {
    id: root
    width: 1000
    height: 760

    // What lies beneath: a page-wide tap target with the handler the screens' rows use.
    Rectangle {
        id: beneath
        anchors.fill: parent
        color: "transparent"
        property int taps: 0
        TapHandler { onTapped: beneath.taps += 1 }
    }

    Component { id: fab; AppFab { x: 600; y: 600; iconName: "add_link_rounded"; label: "Conectar sensor" } }
    Component {
        id: dialog
        AppDialog { title: "Sair da conta?"; text: "Você precisará entrar novamente."; confirmText: "Sair"; destructive: true }
    }
    Component { id: photoSheet; PhotoActionSheet { hasPhoto: true } }
    Component { id: sensorMenu; SensorDetailMenu { x: 400; y: 200; toggleLabel: "Desconectar" } }
    Component { id: datePicker; MachineDatePicker {} }
    Component { id: machineDelete; MachineDeleteDialog {} }
    Component { id: sensorRemove; SensorRemoveDialog {} }
    Component { id: profile; ProfileScreen { width: root.width; height: root.height } }

    SignalSpy { id: spy }

    TestCase {
        name: "Overlays"
        when: windowShown

        function initTestCase() {
            verify(TestSupport.signInDemo())
        }

        function cleanup() {
            AppSnackbar.hide()
            Theme.forcedMode = ""
        }

        function _open(popup) {
            popup.open()
            tryCompare(popup, "opened", true)
        }

        // Each row: how to make and show the overlay, the control to click in it and what that
        // click must emit.
        function test_press_stays_on_the_overlay_data() {
            const named = name => o => findChild(o.contentItem, name) || findChild(o, name)
            return [
                { tag: "floating button", component: fab, signal: "activated", target: o => o },
                { tag: "dialog, confirm", component: dialog, show: _open, signal: "confirmed",
                  target: o => o.confirmButton },
                { tag: "dialog, cancel", component: dialog, show: _open, signal: "rejected",
                  target: o => o.cancelButton },
                { tag: "dialog, body", component: dialog, show: _open, signal: "",
                  target: o => findChild(o.contentItem, "dialogText") },
                { tag: "sheet, gallery", component: photoSheet, show: _open, signal: "chosen",
                  target: named("actionGallery") },
                { tag: "sheet, camera", component: photoSheet, show: _open, signal: "chosen",
                  target: named("actionCamera") },
                { tag: "sheet, remove photo", component: photoSheet, show: _open, signal: "chosen",
                  target: named("actionRemove") },
                { tag: "menu item", component: sensorMenu, show: _open, signal: "editRequested",
                  target: named("menuEdit") },
                { tag: "date picker, OK", component: datePicker, show: o => { o.openAt(new Date()); tryCompare(o, "opened", true) },
                  signal: "picked", target: o => o.confirmButton },
                { tag: "snack bar", component: null, signal: "",
                  target: () => { AppSnackbar.success(root, "Máquina salva"); return AppSnackbar.current } },
            ]
        }
        function test_press_stays_on_the_overlay(data) {
            const overlay = data.component ? createTemporaryObject(data.component, root) : null
            verify(data.component === null || overlay !== null)
            if (data.show)
                data.show(overlay)
            beneath.taps = 0
            spy.clear()
            spy.target = overlay
            spy.signalName = data.signal
            const target = data.target(overlay)
            verify(target && target.visible, "the control to click is shown")
            TestSupport.waitForFrame(target)
            mouseClick(target)
            if (data.signal !== "")
                tryCompare(spy, "count", 1)
            // Whatever the overlay did with the press (closing, emitting), the page never saw it.
            compare(beneath.taps, 0)
            spy.target = null
        }

        // Every dialog of the program, in both themes: drawn on `surface` with the dialog radius, the
        // title on the dialog itself (no band), labels as written, destructive actions in red.
        function test_dialogs_follow_the_look_data() {
            const inProfile = name => () => findChild(createTemporaryObject(profile, root), name)
            const rows = []
            for (const mode of ["light", "dark"]) {
                rows.push({ tag: "signout-" + mode, mode: mode, make: inProfile("logoutDialog"),
                            title: "Sair da conta?", confirm: "Sair", cancel: "Cancelar", destructive: true })
                rows.push({ tag: "about-" + mode, mode: mode, make: inProfile("aboutDialog"),
                            title: "Sobre o Korvanta", confirm: "", cancel: "Fechar", destructive: false })
                rows.push({ tag: "machine-delete-" + mode, mode: mode, make: () => createTemporaryObject(machineDelete, root),
                            title: "Excluir máquina?", confirm: "Excluir", cancel: "Cancelar", destructive: true })
                rows.push({ tag: "sensor-remove-" + mode, mode: mode, make: () => createTemporaryObject(sensorRemove, root),
                            title: "Remover sensor?", confirm: "Remover", cancel: "Cancelar", destructive: true })
                rows.push({ tag: "date-picker-" + mode, mode: mode, make: () => createTemporaryObject(datePicker, root),
                            open: d => d.openAt(new Date(2024, 4, 17)),
                            title: "Data de instalação", confirm: "OK", cancel: "Cancelar", destructive: false })
            }
            return rows
        }
        function test_dialogs_follow_the_look(data) {
            Theme.forcedMode = data.mode
            tryVerify(() => Theme._t === 1)
            const d = data.make()
            verify(d)
            if (data.open)
                data.open(d)
            else
                d.open()
            tryCompare(d, "opened", true)
            verify(Qt.colorEqual(d.background.color, Theme.surface), "drawn on " + d.background.color)
            compare(d.background.radius, Theme.dialogRadius)
            compare(d.header.text, data.title)
            // The title sits on the dialog's own surface: nothing paints a band behind it.
            verify(d.header.background === undefined || d.header.background === null || !d.header.background.visible)
            const buttons = [[d.cancelButton, data.cancel, Theme.primary],
                             [d.confirmButton, data.confirm, data.destructive ? Theme.red : Theme.primary]]
            for (const [button, label, colour] of buttons) {
                compare(button.visible, label !== "")
                if (label === "")
                    continue
                const text = _firstText(button)
                compare(text.text, label)
                compare(text.font.capitalization, Font.MixedCase)
                verify(Qt.colorEqual(text.color, colour), label + " drawn in " + text.color)
            }
            if (Screenshots.dir !== "")
                grabImage(root.Window.contentItem).save(Screenshots.dir + "/dialog-" + data.tag + ".png")
            d.close()
            tryCompare(d, "visible", false)
        }
        function _firstText(item) {
            if (item instanceof Text && item.text !== "")
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = _firstText(item.children[i])
                if (found)
                    return found
            }
            return null
        }
    }
}
