import QtQuick
import Korvanta

// Text in one of the theme's text roles: AppText { role: "headlineSmall"; text: "..." }.
// Colour defaults to the role's; set `color` to override. The font is bound sub-property by
// sub-property, so `font.weight: Font.Bold` on an instance changes only the weight.
Text {
    property string role: "bodyMedium"
    readonly property font roleFont: Theme.roleFont(role)
    font.family: roleFont.family
    font.pointSize: roleFont.pointSize
    font.weight: roleFont.weight
    font.letterSpacing: roleFont.letterSpacing
    color: Theme.roleColor(role)
    lineHeightMode: Text.FixedHeight
    lineHeight: Theme.roleLineHeight(role)
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
}
