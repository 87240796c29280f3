import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest
import "settle.js" as Settle

Item {
    width: 1280
    height: 800
    Item { id: host; width: 1280; height: 800 }

    TestCase {
        id: tc
        name: "Shell"
        when: windowShown

        property var shell: null

        function initTestCase() {
            verify(TestSupport.signInDemo())
            verify(TestSupport.loadAppData())
        }

        function init() {
            const c = Qt.createComponent("qrc:/Korvanta/qml/features/shell/MainShell.qml")
            compare(c.status, Component.Ready, c.errorString())
            shell = c.createObject(host, { width: host.width, height: host.height })
            verify(shell)
            TestSupport.waitForFrame(shell)
        }
        function cleanup() {
            shell.destroy()
            shell = null
        }

        function test_badgeLabels_data() {
            return [
                { tag: "none", count: 0, visible: false, text: "" },
                { tag: "one", count: 1, visible: true, text: "1" },
                { tag: "nine", count: 9, visible: true, text: "9" },
                { tag: "ten", count: 10, visible: true, text: "9+" },
            ]
        }
        function test_badgeLabels(data) {
            shell.shellState.alertCount = data.count
            const badge = findChild(shell, "alertBadge")
            verify(badge)
            compare(badge.visible, data.visible)
            compare(findChild(shell, "alertBadgeText").text, data.text)
        }

        function test_demoPlantShowsTwoOpenAlerts() {
            compare(App.alerts.activeCount, 2)
            compare(findChild(shell, "alertBadgeText").text, "2")
        }

        function test_layoutSwitchesAt840() {
            shell.width = 840
            verify(findChild(shell, "sideRail").visible)
            verify(!findChild(shell, "bottomBar").visible)
            shell.width = 839.9
            verify(!findChild(shell, "sideRail").visible)
            verify(findChild(shell, "bottomBar").visible)
        }

        function test_reselectingATabDoesNotReplayTheFade() {
            const fade = findChild(shell, "tabFade")
            mouseClick(findChild(shell, "railItem1"))
            compare(shell.shellState.selectedIndex, 1)
            verify(fade.running)
            tryVerify(() => !fade.running)
            mouseClick(findChild(shell, "railItem1"))
            verify(!fade.running)
            compare(fade.progress, 1)
        }

        // A tab is built when it is first shown, then kept while the shell lives.
        function test_tabsStayAliveAcrossSwitches() {
            verify(findChild(shell, "tab0").item)
            for (const i of [1, 2, 3, 4])
                compare(findChild(shell, "tab" + i).item, null, "tab " + i + " not shown yet")
            mouseClick(findChild(shell, "railItem1"))
            const first = findChild(shell, "tab1").item
            verify(first)
            mouseClick(findChild(shell, "railItem3"))
            verify(findChild(shell, "tab3").item)
            mouseClick(findChild(shell, "railItem1"))
            verify(findChild(shell, "tab1").item === first)
            verify(findChild(shell, "tab3").item, "a tab left stays built")
        }

        function test_screenshots() {
            for (const mode of ["light", "dark"]) {
                App.theme.setModeName(mode)
                tryCompare(Theme, "dark", mode === "dark")
                tryCompare(Theme, "_t", 1)   // the palette animation has ended
                for (const layout of [{ name: "wide", width: 1280 }, { name: "narrow", width: 420 }]) {
                    shell.width = layout.width
                    const image = Settle.stillImage(tc, shell)
                    if (Screenshots.dir !== "")
                        image.save(Screenshots.dir + "/shell-" + mode + "-" + layout.name + ".png")
                }
            }
            App.theme.setModeName("light")
        }
    }
}
