import QtQuick
import Korvanta

// One of the status segments: filled with the primary colour while selected.
Rectangle {
    id: seg
    property string label
    property bool selected: false
    signal tap()

    implicitHeight: 40
    radius: 12
    color: selected ? Theme.primary : Theme.surface
    border.width: 1
    border.color: selected ? Theme.primary : Theme.border
    Behavior on color { ColorAnimation { duration: 180 } }
    Behavior on border.color { ColorAnimation { duration: 180 } }

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: selected
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()
    Keys.onSpacePressed: tap()

    AppText {
        anchors.centerIn: parent
        role: "labelLarge"
        text: seg.label
        color: seg.selected ? Theme.textOnPrimary : Theme.textSecondary
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    FocusRing { shown: seg.activeFocus; gap: 0; radius: seg.radius; control: seg.color }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: seg.tap() }
}
