pragma Singleton
import QtQuick
import Korvanta

// The current look, animated between the light and the dark theme (values built in C++).
//
//  Palette (animated together over 200 ms on a mode change):
//    Theme.primary, primaryDark, primaryLight, primarySoft, primaryTint, textPrimary,
//    textSecondary, textMuted, border, borderStrong, surface, background
//  Fixed colours, equal in both themes: Theme.green, amber, red, grey, blue, violet, cyan
//  Theme.dark: true while the dark theme is (or is becoming) current.
//  Text roles (Roboto): displaySmall, headlineLarge, headlineMedium, headlineSmall, titleMedium,
//    bodyLarge, bodyMedium, labelLarge, labelMedium, labelSmall. Each gives
//      Theme.<role>            a font (family, size, weight, letter spacing); to change one of its
//                              properties bind the others from it one by one, as AppText does
//      Theme.<role>Color       its palette colour
//      Theme.<role>LineHeight  the line height in pixels (use with Text.FixedHeight)
//    or simply: AppText { role: "headlineSmall"; text: ... } (colour and line height included).
//  Component defaults: Theme.components.<name> (snackBarBackground, filledButtonLabel, inputBorder,
//    navigationIndicator, switchTrackOn, chartTooltip, ... as in ThemeData) and the metrics below.
//  Theme.textOnPrimary: text and icons on a primary fill.
//  Stock Material controls follow the palette when the window sets:
//    Material.theme: Theme.dark ? Material.Dark : Material.Light
//    Material.primary: Theme.primary; Material.accent: Theme.primary
//    Material.background: Theme.background; Material.foreground: Theme.textPrimary
QtObject {
    id: theme

    // The preference: "system", "light" or "dark". `forcedMode` (empty in the program) lets the
    // component gallery show a given theme without touching the stored preference.
    property string forcedMode: ""
    readonly property string mode: forcedMode.length > 0 ? forcedMode
                                 : (typeof App !== "undefined" && App && App.theme) ? App.theme.mode : "system"
    readonly property bool systemDark: {
        const hints = Application.styleHints
        if (hints && hints.colorScheme !== undefined)
            return hints.colorScheme === 2 // Qt.ColorScheme.Dark, from Qt 6.5 on
        return ThemeData.systemDark
    }
    readonly property bool dark: mode === "dark" || (mode === "system" && systemDark)

    readonly property string fontFamily: ThemeData.fontFamily

    // The light theme as a plain object (the C++ side hands over a map), for the fixed colours and
    // the text roles, which both themes share.
    readonly property var _light: ThemeData.light

    // Fixed colours.
    readonly property color green: _light.fixed.green
    readonly property color amber: _light.fixed.amber
    readonly property color red: _light.fixed.red
    readonly property color grey: _light.fixed.grey
    readonly property color blue: _light.fixed.blue
    readonly property color violet: _light.fixed.violet
    readonly property color cyan: _light.fixed.cyan

    // Animated palette: every colour is the same fraction of the way from the colours shown when
    // the mode changed to the new theme's.
    property var _from: ThemeData.light
    property var _to: ThemeData.light
    property real _t: 1
    readonly property var _anim: NumberAnimation {
        target: theme; property: "_t"; from: 0; to: 1; duration: 200
    }
    Component.onCompleted: {
        const target = dark ? ThemeData.dark : ThemeData.light
        _from = target
        _to = target
    }
    onDarkChanged: {
        _anim.stop()
        _from = _snapshot()
        _to = dark ? ThemeData.dark : ThemeData.light
        _t = 0
        _anim.start()
    }

    // The colour with its opacity replaced (tinted backgrounds: 0.12, reading badges: 0.14).
    function alpha(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    function _lerp(a, b, t) {
        if (t >= 1) return b
        if (t <= 0) return a
        return Qt.rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t,
                       a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t)
    }
    function _mix(group, key) { return _lerp(_from[group][key], _to[group][key], _t) }
    function _snapshot() {
        const pal = {}
        for (const k in _to.palette) pal[k] = _mix("palette", k)
        const comps = {}
        for (const k in _to.components) comps[k] = (typeof _to.components[k] === "number") ? _to.components[k] : _mix("components", k)
        return { palette: pal, components: comps, textRoles: _to.textRoles }
    }

    readonly property color primary: _mix("palette", "primary")
    readonly property color primaryDark: _mix("palette", "primaryDark")
    readonly property color primaryLight: _mix("palette", "primaryLight")
    readonly property color primarySoft: _mix("palette", "primarySoft")
    readonly property color primaryTint: _mix("palette", "primaryTint")
    readonly property color textPrimary: _mix("palette", "textPrimary")
    readonly property color textSecondary: _mix("palette", "textSecondary")
    readonly property color textMuted: _mix("palette", "textMuted")
    readonly property color border: _mix("palette", "border")
    readonly property color borderStrong: _mix("palette", "borderStrong")
    readonly property color surface: _mix("palette", "surface")
    readonly property color background: _mix("palette", "background")
    // Text and icons on a primary fill (filled buttons, floating buttons, selected segments and chips):
    // white in the light theme, the page colour on the dark theme's light blue.
    readonly property color textOnPrimary: _mix("components", "filledButtonLabel")

    readonly property var components: {
        const out = {}
        for (const k in _to.components) {
            const v = _to.components[k]
            out[k] = (typeof v === "number") ? v : _mix("components", k)
        }
        return out
    }

    // Text roles. Each role font is built from its own sub-properties: Qt.font() would truncate a
    // fractional point size to a whole number. Sizes are logical pixels, requested as points (96 dpi
    // logical), which keeps the fractional ones in the request.
    function _roleData(role) { return _light.textRoles[role] }
    function _lineHeight(role) {
        const r = _roleData(role)
        return Math.round(r.size * r.lineHeight)
    }
    function roleColor(role) {
        switch (role) {
        case "bodyMedium": return textSecondary
        case "labelMedium": case "labelSmall": return textMuted
        default: return textPrimary
        }
    }
    // The role's font value; derive from it sub-property by sub-property (see AppText) so that
    // changing one of them keeps the rest of the role.
    function roleFont(role) { return theme[role] !== undefined ? theme[role] : bodyMedium }
    function rolePixelSize(role) { return _roleData(role).size }
    function roleLineHeight(role) { return _lineHeight(role) }

    property font displaySmall
    displaySmall.family: fontFamily
    displaySmall.pointSize: _roleData("displaySmall").size * 0.75
    displaySmall.weight: _roleData("displaySmall").weight
    displaySmall.letterSpacing: _roleData("displaySmall").letterSpacing
    property font headlineLarge
    headlineLarge.family: fontFamily
    headlineLarge.pointSize: _roleData("headlineLarge").size * 0.75
    headlineLarge.weight: _roleData("headlineLarge").weight
    headlineLarge.letterSpacing: _roleData("headlineLarge").letterSpacing
    property font headlineMedium
    headlineMedium.family: fontFamily
    headlineMedium.pointSize: _roleData("headlineMedium").size * 0.75
    headlineMedium.weight: _roleData("headlineMedium").weight
    headlineMedium.letterSpacing: _roleData("headlineMedium").letterSpacing
    property font headlineSmall
    headlineSmall.family: fontFamily
    headlineSmall.pointSize: _roleData("headlineSmall").size * 0.75
    headlineSmall.weight: _roleData("headlineSmall").weight
    headlineSmall.letterSpacing: _roleData("headlineSmall").letterSpacing
    property font titleMedium
    titleMedium.family: fontFamily
    titleMedium.pointSize: _roleData("titleMedium").size * 0.75
    titleMedium.weight: _roleData("titleMedium").weight
    titleMedium.letterSpacing: _roleData("titleMedium").letterSpacing
    property font bodyLarge
    bodyLarge.family: fontFamily
    bodyLarge.pointSize: _roleData("bodyLarge").size * 0.75
    bodyLarge.weight: _roleData("bodyLarge").weight
    bodyLarge.letterSpacing: _roleData("bodyLarge").letterSpacing
    property font bodyMedium
    bodyMedium.family: fontFamily
    bodyMedium.pointSize: _roleData("bodyMedium").size * 0.75
    bodyMedium.weight: _roleData("bodyMedium").weight
    bodyMedium.letterSpacing: _roleData("bodyMedium").letterSpacing
    property font labelLarge
    labelLarge.family: fontFamily
    labelLarge.pointSize: _roleData("labelLarge").size * 0.75
    labelLarge.weight: _roleData("labelLarge").weight
    labelLarge.letterSpacing: _roleData("labelLarge").letterSpacing
    property font labelMedium
    labelMedium.family: fontFamily
    labelMedium.pointSize: _roleData("labelMedium").size * 0.75
    labelMedium.weight: _roleData("labelMedium").weight
    labelMedium.letterSpacing: _roleData("labelMedium").letterSpacing
    property font labelSmall
    labelSmall.family: fontFamily
    labelSmall.pointSize: _roleData("labelSmall").size * 0.75
    labelSmall.weight: _roleData("labelSmall").weight
    labelSmall.letterSpacing: _roleData("labelSmall").letterSpacing

    readonly property color displaySmallColor: textPrimary
    readonly property color headlineLargeColor: textPrimary
    readonly property color headlineMediumColor: textPrimary
    readonly property color headlineSmallColor: textPrimary
    readonly property color titleMediumColor: textPrimary
    readonly property color bodyLargeColor: textPrimary
    readonly property color bodyMediumColor: textSecondary
    readonly property color labelLargeColor: textPrimary
    readonly property color labelMediumColor: textMuted
    readonly property color labelSmallColor: textMuted

    readonly property int displaySmallLineHeight: _lineHeight("displaySmall")
    readonly property int headlineLargeLineHeight: _lineHeight("headlineLarge")
    readonly property int headlineMediumLineHeight: _lineHeight("headlineMedium")
    readonly property int headlineSmallLineHeight: _lineHeight("headlineSmall")
    readonly property int titleMediumLineHeight: _lineHeight("titleMedium")
    readonly property int bodyLargeLineHeight: _lineHeight("bodyLarge")
    readonly property int bodyMediumLineHeight: _lineHeight("bodyMedium")
    readonly property int labelLargeLineHeight: _lineHeight("labelLarge")
    readonly property int labelMediumLineHeight: _lineHeight("labelMedium")
    readonly property int labelSmallLineHeight: _lineHeight("labelSmall")

    // Chip labels: bold only on the selected chip.
    function chipWeight(selected) { return selected ? Font.Bold : Font.Medium }

    // Metrics shared by the components and screens.
    readonly property int cardRadius: 16
    readonly property int inputRadius: 14
    readonly property int buttonRadius: 14
    readonly property int buttonHeight: 52
    readonly property int inputHeight: 52
    readonly property int navigationBarHeight: 68
    readonly property int pagePadding: 20
    readonly property int dialogRadius: 20
    readonly property int snackBarRadius: 12
}
