import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

AuthPage {
    id: screen
    objectName: "RegisterScreen"
    barTitle: "Criar conta"
    backEnabled: !form.busy
    readonly property alias controller: form

    RegisterController {
        id: form
        app: App.graph
    }

    function submit() {
        screen.forceActiveFocus()
        screen.enterWhenDone(form.createAccount())
    }

    AppText {
        role: "headlineLarge"
        text: "Vamos começar"
        Layout.fillWidth: true
    }
    Item { implicitHeight: 8 }
    AppText {
        role: "bodyMedium"
        color: Theme.textSecondary
        text: "Crie sua conta para cadastrar máquinas e conectar sensores de monitoramento."
        wrapMode: Text.Wrap
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.2
        Layout.fillWidth: true
    }
    Item { implicitHeight: 24 }
    ErrorBanner {
        objectName: "errorBanner"
        message: form.banner
    }
    Item { implicitHeight: 16; visible: form.banner.length > 0 }
    AppTextField {
        objectName: "nameField"
        label: "Nome completo"
        hint: "Como podemos te chamar"
        icon: "person_outline_rounded"
        textInputAction: "next"
        autofillHints: ["name"]
        errorText: form.nameError
        onTextChanged: form.name = text
        Layout.fillWidth: true
    }
    Item { implicitHeight: 16 }
    AppTextField {
        objectName: "companyField"
        label: "Empresa / planta"
        hint: "Nome da indústria"
        icon: "factory_outlined"
        textInputAction: "next"
        errorText: form.companyError
        onTextChanged: form.company = text
        Layout.fillWidth: true
    }
    Item { implicitHeight: 16 }
    AppTextField {
        objectName: "emailField"
        label: "E-mail"
        hint: ScreenSupport.sampleEmail
        keyboardType: "email"
        icon: "mail_outline_rounded"
        textInputAction: "next"
        autofillHints: ["email"]
        errorText: form.emailError
        onTextChanged: form.email = text
        Layout.fillWidth: true
    }
    Item { implicitHeight: 16 }
    AppTextField {
        objectName: "passwordField"
        label: "Senha"
        hint: "Mínimo de 6 caracteres"
        obscure: true
        icon: "lock_outline_rounded"
        textInputAction: "next"
        errorText: form.passwordError
        onTextChanged: form.password = text
        Layout.fillWidth: true
    }
    Item { implicitHeight: 16 }
    AppTextField {
        objectName: "confirmationField"
        label: "Confirmar senha"
        hint: "Repita a senha"
        obscure: true
        icon: "lock_outline_rounded"
        textInputAction: "done"
        errorText: form.confirmationError
        onTextChanged: form.confirmation = text
        onSubmitted: screen.submit()
        Layout.fillWidth: true
    }
    Item { implicitHeight: 24 }
    AppButton {
        objectName: "submitButton"
        label: "Criar conta"
        variant: "gradient"
        fullWidth: true
        loading: form.busy
        action: () => screen.submit()
    }
    Item { implicitHeight: 12 }
    AppButton {
        objectName: "backToLoginButton"
        label: "Já tenho uma conta"
        variant: "text"
        action: form.busy ? null : () => Navigator.pop()
        Layout.alignment: Qt.AlignHCenter
    }
}
