import QtQuick
import QtQuick.Layouts
import Korvanta

// An extended floating action button: icon and label on the primary colour.
Rectangle {
    id: fab
    property string icon
    property string label
    signal tap()

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 56
    radius: 16
    color: Theme.primary
    scale: tapper.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 110 } }

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: fab.tap()
    Keys.onEnterPressed: fab.tap()
    Keys.onSpacePressed: fab.tap()

    // Soft shadow layers.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            z: -1
            anchors.fill: parent
            anchors.margins: -(index + 1) * 2
            anchors.topMargin: -(index + 1) * 2 + 4
            radius: fab.radius + (index + 1) * 2
            color: Theme.alpha(Theme.primary, 0.08)
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: fab.radius + 4
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: fab.activeFocus
    }
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "white"
        opacity: hover.hovered ? 0.08 : 0
    }

    RowLayout {
        id: content
        anchors.centerIn: parent
        spacing: 10
        AppIcon { name: fab.icon; size: 22; color: Theme.textOnPrimary }
        AppText {
            role: "labelLarge"
            text: fab.label
            color: Theme.textOnPrimary
            font.weight: Font.DemiBold
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapper; onTapped: fab.tap() }
}
