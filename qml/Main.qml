import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Korvanta

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Korvanta"
    color: Theme.background

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.textPrimary

    AppStackView {
        id: stack
        anchors.fill: parent
        focus: true

        // Replacing the whole stack enters with the transition the caller asked for.
        replaceEnter: Navigator.replaceTransition === "curtain" ? curtainEnter
                    : Navigator.replaceTransition === "fade" ? fadeEnter : standardReplaceEnter
        replaceExit: Navigator.replaceTransition === "curtain" ? curtainExit
                   : Navigator.replaceTransition === "fade" ? fadeExit : standardReplaceExit

        readonly property Transition standardReplaceEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        }
        readonly property Transition standardReplaceExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200; easing.type: Easing.InCubic }
        }
        readonly property Transition fadeEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 400; easing.type: Easing.InOutQuad }
        }
        readonly property Transition fadeExit: Transition {
            PauseAnimation { duration: 400 }
        }
        // The curtain covers the whole window from its first frame, so the old page can go at once.
        readonly property Transition curtainEnter: Transition {
            NumberAnimation { target: curtain; property: "animation"; from: 0; to: 1; duration: 700 }
        }
        readonly property Transition curtainExit: Transition {
            PropertyAction { property: "visible"; value: false }
        }
    }

    // Above the page being revealed while the splash screen's curtain transition runs.
    CurtainReveal {
        id: curtain
        objectName: "curtain"
        anchors.fill: parent
        animation: 1
        visible: animation < 1
    }

    Component.onCompleted: {
        Navigator.stack = stack
        Navigator.replaceAll("SplashScreen", {}, "standard")
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: Navigator.back()
    }
}
