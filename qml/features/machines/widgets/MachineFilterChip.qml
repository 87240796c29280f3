import QtQuick
import Korvanta

// One status filter of the machines tab.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    signal activated()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 36
    radius: 18
    color: selected ? Theme.primary : Theme.surface
    border.width: 1
    border.color: selected ? Theme.primary : Theme.border
    Behavior on color { ColorAnimation { duration: 180 } }
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: selected
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    AppText {
        id: text
        anchors.centerIn: parent
        role: "labelLarge"
        text: chip.label
        color: chip.selected ? Theme.textOnPrimary : Theme.textMuted
        font.weight: Theme.chipWeight(chip.selected)
        Behavior on color { ColorAnimation { duration: 180 } }
    }
    FocusRing { shown: chip.activeFocus; gap: 0; radius: chip.radius; control: chip.color }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: chip.activated() }
}
