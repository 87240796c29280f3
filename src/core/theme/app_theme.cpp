/*
 * Assembles a complete theme from a palette and a brightness. The palette's colours are spread
 * over text roles and component colours, and the seven meaning colours are added unchanged.
 * light() and dark() each cache one build. toVariantMap flattens the result into nested maps keyed
 * by the names QML reads, and AppPaletteX::colors falls back to the light palette when a theme
 * carries none.
 */
#include "core/theme/app_theme.h"

#include <cstring>

namespace {
// The QRgb's own alpha is kept.
QColor fixed(QRgb v) { return QColor::fromRgba(v); }
}

AppTheme AppTheme::build(const AppPalette &p, Brightness brightness)
{
    AppTheme t;
    t.brightness = brightness;
    // Stored as the optional's value, which is where AppPaletteX::colors finds it.
    t.palette = p;
    t.fontFamily = QStringLiteral("Roboto");
    // Secondary, tertiary and error are the fixed violet, cyan and red, so only primary and
    // surface differ between themes.
    t.scheme = {p.primary, fixed(AppColors::violet), fixed(AppColors::cyan), p.surface, fixed(AppColors::red)};
    t.pageBackground = p.background;
    // The order matters: toVariantMap names these by position as green, amber, red, grey, blue,
    // violet, cyan.
    t.fixedColors = {fixed(AppColors::green), fixed(AppColors::amber), fixed(AppColors::red), fixed(AppColors::grey),
                     fixed(AppColors::blue), fixed(AppColors::violet), fixed(AppColors::cyan)};

    // Each entry is the name, size in logical pixels, weight, letter spacing, line height as a
    // multiple of the size, and colour. textRole looks roles up by these names, and QML sees them
    // under the same keys.
    t.textRoles = {{
        {"displaySmall", 32, 800, -0.6, 1.15, p.textPrimary},
        {"headlineLarge", 26, 800, -0.4, 1.2, p.textPrimary},
        {"headlineMedium", 21, 700, -0.2, 1.25, p.textPrimary},
        {"headlineSmall", 17, 700, -0.1, 1.3, p.textPrimary},
        {"titleMedium", 14, 600, 0, 1.4, p.textPrimary},
        {"bodyLarge", 15.5, 500, 0, 1.4, p.textPrimary},
        {"bodyMedium", 14, 400, 0, 1.45, p.textSecondary},
        {"labelLarge", 15, 700, 0.1, 1.2, p.textPrimary},
        {"labelMedium", 12.5, 500, 0.1, 1.35, p.textMuted},
        {"labelSmall", 11.5, 700, 1.1, 1.3, p.textMuted},
    }};

    auto &c = t.components;
    const QColor white = Qt::white;
    c.appBarBackground = p.background;
    c.appBarForeground = p.textPrimary;
    c.card = p.surface;
    c.cardBorder = p.border;
    c.divider = p.border;
    c.chipBackground = p.primarySoft;
    c.chipLabel = p.primary;
    c.filledButton = p.primary;
    // In dark, the label takes the dark background colour to set it off from the lighter primary;
    // in light, it is white.
    c.filledButtonLabel = brightness == Brightness::dark ? p.background : white;
    c.outlinedButtonLabel = p.primary;
    c.outlinedButtonBorder = p.borderStrong;
    c.textButtonLabel = p.primary;
    c.iconButton = p.textPrimary;
    c.iconButtonBackground = p.surface;
    c.iconButtonBorder = p.border;
    c.inputFill = p.surface;
    c.inputBorder = p.borderStrong;
    c.inputFocusedBorder = p.primary;
    // Error border and error text use the fixed red in both themes.
    c.inputErrorBorder = fixed(AppColors::red);
    c.inputHint = p.textMuted;
    c.inputLabel = p.textSecondary;
    c.inputError = fixed(AppColors::red);
    c.navigationBackground = p.surface;
    c.navigationSelected = p.primary;
    c.navigationUnselected = p.textMuted;
    c.navigationIndicator = p.primarySoft;
    // Inverted against the page: the text colour becomes the background and the background colour
    // becomes the text.
    c.snackBarBackground = p.textPrimary;
    c.snackBarText = p.background;
    // The light theme's near-black tip would vanish on the dark card: a lighter slate there.
    c.chartTooltip = brightness == Brightness::dark ? QColor(0xFF5F6B96) : QColor(0xFF171B2B);
    // White in both themes, since both tooltip colours chosen above are dark.
    c.chartTooltipText = white;
    c.dialogBackground = p.surface;
    c.progress = p.primary;
    c.progressTrack = p.primarySoft;
    c.switchThumbOn = p.primary;
    // Primary at zero alpha moved 40% towards primary: the RGB stays the same and alpha goes from
    // 0 to 102 of 255.
    c.switchTrackOn = lerpColor(QColor(p.primary.red(), p.primary.green(), p.primary.blue(), 0), p.primary, 0.4);
    c.switchThumbOff = white;
    c.switchTrackOff = p.borderStrong;
    return t;
}

const AppTheme &AppTheme::light()
{
    // Built on first use and kept, so every caller shares this one object.
    static const AppTheme t = build(AppPalette::light(), Brightness::light);
    return t;
}

const AppTheme &AppTheme::dark()
{
    static const AppTheme t = build(AppPalette::dark(), Brightness::dark);
    return t;
}

