import QtQuick
import Korvanta

// A small trend line of `values` (oldest first). Fewer than two values: an empty box of the same height.
Item {
    id: root
    property var values: []
    property color color: Theme.primary
    property real lineWidth: 2.2

    implicitHeight: 26
    implicitWidth: 96

    LineChart {
        id: chart
        objectName: "chart"
        anchors.fill: parent
        visible: values.length >= 2
        // Copied number by number: a plain JS array reaches the C++ list reliably this way.
        values: {
            const out = []
            const src = root.values || []
            for (let i = 0; i < src.length; ++i)
                out.push(Number(src[i]))
            return out
        }
        color: root.color
        lineWidth: root.lineWidth
        smoothness: 0.28
        fillOpacity: 0.22
        duration: 400
        easeOut: true
    }
}
