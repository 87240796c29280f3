import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// How things are laid out and coloured where the trial found them wrong: alert cards on a narrow
// window, the sensor detail on a wide one, the chart, the wizard's tiles, chips, the sensor row, the
// profile header and text on primary fills, in both themes.
Item {
    id: root
    width: 1280
    height: 800

    StackView { id: stack; anchors.fill: parent }
    Component { id: basePage; Item { objectName: "Base" } }

    Component { id: alertsComponent; AlertsScreen {} }
    Component { id: alertCardComponent; AlertCard {} }
    Component { id: segmentComponent; SegmentButton { label: "Ativos" } }
    Component { id: fabComponent; AppFab { iconName: "add_link_rounded"; label: "Conectar sensor" } }
    Component { id: themeSelectorComponent; ThemeModeSelector {} }
    Component { id: severityChipComponent; SeverityChip { label: "Crítico"; tint: Theme.red } }
    Component { id: statusChipComponent; SensorStatusChip { label: "Todos" } }
    Component { id: samplingChipComponent; WizardSamplingChip { label: "30s"; seconds: 30 } }
    Component { id: machineChipComponent; MachineFilterChip { label: "Todas" } }
    Component { id: tileComponent; SensorListTile { name: "Vibração do motor"; machineName: "Motor principal"; protocolLabel: "Wi-Fi / MQTT" } }
    Component { id: logoComponent; AppLogo { height: 54; asset: "assets/images/logo_full.png"; strongGlow: true } }
    Component { id: headerComponent; ProfileHeader { name: "Operador"; email: "op@planta.com"; initials: "OP" } }
    Component {
        id: chartCardComponent
        Rectangle {
            property alias chart: chart
            width: 420; height: 220
            color: Theme.surface
            SensorChart {
                id: chart
                anchors.fill: parent
                anchors.margins: 14
                // Plain values straight to the chart item, drawn as the live chart draws them.
                Component.onCompleted: chart.chart.values = [3.1, 3.3, 3.2, 3.4, 3.3]
                axisMin: -1.8; axisMax: 13.8; axisStep: 4
                thresholdMin: 0; thresholdMax: 12
            }
        }
    }

    TestCase {
        id: tc
        name: "Look"
        when: windowShown

        function cleanup() {
            Theme.forcedMode = ""
            tryCompare(Theme, "_t", 1)
        }

        function inTheme(mode) {
            Theme.forcedMode = mode
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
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
            if (item.contentItem && item.contentItem !== item)
                return findNamed(item.contentItem, name)
            return null
        }
        // The Text item that shows `text` under `item`.
        function findText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.font !== undefined && item.lineCount !== undefined)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findText(kids[i], text)
                if (found)
                    return found
            }
            return null
        }

        function loadPlant() {
            if (!App.alerts.loading && App.machines.count > 0)
                return
            verify(TestSupport.signInDemo())
            verify(TestSupport.loadAppData(), "the demo plant loads")
        }

        // The shown cards of the alert list, top to bottom, once every entrance and move has ended.
        function restingCards(list) {
            let cards = []
            tryVerify(function () {
                for (const t of [list.displaced, list.add, list.remove, list.addDisplaced, list.removeDisplaced])
                    if (t && t.running)
                        return false
                cards = []
                for (let i = 0; i < list.count; ++i) {
                    const d = list.itemAtIndex(i)
                    if (!d)
                        continue
                    if (!d.revealed || d.children[0].opacity !== 1)
                        return false
                    cards.push(d)
                }
                return cards.length === list.count
            }, 5000)
            wait(50) // one more polish: positions follow the last height change
            cards.sort(function (a, b) { return a.y - b.y })
            return cards
        }

        function test_alert_cards_keep_their_gap_data() {
            return [
                { tag: "all", clicks: ["segment_all"] },
                { tag: "all then active", clicks: ["segment_all", "segment_active"] },
                { tag: "resolved then all", clicks: ["segment_resolved", "segment_all"] },
                { tag: "critical then every severity", clicks: ["segment_all", "chip_critical", "chip_all"] },
                { tag: "back and forth", clicks: ["segment_all", "segment_active", "segment_all", "chip_warning", "chip_all"] },
            ]
        }
        function test_alert_cards_keep_their_gap(data) {
            loadPlant()
            const screen = createTemporaryObject(alertsComponent, root, { width: 420, height: 800 })
            const list = findNamed(screen, "alertList")
            tryVerify(function () { return list.count > 0 })
            for (const name of data.clicks) {
                mouseClick(findNamed(screen, name))
                wait(40) // a user's pace: the next click lands while rows still move
            }
            const cards = restingCards(list)
            verify(cards.length >= 2, "at least two cards shown")
            for (let i = 0; i < cards.length; ++i) {
                const card = cards[i].children[0].children[0]
                compare(cards[i].height, card.height, "the row is as tall as its card")
                if (i > 0) {
                    const gap = cards[i].y - (cards[i - 1].y + cards[i - 1].height)
                    verify(Math.abs(gap - 10) < 0.5, "gap " + gap + " between rows " + (i - 1) + " and " + i)
                }
            }
        }

        function test_alert_title_wraps_instead_of_cutting() {
            const longTitle = "Vibração acima do limite — Vibração do mancal do motor principal"
            const card = createTemporaryObject(alertCardComponent, root, {
                width: 388, title: longTitle, message: "Leitura de 14,2 mm/s.", machineName: "Motor principal",
                createdAt: new Date() })
            const title = findNamed(card, "cardTitle")
            compare(title.lineCount, 2)
            verify(!title.truncated, "the whole title is shown")
            verify(card.height >= title.y + title.height, "the card grows with its title")
        }

        function test_sensor_detail_is_centred_data() {
            return [{ tag: "wide", width: 1280, centred: true }, { tag: "narrow", width: 420, centred: false }]
        }
        function test_sensor_detail_is_centred(data) {
            loadPlant()
            const sensorId = JSON.parse(TestSupport.storeText("kv_sensors"))[0].id
            const component = Qt.createComponent("qrc:/Korvanta/qml/features/sensors/SensorDetailScreen.qml")
            const detail = createTemporaryObject(component, root, { width: data.width, height: 800, sensorId: sensorId })
            const column = findNamed(detail, "detailColumn")
            verify(column)
            const left = column.x
            const right = column.parent.width - column.x - column.width
            if (data.centred) {
                verify(column.width <= 880)
                verify(Math.abs(left - right) <= 1, "left " + left + ", right " + right)
            } else {
                compare(left, Theme.pagePadding)
                compare(right, Theme.pagePadding)
            }
        }

        function test_chart_tooltip_stands_out_data() {
            return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }]
        }
        function test_chart_tooltip_stands_out(data) {
            inTheme(data.mode)
            const card = createTemporaryObject(chartCardComponent, root)
            const chart = card.chart
            const plot = findNamed(chart, "chart")
            const at = plot.pointAt(2)
            mouseMove(chart, at.x, at.y + 4)
            const tip = findNamed(chart, "tooltip")
            tryCompare(tip, "visible", true)
            const text = findNamed(tip, "tooltipText")
            compare(text.text, Formatters.value(3.2))
            verify(InputMode.contrast(tip.color, card.color, card.color) >= 3, "tooltip on the card: " + InputMode.contrast(tip.color, card.color, card.color))
            verify(InputMode.contrast(text.color, tip.color, tip.color) >= 4.5, "text on the tooltip: " + InputMode.contrast(text.color, tip.color, tip.color))
            verify(text.font.bold)
        }

        // Text and icons on a primary fill, in both themes.
        function test_text_on_primary_is_readable_data() {
            const rows = []
            for (const mode of ["light", "dark"]) {
                rows.push({ tag: "selected segment " + mode, mode: mode, component: segmentComponent, props: { selected: true }, text: "Ativos" })
                rows.push({ tag: "floating button " + mode, mode: mode, component: fabComponent, props: {}, text: "Conectar sensor", fill: "fabFill" })
                rows.push({ tag: "theme segment " + mode, mode: mode, component: themeSelectorComponent, props: { mode: "dark" }, text: "Escuro", fill: "theme_dark" })
                rows.push({ tag: "sensor chip " + mode, mode: mode, component: statusChipComponent, props: { selected: true }, text: "Todos" })
                rows.push({ tag: "sampling chip " + mode, mode: mode, component: samplingChipComponent, props: { selected: true }, text: "30s" })
                rows.push({ tag: "machine chip " + mode, mode: mode, component: machineChipComponent, props: { selected: true }, text: "Todas" })
            }
            return rows
        }
        function test_text_on_primary_is_readable(data) {
            inTheme(data.mode)
            const item = createTemporaryObject(data.component, root, data.props)
            const fill = data.fill ? findNamed(item, data.fill) : item
            tryCompare(fill, "color", Theme.primary) // after the selection's colour animation
            const label = findText(item, data.text)
            verify(label, "label " + data.text)
            const ratio = InputMode.contrast(label.color, fill.color, fill.color)
            verify(ratio >= 4.5, data.text + ": " + label.color + " on " + fill.color + ": " + ratio.toFixed(2))
        }

        function test_only_selected_chips_are_bold_data() {
            return [
                { tag: "severity", component: severityChipComponent, text: "Crítico" },
                { tag: "sensor status", component: statusChipComponent, text: "Todos" },
                { tag: "sampling", component: samplingChipComponent, text: "30s" },
                { tag: "machine status", component: machineChipComponent, text: "Todas" },
            ]
        }
        function test_only_selected_chips_are_bold(data) {
            const chip = createTemporaryObject(data.component, root, { selected: false })
            const label = findText(chip, data.text)
            verify(label.font.weight < Font.DemiBold, "unselected weight " + label.font.weight)
            chip.selected = true
            verify(label.font.bold, "selected weight " + label.font.weight)
        }

        function test_sensor_row_second_line_is_secondary_data() {
            return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }]
        }
        function test_sensor_row_second_line_is_secondary(data) {
            inTheme(data.mode)
            const tile = createTemporaryObject(tileComponent, root, { width: 400 })
            const line = findNamed(tile, "sensorSubtitle")
            compare(line.text, "Motor principal · Wi-Fi / MQTT")
            compare(line.color, Theme.textSecondary)
        }

        function test_dark_logo_sits_on_a_clean_plate_data() {
            return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }]
        }
        function test_dark_logo_sits_on_a_clean_plate(data) {
            inTheme(data.mode)
            const logo = createTemporaryObject(logoComponent, root, { x: 100, y: 100 })
            tryVerify(function () { return logo.width > logo.height }) // the image has loaded
            const glow = findNamed(logo, "glow")
            compare(glow.visible, data.mode === "dark")
            if (data.mode !== "dark")
                return
            // The whole image lies on the near-opaque plate, not on a fading haze.
            const plate = findNamed(logo, "plate")
            verify(plate, "a plate under the logo")
            verify(plate.color.a >= 0.9, "plate opacity " + plate.color.a)
            const box = plate.mapToItem(logo, 0, 0, plate.width, plate.height)
            const inset = plate.height / 2 * (1 - Math.SQRT1_2) // the rounded ends leave the corners
            verify(box.x + inset <= 0 && box.x + box.width - inset >= logo.width, "plate " + JSON.stringify(box) + " across " + logo.width)
            verify(box.y <= 0 && box.y + box.height >= logo.height, "plate " + JSON.stringify(box) + " over " + logo.height)
            // What fades around it is a thin edge, not a wide cloud.
            const outer = glow.childrenRect
            verify(outer.height <= logo.height * 1.6 + 1, "glow " + outer.height + " high")
        }

        function test_profile_header_gradient_is_diagonal() {
            const header = createTemporaryObject(headerComponent, root, { width: 400 })
            const face = findNamed(header, "headerFace")
            verify(face, "the header is painted with the diagonal brand face")
            compare(face.width, header.width)
            compare(face.height, header.height)
            compare(face.startColor, Theme.primaryDark)
            compare(face.endColor, Theme.primary)
            compare(face.radius, header.radius)
            compare(header.color, Qt.rgba(0, 0, 0, 0))
        }

        function test_wizard_type_tiles_keep_a_desktop_height_data() {
            return [
                { tag: "wide", width: 680, maxHeight: 64 },
                { tag: "desktop", width: 1280, maxHeight: 64 },
                { tag: "narrow", width: 360, ratio: 2.6 },
            ]
        }
        function test_wizard_type_tiles_keep_a_desktop_height(data) {
            loadPlant()
            const component = Qt.createComponent("qrc:/Korvanta/qml/features/sensors/ConnectSensorWizard.qml")
            verify(component.status === Component.Ready, component.errorString())
            const wizard = createTemporaryObject(component, root, { width: data.width, height: 800 })
            const tile = findNamed(wizard, "typeCard_temperature")
            verify(tile)
            tryVerify(function () { return tile.width > 0 && tile.height > 0 })
            if (data.maxHeight !== undefined) {
                verify(tile.height <= data.maxHeight, "tile " + tile.width + " x " + tile.height)
                verify(tile.height >= 48, "still a comfortable target: " + tile.height)
            } else {
                verify(Math.abs(tile.width / tile.height - data.ratio) < 0.05, "tile " + tile.width + " x " + tile.height)
            }
        }
    }
}
