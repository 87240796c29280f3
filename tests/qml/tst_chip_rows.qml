import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The filter chip rows of the narrow layout are wider than the window: the chip that takes the
// keyboard focus scrolls into sight, and the mouse wheel scrolls the row.
Item {
    id: root
    width: 420
    height: 800

    TestCase {
        name: "ChipRows"
        when: windowShown

        function initTestCase() {
            verify(TestSupport.signInDemo())
            verify(TestSupport.loadAppData())
        }

        function test_row_follows_focus_and_wheel_data() {
            return [
                { tag: "alerts", url: "alerts/AlertsScreen.qml", row: "chips", first: "chip_all", last: "chip_critical" },
                { tag: "sensors", url: "sensors/SensorsScreen.qml", row: "chips", first: "chip_all", last: "chip_error" },
                { tag: "machines", url: "machines/MachinesScreen.qml", row: "statusChips", first: "chip_all", last: "chip_maintenance" },
            ]
        }
        function test_row_follows_focus_and_wheel(data) {
            const c = Qt.createComponent("qrc:/Korvanta/qml/features/" + data.url)
            compare(c.status, Component.Ready, c.errorString())
            const screen = createTemporaryObject(c, root, { width: root.width, height: root.height })
            TestSupport.waitForFrame(screen)
            const row = findChild(screen, data.row)
            verify(row.contentWidth > row.width, "the row is wider than the window")
            const last = findChild(row, data.last)
            verify(last, data.last)
            const inSight = chip => {
                const x = chip.mapToItem(row, 0, 0).x
                return x >= 0 && x + chip.width <= row.width
            }
            verify(!inSight(last))

            last.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => inSight(last), 1000, "the focused chip comes into sight")
            findChild(row, data.first).forceActiveFocus(Qt.BacktabFocusReason)
            tryCompare(row, "contentX", 0)

            // One notch forward moves the row on; it never passes its end.
            mouseWheel(row, row.width / 2, row.height / 2, 0, -120)
            verify(row.contentX > 0, "the wheel scrolls the row")
            for (let i = 0; i < 20; ++i)
                mouseWheel(row, row.width / 2, row.height / 2, 0, -120)
            fuzzyCompare(row.contentX, row.contentWidth - row.width + row.originX, 0.5)
            mouseWheel(row, row.width / 2, row.height / 2, 0, 120)
            verify(row.contentX < row.contentWidth - row.width + row.originX)
        }
    }
}
