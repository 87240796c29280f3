import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The frame of the three account screens: an optional app bar with the back arrow, and one
// column at most 420 wide, centred and scrollable.
Page {
    id: page
    // App bar title; none on the sign-in screen.
    property string barTitle: ""
    // Whether the back arrow may be used (not while the session is busy).
    property bool backEnabled: true
    default property alias content: column.data
    readonly property alias flickable: flick

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        visible: page.barTitle.length > 0
        height: 56
        background: Rectangle { color: Theme.background }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 4
            ToolButton {
                objectName: "backButton"
                enabled: page.backEnabled
                // Tab reaches it; a click does not keep the focus on it.
                focusPolicy: Qt.TabFocus
                Accessible.name: "Voltar"
                onClicked: Navigator.back()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentItem: AppIcon { name: "arrow_back_rounded"; size: 24; color: Theme.textPrimary }
                FocusRing { shown: parent.visualFocus; gap: -2; radius: height / 2 }
            }
            AppText {
                objectName: "barTitle"
                role: "headlineSmall"
                text: page.barTitle
                Layout.fillWidth: true
            }
        }
    }

    Flickable {
        id: flick
        FocusScroller { flickable: flick }
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(420, flick.width - 48)
            x: (flick.width - width) / 2
            y: Math.max(24, (flick.contentHeight - implicitHeight) / 2)
            spacing: 0
        }
    }
}
