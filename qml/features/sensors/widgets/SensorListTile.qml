import QtQuick
import QtQuick.Layouts
import Korvanta

// One sensor in a row: reading-status square with the type icon, name, machine · protocol, link
// badge, and at the right the last value with its trend line. Shared by the sensors tab and the
// machine detail; the values come straight from SensorListModel's roles.
Rectangle {
    id: tile
    property string name
    property string machineName        // "" when no machine has the sensor's machineId
    property string protocolLabel
    property string typeIcon
    property string statusLabel
    property color statusColor: Theme.grey
    property int readingStatus: Enums.ReadingStatus.normal
    property color readingStatusColor: Theme.green
    property string unit
    property var lastValue: undefined  // undefined while the history is empty
    property var values: []
    signal tap()

    readonly property bool hasValue: lastValue !== undefined && lastValue !== null

    implicitHeight: row.implicitHeight + 2 * 14
    radius: 18
    color: Theme.surface
    border.color: Theme.border
    border.width: 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tile.name
    Keys.onReturnPressed: tile.tap()
    Keys.onSpacePressed: tile.tap()

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.primary
        opacity: tapHandler.pressed ? 0.07 : hover.hovered ? 0.035 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            Layout.alignment: Qt.AlignVCenter
            radius: 12
            color: Vocabulary.readingStatusSurfaceColor(tile.readingStatus)
            AppIcon {
                anchors.centerIn: parent
                name: tile.typeIcon
                size: 22
                color: tile.readingStatusColor
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            AppText {
                objectName: "sensorName"
                Layout.fillWidth: true
                role: "titleMedium"
                text: tile.name
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                objectName: "sensorSubtitle"
                Layout.fillWidth: true
                role: "labelMedium"
                color: Theme.textSecondary
                text: tile.machineName !== "" ? tile.machineName + " · " + tile.protocolLabel : tile.protocolLabel
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            StatusBadge {
                Layout.topMargin: 4
                label: tile.statusLabel
                color: tile.statusColor
                compact: true
            }
        }

        ColumnLayout {
            Layout.preferredWidth: 76
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            AppIcon {
                Layout.alignment: Qt.AlignRight
                visible: !tile.hasValue
                name: "remove_rounded"
                size: 20
                color: Theme.textSecondary
            }
            SensorValueText {
                objectName: "sensorValue"
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: 76
                visible: tile.hasValue
                role: "labelLarge"
                font: Qt.font({ family: Theme.labelLarge.family, pixelSize: Theme.labelLarge.pixelSize, weight: Font.Bold })
                color: tile.readingStatusColor
                duration: 250
                text: tile.hasValue ? Formatters.withUnit(tile.unit, tile.lastValue) : ""
            }
            Sparkline {
                Layout.preferredWidth: 76
                Layout.preferredHeight: 26
                visible: tile.hasValue
                values: tile.values
                color: tile.readingStatusColor
                lineWidth: 2.2
            }
        }
    }

    FocusRing { shown: tile.activeFocus; radius: tile.radius + gap }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: tile.tap() }
}
