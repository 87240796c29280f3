import QtQuick
import QtQuick.Layouts
import Korvanta

// The floating action of a page: icon and label on the primary colour.
Rectangle {
    id: fab
    property string icon
    property string label
    signal activated()

    implicitWidth: row.implicitWidth + 40
    implicitHeight: 52
    radius: 16
    color: tap.pressed ? Theme.primaryDark : Theme.primary
    border.width: activeFocus ? 3 : 0
    border.color: Theme.primaryLight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()
    scale: tap.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 10
        AppIcon { name: fab.icon; size: 20; color: Theme.textOnPrimary }
        AppText {
            role: "labelLarge"
            text: fab.label
            color: Theme.textOnPrimary
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: fab.activated() }
}