// Linear search over the ten roles by exact name. An unknown name gives nullptr, so callers must
// check the result.
const TextRole *AppTheme::textRole(const char *name) const
{
    for (const auto &r : textRoles)
        if (std::strcmp(r.name, name) == 0)
            return &r;
    return nullptr;
}

QVariantMap AppTheme::toVariantMap() const
{
    QVariantMap roles;
    // Each role becomes a map of size, weight, letterSpacing, lineHeight and color, stored under
    // the role's name.
    for (const auto &r : textRoles) {
        roles.insert(QString::fromLatin1(r.name),
                     QVariantMap{{QStringLiteral("size"), r.size},
                                 {QStringLiteral("weight"), r.weight},
                                 {QStringLiteral("letterSpacing"), r.letterSpacing},
                                 {QStringLiteral("lineHeight"), r.lineHeight},
                                 {QStringLiteral("color"), r.color}});
    }
    const auto &c = components;
    // Keys match the member names. The two numbers, outlinedButtonMinHeight and
    // navigationBarHeight, come from the struct's defaults, because build never sets them.
    const QVariantMap comps{
        {QStringLiteral("appBarBackground"), c.appBarBackground}, {QStringLiteral("appBarForeground"), c.appBarForeground},
        {QStringLiteral("card"), c.card}, {QStringLiteral("cardBorder"), c.cardBorder}, {QStringLiteral("divider"), c.divider},
        {QStringLiteral("chipBackground"), c.chipBackground}, {QStringLiteral("chipLabel"), c.chipLabel},
        {QStringLiteral("filledButton"), c.filledButton}, {QStringLiteral("filledButtonLabel"), c.filledButtonLabel},
        {QStringLiteral("outlinedButtonLabel"), c.outlinedButtonLabel}, {QStringLiteral("outlinedButtonBorder"), c.outlinedButtonBorder},
        {QStringLiteral("outlinedButtonMinHeight"), c.outlinedButtonMinHeight}, {QStringLiteral("textButtonLabel"), c.textButtonLabel},
        {QStringLiteral("iconButton"), c.iconButton}, {QStringLiteral("iconButtonBackground"), c.iconButtonBackground},
        {QStringLiteral("iconButtonBorder"), c.iconButtonBorder},
        {QStringLiteral("inputFill"), c.inputFill}, {QStringLiteral("inputBorder"), c.inputBorder},
        {QStringLiteral("inputFocusedBorder"), c.inputFocusedBorder}, {QStringLiteral("inputErrorBorder"), c.inputErrorBorder},
        {QStringLiteral("inputHint"), c.inputHint}, {QStringLiteral("inputLabel"), c.inputLabel}, {QStringLiteral("inputError"), c.inputError},
        {QStringLiteral("navigationBackground"), c.navigationBackground}, {QStringLiteral("navigationSelected"), c.navigationSelected},
        {QStringLiteral("navigationUnselected"), c.navigationUnselected}, {QStringLiteral("navigationIndicator"), c.navigationIndicator},
        {QStringLiteral("navigationBarHeight"), c.navigationBarHeight},
        {QStringLiteral("snackBarBackground"), c.snackBarBackground}, {QStringLiteral("snackBarText"), c.snackBarText},
        {QStringLiteral("chartTooltip"), c.chartTooltip}, {QStringLiteral("chartTooltipText"), c.chartTooltipText},
        {QStringLiteral("dialogBackground"), c.dialogBackground},
        {QStringLiteral("progress"), c.progress}, {QStringLiteral("progressTrack"), c.progressTrack},
        {QStringLiteral("switchThumbOn"), c.switchThumbOn}, {QStringLiteral("switchTrackOn"), c.switchTrackOn},
        {QStringLiteral("switchThumbOff"), c.switchThumbOff}, {QStringLiteral("switchTrackOff"), c.switchTrackOff},
    };
    QVariantMap fixedMap;
    // Must stay in step with the order in which build fills fixedColors.
    const char *fixedNames[] = {"green", "amber", "red", "grey", "blue", "violet", "cyan"};
    for (std::size_t i = 0; i < fixedColors.size(); ++i)
        fixedMap.insert(QString::fromLatin1(fixedNames[i]), fixedColors[i]);
    // The top-level keys are fixed, dark, fontFamily, palette, textRoles, components and scheme;
    // dark is exported as a bool, not as the enum.
    return {
        {QStringLiteral("fixed"), fixedMap},
        {QStringLiteral("dark"), brightness == Brightness::dark},
        {QStringLiteral("fontFamily"), fontFamily},
        {QStringLiteral("palette"), AppPaletteX::colors(*this).toVariantMap()},
        {QStringLiteral("textRoles"), roles},
        {QStringLiteral("components"), comps},
        {QStringLiteral("scheme"), QVariantMap{{QStringLiteral("primary"), scheme.primary}, {QStringLiteral("secondary"), scheme.secondary},
                                               {QStringLiteral("tertiary"), scheme.tertiary}, {QStringLiteral("surface"), scheme.surface},
                                               {QStringLiteral("error"), scheme.error}}},
    };
}

// build always sets palette, so the light fallback applies only to themes made without build.
const AppPalette &AppPaletteX::colors(const AppTheme &theme)
{
    return theme.palette ? *theme.palette : AppPalette::light();
}
