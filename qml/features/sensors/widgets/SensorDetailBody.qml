pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// The scrolling column of a found sensor's page.
Flickable {
    id: flick
    FocusScroller { flickable: flick }
    property SensorDetailModel model

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Theme.pagePadding
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    ColumnLayout {
        id: column
        objectName: "detailColumn"
        // Centred on a wide window, like the machine detail.
        x: Theme.pagePadding + Math.max(0, (flick.width - 2 * Theme.pagePadding - 880) / 2)
        y: 4
        width: Math.min(flick.width - 2 * Theme.pagePadding, 880)
        spacing: 0

        AppText {
            objectName: "machineLine"
            Layout.fillWidth: true
            visible: flick.model.machineLine !== ""
            role: "labelMedium"
            color: Theme.textSecondary
            text: flick.model.machineLine
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            SensorValueText {
                objectName: "valueText"
                Layout.alignment: Qt.AlignVCenter
                role: "displaySmall"
                font: Qt.font({ family: Theme.displaySmall.family, pixelSize: Theme.displaySmall.pixelSize, weight: Font.Bold })
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignLeft
                duration: 280
                text: flick.model.valueText
            }
            AppText {
                objectName: "unitText"
                Layout.alignment: Qt.AlignBottom
                Layout.bottomMargin: 6
                role: "titleMedium"
                color: Theme.textSecondary
                text: flick.model.unit
            }
            Item { Layout.fillWidth: true }
            StatusBadge {
                objectName: "readingBadge"
                Layout.alignment: Qt.AlignVCenter
                label: flick.model.readingStatusLabel
                color: flick.model.readingStatusColor
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 10
            StatusBadge {
                objectName: "linkBadge"
                label: flick.model.statusLabel
                color: flick.model.statusColor
                compact: true
            }
            AppText {
                objectName: "updatedText"
                Layout.fillWidth: true
                visible: flick.model.hasValue
                role: "labelMedium"
                text: flick.model.hasValue ? "Atualizado " + Formatters.relativeTo(flick.model.lastReadAt, App.clock.now) : ""
                elide: Text.ElideRight
            }
        }

        Rectangle {
            objectName: "chartCard"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.preferredHeight: 220 + rangeChoice.height + 10
            radius: Theme.cardRadius
            color: Theme.surface
            border.color: Theme.border

            // The range: one stop in the Tab order, the arrow keys move between the choices.
            Row {
                id: rangeChoice
                objectName: "rangeChoice"
                x: 14; y: 12
                spacing: 6
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTabList
                Accessible.name: "Período do gráfico"
                Keys.onLeftPressed: flick.model.stepRange(-1)
                Keys.onRightPressed: flick.model.stepRange(1)
                Keys.onUpPressed: flick.model.stepRange(-1)
                Keys.onDownPressed: flick.model.stepRange(1)
                Repeater {
                    model: flick.model.rangeLabels
                    Rectangle {
                        required property string modelData
                        required property int index
                        readonly property bool selected: flick.model.range === index
                        objectName: "range_" + index
                        implicitWidth: rangeText.implicitWidth + 24
                        implicitHeight: 30
                        radius: 15
                        color: selected ? Theme.primary : Theme.surface
                        border.width: selected ? 0 : 1
                        border.color: Theme.border
                        Behavior on color { ColorAnimation { duration: 180 } }
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData
                        Accessible.checked: selected
                        AppText {
                            id: rangeText
                            anchors.centerIn: parent
                            role: "labelLarge"
                            text: parent.modelData
                            color: parent.selected ? Theme.textOnPrimary : Theme.textSecondary
                            font.weight: Theme.chipWeight(parent.selected)
                        }
                        FocusRing { shown: rangeChoice.activeFocus && parent.selected; gap: 2; radius: parent.radius + 2; control: parent.color; page: Theme.surface }
                        TapArea { onTapped: flick.model.range = parent.index }
                    }
                }
            }
            SensorChart {
                objectName: "sensorChart"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: rangeChoice.bottom }
                anchors.margins: 14
                anchors.topMargin: 10
                visible: flick.model.hasChart
                series: flick.model.series
                axisMin: flick.model.axisMin
                axisMax: flick.model.axisMax
                axisStep: flick.model.axisStep
                thresholdMin: flick.model.thresholdMin
                thresholdMax: flick.model.thresholdMax
                color: flick.model.readingStatusColor
            }
            AppText {
                objectName: "waitingText"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: (rangeChoice.height + 10) / 2
                width: parent.width - 32
                visible: !flick.model.hasChart
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                role: "bodyMedium"
                color: Theme.textSecondary
                text: flick.model.chartMessage
            }
        }

        Rectangle {
            objectName: "connectionCard"
            Layout.fillWidth: true
            Layout.topMargin: 16
            implicitHeight: info.implicitHeight + 32
            radius: Theme.cardRadius
            color: Theme.surface
            border.color: Theme.border
            ColumnLayout {
                id: info
                x: 16; y: 16
                width: parent.width - 32
                spacing: 12
                AppText { role: "titleMedium"; text: "Configuração da conexão" }
                Rectangle {
                    objectName: "linkReason"
                    visible: flick.model.linkReason.length > 0
                    Layout.fillWidth: true
                    implicitHeight: reasonRow.implicitHeight + 16
                    radius: 10
                    color: Theme.alpha(Theme.red, 0.1)
                    RowLayout {
                        id: reasonRow
                        x: 10
                        y: 8
                        width: parent.width - 20
                        spacing: 8
                        AppIcon { name: "error_outline_rounded"; size: 18; color: Theme.red }
                        AppText {
                            objectName: "linkReasonText"
                            Layout.fillWidth: true
                            role: "bodyMedium"
                            color: Theme.textPrimary
                            wrapMode: Text.Wrap
                            text: "Último erro: " + flick.model.linkReason
                        }
                    }
                }
                Repeater {
                    model: flick.model.infoRows
                    RowLayout {
                        id: infoLine
                        required property string icon
                        required property string label
                        required property string value
                        required property int index
                        objectName: "infoRow" + index
                        Layout.fillWidth: true
                        spacing: 10
                        AppIcon { name: infoLine.icon; size: 18; color: Theme.textMuted }
                        AppText { role: "bodyMedium"; color: Theme.textSecondary; text: infoLine.label }
                        AppText {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            role: "bodyMedium"
                            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize, weight: Font.Bold })
                            color: Theme.textPrimary
                            text: infoLine.value
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }

        AppText {
            objectName: "alertsHeading"
            Layout.topMargin: 24
            visible: flick.model.hasRelatedAlerts
            role: "titleMedium"
            text: "Histórico de alertas"
        }
        Repeater {
            objectName: "relatedAlerts"
            model: flick.model.relatedAlerts
            Rectangle {
                id: relatedAlert
                required property string id
                required property string title
                required property string severityIcon
                required property color severityColor
                required property string createdAtText
                required property bool resolved
                objectName: "relatedAlert_" + id
                Layout.fillWidth: true
                Layout.topMargin: 10
                implicitHeight: alertRow.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.color: Theme.border
                RowLayout {
                    id: alertRow
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 12
                    AppIcon { name: relatedAlert.severityIcon; size: 22; color: relatedAlert.severityColor }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        AppText {
                            Layout.fillWidth: true
                            role: "bodyMedium"
                            font: Qt.font({ family: Theme.bodyMedium.family, pixelSize: Theme.bodyMedium.pixelSize, weight: Font.Bold })
                            color: Theme.textPrimary
                            text: relatedAlert.title
                            elide: Text.ElideRight
                        }
                        AppText { role: "labelMedium"; text: relatedAlert.createdAtText }
                    }
                    StatusBadge {
                        label: relatedAlert.resolved ? "Resolvido" : "Em aberto"
                        color: relatedAlert.resolved ? Theme.green : Theme.amber
                        compact: true
                    }
                }
            }
        }
        Item { Layout.preferredHeight: Theme.pagePadding }
    }
}
