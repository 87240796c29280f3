import QtQuick
import QtQuick.Layouts
import Korvanta

// One machine with its health: type icon, name, code and sector, status, connected sensors, and the
// health dot and score.
Rectangle {
    id: tile
    property string name
    property string code
    property string sector
    property string typeIcon
    property string statusLabel
    property color statusColor: Theme.grey
    property int healthStatus: Enums.ReadingStatus.normal
    property int score: 100
    property int sensorCount
    property int connectedCount
    signal tap()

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
    Keys.onEnterPressed: tile.tap()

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
        anchors.leftMargin: 14
        anchors.rightMargin: 10
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 46
            Layout.preferredHeight: 46
            Layout.alignment: Qt.AlignVCenter
            radius: 14
            color: Theme.primarySoft
            AppIcon {
                anchors.centerIn: parent
                name: tile.typeIcon
                size: 24
                color: Theme.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2

            AppText {
                objectName: "machineName"
                Layout.fillWidth: true
                role: "titleMedium"
                text: tile.name
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                role: "labelMedium"
                text: tile.code + " · " + tile.sector
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.topMargin: 4
                spacing: 8
                StatusBadge {
                    label: tile.statusLabel
                    color: tile.statusColor
                    compact: true
                }
                AppIcon {
                    name: "sensors_rounded"
                    size: 14
                    color: Theme.textMuted
                }
                AppText {
                    objectName: "sensorCounts"
                    role: "labelMedium"
                    text: tile.connectedCount + "/" + tile.sensorCount
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 6
            HealthDot {
                Layout.alignment: Qt.AlignHCenter
                status: tile.healthStatus
            }
            Text {
                objectName: "healthScore"
                Layout.alignment: Qt.AlignHCenter
                text: tile.score + "%"
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }

        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right_rounded"
            size: 22
            color: Theme.textMuted
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tapHandler; onTapped: tile.tap() }
    FocusRing { shown: tile.activeFocus; radius: 18 + gap }
}
