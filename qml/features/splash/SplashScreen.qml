import QtQuick
import QtQuick.Controls
import Korvanta

// The first screen of every run: the brand while the session is restored and the plant loads.
Page {
    id: splash
    objectName: "SplashScreen"

    background: Rectangle {
        color: Theme.surface

        Rectangle {
            width: 340; height: 340; radius: 170
            x: -120; y: -140
            color: Theme.alpha(Theme.violet, 0.08)
        }
        Rectangle {
            width: 300; height: 300; radius: 150
            x: parent.width - 180; y: parent.height - 170
            color: Theme.alpha(Theme.cyan, 0.08)
        }
        Rectangle {
            width: 1
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: Theme.alpha(Theme.primary, 0.16) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    Column {
        id: centre
        objectName: "splashCentre"
        anchors.centerIn: parent
        spacing: 28
        opacity: 0
        scale: 0.88

        AppLogo {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 72
            asset: "assets/images/logo_full.png"
            strongGlow: true
        }
        BrandLoader {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            role: "bodyMedium"
            color: Theme.textMuted
            text: "Monitoramento industrial inteligente"
        }
    }

    // True once the entrance has ended.
    readonly property bool settled: !entrance.running && centre.opacity === 1

    // The entrance runs on its own; it does not hold up the start-up.
    ParallelAnimation {
        id: entrance
        running: true
        NumberAnimation { target: centre; property: "opacity"; from: 0; to: 1; duration: 900 }
        NumberAnimation { target: centre; property: "scale"; from: 0.88; to: 1; duration: 900; easing.type: Easing.OutBack }
    }

    StartupSequence {
        id: startup
        app: App.graph
    }

    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    Component.onCompleted: {
        const life = _life
        startup.start().then(function (notice) {
            if (!life.alive || !startup.ended)
                return
            if (startup.toShell)
                Navigator.replaceAll("MainShell", {}, "curtain")
            else
                Navigator.replaceAll("LoginScreen", { notice: notice }, "curtain")
        })
    }
}
