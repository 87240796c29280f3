import QtQuick
import Korvanta

// The keyboard focus mark: a 2 px ring in `primary` just outside its parent.
//   FocusRing { shown: button.activeFocus; radius: 14 }
// Only controls reached with Tab take focus (clicks never do), so focus shown here is keyboard focus.
Rectangle {
    property bool shown: false
    property real gap: 3
    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shown
    antialiasing: true
}
