import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

AuthPage {
    id: screen
    objectName: "LoginScreen"
    // A message from the start-up for the banner (the saved data could not be read).
    property string notice: ""
    readonly property alias controller: login

    LoginController {
        id: login
        app: App.graph
        onFieldsChanged: {
            if (emailField.text !== email) emailField.text = email
            if (passwordField.text !== password) passwordField.text = password
        }
    }
    Component.onCompleted: login.notice = notice

    function submit() {
        screen.forceActiveFocus()
        screen.enterWhenDone(login.signIn())
    }
    function useDemoAccount() {
        screen.forceActiveFocus()
        screen.enterWhenDone(login.signInWithDemoAccount())
    }

    AppLogo {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 54
        height: 54
        asset: "assets/images/logo_full.png"
        strongGlow: true
    }
    Item { implicitHeight: 28 }
    AppText {
        role: "headlineLarge"
        text: "Bem-vindo de volta"
        Layout.fillWidth: true
    }
    Item { implicitHeight: 8 }
    AppText {
        role: "bodyMedium"
        color: Theme.textSecondary
        text: "Entre para acompanhar o monitoramento das suas máquinas em tempo real."
        wrapMode: Text.Wrap
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.2
        Layout.fillWidth: true
    }
    Item { implicitHeight: 24 }
    ErrorBanner {
        objectName: "errorBanner"
        message: login.banner
    }
    Item { implicitHeight: 16; visible: login.banner.length > 0 }
    AppTextField {
        id: emailField
        objectName: "emailField"
        label: "E-mail"
        hint: ScreenSupport.sampleEmail
        keyboardType: "email"
        icon: "mail_outline_rounded"
        textInputAction: "next"
        autofillHints: ["email"]
        errorText: login.emailError
        onTextChanged: login.email = text
        Layout.fillWidth: true
    }
    Item { implicitHeight: 16 }
    AppTextField {
        id: passwordField
        objectName: "passwordField"
        label: "Senha"
        hint: "••••••••"
        obscure: true
        icon: "lock_outline_rounded"
        textInputAction: "done"
        autofillHints: ["password"]
        errorText: login.passwordError
        onTextChanged: login.password = text
        onSubmitted: screen.submit()
        Layout.fillWidth: true
    }
    AppButton {
        objectName: "forgotButton"
        label: "Esqueci minha senha"
        variant: "text"
        action: login.busy ? null : () => Navigator.push("ForgotPasswordScreen")
        Layout.alignment: Qt.AlignRight
    }
    Item { implicitHeight: 8 }
    AppButton {
        objectName: "submitButton"
        label: "Entrar"
        variant: "gradient"
        fullWidth: true
        loading: login.busy
        action: () => screen.submit()
    }
    Item { implicitHeight: 20 }
    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Rectangle { implicitHeight: 1; color: Theme.border; Layout.fillWidth: true }
        AppText { role: "labelMedium"; color: Theme.textMuted; text: "ou" }
        Rectangle { implicitHeight: 1; color: Theme.border; Layout.fillWidth: true }
    }
    Item { implicitHeight: 20 }
    AppButton {
        objectName: "demoButton"
        label: "Usar conta demo"
        variant: "outline"
        icon: "bolt_rounded"
        fullWidth: true
        loading: login.busy
        action: () => screen.useDemoAccount()
    }
    Item { implicitHeight: 20 }
    RowLayout {
        spacing: 0
        Layout.alignment: Qt.AlignHCenter
        AppText { role: "bodyMedium"; color: Theme.textSecondary; text: "Não tem uma conta?" }
        AppButton {
            objectName: "registerButton"
            label: "Cadastre-se"
            variant: "text"
            action: login.busy ? null : () => Navigator.push("RegisterScreen")
        }
    }
}
