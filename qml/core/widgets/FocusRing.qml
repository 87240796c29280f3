import QtQuick
import Korvanta

// The keyboard focus mark: a 2 px ring just outside its parent, in a colour that stands out 3:1
// from both the control (`control`, its fill) and what surrounds it (`page`).
//   FocusRing { shown: button.activeFocus; radius: 14; control: Theme.primary }
// It shows only while focus follows the keyboard: a click never leaves a ring behind.
Rectangle {
    property bool shown: false
    property real gap: 3
    property color control: "transparent"
    property color page: Theme.background
    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    color: "transparent"
    border.width: 2
    border.color: InputMode.focusRing(Theme.primary, Theme.textPrimary, control, page)
    visible: shown && InputMode.keyboard
    antialiasing: true
}
