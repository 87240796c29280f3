import QtQuick
import Korvanta

// A filter chip: filled with `fillColor` when selected (white text on a status colour, the primary
// fill's own text colour on primary), else the card surface with a thin border and secondary text;
// the change animates over 180 ms. Only the selected chip's label is bold.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    property color fillColor: Theme.primary
    signal tap()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 36
    radius: 18
    color: selected ? fillColor : Theme.surface
    border.width: selected ? 0 : 1
    border.color: Theme.border
    Behavior on color { ColorAnimation { duration: 180 } }

    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: selected
    Keys.onReturnPressed: chip.tap()
    Keys.onEnterPressed: chip.tap()
    Keys.onSpacePressed: chip.tap()

    FocusRing { shown: chip.activeFocus; gap: 0; radius: chip.radius; control: chip.color }

    AppText {
        id: text
        anchors.centerIn: parent
        role: "labelLarge"
        text: chip.label
        color: !chip.selected ? Theme.textSecondary : Qt.colorEqual(chip.fillColor, Theme.primary) ? Theme.textOnPrimary : "white"
        font.weight: Theme.chipWeight(chip.selected)
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: chip.tap() }
}
