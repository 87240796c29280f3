import QtQuick
import Korvanta

// One message of AppSnackbar, made by it.
Rectangle {
    id: bar
    objectName: "snackbar"
    property string message
    property string kind: "success"   // or "error"
    readonly property color accent: kind === "error" ? Theme.red : Theme.green
    property string icon

    z: 10000
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    height: Math.max(48, row.implicitHeight + 28)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 : 0
    radius: Theme.snackBarRadius
    color: Theme.components.snackBarBackground
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: 150 } }

    // A press on the message stays on it (nothing beneath reacts); a click puts it away.
    MouseArea {
        anchors.fill: parent
        onClicked: if (AppSnackbar.current === bar) AppSnackbar.hide()
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12
        AppIcon { anchors.verticalCenter: parent.verticalCenter; name: bar.icon; size: 20; color: bar.accent }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 32
            role: "bodyMedium"
            text: bar.message
            color: Theme.components.snackBarText
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.0
        }
    }

    Timer {
        interval: AppSnackbar.duration
        running: true
        onTriggered: if (AppSnackbar.current === bar) AppSnackbar.hide()
    }
}
