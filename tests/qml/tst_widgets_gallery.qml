import QtQuick
import QtTest
import Korvanta
import KorvantaTest

// Renders the component gallery in both themes and saves the pictures for people to look at.
Item {
    id: stage
    width: 960
    height: 900

    Gallery { id: gallery }

    TestCase {
        name: "WidgetsGallery"
        when: windowShown

        function cleanupTestCase() { Theme.forcedMode = "" }

        function shoot(mode, background) {
            Theme.forcedMode = mode
            tryVerify(() => Qt.colorEqual(Theme.background, background), 2000)
            verify(Theme.dark === (mode === "dark"))
            TestSupport.waitForFrame(gallery)
            const image = grabImage(gallery)
            compare(image.width, gallery.width)
            // The page colour really changed with the theme.
            verify(Qt.colorEqual(image.pixel(2, 2), background), String(image.pixel(2, 2)))
            if (Screenshots.dir.length > 0)
                image.save(Screenshots.dir + "/widgets_gallery_" + mode + ".png")
        }

        function test_light() { shoot("light", "#F6F8FC") }
        function test_dark() { shoot("dark", "#0A0E19") }

        function test_modeChangeMovesAllColoursTogether() {
            Theme.forcedMode = "light"
            tryVerify(() => Qt.colorEqual(Theme.background, "#F6F8FC"), 2000)
            Theme.forcedMode = "dark"
            // Midway every palette colour is between its two ends, none already there.
            tryVerify(() => Theme._t > 0.2 && Theme._t < 0.8, 2000)
            verify(!Qt.colorEqual(Theme.primary, "#6E8BFF") && !Qt.colorEqual(Theme.primary, "#1131AE"))
            verify(!Qt.colorEqual(Theme.surface, "#141A2C") && !Qt.colorEqual(Theme.surface, "#FFFFFF"))
            tryVerify(() => Qt.colorEqual(Theme.surface, "#141A2C"), 2000)
            verify(Qt.colorEqual(Theme.red, "#EB5757"))
        }
    }
}
