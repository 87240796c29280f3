import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest
import "settle.js" as Settle

// The dashboard against the real state graph of the test runner (a temporary store).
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
    name: "Dashboard"
    when: windowShown

    Component {
        id: screenComponent
        DashboardScreen {
            width: root.width
            height: root.height
        }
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

    function plantLoaded() {
        return !App.machines.loading && !App.sensors.loading && !App.alerts.loading
    }

    function loadPlant() {
        if (plantLoaded() && App.machines.count > 0)
            return
        verify(TestSupport.loadAppData(), "the demo plant loads")
        verify(plantLoaded())
    }

    function init() {
        Navigator.stack = stack
        stack.clear()
    }

    // Runs first (alphabetical): the runner's graph has not loaded the plant yet.
    function test_a_loading_shows_only_the_progress_indicator() {
        if (plantLoaded())
            skip("the plant was already loaded by the runner")
        const screen = createTemporaryObject(screenComponent, root)
        verify(screen.model.loading)
        const indicator = findNamed(screen, "loadingIndicator")
        verify(indicator && indicator.visible)
        compare(findNamed(screen, "greeting"), null)
        compare(findNamed(screen, "heroCard"), null)

        loadPlant()
        tryVerify(function () { return findNamed(screen, "greeting") !== null })
        verify(!indicator.visible)
    }

    function test_b_demo_plant_blocks() {
        loadPlant()
        const screen = createTemporaryObject(screenComponent, root)
        tryVerify(function () { return findNamed(screen, "heroCard") !== null })
        compare(findNamed(screen, "kpiMachines").value, screen.model.machinesValue)
        compare(findNamed(screen, "kpiAlerts").color, screen.model.alertsColor)
        const machineList = findNamed(screen, "machineList")
        compare(machineList.count, Math.min(4, App.machines.count))
        // Five demo machines: the section offers all of them.
        compare(findNamed(findNamed(screen, "machinesHeader"), "actionButton").visible, App.machines.count > 4)
        verify(!findNamed(screen, "machinesEmpty").visible)
        compare(findNamed(screen, "alertList").count, Math.min(4, screen.model.alertRows.rowCount()))
    }

    function test_c_tiles_open_pages_on_top() {
        loadPlant()
        stack.push(screenComponent)
        const screen = stack.currentItem
        tryVerify(function () { return findNamed(screen, "kpiSensors") !== null })
        TestSupport.waitForFrame(screen)

        const cases = [
            { item: "kpiMachines", screen: "MachinesScreen" },
            { item: "kpiSensors", screen: "SensorsScreen" },
            { item: "kpiAlerts", screen: "AlertsScreen" }
        ]
        for (const c of cases) {
            const card = findNamed(screen, c.item)
            mouseClick(card)
            tryCompare(Navigator, "currentName", c.screen)
            compare(stack.depth, 2)
            Navigator.pop()
            tryCompare(stack, "busy", false)
            compare(stack.depth, 1)
        }

        const firstId = screen.model.machineRows.data(screen.model.machineRows.index(0, 0), Qt.UserRole + 1)
        const tile = findNamed(screen, "machineTile_" + firstId)
        tryCompare(tile, "revealed", true)
        mouseClick(tile)
        tryCompare(Navigator, "currentName", "MachineDetailScreen")
        if (Navigator.urlFor("MachineDetailScreen") !== "")
            compare(stack.currentItem.machineId, firstId)
        Navigator.pop()
        tryCompare(stack, "busy", false)
    }

    Instantiator {
        id: sensorIndex
        model: SensorListModel { provider: App.sensors }
        delegate: QtObject {
            required property var model
            readonly property string sensorId: model.id
            readonly property string machineId: model.machineId
            readonly property int status: model.status
        }
    }

    function test_d_rows_keep_their_delegates_across_updates() {
        loadPlant()
        const screen = createTemporaryObject(screenComponent, root)
        tryVerify(function () { return findNamed(screen, "machineList") !== null })
        const rows = screen.model.machineRows
        tryVerify(function () { return rows.rowCount() > 0 })
        const machineId = rows.data(rows.index(0, 0), Qt.UserRole + 1)
        const tile = findNamed(screen, "machineTile_" + machineId)
        tryCompare(tile, "revealed", true)
        tryCompare(tile.children[0], "opacity", 1)

        let sensor = null
        for (let i = 0; i < sensorIndex.count; ++i)
            if (sensorIndex.objectAt(i).machineId === machineId)
                sensor = sensorIndex.objectAt(i)
        verify(sensor !== null, "the worst machine has a sensor")
        const before = findNamed(tile, "healthScore").text

        // The machine's health changes: its row is updated in place, not rebuilt.
        let done = false
        App.sensors.setStatusByName(sensor.sensorId, sensor.status === Enums.SensorStatus.connected ? "disconnected" : "connected")
            .then(function () { done = true })
        tryVerify(function () { return done })
        tryVerify(function () { return findNamed(tile, "healthScore").text !== before })
        compare(findNamed(screen, "machineTile_" + machineId), tile)
        verify(tile.revealed)
        compare(tile.children[0].opacity, 1)
    }

    function test_e_pull_to_refresh_reloads() {
        loadPlant()
        const screen = createTemporaryObject(screenComponent, root)
        tryVerify(function () { return screen.flickable !== null })
        const flick = screen.flickable
        TestSupport.waitForFrame(screen)
        let sawRefreshing = false
        const watch = function () { if (screen.model.refreshing) sawRefreshing = true }
        screen.model.changed.connect(watch)

        // A mouse drag downwards well past the threshold, in small steps as a hand would move.
        const x = flick.width / 2
        let y = 40
        mousePress(flick, x, y)
        for (let i = 0; i < 30; ++i) {
            y += 8
            mouseMove(flick, x, y, 10)
        }
        verify(-flick.verticalOvershoot >= screen.refreshThreshold, "pulled past the threshold")
        mouseRelease(flick, x, y)
        tryVerify(function () { return sawRefreshing }, 5000, "a refresh started")
        tryCompare(screen.model, "refreshing", false, 10000)
        screen.model.changed.disconnect(watch)
    }

    Component {
        id: kpiComponent
        KpiCard { icon: "sensors_rounded"; value: "5/8"; label: "Sensores conectados" }
    }

    // A caption too long for its card first shrinks to the label-small size, and elides only then.
    function test_g_kpi_caption_shrinks_before_it_elides_data() {
        return [
            { tag: "wide card", width: 300, pixelSize: 13, elided: false },
            { tag: "narrow card", width: 150, pixelSize: 12, elided: false },
            { tag: "very narrow card", width: 90, pixelSize: 12, elided: true },
        ]
    }
    function test_g_kpi_caption_shrinks_before_it_elides(data) {
        const card = createTemporaryObject(kpiComponent, root, { width: data.width })
        const label = findNamed(card, "kpiLabel")
        TestSupport.waitForFrame(card)
        compare(label.fontInfo.pixelSize, data.pixelSize)
        compare(label.truncated, data.elided)
        compare(label.lineCount, 1)
    }

    // The demo plant in both themes and both shell layouts, for a person to look at.
    function test_f_screenshots() {
        verify(TestSupport.signInDemo())
        loadPlant()
        const shellComponent = Qt.createComponent("qrc:/Korvanta/qml/features/shell/MainShell.qml")
        verify(shellComponent.status === Component.Ready, shellComponent.errorString())
        const layouts = [{ name: "wide", width: 1280, height: 800 }, { name: "narrow", width: 420, height: 800 }]
        for (const mode of ["light", "dark"]) {
            App.theme.setModeName(mode)
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
            for (const layout of layouts) {
                const shell = shellComponent.createObject(root, { width: layout.width, height: layout.height })
                let hero = null
                tryVerify(function () { hero = findNamed(shell, "heroCard"); return hero !== null }, 5000)
                const screen = findNamed(shell, "dashboardFlickable")
                const list = findNamed(shell, "machineList")
                tryCompare(list, "count", 4)
                // Let the entrances, the gauge and the sheen finish before taking the picture.
                tryVerify(function () {
                    for (let i = 0; i < list.count; ++i) {
                        const t = list.itemAtIndex(i)
                        if (!t || !t.revealed || t.children[0].opacity !== 1)
                            return false
                    }
                    return true
                }, 5000)
                const gauge = findNamed(hero, "heroGauge")
                tryVerify(function () { return Math.abs(gauge.shownValue - gauge.value) < 0.01 }, 5000)
                tryCompare(findNamed(hero, "heroSheen"), "position", 1.4, 5000)
                compare(findNamed(shell, "sideRail").visible, layout.name === "wide")
                // Entrances, reorders of the rows and the tab fade have ended too.
                const image = Settle.stillImage(tc, shell)
                compare(image.width, layout.width)
                // save() throws, failing the test, when the picture cannot be written.
                if (Screenshots.dir !== "")
                    image.save(Screenshots.dir + "/dashboard-" + mode + "-" + layout.name + ".png")
                shell.destroy()
            }
        }
        App.theme.setModeName("system")
    }
}
}
