import QtQuick
import QtQuick.Controls
import QtTest
import Korvanta
import KorvantaTest

Item {
    width: 1280
    height: 800
    StackView { id: stack; anchors.fill: parent }

    TestCase {
        name: "Register"
        when: windowShown

        function child(name) { return findChild(stack.currentItem, name) }

        function init() {
            Navigator.stack = stack
            Navigator.replaceAll("LoginScreen", {}, "standard")
            tryVerify(() => !stack.busy)
            mouseClick(child("registerButton"))
            tryCompare(Navigator, "currentName", "RegisterScreen")
            tryVerify(() => !stack.busy)
        }

        function fill(email, password, confirmation) {
            child("nameField").text = "Bruno Lima"
            child("companyField").text = "Usina Norte"
            child("emailField").text = email
            child("passwordField").text = password
            child("confirmationField").text = confirmation
        }

        function test_a_mismatchedConfirmation() {
            fill("bruno@usina.com", "abc123", "abc124")
            mouseClick(child("submitButton"))
            compare(child("confirmationField").errorText, "As senhas não coincidem")
            compare(child("passwordField").errorText, "")
            compare(Navigator.currentName, "RegisterScreen")
        }

        function test_b_existingEmailBannerCarriedBackToSignIn() {
            const refusal = "Já existe uma conta cadastrada com este e-mail."
            fill(TestSupport.demoEmail, "abc123", "abc123")
            mouseClick(child("submitButton"))
            // The refusal follows the demo account's password hash, slow under load: wait for the
            // sign-up to have ended with it, however long that takes, not for a fixed time.
            tryVerify(() => !App.auth.busy && child("errorBanner").message === refusal, 120000)
            const flick = stack.currentItem.flickable
            const link = child("backToLoginButton")
            flick.contentY = flick.contentHeight - flick.height   // the link sits below the fold
            // Clicked only once it really lies inside the visible part of the page.
            tryVerify(() => {
                const top = link.mapToItem(flick, 0, 0).y
                return link.visible && top >= 0 && top + link.height <= flick.height
            }, 60000)
            TestSupport.waitForFrame(stack)
            mouseClick(link)
            tryCompare(Navigator, "currentName", "LoginScreen", 60000)
            tryVerify(() => !stack.busy, 60000)
            tryCompare(child("errorBanner"), "message", refusal, 60000)
        }

        function test_c_newAccountOpensTheShellWithNothingBehind() {
            fill("nova@usina.com", "abc123", "abc123")
            mouseClick(child("submitButton"))
            tryCompare(Navigator, "currentName", "MainShell", 8000)
            compare(stack.depth, 1)
            verify(App.auth.authenticated)
            compare(App.auth.userEmail, "nova@usina.com")
        }
    }
}
