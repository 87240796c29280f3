import QtQuick
import Korvanta

// The reading history of one sensor: live, value i at x = i; over a range, by time with a band
// from the smallest to the largest reading of each pixel column. The series, the axis and the grid
// step are worked out in C++; the safe range stands as dashed lines (maximum red, minimum amber);
// the tooltip of the point nearest the pointer comes from the chart item.
Item {
    id: root
    property chartSeries series
    property real axisMin: 0
    property real axisMax: 1
    property real axisStep: 0.5
    property real thresholdMin: 0
    property real thresholdMax: 1
    property color color: Theme.primary
    readonly property alias chart: chart
    readonly property int hoveredIndex: hover.hovered ? chart.indexAt(hover.point.position.x)
                                      : touch.active ? chart.indexAt(touch.point.position.x) : -1

    LineChart {
        id: chart
        objectName: "chart"
        anchors.fill: parent
        series: root.series
        minY: root.axisMin
        maxY: root.axisMax
        gridStep: root.axisStep
        gridColor: Theme.border
        labelColor: Theme.textMuted
        labelWidth: 34
        labelFont: Theme.labelSmall
        color: root.color
        lineWidth: 2.6
        smoothness: 0.25
        fillOpacity: 0.22
        guides: [{ value: root.thresholdMax, color: Theme.red }, { value: root.thresholdMin, color: Theme.amber }]
        duration: 250
        easeOut: false
    }

    HoverHandler { id: hover }
    PointHandler { id: touch }

    Rectangle {
        id: tip
        objectName: "tooltip"
        readonly property point at: root.hoveredIndex >= 0 ? chart.pointAt(root.hoveredIndex) : Qt.point(0, 0)
        readonly property string valueText: root.hoveredIndex >= 0 ? chart.tipAt(root.hoveredIndex) : ""
        visible: root.hoveredIndex >= 0
        width: tipText.implicitWidth + 16
        height: tipText.implicitHeight + 10
        radius: 8
        color: Theme.components.chartTooltip
        x: Math.max(0, Math.min(root.width - width, at.x - width / 2))
        y: Math.max(0, at.y - height - 10)
        AppText {
            id: tipText
            objectName: "tooltipText"
            anchors.centerIn: parent
            role: "labelMedium"
            horizontalAlignment: Text.AlignHCenter
            text: tip.valueText
            color: Theme.components.chartTooltipText
            font.weight: Font.Bold
        }
    }
    Rectangle {
        visible: tip.visible
        width: 8; height: 8; radius: 4
        color: root.color
        border.color: "white"
        border.width: 1.5
        x: tip.at.x - 4
        y: tip.at.y - 4
    }
}
