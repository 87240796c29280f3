import QtQuick
import Korvanta

// A text button of a dialog, in the colour of what it does.
Rectangle {
    id: button
    property string label
    property color tint: Theme.primary
    signal activated()

    implicitWidth: text.implicitWidth + 28
    implicitHeight: 40
    radius: 10
    color: area.pressed || area.containsMouse ? Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.1) : "transparent"
    border.width: activeFocus ? 2 : 0
    border.color: button.tint
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    AppText {
        id: text
        anchors.centerIn: parent
        role: "labelLarge"
        text: button.label
        color: button.tint
    }
    // A MouseArea, not a TapHandler: it takes the press for itself, so nothing under the dialog sees it.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
