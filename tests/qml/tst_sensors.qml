import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest
import "settle.js" as Settle

// The sensors tab and the sensor detail against the runner's real state graph (demo plant).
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
    name: "Sensors"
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
        if (item.contentItem && item.contentItem !== item) {
            const inContent = findNamed(item.contentItem, name)
            if (inContent)
                return inContent
        }
        return null
    }

    function loadPlant() {
        if (!App.sensors.loading && App.machines.count > 0)
            return
        verify(TestSupport.signInDemo())
        verify(TestSupport.loadAppData(), "the demo plant loads")
    }

    function init() {
        Navigator.stack = stack
        stack.clear()
        AppSnackbar.hide()
    }

    function test_a_list_search_clear_and_empty_states() {
        loadPlant()
        const screen = stack.push("qrc:/Korvanta/qml/features/sensors/SensorsScreen.qml")
        tryCompare(screen.model, "listState", ListScreen.State.list)
        const list = findNamed(screen, "sensorList")
        tryCompare(list, "count", App.sensors.count)
        const search = findNamed(screen, "search")
        const clear = findNamed(screen, "clearSearch")
        const empty = findNamed(screen, "emptyState")

        const cases = [
            { text: "   ", clear: false, state: ListScreen.State.list },
            { text: "  ZZZ-nada ", clear: true, state: ListScreen.State.nothingFound },
            { text: "", clear: false, state: ListScreen.State.list },
        ]
        for (const c of cases) {
            search.text = c.text
            compare(clear.visible, c.clear, JSON.stringify(c.text))
            compare(screen.model.listState, c.state)
            compare(empty.visible, c.state === ListScreen.State.nothingFound)
        }
        search.text = "zzz"
        compare(empty.title, "Nada encontrado")
        compare(findNamed(empty, "actionButton").visible, false)
        mouseClick(clear)
        compare(search.text, "")
        compare(screen.model.listState, ListScreen.State.list)

        // The chip: tapping the selected one again keeps it; "Todos" clears it.
        const chip = findNamed(screen, "chip_error")
        mouseClick(chip)
        mouseClick(chip)
        compare(screen.model.statusFilter, Enums.SensorStatus.error)
        mouseClick(findNamed(screen, "chip_all"))
        compare(screen.model.statusFilter, undefined)

        // A row opens its detail; the back button returns with the search kept.
        search.text = "a"
        tryVerify(function () { return list.itemAtIndex(0) !== null })
        const firstRow = list.itemAtIndex(0)
        tryCompare(firstRow, "revealed", true)
        mouseClick(findNamed(firstRow, "tile"))
        tryCompare(Navigator, "currentName", "SensorDetailScreen")
        compare(stack.currentItem.sensorId, firstRow.id)
        Navigator.pop()
        tryCompare(stack, "busy", false)
        compare(search.text, "a")
    }

    // Tab and Shift+Tab walk the rows in the order shown, also after rows were added before and
    // among them, removed, or moved by a rename.
    function test_a2_tab_follows_the_rows_after_changes() {
        loadPlant()
        const saved = TestSupport.storeText("kv_sensors")
        const screen = stack.push("qrc:/Korvanta/qml/features/sensors/SensorsScreen.qml")
        tryCompare(screen.model, "listState", ListScreen.State.list)
        const list = findNamed(screen, "sensorList")
        tryCompare(list, "count", App.sensors.count)

        const stored = JSON.parse(saved)
        const copy = (from, id, name) => Object.assign({}, from, { id: id, name: name })
        const front = copy(stored[0], "sen_tab_a", "AAA primeiro")
        const middle = copy(stored[1], "sen_tab_m", "Mmm meio")
        const changes = [
            { tag: "added first", list: [front, ...stored] },
            { tag: "added in the middle", list: [front, ...stored, middle] },
            { tag: "one removed", list: [front, ...stored.slice(1), middle] },
            { tag: "renamed to the end", list: [copy(front, "sen_tab_a", "ZZZ último"), ...stored.slice(1), middle] },
            { tag: "renamed back to the front", list: [front, ...stored.slice(1), middle] },
        ]
        const focusedTile = () => {
            for (let item = tc.Window.window.activeFocusItem; item; item = item.parent)
                if (item.objectName === "tile")
                    return item
            return null
        }
        for (const change of changes) {
            TestSupport.setStoreText("kv_sensors", JSON.stringify(change.list))
            verify(TestSupport.loadAppData())
            tryCompare(list, "count", change.list.length)
            list.positionViewAtBeginning()
            const tiles = () => {
                const out = []
                for (let i = 0; i < list.count; ++i) {
                    const row = list.itemAtIndex(i)
                    if (row)
                        out.push(findNamed(row, "tile"))
                }
                return out
            }
            // The rows the view has made for the rows shown (the ones above the fold at least).
            tryVerify(() => tiles().length >= 4, 2000, change.tag)
            const shown = tiles().slice(0, 4)
            const firstOutOfOrder = () => {
                for (let i = 0; i + 1 < shown.length; ++i)
                    if (shown[i].nextItemInFocusChain(true) !== shown[i + 1]
                            || shown[i + 1].nextItemInFocusChain(false) !== shown[i])
                        return i
                return -1
            }
            // Put right once the view has laid out the change.
            tryVerify(() => firstOutOfOrder() === -1, 2000, change.tag + ": Tab order wrong after row " + firstOutOfOrder())
            shown[0].forceActiveFocus(Qt.TabFocusReason)
            for (let i = 1; i < shown.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focusedTile(), shown[i], change.tag + ": Tab to row " + i)
            }
            for (let i = shown.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                compare(focusedTile(), shown[i], change.tag + ": Shift+Tab to row " + i)
            }
        }
        TestSupport.setStoreText("kv_sensors", saved)
        verify(TestSupport.loadAppData())
    }

    // Tab reaches rows the view has made below its edge; the view follows, so the focused row
    // always shows clear of the floating button, and Shift+Tab brings the first row back.
    function test_a3_tab_scrolls_the_focused_row_into_sight() {
        loadPlant()
        const screen = stack.push("qrc:/Korvanta/qml/features/sensors/SensorsScreen.qml")
        tryCompare(screen.model, "listState", ListScreen.State.list)
        const list = findNamed(screen, "sensorList")
        tryCompare(list, "count", App.sensors.count)
        list.positionViewAtBeginning()
        const tileOf = i => list.itemAtIndex(i) ? findNamed(list.itemAtIndex(i), "tile") : null
        tryVerify(() => tileOf(0) !== null)
        verify(list.contentHeight > list.height, "the demo plant's rows overflow the view")
        const inSight = tile => {
            const r = tile.mapToItem(list, 0, 0, tile.width, tile.height)
            return r.y >= 0 && r.y + r.height <= list.height - 76
        }
        tileOf(0).forceActiveFocus(Qt.TabFocusReason)
        for (let i = 1; i < list.count; ++i) {
            keyClick(Qt.Key_Tab)
            const tile = tileOf(i)
            verify(tile && tile.activeFocus, "Tab to row " + i)
            tryVerify(() => inSight(tile), 1000, "row " + i + " shows clear of the floating button")
        }
        for (let i = list.count - 2; i >= 0; --i)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        verify(tileOf(0).activeFocus)
        tryVerify(() => inSight(tileOf(0)), 1000, "the first row shows again")
    }

    function test_b_detail_menu_toggle_and_failure() {
        loadPlant()
        const screen = stack.push("qrc:/Korvanta/qml/features/sensors/SensorsScreen.qml")
        tryCompare(screen.model, "listState", ListScreen.State.list)
        const sensorId = screen.model.rows.data(screen.model.rows.index(0, 0), Qt.UserRole + 1)
        const detail = Navigator.push("SensorDetailScreen", { sensorId: sensorId })
        tryCompare(stack, "busy", false)
        verify(detail.model.found)
        compare(detail.title, detail.model.name)
        compare(findNamed(detail, "infoRow0").label, "Protocolo")
        const before = detail.model.toggleLabel

        // The write fails: an error snack bar, and the sensor stays as it was.
        const stored = TestSupport.storeText("kv_sensors")
        TestSupport.setStoreText("kv_sensors", "{\"not\":\"a list\"}")
        detail.toggleStatus()
        tryVerify(function () { return AppSnackbar.current !== null })
        compare(AppSnackbar.current.message, "Não foi possível alterar a conexão do sensor. Tente novamente.")
        compare(detail.model.toggleLabel, before)
        TestSupport.setStoreText("kv_sensors", stored)

        detail.toggleStatus()
        tryVerify(function () { return detail.model.toggleLabel !== before })
        detail.toggleStatus()
        tryCompare(detail.model, "toggleLabel", before)
    }

    // The chart's range: one Tab stop with its focus ring, the arrow keys move and stop at the ends,
    // a click chooses; "Ao vivo" is the default and draws the sensor's own readings.
    function test_b2_chart_range_by_keyboard_and_mouse() {
        loadPlant()
        let chartId = ""
        for (const s of JSON.parse(TestSupport.storeText("kv_sensors")))
            if (s.history && s.history.length >= 2) { chartId = s.id; break }
        const detail = Navigator.push("SensorDetailScreen", { sensorId: chartId })
        tryCompare(stack, "busy", false)
        const choice = findNamed(detail, "rangeChoice")
        const chart = findNamed(detail, "chart")
        compare(detail.model.range, 0)
        verify(!chart.series.timed)
        compare(chart.series.size, detail.model.series.size)

        let tabs = 0
        while (!choice.activeFocus && tabs++ < 30)
            keyClick(Qt.Key_Tab)
        verify(choice.activeFocus, "reached with Tab")
        const ring = findNamed(findNamed(detail, "range_0"), "focusRing")
        tryCompare(ring, "visible", true)

        const steps = [
            { key: Qt.Key_Right, range: 1 }, { key: Qt.Key_Right, range: 2 }, { key: Qt.Key_Left, range: 1 },
            { key: Qt.Key_Right, range: 2 }, { key: Qt.Key_Right, range: 3 }, { key: Qt.Key_Right, range: 4 },
            { key: Qt.Key_Right, range: 4 }, { key: Qt.Key_Down, range: 4 }, { key: Qt.Key_Up, range: 3 },
        ]
        for (const step of steps) {
            keyClick(step.key)
            compare(detail.model.range, step.range)
        }
        tryCompare(detail.model, "historyLoading", false)
        verify(chart.series.timed || !detail.model.hasChart)
        verify(findNamed(findNamed(detail, "range_3"), "focusRing").visible, "the ring follows the choice")
        verify(!ring.visible)

        mouseClick(findNamed(detail, "range_0"))
        compare(detail.model.range, 0)
        verify(detail.model.hasChart)
        verify(!chart.series.timed)
        mouseClick(findNamed(detail, "range_1"))
        compare(detail.model.range, 1)
    }

    function test_c_removal_cancelled_then_confirmed() {
        loadPlant()
        const sensorId = App.sensors.count > 0 ? JSON.parse(TestSupport.storeText("kv_sensors"))[0].id : ""
        verify(sensorId !== "")
        stack.push("qrc:/Korvanta/qml/features/sensors/SensorsScreen.qml")
        const detail = Navigator.push("SensorDetailScreen", { sensorId: sensorId })
        tryCompare(stack, "busy", false)
        const count = App.sensors.count

        detail.confirmRemoval()
        tryCompare(detail.removeDialog, "opened", true)
        keyClick(Qt.Key_Escape)   // dismissing counts as "Cancelar"
        tryCompare(detail.removeDialog, "visible", false)
        compare(App.sensors.count, count)
        verify(detail.model.found)

        detail.remove()
        tryCompare(stack, "depth", 1)
        compare(App.sensors.count, count - 1)
        tryVerify(function () { return AppSnackbar.current !== null })
        compare(AppSnackbar.current.message, "Sensor removido")
    }

    function test_d_not_found_when_the_sensor_goes_away() {
        loadPlant()
        const detail = Navigator.push("SensorDetailScreen", { sensorId: "sen_nope" })
        tryCompare(stack, "busy", false)
        verify(findNamed(detail, "notFound").visible)
        compare(findNamed(detail, "menuButton").visible, false)
    }

    // The list in the shell and a detail with its chart, both themes and both layouts.
    function test_e_screenshots() {
        loadPlant()
        const shellComponent = Qt.createComponent("qrc:/Korvanta/qml/features/shell/MainShell.qml")
        verify(shellComponent.status === Component.Ready, shellComponent.errorString())
        const detailComponent = Qt.createComponent("qrc:/Korvanta/qml/features/sensors/SensorDetailScreen.qml")
        verify(detailComponent.status === Component.Ready, detailComponent.errorString())
        const sensorsList = JSON.parse(TestSupport.storeText("kv_sensors"))
        let chartId = ""
        for (const s of sensorsList)
            if (s.history && s.history.length >= 2) { chartId = s.id; break }
        verify(chartId !== "")
        const layouts = [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 420, height: 800 }]
        for (const mode of ["light", "dark"]) {
            App.theme.setModeName(mode)
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
            for (const layout of layouts) {
                const shell = shellComponent.createObject(root, { width: layout.width, height: layout.height })
                shell.shellState.select(2)
                let list = null
                tryVerify(function () { list = findNamed(shell, "sensorList"); return list !== null && list.count > 0 }, 5000)
                tryVerify(function () {
                    for (let i = 0; i < list.count; ++i) {
                        const t = list.itemAtIndex(i)
                        if (t && (!t.revealed || t.children[0].opacity !== 1))
                            return false
                    }
                    return true
                }, 5000)
                // The tab fades in when selected: take the picture once everything is at rest.
                let image = Settle.stillImage(tc, shell)
                if (Screenshots.dir !== "")
                    image.save(Screenshots.dir + "/sensors-" + mode + "-" + layout.name + ".png")
                shell.destroy()

                const detail = detailComponent.createObject(root, { width: layout.width, height: layout.height, sensorId: chartId })
                verify(detail.model.hasChart)
                const chart = findNamed(detail, "chart")
                tryVerify(function () { return chart !== null && !chart.animating && chart.rangeMax === detail.model.axisMax }, 5000)
                compare(chart.gridStep, detail.model.axisStep)
                TestSupport.waitForFrame(detail)
                image = grabImage(detail)
                if (Screenshots.dir !== "")
                    image.save(Screenshots.dir + "/sensor-detail-" + mode + "-" + layout.name + ".png")
                detail.destroy()
            }
        }
        App.theme.setModeName("system")
    }
}
}
