import QtQuick
import QtQuick.Layouts
import Korvanta

// A step's heading with the sentence under it.
ColumnLayout {
    property string heading
    property string text
    spacing: 6
    Layout.fillWidth: true

    AppText { role: "headlineSmall"; text: parent.heading; wrapMode: Text.Wrap; Layout.fillWidth: true }
    AppText {
        role: "bodyMedium"
        text: parent.text
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignTop
        Layout.fillWidth: true
    }
}
