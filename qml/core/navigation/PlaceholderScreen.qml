import QtQuick
import QtQuick.Controls
import Korvanta

// Stands in for a screen that a later version of the program brings.
Page {
    id: page

    header: ToolBar {
        background: Rectangle { color: Theme.background }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ToolButton {
                visible: Navigator.depth > 1
                text: "\u2190"
                onClicked: Navigator.pop()
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 12
                role: "headlineSmall"
                text: page.title
            }
        }
    }
    background: Rectangle { color: Theme.background }
}
