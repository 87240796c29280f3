import QtQuick
import QtQuick.Layouts
import Korvanta

// A menu line: icon, label and chevron.
Rectangle {
    id: tile
    property string icon
    property string label
    property color tint: Theme.textPrimary
    signal tap()

    implicitHeight: 56
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()
    Keys.onSpacePressed: tap()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 14
        AppIcon { name: tile.icon; size: 22; color: tile.tint }
        AppText { Layout.fillWidth: true; role: "labelLarge"; color: tile.tint; text: tile.label }
        AppIcon { name: "chevron_right_rounded"; size: 22; color: Theme.textMuted }
    }

    FocusRing { shown: tile.activeFocus; radius: tile.radius + gap }
    TapArea { onTapped: tile.tap() }
}
