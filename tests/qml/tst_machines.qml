import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The machines tab, the machine detail with its removal, and the machine form with its date
// picker, against the runner's real state graph (a temporary store with the demo plant).
Item {
    id: root
    width: 1280
    height: 800

    AppStackView {
        id: stack
        anchors.fill: parent
        focus: true
    }

TestCase {
    id: tc
    name: "Machines"
    when: windowShown

    Component {
        id: searchComponent
        MachineSearchModel { machines: App.machines; sensors: App.sensors }
    }
    Component {
        id: listComponent
        MachinesScreen { width: root.width; height: root.height }
    }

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
        if (item.contentItem && item.contentItem !== item) {
            const inContent = findNamed(item.contentItem, name)
            if (inContent)
                return inContent
        }
        return null
    }

    function loadPlant() {
        if (!App.machines.loading && App.machines.count > 0)
            return
        verify(TestSupport.signInDemo())
        verify(TestSupport.loadAppData(), "the demo plant loads")
    }

    function init() {
        Navigator.stack = stack
        stack.clear()
    }

    function typeText(text) {
        for (const ch of text)
            keyClick(ch === " " ? Qt.Key_Space : ch)
    }

    function rowValue(model, row, role) {
        return model.data(model.index(row, 0), Qt.UserRole + 1 + role)
    }

    function push(name, props) {
        Navigator.push(name, props)
        tryCompare(stack, "busy", false)
        compare(Navigator.currentName, name)
        return stack.currentItem
    }

    function awaitDone(promise) {
        let done = false
        let result
        promise.then(function (r) { result = r; done = true })
        tryVerify(function () { return done })
        return result
    }

    function test_a_search_chips_and_empty_states() {
        loadPlant()
        const screen = createTemporaryObject(listComponent, root)
        tryCompare(screen.model, "listState", ListScreen.State.list)
        const list = findNamed(screen, "machineList")
        compare(list.count, App.machines.count)
        const clear = findNamed(screen, "clearSearch")
        verify(!clear.visible)

        const input = findNamed(screen, "searchInput")
        input.forceActiveFocus()
        typeText("   ")
        verify(!clear.visible, "blanks only: no clear button")
        compare(list.count, App.machines.count)

        // A query no machine has, then a status: the no-match state has no button.
        typeText("zzz")
        tryCompare(screen.model, "listState", ListScreen.State.nothingFound)
        const empty = findNamed(screen, "emptyState")
        verify(empty.visible)
        compare(empty.title, "Nada encontrado")
        verify(!empty.hasButton)
        verify(clear.visible)
        mouseClick(clear)
        compare(input.text, "")
        tryCompare(list, "count", App.machines.count)

        mouseClick(findNamed(screen, "chip_maintenance"))
        compare(screen.model.statusFilter, Enums.MachineStatus.maintenance)
        for (let i = 0; i < list.count; ++i)
            compare(rowValue(screen.model, i, 5), Vocabulary.machineStatusLabel(Enums.MachineStatus.maintenance))
        mouseClick(findNamed(screen, "chip_all"))
        compare(screen.model.statusFilter, undefined)
        compare(list.count, App.machines.count)

        // The floating button opens the form for a new machine.
        mouseClick(findNamed(screen, "newMachineButton"))
        tryCompare(Navigator, "currentName", "AddEditMachineScreen")
        compare(stack.currentItem.machineId, "")
    }

    function test_b_detail_follows_and_cancel_changes_nothing() {
        loadPlant()
        const model = createTemporaryObject(searchComponent, root)
        tryCompare(model, "listState", ListScreen.State.list)
        const id = rowValue(model, 0, 0)
        const detail = push("MachineDetailScreen", { machineId: id })
        compare(detail.title, App.machines.nameOf(id))
        verify(findNamed(detail, "headerCard").visible)
        verify(findNamed(detail, "installedRow").text.startsWith("Instalada em "))
        const before = App.machines.count
        const sensorsBefore = App.sensors.count

        // Escape and "Cancelar" both leave everything as it was.
        detail.confirmDelete()
        tryCompare(detail.deleteDialog, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(detail.deleteDialog, "visible", false)
        detail.confirmDelete()
        tryCompare(detail.deleteDialog, "opened", true)
        // A click on the dialog reaches nothing under it (a sensor tile lies there).
        mouseClick(findNamed(detail.deleteDialog.footer, "cancelButton"))
        tryCompare(detail.deleteDialog, "visible", false)
        compare(App.machines.count, before)
        compare(App.sensors.count, sensorsBefore)
        compare(Navigator.currentName, "MachineDetailScreen")
    }

    function test_c_confirmed_removal_pops_with_the_message() {
        loadPlant()
        const model = createTemporaryObject(searchComponent, root)
        tryCompare(model, "listState", ListScreen.State.list)
        const id = rowValue(model, 0, 0)
        push("MachinesScreen", {})
        const detail = push("MachineDetailScreen", { machineId: id })
        const before = App.machines.count
        detail.confirmDelete()
        tryCompare(detail.deleteDialog, "opened", true)
        mouseClick(findNamed(detail.deleteDialog.footer, "confirmButton"))
        tryCompare(Navigator, "currentName", "MachinesScreen")
        compare(App.machines.count, before - 1)
        compare(App.machines.nameOf(id), "")
        const left = Qt.createQmlObject('import Korvanta; SensorListModel {}', root)
        left.provider = App.sensors
        left.machineId = id
        compare(left.count, 0)
        left.destroy()
        verify(AppSnackbar.current !== null)
        compare(AppSnackbar.current.message, "Máquina removida")
    }

    function test_d_removed_elsewhere_shows_not_found() {
        loadPlant()
        const model = createTemporaryObject(searchComponent, root)
        tryCompare(model, "listState", ListScreen.State.list)
        const id = rowValue(model, 0, 0)
        const detail = push("MachineDetailScreen", { machineId: id })
        verify(!findNamed(detail, "notFound").visible)
        compare(awaitDone(App.machines.removeMachine(id)), "")
        tryVerify(function () { return findNamed(detail, "notFound").visible })
        verify(!findNamed(detail, "connectSensorButton").visible)
        compare(detail.title, "")
    }

    function test_e_form_defaults_errors_and_date_picker() {
        loadPlant()
        const form = push("AddEditMachineScreen", {})
        compare(form.title, "Nova máquina")
        compare(form.form.type, Enums.MachineType.motor)
        compare(form.form.status, Enums.MachineStatus.running)
        compare(findNamed(form, "dateText").text, Formatters.date(new Date()))

        // Nothing is checked until the form is submitted.
        compare(findNamed(form, "nameField").errorText, "")
        findNamed(form, "saveButton").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(findNamed(form, "nameField").errorText, "Nome é obrigatório")
        compare(findNamed(form, "codeField").errorText, "Código é obrigatório")
        compare(findNamed(form, "sectorField").errorText, "Setor é obrigatório")
        compare(Navigator.currentName, "AddEditMachineScreen")

        // Dismissing the picker keeps the date; Left then Enter takes the day before, at midnight.
        const picker = form.datePicker
        const shown = findNamed(form, "dateText").text
        mouseClick(findNamed(form, "dateBox"))
        tryCompare(picker, "opened", true)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Escape)
        tryCompare(picker, "visible", false)
        compare(findNamed(form, "dateText").text, shown)

        mouseClick(findNamed(form, "dateBox"))
        tryCompare(picker, "opened", true)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Return)
        tryCompare(picker, "visible", false)
        const yesterday = new Date()
        yesterday.setDate(yesterday.getDate() - 1)
        compare(findNamed(form, "dateText").text, Formatters.date(yesterday))
        compare(form.form.installedAt.getHours(), 0)
        compare(form.form.installedAt.getMinutes(), 0)

        // The picker stops at the first day it offers.
        picker.openAt(new Date(1990, 5, 1))
        tryCompare(picker, "opened", true)
        compare(picker.year, 2000)
        compare(picker.month, 0)
        compare(picker.day, 1)
        keyClick(Qt.Key_Left)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_PageUp)
        compare([picker.year, picker.month, picker.day], [2000, 0, 1])
        verify(!findNamed(picker.contentItem, "previousMonth").enabled)
        keyClick(Qt.Key_Escape)
        tryCompare(picker, "visible", false)
    }

    function test_g_keyboard_starts_in_the_first_field_and_the_form_follows_focus() {
        loadPlant()
        const form = push("AddEditMachineScreen", {})
        const name = findNamed(form, "nameField")
        tryVerify(function () { return name.input.activeFocus }, 2000, "typing starts in the name field")
        typeText("Caldeira")
        compare(form.form.name, "Caldeira")

        // Tab down to the notes field, below the fold of an 800 px window: the form scrolls to it.
        const notes = findNamed(form, "notesField")
        let steps = 0
        while (!notes._input.activeFocus && steps++ < 30)
            keyClick(Qt.Key_Tab)
        verify(notes._input.activeFocus, "Tab reaches the notes field")
        let view = notes
        while (view && view.contentY === undefined)
            view = view.parent
        verify(view && view.contentY > 0, "the form scrolled")
        const shown = notes._input.mapToItem(view, 0, 0)
        verify(shown.y >= 0 && shown.y + notes._input.height <= view.height, "the notes field is in sight")

        // Back up with Shift+Tab to the name field: the form scrolls back to the top.
        steps = 0
        while (!name.input.activeFocus && steps++ < 30)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(name.input.activeFocus)
        const top = name.input.mapToItem(view, 0, 0)
        verify(top.y >= 0 && top.y + name.input.height <= view.height, "the name field is in sight again")
    }

    // Leaving the form with something typed asks first; untouched, it closes at once.
    function test_h_closing_the_form_with_entries_asks_first_data() {
        return [
            { tag: "untouched", typed: "", asks: false },
            { tag: "typed, keep editing", typed: "Cal", asks: true, discard: false },
            { tag: "typed, discard", typed: "Cal", asks: true, discard: true },
        ]
    }
    function test_h_closing_the_form_with_entries_asks_first(data) {
        loadPlant()
        push("MachinesScreen", {})
        const form = push("AddEditMachineScreen", {})
        const name = findNamed(form, "nameField")
        tryVerify(function () { return name.input.activeFocus })
        typeText(data.typed)
        keyClick(Qt.Key_Escape)
        if (!data.asks) {
            tryCompare(Navigator, "currentName", "MachinesScreen")
            return
        }
        tryVerify(function () { return Navigator.discardDialog !== null && Navigator.discardDialog.opened })
        compare(Navigator.currentName, "AddEditMachineScreen")
        const dialog = Navigator.discardDialog
        const answer = data.discard ? dialog.confirmButton : dialog.cancelButton
        answer.trigger()
        tryVerify(function () { return Navigator.discardDialog === null })
        tryCompare(stack, "busy", false)
        compare(Navigator.currentName, data.discard ? "MachinesScreen" : "AddEditMachineScreen")
        if (!data.discard) {
            compare(form.form.name, "Cal")
            tryVerify(function () { return name.input.activeFocus }, 1000, "the focus is back in the form")
        }
    }

    function test_f_register_and_edit() {
        loadPlant()
        const before = App.machines.count
        push("MachinesScreen", {})
        const form = push("AddEditMachineScreen", {})
        form.form.name = "  Caldeira 03  "
        form.form.code = "CLD-03"
        form.form.sector = "Utilidades"
        mouseClick(findNamed(form, "type_generator"))
        mouseClick(findNamed(form, "status_maintenance"))
        compare(form.form.type, Enums.MachineType.generator)
        compare(form.form.status, Enums.MachineStatus.maintenance)
        findNamed(form, "saveButton").forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryVerify(function () { return App.machines.count === before + 1 })
        tryCompare(Navigator, "currentName", "MachinesScreen")
        compare(AppSnackbar.current.message, "Máquina cadastrada")

        const model = createTemporaryObject(searchComponent, root)
        model.searchText = "caldeira 03"
        tryCompare(model, "count", 1)
        compare(rowValue(model, 0, 1), "Caldeira 03")
        const id = rowValue(model, 0, 0)

        const edit = push("AddEditMachineScreen", { machineId: id })
        compare(edit.title, "Editar máquina")
        compare(findNamed(edit, "nameField").text, "Caldeira 03")
        compare(edit.form.type, Enums.MachineType.generator)
        edit.form.name = "Caldeira 04"
        findNamed(edit, "saveButton").forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryVerify(function () { return App.machines.nameOf(id) === "Caldeira 04" })
        compare(App.machines.count, before + 1)
        tryCompare(Navigator, "currentName", "MachinesScreen")
        compare(AppSnackbar.current.message, "Máquina atualizada")
    }
    // A save that fails waits for its answer, then leaves the spinner, keeps the form and every
    // entry, and says so; nothing is reported as done.
    function test_i_a_failed_save_keeps_the_form_and_says_so() {
        loadPlant()
        const before = App.machines.count
        push("MachinesScreen", {})
        const form = push("AddEditMachineScreen", {})
        form.form.name = "Caldeira 09"
        form.form.code = "CLD-09"
        form.form.sector = "Utilidades"
        const kept = TestSupport.storeText("kv_machines")
        TestSupport.setStoreText("kv_machines", "[1,")
        findNamed(form, "saveButton").forceActiveFocus()
        keyClick(Qt.Key_Return)
        const failure = "Não foi possível cadastrar a máquina. Seus dados continuam no formulário; tente novamente."
        tryVerify(function () { return AppSnackbar.current && AppSnackbar.current.message === failure })
        verify(!form.form.saving)
        compare(Navigator.currentName, "AddEditMachineScreen")
        compare(findNamed(form, "nameField").text, "Caldeira 09")
        compare(App.machines.count, before)
        TestSupport.setStoreText("kv_machines", kept)
    }
    Component {
        id: detailComponent
        MachineDetailScreen {}
    }
    Component {
        id: formComponent
        AddEditMachineScreen {}
    }

    // Every staggered item under item has finished its entrance.
    function entrancesDone(item) {
        if (!item)
            return true
        if (item.revealed !== undefined && item.delay !== undefined
                && (!item.revealed || (item.children[0] && item.children[0].opacity !== 1)))
            return false
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            if (!entrancesDone(kids[i]))
                return false
        if (item.contentItem && item.contentItem !== item)
            return entrancesDone(item.contentItem)
        return true
    }

    function settled(list) {
        for (let i = 0; i < list.count; ++i) {
            const t = list.itemAtIndex(i)
            if (t && (!t.revealed || t.children[0].opacity !== 1))
                return false
        }
        return true
    }

    // The list, a detail and the form in both themes and both layouts, for a person to look at; first,
    // while the demo plant is whole.
    function test_0_screenshots() {
        loadPlant()
        const shellComponent = Qt.createComponent("qrc:/Korvanta/qml/features/shell/MainShell.qml")
        verify(shellComponent.status === Component.Ready, shellComponent.errorString())
        const probe = createTemporaryObject(searchComponent, root)
        tryCompare(probe, "listState", ListScreen.State.list)
        // The machine in the worst health has open alerts: the fullest detail.
        let detailId = ""
        let lowest = 101
        for (let i = 0; i < probe.count; ++i) {
            if (rowValue(probe, i, 9) < lowest) {
                lowest = rowValue(probe, i, 9)
                detailId = rowValue(probe, i, 0)
            }
        }
        const layouts = [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 420, height: 800 }]
        for (const mode of ["light", "dark"]) {
            App.theme.setModeName(mode)
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
            for (const layout of layouts) {
                AppSnackbar.hide()
                const shell = shellComponent.createObject(root, { width: layout.width, height: layout.height })
                shell.shellState.select(1)
                let list = null
                tryVerify(function () { list = findNamed(shell, "machineList"); return list !== null && list.count > 0 }, 5000)
                tryVerify(function () { return settled(list) }, 5000)
                TestSupport.waitForFrame(shell)
                save(grabImage(shell), "machines-list-" + mode + "-" + layout.name, layout.width)
                shell.destroy()

                const detail = detailComponent.createObject(root, { width: layout.width, height: layout.height, machineId: detailId })
                const gauge = findNamed(detail, "healthGauge")
                tryVerify(function () { return Math.abs(gauge.shownValue - gauge.value) < 0.01 }, 5000)
                tryVerify(function () { return entrancesDone(detail) }, 5000)
                TestSupport.waitForFrame(detail)
                save(grabImage(detail), "machine-detail-" + mode + "-" + layout.name, layout.width)
                detail.destroy()

                const form = formComponent.createObject(root, { width: layout.width, height: layout.height })
                TestSupport.waitForFrame(form)
                save(grabImage(form), "machine-form-" + mode + "-" + layout.name, layout.width)
                if (layout.name === "wide") {
                    // The picker lives in the window's overlay: the picture is the whole window.
                    form.datePicker.openAt(new Date(2023, 4, 17))
                    tryCompare(form.datePicker, "opened", true)
                    TestSupport.waitForFrame(form)
                    save(grabImage(root), "machine-date-picker-" + mode, root.width)
                    form.datePicker.close()
                    tryCompare(form.datePicker, "visible", false)
                }
                form.destroy()
            }
        }
        App.theme.setModeName("system")
    }

    function save(image, name, width) {
        compare(image.width, width)
        // save() throws, failing the test, when the picture cannot be written.
        if (Screenshots.dir !== "")
            image.save(Screenshots.dir + "/" + name + ".png")
    }
}
}
