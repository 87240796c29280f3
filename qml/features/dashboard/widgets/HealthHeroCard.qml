pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Korvanta

// The plant's health at the top of the dashboard: the average health gauge, the alert line and the
// running and maintenance counts, on the brand gradient.
Item {
    id: card
    // The dashboard's figures (DashboardModel): averageHealth, alertLine, runningText, maintenanceText.
    property var summary: null
    readonly property real radius: 24

    implicitHeight: content.implicitHeight + 2 * 20

    // Soft shadow in the brand colour, without a blur effect: a few widening, faint layers.
    Repeater {
        model: 6
        Rectangle {
            required property int index
            x: -index * 2
            y: 8 - index * 2 + 4
            width: card.width + index * 4
            height: card.height + index * 4
            radius: card.radius + index * 2
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05 - index * 0.007)
        }
    }

    // The brand gradient and the corner disc, painted once into one texture.
    HeroCardFace {
        anchors.fill: parent
        radius: card.radius
        startColor: Theme.primaryDark
        endColor: Theme.primary
        discRadius: Math.min(90, card.height * 0.7)
        discColor: Qt.rgba(1, 1, 1, 0.07)
    }

    HeroSheen {
        objectName: "heroSheen"
        anchors.fill: parent
        radius: card.radius
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 18

        GaugeRing {
            objectName: "heroGauge"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 76
            Layout.preferredHeight: 76
            value: card.summary ? card.summary.averageHealth : 100
            size: 76
            strokeWidth: 8
            label: "saúde"
            color: Qt.rgba(1, 1, 1, 1)
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6

            AppText {
                Layout.fillWidth: true
                role: "headlineSmall"
                color: "white"
                text: "Saúde geral da planta"
                elide: Text.ElideRight
            }
            AppText {
                objectName: "heroAlertLine"
                Layout.fillWidth: true
                role: "bodyMedium"
                color: "white"
                text: card.summary ? card.summary.alertLine : ""
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 2
                spacing: 14
                MiniStat {
                    icon: "check_circle_rounded"
                    label: card.summary ? card.summary.runningText : ""
                }
                MiniStat {
                    icon: "build_rounded"
                    label: card.summary ? card.summary.maintenanceText : ""
                }
            }
        }
    }
}
