import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The alerts screen and its detail sheet against the runner's real state graph.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
    }

TestCase {
    id: tc
    name: "Alerts"
    when: windowShown

    Component {
        id: screenComponent
        AlertsScreen {
            width: root.width
            height: root.height
        }
    }

    function rowsOf(model) {
        const out = []
        for (let r = 0; r < model.rowCount(); ++r) {
            const at = model.index(r, 0)
            out.push({ id: model.data(at, AlertListModel.IdRole), resolved: model.data(at, AlertListModel.ResolvedRole),
                       severity: model.data(at, AlertListModel.SeverityRole),
                       machineId: model.data(at, AlertListModel.MachineIdRole) })
        }
        return out
    }

    function init() {
        Navigator.stack = stack
        stack.clear()
    }

    // Runs first: a plant with one machine and no alerts at all.
    function test_a_no_alerts_shows_the_empty_state() {
        verify(TestSupport.signInDemo())
        TestSupport.setStoreText("kv_machines", '[{"id":"mac_x","name":"Prensa","code":"PR-1","type":"motor","sector":"A","status":"running","installedAt":"2023-11-02T08:30:00.000","notes":"","createdAt":"2024-03-05T14:07:09.120045"}]')
        TestSupport.setStoreText("kv_sensors", "[]")
        TestSupport.setStoreText("kv_alerts", "[]")
        verify(TestSupport.loadAppData())
        const screen = createTemporaryObject(screenComponent, root)
        const empty = findChild(screen, "emptyState")
        tryCompare(empty, "visible", true)
        verify(!findChild(screen, "alertList").visible)
        verify(!findChild(screen, "loadingIndicator").visible)
        compare(screen.alerts.statusFilter, AlertListModel.StatusFilter.active)
        compare(screen.alerts.severityFilter, undefined)

        // Back to the demo plant for the other tests.
        TestSupport.removeStoreKey("kv_machines")
        TestSupport.removeStoreKey("kv_sensors")
        TestSupport.removeStoreKey("kv_alerts")
        verify(TestSupport.loadAppData())
        verify(App.machines.count > 1)
    }

    function test_b_filters_data() {
        return [
            { tag: "default", clicks: [], status: AlertListModel.StatusFilter.active, severity: undefined },
            { tag: "resolved critical", clicks: ["segment_resolved", "chip_critical"], status: AlertListModel.StatusFilter.resolved, severity: Enums.AlertSeverity.critical },
            { tag: "all keeps severity", clicks: ["segment_resolved", "chip_critical", "segment_all"], status: AlertListModel.StatusFilter.all, severity: Enums.AlertSeverity.critical },
            { tag: "back to every severity", clicks: ["chip_warning", "chip_all"], status: AlertListModel.StatusFilter.active, severity: undefined },
            { tag: "selected chip stays", clicks: ["chip_info", "chip_info"], status: AlertListModel.StatusFilter.active, severity: Enums.AlertSeverity.info },
        ]
    }
    function test_b_filters(data) {
        const screen = createTemporaryObject(screenComponent, root)
        TestSupport.waitForFrame(screen)
        for (const name of data.clicks) {
            const item = findChild(screen, name)
            verify(item, name)
            mouseClick(item)
        }
        compare(screen.alerts.statusFilter, data.status)
        compare(screen.alerts.severityFilter, data.severity)
        const rows = rowsOf(screen.alerts)
        for (const row of rows) {
            if (data.status !== AlertListModel.StatusFilter.all)
                compare(row.resolved, data.status === AlertListModel.StatusFilter.resolved, row.id)
            if (data.severity !== undefined)
                compare(row.severity, data.severity, row.id)
        }
        if (data.tag === "resolved critical")
            verify(rows.length > 0, "the demo plant has a resolved critical alert")
        const list = findChild(screen, "alertList")
        tryCompare(list, "count", rows.length)
        compare(findChild(screen, "emptyState").visible, rows.length === 0)
        if (rows.length > 0)
            tryVerify(function () { return findChild(screen, "alertCard_" + rows[0].id) !== null })
    }

    function test_c_sheet_resolves_and_reopens() {
        const screen = createTemporaryObject(screenComponent, root)
        screen.alerts.statusFilter = AlertListModel.StatusFilter.all
        const rows = rowsOf(screen.alerts)
        const open = rows.find(function (r) { return !r.resolved })
        verify(open)
        const card = findChild(screen, "alertCard_" + open.id)
        tryCompare(card, "revealed", true)
        const before = App.alerts.activeCount
        mouseClick(card)
        const sheet = screen.sheet
        tryCompare(sheet, "opened", true)
        compare(findChild(sheet.contentItem, "toggleButton").label, "Marcar resolvido")
        verify(!findChild(sheet.contentItem, "lineResolved").visible)
        findChild(sheet.contentItem, "toggleButton").trigger()
        compare(sheet.visible, true)
        tryCompare(sheet, "opened", false)
        tryCompare(App.alerts, "activeCount", before - 1)
        tryCompare(findChild(card, "cardBadge"), "label", "Resolvido")

        // Reopened: "Aberto", no "Resolvido em", counted again.
        verify(sheet.openAlert(open.id))
        tryCompare(sheet, "opened", true)
        verify(findChild(sheet.contentItem, "lineResolved").visible)
        compare(findChild(sheet.contentItem, "toggleButton").label, "Reabrir")
        findChild(sheet.contentItem, "toggleButton").trigger()
        tryCompare(App.alerts, "activeCount", before)
        tryCompare(findChild(card, "cardBadge"), "label", "Aberto")
        tryCompare(sheet, "opened", false)
        tryCompare(sheet, "visible", false)
        verify(sheet.openAlert(open.id))
        tryCompare(sheet, "opened", true)
        verify(!findChild(sheet.contentItem, "lineResolved").visible)
        keyClick(Qt.Key_Escape)
        tryCompare(sheet, "visible", false)
    }

    // The local time as the store writes it ("2024-03-05T14:07:09.120").
    function storedTime(d) {
        const p = (n, w) => String(n).padStart(w || 2, "0")
        return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate()) + "T" + p(d.getHours()) + ":"
               + p(d.getMinutes()) + ":" + p(d.getSeconds()) + "." + p(d.getMilliseconds(), 3)
    }

    // An age shown on a card moves with the clock, although nothing else changes: the alerts tab
    // and the open alerts of the machine detail.
    function test_c2_ages_follow_the_clock_data() {
        return [
            { tag: "alerts tab", open: function () {
                const screen = createTemporaryObject(screenComponent, root)
                return findChild(findChild(screen, "alertCard_alr_age"), "cardSubtitle")
            } },
            { tag: "machine detail", open: function (machineId) {
                Navigator.push("MachineDetailScreen", { machineId: machineId })
                tryCompare(stack, "busy", false)
                return findChild(findChild(stack.currentItem, "openAlert_alr_age"), "alertAge")
            } },
        ]
    }
    function test_c2_ages_follow_the_clock(data) {
        const saved = TestSupport.storeText("kv_alerts")
        TestSupport.holdClock()
        const created = new Date(App.clock.now.getTime() - 27000)
        const machineId = JSON.parse(TestSupport.storeText("kv_machines"))[0].id
        TestSupport.setStoreText("kv_alerts", JSON.stringify([{ id: "alr_age", machineId: machineId, sensorId: "sen_age",
            severity: "warning", title: "Idade", message: "Mensagem", createdAt: storedTime(created), resolved: false }]))
        verify(TestSupport.loadAppData())
        const age = data.open(machineId)
        verify(age)
        tryVerify(() => age.text.endsWith("há 27 s"), 1000, age.text)
        const steps = [{ by: 1, shown: "há 28 s" }, { by: 32, shown: "há 1 min" }, { by: 3600, shown: "há 1 h" }]
        for (const step of steps) {
            TestSupport.advanceClock(step.by)
            verify(age.text.endsWith(step.shown), age.text + " after " + step.by + " s more")
        }
        stack.clear()
        TestSupport.setStoreText("kv_alerts", saved)
        verify(TestSupport.loadAppData())
    }

    // Resolving or reopening from the keyboard leaves the focus on that card, or on the card that
    // took its place when it left the filtered list, also when an alert joins the list above it
    // while the sheet is open (as the plant raises them).
    function test_c3_focus_stays_with_the_cards_data() {
        return [
            { tag: "resolved out of the active list", filter: AlertListModel.StatusFilter.active, leaves: true },
            { tag: "resolved in the full list", filter: AlertListModel.StatusFilter.all, leaves: false },
        ]
    }
    function test_c3_focus_stays_with_the_cards(data) {
        // Newest first: one resolved alert above three open ones.
        const saved = TestSupport.storeText("kv_alerts")
        const sensor = JSON.parse(TestSupport.storeText("kv_sensors"))[0]
        const now = Date.now()
        const alert = (id, ago, resolved) => ({ id: id, machineId: sensor.machineId, sensorId: sensor.id,
            severity: "warning", title: id, message: "Mensagem", createdAt: storedTime(new Date(now - ago * 1000)),
            resolved: resolved })
        TestSupport.setStoreText("kv_alerts", JSON.stringify([alert("alr_above", 10, true), alert("alr_opened", 20, false),
            alert("alr_next", 30, false), alert("alr_last", 40, false)]))
        verify(TestSupport.loadAppData())
        const screen = createTemporaryObject(screenComponent, root)
        screen.alerts.statusFilter = data.filter
        const list = findChild(screen, "alertList")
        tryVerify(() => screen.alerts.indexOfId("alr_last") >= 0)
        const row = findChild(screen, "alertCard_alr_opened")
        tryCompare(row, "revealed", true)
        findChild(row, "card").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        tryCompare(screen.sheet, "opened", true)
        if (data.leaves) {
            // Joins the active list above the opened card while its sheet is open.
            App.alerts.reopenAlert("alr_above")
            tryVerify(() => screen.alerts.indexOfId("alr_above") === 0)
        }
        findChild(screen.sheet.contentItem, "toggleButton").forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        tryCompare(screen.sheet, "visible", false)
        const expected = data.leaves ? "alr_next" : "alr_opened"
        tryVerify(() => {
            const r = findChild(screen, "alertCard_" + expected)
            return r && findChild(r, "card").activeFocus
        }, 3000, "the focus is on " + expected)
        if (!data.leaves) {
            // Reopen it the same way once the resolution has landed (the sheet shows the alert as
            // it is when it opens): still on the same card.
            tryVerify(() => screen.alerts.data(screen.alerts.index(screen.alerts.indexOfId("alr_opened"), 0), AlertListModel.ResolvedRole))
            keyClick(Qt.Key_Return)
            tryCompare(screen.sheet, "opened", true)
            findChild(screen.sheet.contentItem, "toggleButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(screen.sheet, "visible", false)
            tryVerify(() => !screen.alerts.data(screen.alerts.index(screen.alerts.indexOfId("alr_opened"), 0), AlertListModel.ResolvedRole))
            tryVerify(() => findChild(findChild(screen, "alertCard_alr_opened"), "card").activeFocus)
        }
        screen.destroy()
        TestSupport.setStoreText("kv_alerts", saved)
        verify(TestSupport.loadAppData())
    }

    function test_d_removed_machine_and_view_machine() {
        stack.push(screenComponent)
        const screen = stack.currentItem
        screen.alerts.statusFilter = AlertListModel.StatusFilter.all
        const rows = rowsOf(screen.alerts)
        verify(rows.length > 0)
        const sheet = screen.sheet
        verify(sheet.openAlert(rows[0].id))
        tryCompare(sheet, "opened", true)
        const view = findChild(sheet.contentItem, "viewMachineButton")
        const toggle = findChild(sheet.contentItem, "toggleButton")
        verify(view.visible)
        verify(findChild(sheet.contentItem, "lineMachine").visible)
        verify(findChild(sheet.contentItem, "lineSensor").visible)
        verify(Math.abs(view.width - toggle.width) < 1)
        view.trigger()
        tryCompare(Navigator, "currentName", "MachineDetailScreen")
        if (Navigator.urlFor("MachineDetailScreen") !== "")
            compare(stack.currentItem.machineId, rows[0].machineId)
        Navigator.pop()
        tryCompare(stack, "busy", false)

        // The machine goes (its alerts stay in this test): the card says so and the sheet has no machine.
        let done = false
        App.machines.removeMachine(rows[0].machineId).then(function () { done = true })
        tryVerify(function () { return done })
        const card = findChild(screen, "alertCard_" + rows[0].id)
        verify(findChild(card, "cardSubtitle").text.startsWith("Máquina removida · "))
        verify(sheet.openAlert(rows[0].id))
        tryCompare(sheet, "opened", true)
        verify(!view.visible)
        verify(!findChild(sheet.contentItem, "lineMachine").visible)
        tryVerify(function () { return Math.abs(toggle.width - findChild(sheet.contentItem, "sheetPanel").width + 40) < 1 })
        sheet.close()
        tryCompare(sheet, "visible", false)
    }

    function test_e_failed_resolve_shows_an_error() {
        const screen = createTemporaryObject(screenComponent, root)
        const rows = rowsOf(screen.alerts)
        verify(rows.length > 0)
        const saved = TestSupport.storeText("kv_alerts")
        TestSupport.setStoreText("kv_alerts", "[{")
        verify(screen.sheet.openAlert(rows[0].id))
        tryCompare(screen.sheet, "opened", true)
        findChild(screen.sheet.contentItem, "toggleButton").trigger()
        tryVerify(function () { return AppSnackbar.current !== null && AppSnackbar.current.message === "Não foi possível atualizar o alerta." })
        compare(screen.alerts.indexOfId(rows[0].id) >= 0, true)
        TestSupport.setStoreText("kv_alerts", saved)
        AppSnackbar.hide()
    }

    function test_ea_resolve_all_by_mouse_and_keyboard() {
        const saved = TestSupport.storeText("kv_alerts")
        const stored = JSON.parse(saved)
        verify(stored.length >= 2)
        for (const a of stored)
            a.resolved = false
        TestSupport.setStoreText("kv_alerts", JSON.stringify(stored))
        verify(TestSupport.loadAppData())
        const open = App.alerts.activeCount
        compare(open, stored.length)

        const screen = createTemporaryObject(screenComponent, root)
        const button = findChild(screen, "resolveAllButton")
        tryCompare(button, "visible", true)
        mouseClick(findChild(screen, "segment_resolved"))   // nothing open shown: not offered
        tryCompare(button, "visible", false)
        mouseClick(findChild(screen, "segment_active"))
        tryCompare(button, "visible", true)

        // Mouse: the confirmation says how many; "Cancelar" resolves nothing.
        mouseClick(button)
        const dialog = findChild(screen, "resolveAllDialog")
        tryCompare(dialog, "opened", true)
        verify(dialog.text.indexOf(open + " alertas") >= 0, dialog.text)
        mouseClick(dialog.cancelButton)
        tryCompare(dialog, "visible", false)
        compare(App.alerts.activeCount, open)

        // Keyboard: Tab to "Resolver todos", Enter, Enter on the confirming button.
        let tabs = 0
        while (!button.activeFocus && tabs++ < 30)
            keyClick(Qt.Key_Tab)
        verify(button.activeFocus, "reached with Tab")
        keyClick(Qt.Key_Return)
        tryCompare(dialog, "opened", true)
        verify(dialog.confirmButton.activeFocus)
        keyClick(Qt.Key_Return)
        tryCompare(App.alerts, "activeCount", 0)
        tryVerify(function () { return AppSnackbar.current !== null && AppSnackbar.current.message === open + " alertas resolvidos" })
        tryCompare(button, "visible", false)
        tryCompare(findChild(screen, "emptyState"), "visible", true)

        AppSnackbar.hide()
        TestSupport.setStoreText("kv_alerts", saved)
        verify(TestSupport.loadAppData())
    }

    // The alerts tab and an open sheet, both themes and both widths, for a person to look at.
    function test_f_screenshots() {
        for (const mode of ["light", "dark"]) {
            App.theme.setModeName(mode)
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
            for (const layout of [{ name: "wide", width: 1280 }, { name: "narrow", width: 420 }]) {
                root.width = layout.width
                const screen = createTemporaryObject(screenComponent, root, { width: layout.width, height: 800 })
                screen.alerts.statusFilter = AlertListModel.StatusFilter.all
                const list = findChild(screen, "alertList")
                tryVerify(function () { return list.count > 0 })
                tryVerify(function () {
                    for (let i = 0; i < list.count; ++i) {
                        const t = list.itemAtIndex(i)
                        if (!t || !t.revealed || t.children[0].opacity !== 1)
                            return false
                    }
                    return true
                }, 5000)
                TestSupport.waitForFrame(screen)
                if (Screenshots.dir !== "")
                    grabImage(screen).save(Screenshots.dir + "/alerts-" + mode + "-" + layout.name + ".png")
                verify(screen.sheet.openAlert(screen.alerts.data(screen.alerts.index(0, 0), AlertListModel.IdRole)))
                tryCompare(screen.sheet, "opened", true)
                wait(50)   // one more frame for the dim
                const host = Overlay.overlay.parent
                TestSupport.waitForFrame(host)
                if (Screenshots.dir !== "")
                    grabImage(host).save(Screenshots.dir + "/alert-sheet-" + mode + "-" + layout.name + ".png")
                screen.sheet.close()
                tryCompare(screen.sheet, "visible", false)
            }
        }
        root.width = 1280
        App.theme.setModeName("system")
    }
}
}
