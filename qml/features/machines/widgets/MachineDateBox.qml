import QtQuick
import QtQuick.Layouts
import Korvanta

// The installation date as a bordered box; activating it opens the date picker.
Rectangle {
    id: box
    property string text
    signal activated()

    implicitHeight: 54
    radius: 14
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Data de instalação " + text
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12
        AppIcon { name: "calendar_today_rounded"; size: 20; color: Theme.textMuted }
        AppText {
            objectName: "dateText"
            Layout.fillWidth: true
            role: "bodyLarge"
            text: box.text
        }
    }
    FocusRing { shown: box.activeFocus; radius: box.radius + gap; control: box.color }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: box.activated() }
}
