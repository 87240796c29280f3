import QtQuick
import Korvanta

// Text in one of the theme's text roles: AppText { role: "headlineSmall"; text: "..." }.
// Colour defaults to the role's; set `color` to override.
Text {
    property string role: "bodyMedium"
    font: Theme.roleFont(role)
    color: Theme.roleColor(role)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.roleLineHeight(role)
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
