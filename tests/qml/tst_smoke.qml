import QtQuick
import QtTest
import Korvanta

// Every screen the program has compiles, and the fonts the program draws with are the ones loaded.
TestCase {
    name: "Smoke"

    function test_everyScreenCompiles() {
        let present = 0
        for (const name in Navigator.files) {
            const url = Navigator.urlFor(name)
            if (url === "")
                continue
            ++present
            const c = Qt.createComponent(url)
            compare(c.status, Component.Ready, name + ": " + c.errorString())
        }
        verify(present >= 6, "the sign-in, registration, recovery, splash, shell and dashboard screens are present")
    }

    function test_textIsDrawnInTheEmbeddedRoboto() {
        const text = Qt.createQmlObject('import QtQuick; Text { text: "Olá" }', this)
        compare(text.fontInfo.family, "Roboto")   // the application's default font
        text.destroy()
    }
}
