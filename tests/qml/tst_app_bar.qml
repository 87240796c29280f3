import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// One app bar on every tab and pushed page: on the page colour, the title in headline small, and a
// back arrow exactly on pages pushed over another, which leads back.
Item {
    id: root
    width: 1280
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
    }

    TestCase {
        name: "AppBar"
        when: windowShown

        function initTestCase() {
            verify(TestSupport.signInDemo())
            verify(TestSupport.loadAppData())
            Navigator.stack = stack
        }

        function init() {
            Navigator.replaceAll("MainShell")
            tryCompare(stack, "busy", false)
            compare(stack.depth, 1)
        }

        function _firstId(key) {
            return JSON.parse(TestSupport.storeText(key))[0].id
        }

        function expectBar(page, title) {
            const text = findChild(page, "appBarTitle")
            verify(text, "the page has the app bar")
            compare(text.text, title)
            fuzzyCompare(text.font.pointSize / 0.75, 17, 1e-6)
            compare(text.font.weight, 700)
            const background = findChild(page, "appBarBackground")
            verify(Qt.colorEqual(background.color, Theme.background), "bar on " + background.color)
            return text
        }

        function test_tabs_data() {
            return [
                { tag: "Máquinas", index: 1 },
                { tag: "Sensores", index: 2 },
                { tag: "Alertas", index: 3 },
                { tag: "Perfil", index: 4 },
            ]
        }
        function test_tabs(data) {
            const shell = stack.currentItem
            shell.shellState.selectedIndex = data.index
            const tab = findChild(shell, "tab" + data.index)
            tryVerify(() => tab.item !== null)
            TestSupport.waitForFrame(tab.item)
            const title = expectBar(tab.item, data.tag)
            verify(!findChild(tab.item, "backButton").visible, "a tab has no back arrow")
            // The bar stays where it is while the page scrolls.
            const y = title.mapToItem(root, 0, 0).y
            const flick = findChild(tab.item, "scrollArea") || tab.item.flickable
            if (flick) {
                flick.contentY = Math.max(0, flick.contentHeight - flick.height)
                compare(title.mapToItem(root, 0, 0).y, y)
            }
        }

        function test_pushed_pages_data() {
            return [
                { tag: "machines from the dashboard", screen: "MachinesScreen", title: () => "Máquinas" },
                { tag: "sensors from the dashboard", screen: "SensorsScreen", title: () => "Sensores" },
                { tag: "alerts from the dashboard", screen: "AlertsScreen", title: () => "Alertas" },
                { tag: "machine detail", screen: "MachineDetailScreen",
                  props: () => ({ machineId: _firstId("kv_machines") }), title: p => p.title },
                { tag: "new machine", screen: "AddEditMachineScreen", title: () => "Nova máquina" },
                { tag: "sensor detail", screen: "SensorDetailScreen",
                  props: () => ({ sensorId: _firstId("kv_sensors") }), title: p => p.title },
            ]
        }
        function test_pushed_pages(data) {
            const page = Navigator.push(data.screen, data.props ? data.props() : {})
            tryCompare(stack, "busy", false)
            expectBar(page, data.title(page))
            const back = findChild(page, "backButton")
            verify(back.visible, "a pushed page has the back arrow")
            mouseClick(back)
            tryCompare(stack, "depth", 1)
        }

        function test_wizard_bar_closes() {
            const page = Navigator.push("ConnectSensorWizard")
            tryCompare(stack, "busy", false)
            expectBar(page, page.title)
            const close = findChild(page, "closeButton")
            verify(close.visible)
            mouseClick(close)
            tryCompare(stack, "depth", 1)
        }
    }
}
