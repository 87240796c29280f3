import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The profile tab against the runner's real state graph, signed in with the demo account.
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
    name: "Profile"
    when: windowShown

    Component {
        id: screenComponent
        ProfileScreen {
            width: root.width
            height: root.height
        }
    }

    function initTestCase() {
        verify(TestSupport.signInDemo())
        verify(TestSupport.loadAppData())
    }

    function init() {
        Navigator.stack = stack
        stack.clear()
    }

    function test_a_header_and_counts() {
        const screen = createTemporaryObject(screenComponent, root)
        verify(findChild(screen, "demoPill").visible)
        compare(findChild(screen, "headerEmail").text, TestSupport.demoEmail)
        compare(findChild(findChild(screen, "countMachines"), "value").text, String(App.machines.count))
        compare(findChild(findChild(screen, "countSensors"), "value").text, String(App.sensors.count))
        compare(findChild(findChild(screen, "countAlerts"), "value").text, String(App.alerts.activeCount))
    }

    function test_b_save_trims_and_cancel_keeps_typing() {
        const screen = createTemporaryObject(screenComponent, root)
        findChild(screen, "editButton").trigger()
        verify(findChild(screen, "editForm").visible)
        const name = findChild(screen, "nameField")
        screen.controller.nameField = "  Operador Demo  "
        findChild(screen, "cancelButton").trigger()
        verify(findChild(screen, "accountInfo").visible)
        compare(screen.controller.nameField, "  Operador Demo  ")
        findChild(screen, "editButton").trigger()
        compare(name.text, "  Operador Demo  ")
        findChild(screen, "saveButton").trigger()
        tryCompare(findChild(screen, "headerName"), "text", "Operador Demo")
        tryCompare(screen.controller, "editing", false)
        tryVerify(function () { return AppSnackbar.current !== null && AppSnackbar.current.message === "Perfil atualizado" })
        AppSnackbar.hide()
    }

    // A refused save's message belongs to that attempt: cancelled and reopened, the form is clean.
    function test_b2_cancel_forgets_the_refusal() {
        const screen = createTemporaryObject(screenComponent, root)
        const kept = screen.controller.nameField
        findChild(screen, "editButton").trigger()
        const name = findChild(screen, "nameField")
        const message = findChild(name, "errorLabel")
        screen.controller.nameField = "   "
        findChild(screen, "saveButton").trigger()
        compare(name.errorText, "Nome é obrigatório")
        verify(message.visible)
        findChild(screen, "cancelButton").trigger()
        findChild(screen, "editButton").trigger()
        verify(findChild(screen, "editForm").visible)
        compare(name.errorText, "")
        verify(!message.visible)
        compare(name.text, "   ")   // what was typed is kept
        findChild(screen, "saveButton").trigger()   // and a new refusal shows again
        compare(name.errorText, "Nome é obrigatório")
        screen.controller.nameField = kept
        findChild(screen, "cancelButton").trigger()
    }

    function test_c_photo_sheet_and_camera_failure() {
        const screen = createTemporaryObject(screenComponent, root)
        mouseClick(findChild(screen, "avatarButton"))
        tryCompare(screen.photoSheet, "opened", true)
        compare(findChild(screen.photoSheet.contentItem, "actionRemove").visible, App.auth.hasPhoto)
        // No camera on this machine: the message, the veil ends.
        mouseClick(findChild(screen.photoSheet.contentItem, "actionCamera"))
        tryVerify(function () { return AppSnackbar.current !== null && AppSnackbar.current.message === "Não foi possível acessar a câmera/galeria." })
        tryCompare(screen.controller, "photoBusy", false)
        verify(!findChild(screen, "photoVeil").visible)
        AppSnackbar.hide()
    }

    // The texts shown by an item tree, visible ones only.
    function textsOf(item, out) {
        if (!item || !item.visible)
            return out
        if (typeof item.text === "string" && item.text.length > 0)
            out.push(item.text)
        for (let i = 0; i < item.children.length; ++i)
            textsOf(item.children[i], out)
        return out
    }

    function openPicker(screen) {
        mouseClick(findChild(screen, "avatarButton"))
        tryCompare(screen.photoSheet, "opened", true)
        mouseClick(findChild(screen.photoSheet.contentItem, "actionGallery"))
        tryCompare(screen.photoPicker, "opened", true)
        tryCompare(screen.photoSheet, "visible", false)
        return screen.photoPicker
    }

    function test_c2_gallery_picker_by_keyboard_then_mouse() {
        const base = TestSupport.makeFolder("galeria")
        verify(TestSupport.makeFolder("galeria/album/viagem") !== "")
        verify(TestSupport.makeFolder("galeria/Ávila") !== "")
        // Two small pictures of different colours beside the subfolders.
        for (const picture of [{ color: "#D03030", name: "retrato.png" }, { color: "#3050D0", name: "azul.PNG" }]) {
            const square = createTemporaryQmlObject("import QtQuick; Rectangle { width: 8; height: 8 }", root)
            square.color = picture.color
            TestSupport.waitForFrame(square)
            grabImage(square).save(base + "/" + picture.name)
            square.destroy()
        }
        App.auth.updatePhotoAsync("")
        tryCompare(App.auth, "hasPhoto", false)

        const screen = createTemporaryObject(screenComponent, root)
        let picker = openPicker(screen)
        verify(screen.controller.photoBusy)
        TestSupport.waitForFrame(picker.contentItem)
        const shown = textsOf(picker.header, []).concat(textsOf(picker.contentItem, []), textsOf(picker.footer, []))
        for (const expected of ["Escolher da galeria", "Pasta acima", "Tipo: Imagens (PNG, JPG, JPEG, WEBP, BMP ou GIF)",
                                "Cancelar", "Abrir"])
            verify(shown.indexOf(expected) >= 0, expected + " in " + JSON.stringify(shown))
        for (const english of ["Open", "Cancel", "File name", "Filter", "CANCELAR", "ABRIR"])
            verify(shown.indexOf(english) < 0, english)
        verify(shown.join("|").indexOf("KiB") < 0)

        // Keyboard alone: from the folder below, "Pasta acima", Home, type-ahead, Enter.
        picker.location.folder = base + "/album"
        const list = picker.list
        verify(list.activeFocus)
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        const up = findChild(picker.contentItem, "upButton")
        verify(up.activeFocus)
        keyClick(Qt.Key_Space)
        compare(picker.location.folder, base)
        keyClick(Qt.Key_Tab)
        verify(list.activeFocus)
        compare(picker.location.entries.map(e => e.name), ["album", "Ávila", "azul.PNG", "retrato.png"])
        compare(list.currentIndex, 0)   // back on the folder just left
        keyClick(Qt.Key_End)
        compare(list.currentIndex, 3)
        keyClick(Qt.Key_Home)
        compare(list.currentIndex, 0)
        keyClick("r")
        keyClick("e")
        compare(picker.location.entries[list.currentIndex].name, "retrato.png")
        keyClick(Qt.Key_Return)
        tryCompare(picker, "visible", false)
        tryVerify(function () { return AppSnackbar.current !== null && AppSnackbar.current.message === "Foto atualizada" })
        tryCompare(screen.controller, "photoBusy", false)
        verify(App.auth.hasPhoto)
        const first = App.auth.userPhotoBase64
        AppSnackbar.hide()

        // By mouse: the picker opens where the last picture came from; a row, then "Abrir".
        picker = openPicker(screen)
        compare(picker.location.folder, base)
        mouseClick(findChild(picker.list, "entry_azul.PNG"))
        compare(picker.location.entries[picker.list.currentIndex].name, "azul.PNG")
        mouseClick(findChild(picker.footer, "openButton"))
        tryCompare(picker, "visible", false)
        tryVerify(function () { return App.auth.userPhotoBase64 !== first })
        verify(App.auth.hasPhoto)
        tryCompare(screen.controller, "photoBusy", false)
        AppSnackbar.hide()

        // Escape leaves the photo as it was and ends the busy state.
        const second = App.auth.userPhotoBase64
        picker = openPicker(screen)
        keyClick(Qt.Key_Escape)
        tryCompare(picker, "visible", false)
        tryCompare(screen.controller, "photoBusy", false)
        compare(App.auth.userPhotoBase64, second)
    }

    // A refused pick (here: no picture chosen) lists the folder again, so what changed on disk shows.
    function test_c3_a_refused_pick_lists_the_folder_again() {
        const base = TestSupport.makeFolder("galeria_mudou")
        const screen = createTemporaryObject(screenComponent, root)
        const picker = openPicker(screen)
        picker.location.folder = base
        compare(picker.location.entries.length, 0)
        const square = createTemporaryQmlObject("import QtQuick; Rectangle { width: 8; height: 8; color: \"#D03030\" }", root)
        TestSupport.waitForFrame(square)
        grabImage(square).save(base + "/nova.png")
        picker.confirm()
        compare(picker.problem, "Escolha uma imagem.")
        compare(picker.location.entries.map(e => e.name), ["nova.png"])
        verify(picker.visible)
        keyClick(Qt.Key_Escape)
        tryCompare(picker, "visible", false)
        tryCompare(screen.controller, "photoBusy", false)
    }

    function test_d_dark_theme_is_applied_and_stored() {
        const screen = createTemporaryObject(screenComponent, root)
        mouseClick(findChild(screen, "theme_dark"))
        tryCompare(App.theme, "mode", "dark")
        verify(Theme.dark)
        tryVerify(function () { return TestSupport.storeText("kv_theme_mode").indexOf("dark") >= 0 })
        mouseClick(findChild(screen, "theme_light"))
        tryCompare(App.theme, "mode", "light")
    }

    function test_f_screenshots() {
        for (const mode of ["light", "dark"]) {
            App.theme.setModeName(mode)
            tryCompare(Theme, "dark", mode === "dark")
            tryCompare(Theme, "_t", 1)
            for (const layout of [{ name: "wide", width: 1280 }, { name: "narrow", width: 420 }]) {
                root.width = layout.width
                const screen = createTemporaryObject(screenComponent, root, { width: layout.width, height: 800 })
                TestSupport.waitForFrame(screen)
                if (Screenshots.dir !== "")
                    grabImage(screen).save(Screenshots.dir + "/profile-" + mode + "-" + layout.name + ".png")
            }
        }
        root.width = 1280
        App.theme.setModeName("system")
    }

    function test_z_sign_out_lands_on_sign_in_without_way_back() {
        Navigator.replaceAll("MainShell")
        tryCompare(stack, "busy", false)
        const screen = createTemporaryObject(screenComponent, root)
        const tile = findChild(screen, "logoutTile")
        tile.forceActiveFocus(Qt.TabFocusReason)   // the page scrolls it into view
        tryVerify(function () { return tile.mapToItem(screen, 0, tile.height).y <= screen.height })
        mouseClick(tile)
        const dialog = findChild(screen, "logoutDialog")
        tryCompare(dialog, "opened", true)
        mouseClick(dialog.confirmButton)
        tryCompare(Navigator, "currentName", "LoginScreen")
        tryCompare(stack, "busy", false)
        compare(stack.depth, 1)
        verify(!Navigator.back())
        verify(!App.auth.hasUser)
    }
}
}
