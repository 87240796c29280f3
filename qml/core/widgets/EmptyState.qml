import QtQuick
import QtQuick.Layouts
import Korvanta

// Icon disc, title and message, centred; a button only when both actionLabel and action are given.
ColumnLayout {
    id: root
    property string icon
    property string title
    property string message
    property string actionLabel
    property var action: null

    readonly property bool hasButton: actionLabel.length > 0 && typeof action === "function"

    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        width: 72; height: 72; radius: 36
        color: Theme.primarySoft
        AppIcon { anchors.centerIn: parent; name: root.icon; size: 32; color: Theme.primary }
    }
    AppText {
        Layout.topMargin: 20
        Layout.fillWidth: true
        role: "headlineSmall"
        text: root.title
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    AppText {
        Layout.topMargin: 8
        Layout.fillWidth: true
        role: "bodyMedium"
        color: Theme.textSecondary
        text: root.message
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.2
        visible: text.length > 0
    }
    Loader {
        objectName: "actionButton"
        Layout.topMargin: 24
        Layout.alignment: Qt.AlignHCenter
        active: root.hasButton
        visible: active
        // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound,
        // they reach this file's ids as always, which qmllint cannot tell.
        // qmllint disable unqualified
        sourceComponent: AppButton {
            label: root.actionLabel
            action: root.action
            variant: "primary"
            icon: "add_rounded"
        }
        // qmllint enable unqualified
    }
}
