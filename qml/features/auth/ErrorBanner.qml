import QtQuick
import QtQuick.Layouts
import Korvanta

// The last refusal, in red; absent when there is no message.
Rectangle {
    id: banner
    property string message
    visible: message.length > 0
    radius: 14
    color: Theme.alpha(Theme.red, 0.12)
    implicitHeight: row.implicitHeight + 24
    Layout.fillWidth: true

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        AppIcon { name: "error_outline_rounded"; size: 20; color: Theme.red; Layout.alignment: Qt.AlignTop }
        AppText {
            objectName: "bannerText"
            role: "bodyMedium"
            text: banner.message
            color: Theme.red
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.0
            Layout.fillWidth: true
        }
    }
}
