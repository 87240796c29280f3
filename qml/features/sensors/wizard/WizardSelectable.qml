import QtQuick
import Korvanta

// The one selection look of the wizard: selected pieces in the brand tint framed in primary.
// Reacts to the pointer, Enter and Space; shows a focus ring when reached with Tab.
Rectangle {
    id: root
    property bool selected: false
    property bool available: true
    property real selectedBorder: 1.4
    signal activated()

    readonly property color accent: selected ? Theme.primary : Theme.textMuted
    radius: 14
    color: selected ? Theme.primarySoft : Theme.surface
    border.width: selected ? selectedBorder : 1
    border.color: selected ? Theme.primary : Theme.border
    opacity: available || selected ? 1 : 0.45
    activeFocusOnTab: available
    Behavior on color { ColorAnimation { duration: 180 } }
    Behavior on border.color { ColorAnimation { duration: 180 } }

    Keys.onReturnPressed: trigger()
    Keys.onEnterPressed: trigger()
    Keys.onSpacePressed: trigger()
    function trigger() {
        if (available)
            activated()
    }

    FocusRing { shown: root.activeFocus; radius: root.radius + gap; control: root.color }

    MouseArea {
        anchors.fill: parent
        enabled: root.available
        hoverEnabled: true
        cursorShape: root.available ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            root.forceActiveFocus(Qt.MouseFocusReason)
            root.trigger()
        }
    }
}
