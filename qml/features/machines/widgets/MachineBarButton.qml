import QtQuick
import Korvanta

// A round icon button for page bars, reachable with Tab and pressed with Enter or Space.
Rectangle {
    id: button
    property string icon
    property string accessibleName
    signal activated()

    implicitWidth: 40
    implicitHeight: 40
    radius: 20
    color: area.pressed ? Theme.primarySoft : area.containsMouse ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06) : "transparent"
    border.width: activeFocus ? 2 : 0
    border.color: Theme.primary
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    AppIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 22
        color: Theme.textPrimary
    }
    // A MouseArea, not a TapHandler: inside a dialog a TapHandler's tap also reaches what lies under it.
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.activated()
    }
}
