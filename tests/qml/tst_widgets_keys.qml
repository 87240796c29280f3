import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta

// The shared buttons from the keyboard: Enter, Return and Space press whichever has the focus, and
// the focus ring shows for keyboard focus only, standing out from the control and the page.
Item {
    id: stage
    width: 640
    height: 560

    Component { id: textButton; AppButton { x: 40; y: 40; variant: "text"; label: "Cancelar" } }
    Component { id: filledButton; AppButton { x: 40; y: 40; label: "Salvar" } }
    Component { id: iconButton; AppIconButton { x: 40; y: 40; iconName: "file_download_rounded"; accessibleName: "Exportar" } }
    Component { id: fab; AppFab { x: 40; y: 40; iconName: "add_rounded"; label: "Nova máquina" } }
    Component { id: menuTile; MenuTile { x: 40; y: 40; width: 300; icon: "logout_rounded"; label: "Sair" } }
    Component { id: chip; SeverityChip { x: 40; y: 40; label: "Crítico"; tint: Theme.red; selected: true } }
    Component { id: segment; SegmentButton { x: 40; y: 40; width: 120; label: "Ativos"; selected: true } }
    Component { id: statusTile; MachineStatusOption { x: 40; y: 40; width: 120; status: Enums.MachineStatus.running; icon: "play_circle_rounded"; selected: true } }
    Component { id: dateBox; MachineDateBox { x: 40; y: 40; width: 240; text: "02/03/2025" } }
    Component { id: wizardChoice; WizardSelectable { x: 40; y: 40; width: 160; height: 60; selected: true } }
    Component {
        id: dialog
        AppDialog { title: "Excluir máquina?"; text: "Não é possível desfazer."; confirmText: "Excluir"; destructive: true }
    }

    SignalSpy { id: spy }

    TestCase {
        name: "WidgetKeys"
        when: windowShown

        function cleanup() {
            Theme.forcedMode = ""
        }

        // Each row: the button, how to reach it and the signal (or counter) a press moves.
        function _buttons() {
            return [
                { tag: "text button", make: () => _withAction(textButton), pressed: o => o.presses },
                { tag: "filled button", make: () => _withAction(filledButton), pressed: o => o.presses },
                { tag: "icon button", make: () => _counting(iconButton, "activated"), pressed: o => o.presses },
                { tag: "floating button", make: () => _counting(fab, "activated"), pressed: o => o.presses },
                { tag: "dialog, confirm", make: () => _dialogButton("confirmButton", "confirmed"), pressed: o => o.presses },
                { tag: "dialog, cancel", make: () => _dialogButton("cancelButton", "rejected"), pressed: o => o.presses },
            ]
        }
        function _withAction(component) {
            const box = { presses: 0 }
            const button = createTemporaryObject(component, stage, { action: () => box.presses += 1 })
            box.item = button
            return box
        }
        function _counting(component, signalName) {
            const box = { presses: 0 }
            box.item = createTemporaryObject(component, stage)
            box.item[signalName].connect(() => box.presses += 1)
            return box
        }
        function _dialogButton(name, signalName) {
            const box = { presses: 0 }
            const d = createTemporaryObject(dialog, stage)
            d[signalName].connect(() => box.presses += 1)
            d.open()
            tryCompare(d, "opened", true)
            box.item = name === "confirmButton" ? d.confirmButton : d.cancelButton
            box.dialog = d
            return box
        }

        function test_enter_and_space_press_the_focused_button_data() {
            const rows = []
            for (const key of [{ name: "Return", code: Qt.Key_Return }, { name: "Enter", code: Qt.Key_Enter },
                               { name: "Space", code: Qt.Key_Space }]) {
                for (const b of _buttons())
                    rows.push({ tag: b.tag + ", " + key.name, make: b.make, key: key.code })
            }
            return rows
        }
        function test_enter_and_space_press_the_focused_button(data) {
            const box = data.make()
            box.item.forceActiveFocus(Qt.TabFocusReason)
            verify(box.item.activeFocus)
            keyClick(data.key)
            tryCompare(box, "presses", 1)
            if (box.dialog)
                box.dialog.close()
        }

        // Each row: a control that shows the ring, and where to click it.
        function test_ring_shows_for_keyboard_focus_only_data() {
            return [
                { tag: "filled button", component: filledButton },
                { tag: "icon button", component: iconButton },
                { tag: "floating button", component: fab },
                { tag: "menu line", component: menuTile },
                { tag: "chip", component: chip },
                { tag: "segment", component: segment },
                { tag: "machine status tile", component: statusTile },
                { tag: "date box", component: dateBox },
                { tag: "wizard choice", component: wizardChoice },
            ]
        }
        function test_ring_shows_for_keyboard_focus_only(data) {
            const control = createTemporaryObject(data.component, stage)
            if (control.interactive !== undefined)
                control.action = () => {}
            const ring = findChild(control, "focusRing")
            verify(ring)
            control.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(ring, "visible", true)
            // A click on the focused control: it may keep the focus, but shows no ring.
            mouseClick(control)
            compare(ring.visible, false)
            // Back to the keyboard: the ring returns.
            control.forceActiveFocus()
            keyPress(Qt.Key_Shift)
            keyRelease(Qt.Key_Shift)
            tryCompare(ring, "visible", control.activeFocus)
        }

        // The ring on filled controls, measured where it is drawn: 3:1 against the fill and the page.
        function test_ring_contrast_on_filled_controls_data() {
            const rows = []
            for (const mode of ["light", "dark"]) {
                rows.push({ tag: "floating button, " + mode, mode: mode, component: fab, fill: o => o.fill })
                rows.push({ tag: "selected chip, " + mode, mode: mode, component: chip, fill: o => o.color })
                rows.push({ tag: "selected segment, " + mode, mode: mode, component: segment, fill: o => o.color })
                rows.push({ tag: "selected status tile, " + mode, mode: mode, component: statusTile, fill: o => o.color })
                rows.push({ tag: "selected wizard choice, " + mode, mode: mode, component: wizardChoice, fill: o => o.color })
                rows.push({ tag: "filled button, " + mode, mode: mode, component: filledButton,
                            fill: o => Theme.components.filledButton })
            }
            return rows
        }
        function test_ring_contrast_on_filled_controls(data) {
            Theme.forcedMode = data.mode
            // Let the theme's colour change finish.
            tryVerify(() => Theme._t === 1)
            const control = createTemporaryObject(data.component, stage)
            if (control.interactive !== undefined)
                control.action = () => {}
            const ring = findChild(control, "focusRing")
            control.forceActiveFocus(Qt.TabFocusReason)
            tryCompare(ring, "visible", true)
            const fill = data.fill(control)
            const page = Theme.background
            verify(InputMode.contrast(ring.border.color, fill, page) >= 3,
                   "ring " + ring.border.color + " on fill " + fill)
            verify(InputMode.contrast(ring.border.color, page, page) >= 3,
                   "ring " + ring.border.color + " on page " + page)
        }
    }
}
