import QtQuick
import Korvanta

// A severity filter chip: tinted with its colour while selected.
Rectangle {
    id: chip
    property string label
    property color tint: Theme.textMuted
    property bool selected: false
    signal tap()

    implicitHeight: 36
    implicitWidth: text.implicitWidth + 28
    radius: height / 2
    color: selected ? Theme.alpha(tint, 0.14) : Theme.surface
    border.width: 1
    border.color: selected ? tint : Theme.border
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
        id: text
        anchors.centerIn: parent
        role: "labelLarge"
        text: chip.label
        color: chip.selected ? chip.tint : Theme.textMuted
        font.weight: Theme.chipWeight(chip.selected)
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    FocusRing { shown: chip.activeFocus; gap: 0; radius: chip.radius; control: chip.color }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: chip.tap() }
}
