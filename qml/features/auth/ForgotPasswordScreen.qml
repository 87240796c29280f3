import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

AuthPage {
    id: screen
    objectName: "ForgotPasswordScreen"
    barTitle: "Recuperar senha"
    readonly property alias controller: recovery

    ForgotPasswordController { id: recovery }

    function submit() {
        screen.forceActiveFocus()
        // The outcome shows by itself: the confirmation, or the message under the field.
        recovery.send()
    }

    // Form view, until the confirmation replaces it.
    ColumnLayout {
        objectName: "formView"
        visible: !recovery.sent
        spacing: 0
        Layout.fillWidth: true

        Rectangle {
            implicitWidth: 64; implicitHeight: 64; radius: 32
            color: Theme.primarySoft
            AppIcon { anchors.centerIn: parent; name: "lock_reset_rounded"; size: 30; color: Theme.primary }
        }
        Item { implicitHeight: 24 }
        AppText { role: "headlineLarge"; text: "Esqueceu sua senha?"; Layout.fillWidth: true }
        Item { implicitHeight: 8 }
        AppText {
            role: "bodyMedium"
            color: Theme.textSecondary
            text: "Informe o e-mail cadastrado e enviaremos um link para redefinir sua senha."
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.2
            Layout.fillWidth: true
        }
        Item { implicitHeight: 28 }
        AppTextField {
            objectName: "emailField"
            label: "E-mail"
            hint: ScreenSupport.sampleEmail
            keyboardType: "email"
            icon: "mail_outline_rounded"
            textInputAction: "done"
            autofillHints: ["email"]
            errorText: recovery.emailError
            onTextChanged: recovery.email = text
            onSubmitted: screen.submit()
            Layout.fillWidth: true
        }
        Item { implicitHeight: 24 }
        AppButton {
            objectName: "submitButton"
            label: "Enviar link de recuperação"
            variant: "gradient"
            fullWidth: true
            loading: recovery.sending
            action: () => screen.submit()
        }
    }

    // Confirmation view.
    ColumnLayout {
        objectName: "successView"
        visible: recovery.sent
        spacing: 0
        Layout.fillWidth: true

        Rectangle {
            implicitWidth: 64; implicitHeight: 64; radius: 32
            color: Theme.alpha(Theme.green, 0.14)
            Layout.alignment: Qt.AlignHCenter
            AppIcon { anchors.centerIn: parent; name: "mark_email_read_rounded"; size: 30; color: Theme.green }
        }
        Item { implicitHeight: 24 }
        AppText {
            role: "headlineLarge"
            text: "E-mail enviado"
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Item { implicitHeight: 8 }
        AppText {
            objectName: "confirmationText"
            role: "bodyMedium"
            color: Theme.textSecondary
            text: recovery.confirmation
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.2
            Layout.fillWidth: true
        }
        Item { implicitHeight: 28 }
        AppButton {
            objectName: "backToLoginButton"
            label: "Voltar para o login"
            variant: "outline"
            fullWidth: true
            action: () => Navigator.pop()
        }
    }
}
