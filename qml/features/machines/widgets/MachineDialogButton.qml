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
    color: tap.pressed || hover.hovered ? Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.1) : "transparent"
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
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: button.activated() }
}
