import QtQuick
import QtQuick.Controls
import Korvanta

// The window's page stack. Escape and the desktop back key go back one page (Navigator.back);
// they are handled as the key travels up from the focused control, so an open dialog or sheet,
// which holds the focus, closes first and the page stays.
StackView {
    id: view
    // A page that comes to the top takes the keyboard focus, so Tab starts in it and Escape reaches
    // the stack even when the control that opened it is gone or hidden.
    onCurrentItemChanged: Qt.callLater(function () {
        if (view.currentItem && !view.currentItem.activeFocus)
            view.currentItem.forceActiveFocus()
    })
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.matches(StandardKey.Back)) {
            event.accepted = true
            Navigator.back()
        }
    }
}
