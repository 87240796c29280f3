import QtQuick
import QtTest
import Korvanta

Item {
    id: stage
    width: 480
    height: 640

    Component { id: buttonComponent; AppButton { label: "Salvar" } }
    Component { id: fieldComponent; AppTextField { width: 320; label: "Senha"; icon: "lock_outline_rounded" } }
    Component { id: gaugeComponent; GaugeRing { size: 120; label: "saúde" } }
    Component { id: sparkComponent; Sparkline { width: 120; height: 26 } }
    Component { id: emptyComponent; EmptyState { width: 320; icon: "sensors_rounded"; title: "Nada aqui"; message: "Cadastre algo" } }
    Component { id: headerComponent; SectionHeader { width: 320; title: "Máquinas" } }
    Component { id: staggerComponent; StaggeredListItem { width: 200; height: 40; Rectangle { width: 200; height: 40 } } }
    Component { id: avatarComponent; UserAvatar { radius: 30 } }

    // A 4 x 4 red PNG.
    readonly property string otherPngBase64: "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACAQMAAABIeJ9nAAAABGdBTUEAALGPC/xhBQAAACBjSFJNAAB6JgAAgIQAAPoAAACA6AAAdTAAAOpgAAA6mAAAF3CculE8AAAABlBMVEUAgP/////KOim+AAAAAWJLR0QB/wIt3gAAAAd0SU1FB+oMDw8yMCZtTPMAAAAMSURBVAjXY2BgYAAAAAQAASc0JwoAAAAldEVYdGRhdGU6Y3JlYXRlADIwMjYtMTItMTVUMTU6NTA6NDgrMDA6MDDUk6kqAAAAJXRFWHRkYXRlOm1vZGlmeQAyMDI2LTEyLTE1VDE1OjUwOjQ4KzAwOjAwpc4RlgAAAABJRU5ErkJggg=="
    readonly property string pngBase64: "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAEAQMAAACTPww9AAAABGdBTUEAALGPC/xhBQAAACBjSFJNAAB6JgAAgIQAAPoAAACA6AAAdTAAAOpgAAA6mAAAF3CculE8AAAABlBMVEX/AAD///9BHTQRAAAAAWJLR0QB/wIt3gAAAAd0SU1FB+oMDwMZNSltvHEAAAALSURBVAjXY2CAAAAACAABLyDdMQAAACV0RVh0ZGF0ZTpjcmVhdGUAMjAyNi0xMi0xNVQwMzoyNTo1MyswMDowMOjGHSIAAAAldEVYdGRhdGU6bW9kaWZ5ADIwMjYtMTItMTVUMDM6MjU6NTMrMDA6MDCZm6WeAAAAAElFTkSuQmCC"

    TestCase {
        name: "Widgets"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }
        function countByName(item, name) {
            let n = item.objectName === name ? 1 : 0
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) n += countByName(kids[i], name)
            return n
        }

        // ---- AppButton ----
        function test_button_data() {
            return [
                { tag: "loading", loading: true, withAction: true },
                { tag: "no action", loading: false, withAction: false },
            ]
        }
        function test_button(data) {
            let presses = 0
            const button = createTemporaryObject(buttonComponent, stage, {
                loading: data.loading, action: data.withAction ? function() { presses++ } : null })
            verify(!button.interactive)
            const body = findByName(button, "body")
            verify(body)
            mousePress(button)
            wait(200) // longer than the press animation: a shrink would have shown by now
            compare(body.scale, 1.0)
            mouseRelease(button)
            mouseClick(button)
            compare(presses, 0)
            compare(findByName(button, "spinner").visible, data.loading)
        }
        function test_button_pressShrinksAndRuns() {
            let presses = 0
            const button = createTemporaryObject(buttonComponent, stage, { action: function() { presses++ } })
            const body = findByName(button, "body")
            mousePress(button)
            tryVerify(() => body.scale < 0.98)
            mouseRelease(button)
            tryCompare(body, "scale", 1.0)
            compare(presses, 1)
        }
        function test_button_gradientWithoutActionIsFaded() {
            const button = createTemporaryObject(buttonComponent, stage, { variant: "gradient" })
            compare(findByName(button, "body").opacity, 0.55)
            button.action = function() {}
            compare(findByName(button, "body").opacity, 1.0)
        }

        // ---- AppTextField ----
        function test_field_obscureToggle() {
            const field = createTemporaryObject(fieldComponent, stage, { obscure: true, text: "segredo" })
            const input = findByName(field, "secretInput")
            const toggle = findByName(field, "obscureToggle")
            const icon = findByName(field, "obscureIcon")
            verify(input.visible)
            compare(input.echoMode, TextInput.Password)
            compare(icon.name, "visibility_off_rounded")
            mouseClick(toggle)
            compare(input.echoMode, TextInput.Normal)
            compare(icon.name, "visibility_rounded")
            mouseClick(toggle)
            compare(input.echoMode, TextInput.Password)
            compare(field.text, "segredo")
        }
        function test_field_plainHasNoToggle() {
            const field = createTemporaryObject(fieldComponent, stage, { text: "abc" })
            verify(!findByName(field, "obscureToggle").visible)
            verify(findByName(field, "input").visible)
        }
        function test_field_notesGrowToThreeLinesThenScroll() {
            const field = createTemporaryObject(fieldComponent, stage, { maxLines: 3, label: "Observações", text: "uma linha" })
            const area = findByName(field, "multiLineInput")
            const scroll = findByName(field, "multiLineScroll")
            const oneLine = scroll.height
            field.text = "1\n2\n3"
            tryVerify(() => scroll.height > oneLine)
            const threeLines = scroll.height
            field.text = "1\n2\n3\n4\n5\n6\n7\n8"
            wait(0)
            compare(scroll.height, threeLines)   // the box stops growing
            verify(area.contentHeight > scroll.height + 1)
            // Typing at the end keeps the cursor in sight.
            area.forceActiveFocus()
            area.cursorPosition = area.length
            tryVerify(() => scroll.contentY > 0)
            verify(area.cursorRectangle.y + area.cursorRectangle.height <= scroll.contentY + scroll.height + 1)
        }

        function test_field_validatesOnlyWhenAsked() {
            const field = createTemporaryObject(fieldComponent, stage, { validator: Validators.email })
            const input = findByName(field, "input")
            input.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(field.text, "a")
            compare(field.errorText, "") // typing alone shows no message
            verify(!field.validate())
            compare(field.errorText, "Informe um e-mail válido")
            verify(findByName(field, "errorLabel").visible)
            field.text = "  ana@planta.com "
            verify(field.validate())
            compare(field.errorText, "")
        }
        function test_field_inputFilterDropsOtherCharacters() {
            const field = createTemporaryObject(fieldComponent, stage, { inputFormatters: [/[0-9]/] })
            const input = findByName(field, "input")
            input.forceActiveFocus()
            keyClick(Qt.Key_1); keyClick(Qt.Key_X); keyClick(Qt.Key_2)
            compare(field.text, "12")
            input.insert(input.length, "3a4")
            compare(field.text, "1234")
        }

        // ---- GaugeRing ----
        function test_gauge_data() {
            return [
                { tag: "above 100", value: 150, progress: 1, text: "150" },
                { tag: "below 0", value: -5, progress: 0, text: "-5" },
                { tag: "inside", value: 72.4, progress: 0.724, text: "72" },
            ]
        }
        function test_gauge(data) {
            const gauge = createTemporaryObject(gaugeComponent, stage, { value: data.value })
            tryCompare(gauge, "shownValue", data.value, 3000)
            fuzzyCompare(gauge.progress, data.progress, 1e-9)
            compare(gauge.displayText, data.text)
            compare(findByName(gauge, "number").text, data.text)
        }

        // ---- Sparkline ----
        function test_sparkline_oneValueKeepsItsHeight() {
            const spark = createTemporaryObject(sparkComponent, stage, { values: [4.2] })
            compare(spark.height, 26)
            verify(!findByName(spark, "chart").visible)
            spark.values = [4.2, 4.4]
            verify(findByName(spark, "chart").visible)
        }
        function test_sparkline_flatSeriesSitsInTheMiddleOfItsBand() {
            const spark = createTemporaryObject(sparkComponent, stage, { values: [3, 3, 3] })
            const chart = findByName(spark, "chart")
            compare(chart.values.length, 3)
            compare(chart.rangeMin, 2.5)
            compare(chart.rangeMax, 3.5)
            spark.values = [0, 10]
            compare(chart.rangeMin, -1.5)
            compare(chart.rangeMax, 11.5)
        }

        // ---- EmptyState and SectionHeader ----
        function test_emptyState_buttonNeedsBothInputs() {
            const empty = createTemporaryObject(emptyComponent, stage, { actionLabel: "Adicionar" })
            verify(!empty.hasButton)
            verify(!findByName(empty, "actionButton").active)
            let ran = false
            empty.action = function() { ran = true }
            verify(findByName(empty, "actionButton").active)
            mouseClick(findByName(empty, "actionButton").item)
            verify(ran)
        }
        function test_sectionHeader_buttonNeedsBothInputs() {
            const header = createTemporaryObject(headerComponent, stage, { action: function() {} })
            verify(!findByName(header, "actionButton").visible)
            header.actionLabel = "Ver todas"
            verify(findByName(header, "actionButton").visible)
        }

        // ---- AppSnackbar ----
        function test_snackbar_newReplacesOldAtOnce() {
            AppSnackbar.success(stage, "Máquina salva")
            const first = AppSnackbar.current
            verify(first)
            AppSnackbar.error(stage, "Não foi possível acessar a câmera/galeria.")
            const root = AppSnackbar._rootOf(stage)
            compare(countByName(root, "snackbar"), 1)
            compare(AppSnackbar.current.message, "Não foi possível acessar a câmera/galeria.")
            compare(AppSnackbar.current.accent, Theme.red)
            AppSnackbar.hide()
        }

        // ---- StaggeredListItem ----
        function test_stagger_twelfthWaitsLikeTheEleventh() {
            const started = Date.now()
            const item = createTemporaryObject(staggerComponent, stage, { index: 11 })
            compare(item.delay, 350)
            verify(!item.revealed)
            let revealedAt = 0
            item.revealedChanged.connect(() => { revealedAt = Date.now() })
            tryVerify(() => item.revealed, 3000)
            verify(revealedAt - started >= 350, "revealed after " + (revealedAt - started) + " ms")
        }
        function test_stagger_firstItemHasNoDelay() {
            const item = createTemporaryObject(staggerComponent, stage, { index: 0 })
            compare(item.delay, 0)
            tryVerify(() => item.revealed)
            compare(createTemporaryObject(staggerComponent, stage, { index: 4 }).delay, 140)
        }

        // ---- UserAvatar ----
        function test_avatar_data() {
            return [
                { tag: "invalid Base64", photo: "foto-da-camera!", initials: "AS", photoShown: false, text: "AS" },
                { tag: "Base64 that is no image", photo: "bm90IGFuIGltYWdl", initials: "AS", photoShown: false, text: "AS" },
                { tag: "no photo, blank name", photo: "", initials: "", photoShown: false, text: "?" },
                { tag: "valid photo", photo: stage.pngBase64, initials: "AS", photoShown: true, text: "AS" },
            ]
        }
        function test_avatar(data) {
            const avatar = createTemporaryObject(avatarComponent, stage, { photoBase64: data.photo, initials: data.initials })
            const photo = findByName(avatar, "photo")
            // Decoding runs off the interface thread: judge once it has finished.
            tryVerify(() => !photo.loading)
            compare(avatar.showsPhoto, data.photoShown)
            const initials = findByName(avatar, "initials")
            compare(initials.visible, !data.photoShown)
            compare(initials.text, data.text)
            compare(photo.hasImage, data.photoShown)
        }

        SignalSpy { id: photoShownSpy; signalName: "showsPhotoChanged" }

        function test_avatar_keepsOldPhotoUntilNewOneDecoded() {
            const avatar = createTemporaryObject(avatarComponent, stage, { photoBase64: stage.pngBase64, initials: "AS" })
            const photo = findByName(avatar, "photo")
            tryVerify(() => !photo.loading && photo.hasImage)
            photoShownSpy.target = avatar
            photoShownSpy.clear()
            // Another photo: the old one stays on screen until the new one is decoded, so the
            // initials never flash in between.
            avatar.photoBase64 = stage.otherPngBase64
            tryVerify(() => !photo.loading)
            verify(avatar.showsPhoto)
            compare(photoShownSpy.count, 0)
            // Text that is no image ends on the initials; an empty text clears at once.
            avatar.photoBase64 = "bm90IGFuIGltYWdl"
            tryVerify(() => !photo.loading)
            verify(!avatar.showsPhoto)
            avatar.photoBase64 = stage.pngBase64
            tryVerify(() => !photo.loading && photo.hasImage)
            avatar.photoBase64 = ""
            verify(!photo.loading)
            verify(!photo.hasImage)
        }
    }
}
