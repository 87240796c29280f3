import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta

Item {
    width: 1280
    height: 800
    StackView { id: stack; anchors.fill: parent }

    TestCase {
        name: "ForgotPassword"
        when: windowShown

        function child(name) { return findChild(stack.currentItem, name) }

        function init() {
            Navigator.stack = stack
            Navigator.replaceAll("LoginScreen", {}, "standard")
            tryVerify(() => !stack.busy)
            Navigator.push("ForgotPasswordScreen")
            tryCompare(Navigator, "currentName", "ForgotPasswordScreen")
            tryVerify(() => !stack.busy)
        }

        function test_spinnerThenConfirmationWithTheTrimmedAddress() {
            child("emailField").text = "  ana@planta.com  "
            const started = Date.now()
            mouseClick(child("submitButton"))
            verify(child("submitButton").loading)
            verify(child("formView").visible)
            tryVerify(() => child("successView").visible, 3000)
            verify(Date.now() - started >= 900)
            compare(child("confirmationText").text,
                    "Se existir uma conta associada a ana@planta.com, você receberá as instruções para redefinir sua senha.")
            mouseClick(child("backToLoginButton"))
            tryCompare(Navigator, "currentName", "LoginScreen")
        }

        function test_leavingDuringTheWaitEndsQuietly() {
            child("emailField").text = "ana@planta.com"
            mouseClick(child("submitButton"))
            verify(Navigator.back())
            tryCompare(Navigator, "currentName", "LoginScreen")
            tryVerify(() => !stack.busy)
            const recovery = Qt.createQmlObject("import QtQuick; Timer { interval: 1000; running: true }", stack)
            tryCompare(recovery, "running", false, 3000)   // past the 900 ms the flow waited
            compare(Navigator.currentName, "LoginScreen")
            compare(stack.depth, 1)
            recovery.destroy()
        }
    }
}
