import QtQuick
import Korvanta

// Entrance of one list item: after clamp(index, 0, 10) x 35 ms it fades in and rises from 6 % of
// its height, over 300 ms. Once per item: a list that updates row by row keeps the delegate.
Item {
    id: root
    property int index: 0
    default property alias child: holder.data

    readonly property int delay: Math.max(0, Math.min(index, 10)) * 35
    property bool revealed: false
    // True once the entrance has ended (for pictures taken at rest).
    readonly property bool settled: revealed && holder.opacity === 1 && shift.y === 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: root.revealed ? 1 : 0
        transform: Translate { id: shift; y: root.revealed ? 0 : root.height * 0.06
            Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } } }
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
    }

    // Qt's timers may fire a few ms early; the entrance never starts before its delay.
    readonly property double _createdAt: Date.now()
    Timer {
        id: wait
        interval: root.delay
        running: true
        onTriggered: {
            const remaining = root.delay - (Date.now() - root._createdAt)
            if (remaining > 0) {
                interval = remaining
                restart()
            } else {
                root.revealed = true
            }
        }
    }
}
