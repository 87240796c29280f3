import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

// The account forms and the shell from the keyboard alone: Tab order, Enter, Escape, focus ring.
Item {
    id: root
    width: 1280
    height: 800
    AppStackView { id: stack; anchors.fill: parent; focus: true }

    TestCase {
        id: tc
        name: "Keyboard"
        when: windowShown

        function child(name) { return findChild(stack.currentItem, name) }
        function focused() { return root.Window.activeFocusItem }
        // What Tab lands on for a named control: the input inside a field, the control itself otherwise.
        // "field/part" names a part inside a field (the password's show/hide button).
        function target(name) {
            const parts = name.split("/")
            if (parts.length === 2) {
                const part = findChild(child(parts[0]), parts[1])
                verify(part, name)
                return part
            }
            const item = child(name)
            verify(item, name)
            if (item.input !== undefined)
                return item.obscure ? findChild(item, "secretInput") : item._input
            return item
        }

        function open(screen) {
            if (App.auth.authenticated)
                App.auth.logoutAsync()
            tryVerify(() => !App.auth.authenticated)
            Navigator.stack = stack
            Navigator.replaceAll("LoginScreen", {}, "standard")
            tryVerify(() => !stack.busy)
            if (screen !== "LoginScreen") {
                Navigator.push(screen)
                tryCompare(Navigator, "currentName", screen)
                tryVerify(() => !stack.busy)
            }
            TestSupport.waitForFrame(stack)
        }

        function test_tabOrder_data() {
            return [
                { tag: "sign-in", screen: "LoginScreen",
                  order: ["emailField", "passwordField", "passwordField/obscureToggle", "forgotButton", "submitButton",
                          "demoButton", "registerButton"] },
                { tag: "registration", screen: "RegisterScreen",
                  order: ["backButton", "nameField", "companyField", "emailField", "passwordField",
                          "passwordField/obscureToggle", "confirmationField", "confirmationField/obscureToggle",
                          "submitButton", "backToLoginButton"] },
                { tag: "recovery", screen: "ForgotPasswordScreen",
                  order: ["backButton", "emailField", "submitButton"] },
            ]
        }
        function test_tabOrder(data) {
            open(data.screen)
            const first = target(data.order[0])
            first.forceActiveFocus(Qt.TabFocusReason)
            verify(first.activeFocus)
            for (let i = 1; i < data.order.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(focused() === target(data.order[i]),
                       "Tab from " + data.order[i - 1] + " reaches " + data.order[i] + ", not " + focused())
            }
            for (let i = data.order.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(focused() === target(data.order[i]), "Shift+Tab reaches " + data.order[i] + ", not " + focused())
            }
        }

        // A form opens with its first field focused: what is typed goes into it, never onto a button.
        function test_formsOpenInTheirFirstField_data() {
            return [
                { tag: "sign-in", screen: "LoginScreen", field: "emailField" },
                { tag: "registration", screen: "RegisterScreen", field: "nameField" },
                { tag: "recovery", screen: "ForgotPasswordScreen", field: "emailField" },
            ]
        }
        function test_formsOpenInTheirFirstField(data) {
            open(data.screen)
            tryVerify(() => focused() === target(data.field), 2000, "focus on " + focused())
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_B)
            compare(child(data.field).text, "a b")
            compare(Navigator.currentName, data.screen)
        }

        // The show/hide button is reached with Tab and works with Enter and Space; Enter in the
        // password itself still moves on to the next field.
        function test_passwordToggleFromTheKeyboard() {
            open("RegisterScreen")
            const field = child("passwordField")
            const toggle = target("passwordField/obscureToggle")
            target("passwordField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(toggle.activeFocus)
            verify(toggle.visualFocus)
            compare(field.input.echoMode, TextInput.Password)
            keyClick(Qt.Key_Space)
            compare(field.input.echoMode, TextInput.Normal)
            compare(toggle.Accessible.name, "Ocultar senha")
            keyClick(Qt.Key_Return)
            compare(field.input.echoMode, TextInput.Password)
            verify(toggle.activeFocus)
            target("passwordField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(focused() === target("confirmationField"), "Enter reaches the confirmation, not " + focused())
        }

        // Enter moves to the next field and submits from the last one: the empty form is refused.
        function test_enterWalksThenSubmits_data() {
            return [
                { tag: "sign-in", screen: "LoginScreen", fields: ["emailField", "passwordField"],
                  errors: { emailField: "Informe seu e-mail", passwordField: "Informe sua senha" } },
                { tag: "registration", screen: "RegisterScreen",
                  fields: ["nameField", "companyField", "emailField", "passwordField", "confirmationField"],
                  errors: { nameField: "Nome é obrigatório", companyField: "Empresa é obrigatória",
                            emailField: "Informe seu e-mail", passwordField: "Informe sua senha",
                            confirmationField: "Confirme sua senha" } },
                { tag: "recovery", screen: "ForgotPasswordScreen", fields: ["emailField"],
                  errors: { emailField: "Informe seu e-mail" } },
            ]
        }
        function test_enterWalksThenSubmits(data) {
            open(data.screen)
            target(data.fields[0]).forceActiveFocus(Qt.TabFocusReason)
            for (let i = 1; i < data.fields.length; ++i) {
                compare(child(data.fields[i - 1]).errorText, "")   // nothing submitted yet
                keyClick(Qt.Key_Return)
                verify(focused() === target(data.fields[i]), "Enter reaches " + data.fields[i])
            }
            keyClick(Qt.Key_Return)
            for (const name in data.errors)
                compare(child(name).errorText, data.errors[name], name)
            compare(Navigator.currentName, data.screen)
        }

        function test_tabInTheNotesFieldMovesOn() {
            const c = Qt.createComponent("qrc:/Korvanta/qml/core/widgets/AppTextField.qml")
            const holder = createTemporaryQmlObject("import QtQuick; Column { width: 300 }", root)
            const notes = c.createObject(holder, { label: "Observações", maxLines: 3, width: 300 })
            const after = c.createObject(holder, { label: "Outro", width: 300 })
            notes._input.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Tab)
            compare(notes.text, "a")   // no tab character typed
            verify(after._input.activeFocus)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(notes._input.activeFocus)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_B)
            compare(notes.text, "a\nb")   // Enter breaks the line in the notes
        }

        function test_escapeGoesBackOnePage() {
            open("LoginScreen")
            target("passwordField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)      // the show/hide button
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)   // "Esqueci minha senha"
            tryCompare(Navigator, "currentName", "ForgotPasswordScreen")
            tryVerify(() => !stack.busy)
            compare(stack.depth, 2)
            keyClick(Qt.Key_Escape)
            tryCompare(Navigator, "currentName", "LoginScreen")
            tryVerify(() => !stack.busy)
            keyClick(Qt.Key_Escape)   // nothing below the sign-in screen
            compare(Navigator.currentName, "LoginScreen")
            compare(stack.depth, 1)
        }

        function test_escapeClosesTheDialogFirst() {
            open("ForgotPasswordScreen")
            const dialog = createTemporaryQmlObject(
                "import QtQuick.Controls; Dialog { modal: true; focus: true; width: 200; height: 100; title: \"Teste\" }", stack.currentItem)
            dialog.open()
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(Navigator.currentName, "ForgotPasswordScreen")
        }

        function test_escapeWhileRegisteringStays() {
            open("RegisterScreen")
            child("nameField").text = "Bruno Lima"
            child("companyField").text = "Usina Norte"
            child("emailField").text = "teclado@usina.com"
            child("passwordField").text = "abc123"
            child("confirmationField").text = "abc123"
            target("confirmationField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(stack.currentItem.controller.busy, "registration runs")
            verify(!child("backButton").enabled)
            keyClick(Qt.Key_Escape)
            compare(Navigator.currentName, "RegisterScreen")
            compare(stack.depth, 2)
            tryCompare(Navigator, "currentName", "MainShell", 8000)
            compare(stack.depth, 1)
        }

        // The destinations of both layouts: Tab walks them, Enter and Space select, the ring shows
        // for keyboard focus and not after a click.
        function test_shellDestinationsByKeyboard_data() {
            return [
                { tag: "side panel", width: 1280, prefix: "railItem" },
                { tag: "bottom bar", width: 420, prefix: "barItem" },
            ]
        }
        function test_shellDestinationsByKeyboard(data) {
            verify(TestSupport.signInDemo())
            verify(TestSupport.loadAppData())
            const c = Qt.createComponent("qrc:/Korvanta/qml/features/shell/MainShell.qml")
            compare(c.status, Component.Ready, c.errorString())
            const shell = createTemporaryObject(c, root, { width: data.width, height: 800 })
            TestSupport.waitForFrame(shell)
            const item = i => findChild(shell, data.prefix + i)
            const ring = i => findChild(item(i), "focusRing")

            item(0).forceActiveFocus(Qt.TabFocusReason)
            verify(ring(0).visible)
            keyClick(Qt.Key_Tab)
            verify(item(1).activeFocus)
            verify(ring(1).visible && !ring(0).visible)
            keyClick(Qt.Key_Return)
            compare(shell.shellState.selectedIndex, 1)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(item(3).activeFocus)
            keyClick(Qt.Key_Space)
            compare(shell.shellState.selectedIndex, 3)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            keyClick(Qt.Key_Enter)
            compare(shell.shellState.selectedIndex, 2)

            item(0).focus = false
            shell.forceActiveFocus()
            mouseClick(item(4))
            compare(shell.shellState.selectedIndex, 4)
            verify(!item(4).activeFocus, "a click does not take the focus")
            verify(!ring(4).visible)
        }
    }
}
