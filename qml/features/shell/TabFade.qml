import QtQuick
import Korvanta

// Fades the tab content in and lifts it 10 px into place when a different tab is selected;
// the first display does not animate.
Item {
    id: root
    default property alias content: holder.data
    property real progress: 1
    readonly property alias running: anim.running
    readonly property bool settled: !anim.running

    Item {
        id: holder
        width: parent.width
        height: parent.height
        opacity: root.progress
        y: (1 - root.progress) * 10
    }

    NumberAnimation {
        id: anim
        target: root
        property: "progress"
        from: 0; to: 1
        duration: 260
        easing.type: Easing.OutCubic
    }

    function restart() { anim.restart() }
}
