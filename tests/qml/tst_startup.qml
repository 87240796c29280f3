import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest
import "settle.js" as Settle

// The start-up as the splash screen runs it, against a real store.
Item {
    width: 1280
    height: 800
    StackView { id: stack; anchors.fill: parent }
    Item { id: host; anchors.fill: parent }

    TestCase {
        id: tc
        name: "Startup"
        when: windowShown


        function startSplash() {
            Navigator.stack = stack
            const started = Date.now()
            Navigator.replaceAll("SplashScreen", {}, "standard")
            compare(Navigator.currentName, "SplashScreen")
            return started
        }
        function waitForScreen(name) {
            tryCompare(Navigator, "currentName", name, 8000)
            tryVerify(() => !stack.busy, 3000)
        }

        function test_a_noSessionLeadsToSignInAfterTheMinimum() {
            TestSupport.removeStoreKey("kv_session_user_id")
            const started = startSplash()
            waitForScreen("LoginScreen")
            verify(Date.now() - started >= 900, "left after " + (Date.now() - started) + " ms")
            compare(TestSupport.storeText("kv_machines"), "")   // nothing seeded before a sign-in
            compare(findChild(stack.currentItem, "errorBanner").message, "")
        }

        function test_b_restoredSessionWithNoMachinesIsSeededThenShell() {
            verify(TestSupport.signInDemo())
            TestSupport.removeStoreKey("kv_machines")
            TestSupport.removeStoreKey("kv_sensors")
            TestSupport.removeStoreKey("kv_alerts")
            startSplash()
            waitForScreen("MainShell")
            compare(App.machines.count, 5)
            verify(TestSupport.storeText("kv_machines").length > 2)
            compare(App.alerts.activeCount, 2)
        }

        function test_c_unreadablePlantDataSignsOut() {
            verify(TestSupport.signInDemo())
            TestSupport.setStoreText("kv_machines", "{not json")
            startSplash()
            waitForScreen("LoginScreen")
            verify(!App.auth.authenticated)
            compare(TestSupport.storeText("kv_session_user_id"), "")
            compare(findChild(stack.currentItem, "errorBanner").message, "")
            TestSupport.removeStoreKey("kv_machines")
        }

        function test_d_unreadableAccountListOpensSignInWithTheMessage() {
            verify(TestSupport.signInDemo())
            const broken = "[{\"id\": "
            TestSupport.setStoreText("kv_users", broken)
            startSplash()
            waitForScreen("LoginScreen")
            compare(findChild(stack.currentItem, "errorBanner").message,
                    "Não foi possível ler os dados salvos. Seus dados não foram alterados.")
            compare(TestSupport.storeText("kv_users"), broken)   // left as it was
        }

        // The splash screen on its own, so the sequence's navigation cannot start under the picture.
        function test_e_splashScreenshots() {
            TestSupport.removeStoreKey("kv_users")
            TestSupport.removeStoreKey("kv_session_user_id")
            const elsewhere = Qt.createQmlObject("import QtQuick.Controls; StackView { visible: false }", host)
            Navigator.stack = elsewhere
            const c = Qt.createComponent("qrc:/Korvanta/qml/features/splash/SplashScreen.qml")
            compare(c.status, Component.Ready, c.errorString())
            for (const mode of ["light", "dark"]) {
                App.theme.setModeName(mode)
                tryCompare(Theme, "dark", mode === "dark")
                tryCompare(Theme, "_t", 1)   // the palette animation has ended
                const splash = c.createObject(host, { width: host.width, height: host.height })
                tryVerify(() => splash.settled, 5000, "the entrance has ended")
                const image = Settle.stillImage(tc, splash)
                compare(findChild(splash, "splashCentre").opacity, 1)
                compare(findChild(splash, "splashCentre").scale, 1)
                if (Screenshots.dir !== "")
                    image.save(Screenshots.dir + "/SplashScreen-" + mode + ".png")
                splash.destroy()
            }
            elsewhere.destroy()
            App.theme.setModeName("light")
        }
    }
}
