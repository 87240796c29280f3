import QtQuick
import QtQuick.Layouts
import Korvanta

// A small icon and one muted line, cut with an ellipsis.
RowLayout {
    id: row
    property string icon
    property string text
    Layout.fillWidth: true
    spacing: 6
    AppIcon { name: row.icon; size: 15; color: Theme.textMuted }
    AppText {
        Layout.fillWidth: true
        role: "labelMedium"
        text: row.text
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
