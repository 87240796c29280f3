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
    // Outlives the page in pending callbacks: they act only while the page exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    // Shows the shell once a sign-in or registration resolves to ""; anything else is already in
    // the banner or under the fields.
    function enterWhenDone(task) {
        const life = _life
        task.then(function (error) {
            if (life.alive && !error)
                Navigator.replaceAll("MainShell", {}, "fade")
        })
    }

    background: Rectangle { color: Theme.background }

    header: AppBar {
        visible: page.barTitle.length > 0
        title: page.barTitle
        showBack: true
        backEnabled: page.backEnabled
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
