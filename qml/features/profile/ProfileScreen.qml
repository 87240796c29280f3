import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The signed-in user: header with photo, plant counts, account data and its form, theme, about, sign-out.
Item {
    id: screen
    property string screenName: "ProfileScreen"
    property string title: "Perfil"
    readonly property alias controller: ctrl
    readonly property alias photoSheet: photoSheet
    readonly property alias photoPicker: photoPicker
    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    ProfileController {
        id: ctrl
        auth: App.auth
        machines: App.machines
        sensors: App.sensors
        alerts: App.alerts
        theme: App.theme
    }

    function _after(task, success) {
        const life = _life
        task.then(function (error) {
            if (!life.alive)
                return
            if (error)
                AppSnackbar.error(screen, error)
            else if (success)
                AppSnackbar.success(screen, success)
        })
    }

    function save() {
        if (ctrl.saving || !account.validate())
            return
        _after(ctrl.save(), "Perfil atualizado")
    }

    function pickPhoto() {
        if (ctrl.photoBusy || !ctrl.hasUser)
            return
        photoSheet.hasPhoto = ctrl.hasPhoto
        photoSheet.open()
    }

    function _photoChosen(action) {
        if (action === "remove") {
            _after(ctrl.removePhoto(), "Foto removida")
        } else if (action === "gallery") {
            if (ctrl.beginPhoto())
                photoPicker.start()
        } else if (action === "camera") {
            if (!ctrl.beginPhoto())
                return
            cameraLoader.active = true
            if (cameraLoader.status !== Loader.Ready)
                AppSnackbar.error(screen, ctrl.failPhoto())
            else
                cameraLoader.item.start()
        }
    }

    Rectangle { anchors.fill: parent; color: Theme.background }

    AppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.title
    }

    Flickable {
        id: flick
        objectName: "scrollArea"
        FocusScroller { flickable: flick }
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: ctrl.hasUser
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: Math.max(16, (flick.width - width) / 2)
            y: 8
            width: Math.min(flick.width - 32, 720)
            spacing: 16

            ProfileHeader {
                objectName: "profileHeader"
                Layout.fillWidth: true
                name: ctrl.userName
                email: ctrl.userEmail
                initials: ctrl.userInitials
                photoBase64: ctrl.userPhotoBase64
                isDemo: ctrl.isDemo
                busy: ctrl.photoBusy
                onAvatarTapped: screen.pickPhoto()
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                MiniStatCard {
                    objectName: "countMachines"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    icon: "precision_manufacturing_rounded"; value: ctrl.machineCount; caption: "Máquinas"
                }
                MiniStatCard {
                    objectName: "countSensors"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    icon: "sensors_rounded"; value: ctrl.sensorCount; caption: "Sensores"; tint: Theme.cyan
                }
                MiniStatCard {
                    objectName: "countAlerts"
                    Layout.fillWidth: true; Layout.preferredWidth: 1
                    icon: "notifications_active_rounded"; value: ctrl.alertCount; caption: "Alertas"; tint: Theme.amber
                }
            }

            AccountCard {
                id: account
                objectName: "accountCard"
                Layout.fillWidth: true
                controller: ctrl
                onSaveRequested: screen.save()
            }

            AppText { Layout.topMargin: 4; role: "labelLarge"; text: "Aparência" }
            ThemeModeSelector {
                objectName: "themeSelector"
                Layout.fillWidth: true
                mode: ctrl.themeMode
                onPicked: function (mode) { ctrl.chooseThemeMode(mode) }
            }

            AppText { Layout.topMargin: 4; role: "labelLarge"; text: "Fonte das leituras" }
            ChoiceSelector {
                objectName: "sourceSelector"
                Layout.fillWidth: true
                objectPrefix: "source_"
                value: ctrl.readingSource
                choices: ctrl.readingSourceChoices
                onPicked: function (source) {
                    if (source !== ctrl.readingSource)
                        screen._after(ctrl.chooseReadingSource(source), ctrl.readingSourceSwitchedMessage(source))
                }
            }

            MenuTile {
                objectName: "aboutTile"
                Layout.fillWidth: true
                Layout.topMargin: 4
                icon: "info_outline_rounded"
                label: "Sobre o Korvanta"
                onTap: aboutDialog.open()
            }
            MenuTile {
                objectName: "logoutTile"
                Layout.fillWidth: true
                icon: "logout_rounded"
                label: "Sair da conta"
                tint: Theme.red
                onTap: logoutDialog.open()
            }
        }
    }

    PhotoActionSheet {
        id: photoSheet
        parent: Overlay.overlay
        onChosen: function (action) { screen._photoChosen(action) }
    }

    FileBrowserDialog {
        id: photoPicker
        objectName: "photoPicker"
        parent: Overlay.overlay
        property bool _chosen: false
        mode: FileLocation.OpenImage
        title: "Escolher da galeria"
        confirmText: "Abrir"
        typeText: "Tipo: Imagens (PNG, JPG, JPEG, WEBP, BMP ou GIF)"
        onAboutToShow: _chosen = false
        onPicked: function (path) {
            _chosen = true
            screen._after(ctrl.photoFromFile(location.fileUrl(path)), "Foto atualizada")
        }
        // Closed without a picture (Cancelar, Escape): the photo veil ends.
        onClosed: if (!_chosen) ctrl.cancelPhoto()
    }

    Loader {
        id: cameraLoader
        active: false
        // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound,
        // they reach this file's ids as always, which qmllint cannot tell.
        // qmllint disable unqualified
        sourceComponent: Component {
            CameraCaptureDialog {
                parent: Overlay.overlay
                onCaptured: function (image) { screen._after(ctrl.photoFromImage(image), "Foto atualizada"); cameraLoader.active = false }
                onCancelled: { ctrl.cancelPhoto(); cameraLoader.active = false }
                // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
                onFailed: { AppSnackbar.error(screen, ctrl.failPhoto()); Qt.callLater(function () { cameraLoader.active = false }) } // qmllint disable type
            }
        }
        // qmllint enable unqualified
    }

    AppDialog {
        id: aboutDialog
        objectName: "aboutDialog"
        width: Math.min(parent ? parent.width - 48 : 480, 480)
        title: "Sobre o Korvanta"
        text: "Korvanta é um sistema de monitoramento de máquinas industriais que centraliza leituras de sensores, acompanha as condições dos equipamentos e ajuda a identificar situações que precisam de atenção — apoiando o planejamento da manutenção preditiva.\n\nFeito pela equipe Korvanta com Qt e C++, para quem cuida das máquinas no dia a dia da planta."
        cancelText: "Fechar"
    }

    AppDialog {
        id: logoutDialog
        objectName: "logoutDialog"
        title: "Sair da conta?"
        text: "Você precisará entrar novamente para acessar o monitoramento."
        confirmText: "Sair"
        destructive: true
        onConfirmed: screen.signOut()
    }

    function signOut() {
        const life = _life
        ctrl.signOut().then(function (error) {
            if (!life.alive)
                return
            if (error)
                AppSnackbar.error(screen, error)
            else
                Navigator.replaceAll("LoginScreen")
        })
    }
}
