import QtQuick
import QtQuick.Layouts
import Korvanta

// A count of the plant: icon, number, caption.
Rectangle {
    id: card
    property string icon
    property int value
    property string caption
    property color tint: Theme.primary

    implicitHeight: column.implicitHeight + 2 * 14
    radius: 16
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 4
        AppIcon { name: card.icon; size: 22; color: card.tint }
        AppText { objectName: "value"; role: "headlineSmall"; text: String(card.value) }
        AppText { role: "labelMedium"; text: card.caption }
    }
}
