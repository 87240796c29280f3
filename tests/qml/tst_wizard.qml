import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The connect-sensor wizard against the runner's real state graph (a temporary store).
Item {
    id: root
    width: 1280
    height: 800

    AppStackView { id: stack; anchors.fill: parent; focus: true }
    Component { id: basePage; Item { objectName: "Base" } }
    MachineListModel { id: machineRows; provider: App.machines }
    SensorListModel { id: sensorRows; provider: App.sensors }

    TestCase {
        name: "Wizard"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item)
                return findNamed(item.contentItem, name)
            return null
        }
        function screen() { return stack.currentItem }
        function child(name) {
            const found = findNamed(screen(), name)
            verify(found !== null, "no " + name)
            return found
        }
        function rowId(model, row) { return model.data(model.index(row, 0), Qt.UserRole + 1) }

        function open(props) {
            // A message left by the previous case would take the clicks meant for the bottom bar.
            AppSnackbar.hide()
            Navigator.stack = stack
            stack.clear()
            stack.push(basePage, {}, StackView.Immediate)
            Navigator.push("ConnectSensorWizard", props || {})
            tryCompare(Navigator, "currentName", "ConnectSensorWizard")
            tryCompare(stack, "busy", false)
            return screen().wizard
        }
        function atStep(n) {
            tryCompare(screen().wizard, "step", n)
            tryCompare(child("stepPage" + n), "opacity", 1)
            for (let i = 0; i < 4; ++i)
                if (i !== n)
                    tryCompare(child("stepPage" + i), "visible", false)
        }
        function press(name) {
            const button = child(name)
            verify(button.interactive, name + " is enabled")
            mouseClick(button)
        }
        function typeInto(field, text, clear) {
            field.focusInput()
            if (clear) {
                field.input.selectAll()
                keyClick(Qt.Key_Backspace)
            }
            for (const ch of text)
                keyClick(ch)
        }

        // Runs first (alphabetical): the runner's graph has no plant yet.
        function test_a_no_machines_then_one_registered_meanwhile() {
            compare(machineRows.count, 0)
            const wizard = open()
            verify(child("noMachinesNotice").visible)
            verify(!child("machineChips").visible)
            verify(!child("primaryButton").interactive)
            press("addMachineButton")
            tryCompare(Navigator, "currentName", "AddEditMachineScreen")
            verify(TestSupport.loadAppData(), "the demo plant loads")
            tryCompare(stack, "busy", false)
            Navigator.back()
            tryCompare(Navigator, "currentName", "ConnectSensorWizard")
            tryCompare(stack, "busy", false)
            verify(machineRows.count > 0)
            tryCompare(child("noMachinesNotice"), "visible", false)
            const chip = child("machineChip_" + rowId(machineRows, 0))
            verify(!chip.selected)
            verify(!child("primaryButton").interactive)
            // From the keyboard: focus the chip and press Enter.
            chip.forceActiveFocus(Qt.TabFocusReason)
            verify(findNamed(chip, "focusRing").visible)
            keyClick(Qt.Key_Return)
            verify(chip.selected)
            verify(child("primaryButton").interactive)
        }

        function test_b_create_through_every_step() {
            const machineId = rowId(machineRows, 1)
            const before = App.sensors.count
            const wizard = open({ machineId: machineId })
            compare(screen().title, "Conectar sensor")
            verify(child("machineChip_" + machineId).selected)
            compare(findNamed(child("segment0"), "label").text, "Máquina")

            // "Continuar" follows typing at once.
            const name = child("nameField")
            typeInto(name, "", true)
            verify(!child("primaryButton").interactive)
            typeInto(name, "Mancal")
            verify(child("primaryButton").interactive)
            mouseClick(child("typeCard_temperature"))
            compare(wizard.type, Enums.SensorType.temperature)
            press("primaryButton")
            atStep(1)

            // Letters typed into the port are dropped.
            typeInto(child("portField"), "8a8", true)
            compare(wizard.port, "88")
            mouseClick(child("protocolTile_bluetoothLe"))
            verify(!child("addressField").visible)
            verify(!child("portField").visible)
            compare(child("topicField").label, "ID do dispositivo")
            compare(child("topicField").input.text, "BLE-0000")
            child("samplingChip_60").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(wizard.samplingSeconds, 60)
            compare(findNamed(child("samplingChip_60"), "chipLabel").text, "1min")
            press("primaryButton")
            atStep(2)

            compare(child("minimumField").label, "Mínimo (°C)")
            compare(child("minimumField").input.text, "10.0")
            typeInto(child("minimumField"), "x5,5", true)
            compare(wizard.minimum, "5,5")
            press("primaryButton")
            atStep(3)

            const values = []
            for (let i = 0; i < 8; ++i)
                values.push(findNamed(child("reviewRow" + i), "rowValue").text)
            compare(values[1], "Mancal")
            compare(values[4], "")
            compare(values[6], "1min")
            compare(values[7], "5,5 – 110.0 °C")
            verify(!child("primaryButton").interactive)
            verify(!child("editInfo").visible)

            // The simulated link fails now and then: test until it answers true.
            let succeeded = false
            for (let attempt = 0; attempt < 8 && !succeeded; ++attempt) {
                press("testButton")
                compare(child("testButton").label, "Testando conexão…")
                verify(child("testButton").loading)
                verify(!child("testBanner").visible)
                tryCompare(wizard, "testing", false, 3000)
                verify(child("testBanner").visible)
                succeeded = wizard.testResult === true
                compare(child("primaryButton").interactive, succeeded)
                compare(findNamed(child("testBanner"), "bannerText").text, succeeded
                        ? "Conexão estabelecida com sucesso. O sensor começará a enviar leituras."
                        : "Não foi possível conectar. Verifique os dados informados e tente novamente.")
            }
            verify(succeeded)
            compare(child("primaryButton").label, "Conectar sensor")
            press("primaryButton")
            tryCompare(Navigator, "currentName", "Base")
            tryCompare(App.sensors, "count", before + 1)
            compare(AppSnackbar.current.message, "Sensor conectado com sucesso")
        }

        function test_c_edit_keeps_the_machine() {
            const sensorId = rowId(sensorRows, 0)
            const wizard = open({ sensorId: sensorId })
            compare(screen().title, "Editar sensor")
            const chips = child("machineChips")
            let chosen = 0
            for (let i = 0; i < machineRows.count; ++i) {
                const chip = child("machineChip_" + rowId(machineRows, i))
                if (chip.selected)
                    ++chosen
                else
                    verify(!chip.available)
                mouseClick(chip)
            }
            compare(chosen, 1)
            compare(wizard.machineId, sensorRows.data(sensorRows.index(0, 0), Qt.UserRole + 2))
            for (let s = 0; s < 3; ++s)
                press("primaryButton")
            atStep(3)
            verify(child("editInfo").visible)
            verify(!child("testButton").visible)
            compare(child("primaryButton").label, "Salvar alterações")
            press("primaryButton")
            tryCompare(Navigator, "currentName", "Base")
            compare(AppSnackbar.current.message, "Sensor atualizado")
        }

        function test_d_back_and_close() {
            const wizard = open({ machineId: rowId(machineRows, 0) })
            press("primaryButton")
            atStep(1)
            press("backButton")
            atStep(0)
            press("backButton")
            tryCompare(Navigator, "currentName", "Base")

            open()
            mouseClick(child("closeButton"))
            tryCompare(Navigator, "currentName", "Base")
        }

        function focused() { return root.Window.activeFocusItem }

        // Enter in a field moves to the next field, and from a step's last field acts as "Continuar"
        // when it is enabled; it never lands on "Voltar" or the close button.
        function test_d2_enter_walks_the_fields_then_continues() {
            const wizard = open()
            const name = child("nameField")
            name.focusInput()
            for (const ch of "Mancal")
                keyClick(ch)
            keyClick(Qt.Key_Return)   // no machine chosen yet: "Continuar" is disabled
            compare(wizard.step, 0)
            verify(name.input.activeFocus, "still in the name field, not on " + focused())
            mouseClick(child("machineChip_" + rowId(machineRows, 0)))
            name.focusInput()
            keyClick(Qt.Key_Return)
            atStep(1)

            const walk = [{ from: "addressField", to: "portField" }, { from: "portField", to: "topicField" }]
            child("addressField").focusInput()
            for (const ch of "10.0.0.9")
                keyClick(ch)
            for (const w of walk) {
                verify(child(w.from).input.activeFocus)
                keyClick(Qt.Key_Return)
                verify(child(w.to).input.activeFocus, "Enter in " + w.from + " reaches " + w.to + ", not " + focused())
            }
            keyClick(Qt.Key_Return)   // the last field of the step
            atStep(2)

            child("minimumField").focusInput()
            keyClick(Qt.Key_Return)
            verify(child("maximumField").input.activeFocus, "not " + focused())
            child("maximumField").input.selectAll()
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Return)   // an empty maximum: the step cannot be left, nothing else happens
            compare(wizard.step, 2)
            verify(child("maximumField").input.activeFocus, "not " + focused())
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_Return)
            atStep(3)
            compare(Navigator.currentName, "ConnectSensorWizard")
        }

        function holds(item) {
            for (let p = focused(); p; p = p.parent)
                if (p === item)
                    return true
            return false
        }

        // The wizard opens on its first control in reading order: the machine choice above the name.
        function test_d4_opens_on_the_machine_choice() {
            open()
            const firstChip = child("machineChip_" + rowId(machineRows, 0))
            tryVerify(() => holds(firstChip), 2000, "opens on the first machine chip, not on " + focused())
            keyClick(Qt.Key_Space)
            verify(firstChip.selected)
        }

        // A step that comes in, by Enter or by the buttons, holds the focus in its first field (its first
        // control when it has no field), so the next Tab stays in the step instead of reaching the close button.
        function test_d5_a_new_step_takes_the_focus() {
            const wizard = open({ machineId: rowId(machineRows, 0) })
            const moves = [
                { tag: "Enter to the connection", from: "nameField", go: () => keyClick(Qt.Key_Return), step: 1, first: "addressField" },
                { tag: "Enter to the limits", from: "topicField", go: () => keyClick(Qt.Key_Return), step: 2, first: "minimumField" },
                { tag: "Continuar to the review", go: () => press("primaryButton"), step: 3, first: "testButton" },
                { tag: "Voltar to the limits", go: () => press("backButton"), step: 2, first: "minimumField" },
                { tag: "Voltar to the connection", go: () => press("backButton"), step: 1, first: "addressField" },
            ]
            for (const m of moves) {
                if (m.from)
                    child(m.from).focusInput()
                m.go()
                atStep(m.step)
                const first = child(m.first)
                tryVerify(() => holds(first), 2000, m.tag + ": focus on " + focused())
                keyClick(Qt.Key_Tab)
                verify(holds(child("stepPage" + m.step)) || holds(child("bottomBar")),
                       m.tag + ": Tab left the step for " + focused())
            }
            compare(wizard.step, 1)
        }

        // Closing with entries asks first; without, it closes at once.
        function test_d3_closing_with_entries_asks_first_data() {
            return [
                { tag: "untouched, close button", type: "", close: "button", asks: false },
                { tag: "untouched, Escape", type: "", close: "escape", asks: false },
                { tag: "typed and erased, close button", type: "ab\b\b", close: "button", asks: false },
                { tag: "typed, close button, keep editing", type: "Mancal", close: "button", asks: true, discard: false },
                { tag: "typed, Escape, discard", type: "Mancal", close: "escape", asks: true, discard: true },
                { tag: "typed, Voltar on the first step, discard", type: "Mancal", close: "back", asks: true, discard: true },
            ]
        }
        function test_d3_closing_with_entries_asks_first(data) {
            const wizard = open({ machineId: rowId(machineRows, 0) })
            const name = child("nameField")
            name.focusInput()
            for (const ch of data.type)
                keyClick(ch === "\b" ? Qt.Key_Backspace : ch)
            const typed = wizard.name
            if (data.close === "button")
                mouseClick(child("closeButton"))
            else if (data.close === "back")
                mouseClick(child("backButton"))
            else
                keyClick(Qt.Key_Escape)
            if (!data.asks) {
                tryCompare(Navigator, "currentName", "Base")
                return
            }
            let dialog = null
            tryVerify(() => (dialog = Navigator.discardDialog) !== null && dialog.opened)
            compare(dialog.cancelButton.label, "Continuar editando")
            compare(dialog.confirmButton.label, "Descartar")
            compare(Navigator.currentName, "ConnectSensorWizard")
            if (data.discard) {
                dialog.confirmButton.trigger()
                tryCompare(Navigator, "currentName", "Base")
            } else {
                dialog.cancelButton.trigger()
                tryVerify(() => Navigator.discardDialog === null)
                compare(Navigator.currentName, "ConnectSensorWizard")
                compare(wizard.name, typed)
                verify(typed.length > 0)
                // Escape on the dialog keeps editing too.
                keyClick(Qt.Key_Escape)
                tryVerify(() => (dialog = Navigator.discardDialog) !== null && dialog.opened)
                keyClick(Qt.Key_Escape)
                tryVerify(() => Navigator.discardDialog === null)
                compare(Navigator.currentName, "ConnectSensorWizard")
            }
        }

        // Each step in both themes and both widths, for a person to look at.
        function test_e_screenshots() {
            const layouts = [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 420, height: 800 }]
            for (const mode of ["light", "dark"]) {
                App.theme.setModeName(mode)
                tryCompare(Theme, "dark", mode === "dark")
                tryCompare(Theme, "_t", 1)
                for (const layout of layouts) {
                    root.width = layout.width
                    root.height = layout.height
                    const wizard = open({ machineId: rowId(machineRows, 0) })
                    for (let step = 0; step < 4; ++step) {
                        atStep(step)
                        if (step === 3 && mode === "dark")
                            wizard.requestTest()
                        if (step === 3)
                            tryCompare(wizard, "testing", false, 3000)
                        AppSnackbar.hide()
                        TestSupport.waitForFrame(screen())
                        const image = grabImage(screen())
                        compare(image.width, layout.width)
                        if (Screenshots.dir !== "")
                            image.save(Screenshots.dir + "/wizard-step" + step + "-" + mode + "-" + layout.name + ".png")
                        if (step < 3)
                            press("primaryButton")
                    }
                }
            }
            root.width = 1280
            root.height = 800
            App.theme.setModeName("system")
        }
    }
}
