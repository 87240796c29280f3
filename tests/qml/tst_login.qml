import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest
import "settle.js" as Settle

Item {
    width: 1280
    height: 800
    StackView { id: stack; anchors.fill: parent }

    TestCase {
        id: tc
        name: "Login"
        when: windowShown


        function child(name) { return findChild(stack.currentItem, name) }

        function init() {
            if (App.auth.authenticated)
                App.auth.logoutAsync()
            tryVerify(() => !App.auth.authenticated)
            Navigator.stack = stack
            Navigator.replaceAll("LoginScreen", {}, "standard")
            tryCompare(Navigator, "currentName", "LoginScreen")
            tryVerify(() => !stack.busy)
            TestSupport.waitForFrame(stack)
        }

        function test_a_emptySubmitShowsBothMessagesAndCallsNothing() {
            const statusBefore = App.auth.status
            mouseClick(child("submitButton"))
            compare(child("emailField").errorText, "Informe seu e-mail")
            compare(child("passwordField").errorText, "Informe sua senha")
            compare(App.auth.status, statusBefore)
            compare(Navigator.currentName, "LoginScreen")
        }

        function test_b_wrongPasswordBannerFieldsKeptAndClearedOnNextAttempt() {
            child("emailField").text = TestSupport.demoEmail
            child("passwordField").text = "errada123"
            mouseClick(child("submitButton"))
            tryCompare(child("errorBanner"), "message", "Senha incorreta. Tente novamente.")
            verify(child("errorBanner").visible)
            compare(child("emailField").text, TestSupport.demoEmail)
            compare(child("passwordField").text, "errada123")

            child("passwordField").text = TestSupport.demoPassword
            mouseClick(child("submitButton"))
            compare(child("errorBanner").message, "")   // gone as soon as the attempt starts
            tryCompare(Navigator, "currentName", "MainShell", 5000)
        }

        function test_c_busyDisablesBothButtonsAndBothLinks() {
            child("emailField").text = TestSupport.demoEmail
            child("passwordField").text = TestSupport.demoPassword
            mouseClick(child("submitButton"))
            verify(child("submitButton").loading)
            verify(child("demoButton").loading)
            verify(!child("forgotButton").interactive)
            verify(!child("registerButton").interactive)
            tryCompare(Navigator, "currentName", "MainShell", 5000)
        }

        function test_d_demoButtonFillsSignsInAndLeavesNothingBehind() {
            mouseClick(child("demoButton"))
            compare(child("emailField").text, TestSupport.demoEmail)
            compare(child("passwordField").text, TestSupport.demoPassword)
            tryCompare(Navigator, "currentName", "MainShell", 5000)
            verify(App.auth.authenticated)
            compare(stack.depth, 1)
            verify(!Navigator.back())
            compare(Navigator.currentName, "MainShell")
        }

        function test_e_linksOpenRegistrationAndRecovery() {
            mouseClick(child("registerButton"))
            tryCompare(Navigator, "currentName", "RegisterScreen")
            tryVerify(() => !stack.busy)
            verify(Navigator.back())
            tryCompare(Navigator, "currentName", "LoginScreen")
            tryVerify(() => !stack.busy)
            mouseClick(child("forgotButton"))
            tryCompare(Navigator, "currentName", "ForgotPasswordScreen")
            tryVerify(() => !stack.busy)
        }

        function test_f_screenshots() {
            for (const mode of ["light", "dark"]) {
                App.theme.setModeName(mode)
                tryCompare(Theme, "dark", mode === "dark")
                tryCompare(Theme, "_t", 1)   // the palette animation has ended
                for (const screen of ["LoginScreen", "RegisterScreen", "ForgotPasswordScreen"]) {
                    Navigator.replaceAll(screen, {}, "standard")
                    tryCompare(Navigator, "currentName", screen)
                    tryVerify(() => !stack.busy)
                    const image = Settle.stillImage(tc, stack)
                    if (Screenshots.dir !== "")
                        image.save(Screenshots.dir + "/" + screen + "-" + mode + ".png")   // returns nothing in Qt 6.4
                }
            }
            App.theme.setModeName("light")
        }
    }
}
