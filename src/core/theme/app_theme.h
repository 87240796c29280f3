#pragma once

#include "core/theme/app_palette.h"
#include <QColor>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

enum class Brightness { light, dark };

struct TextRole
{
    const char *name; // QML name of the role, e.g. "headlineSmall"
    double size;      // logical pixels
    int weight;       // 100..900
    double letterSpacing;
    double lineHeight; // multiple of the size
    QColor color;
};

// One complete look. Both themes come from build(); screens read the palette through
// AppPaletteX::colors so that a theme without one still draws (in the light colours).
struct AppTheme
{
    Brightness brightness = Brightness::light;
    std::optional<AppPalette> palette; // the theme's extension slot
    QString fontFamily;

    struct Scheme { QColor primary, secondary, tertiary, surface, error; } scheme;
    QColor pageBackground;
    // The meaningful colours (green, amber, red, grey, blue, violet, cyan): equal in every theme.
    std::array<QColor, 7> fixedColors{};

    static constexpr std::size_t textRoleCount = 10;
    std::array<TextRole, textRoleCount> textRoles{};

    // Component defaults; all flat.
    struct {
        QColor appBarBackground, appBarForeground;
        QColor card, cardBorder;
        QColor divider;
        QColor chipBackground, chipLabel;
        QColor filledButton, filledButtonLabel;
        QColor outlinedButtonLabel, outlinedButtonBorder;
        double outlinedButtonMinHeight = 52;
        QColor textButtonLabel;
        QColor iconButton, iconButtonBackground, iconButtonBorder;
        QColor inputFill, inputBorder, inputFocusedBorder, inputErrorBorder, inputHint, inputLabel, inputError;
        QColor navigationBackground, navigationSelected, navigationUnselected, navigationIndicator;
        double navigationBarHeight = 68;
        QColor snackBarBackground, snackBarText;
        // The chart's value tip: stands out from the card it floats on, white text readable on it.
        QColor chartTooltip, chartTooltipText;
        QColor dialogBackground;
        QColor progress, progressTrack;
        QColor switchThumbOn, switchTrackOn, switchThumbOff, switchTrackOff;
    } components;

    static AppTheme build(const AppPalette &palette, Brightness brightness);
    static const AppTheme &light();
    static const AppTheme &dark();

    const TextRole *textRole(const char *name) const;
    QVariantMap toVariantMap() const; // palette, textRoles, components, scheme: what QML reads
};

namespace AppPaletteX {
// The palette of the given theme; the light palette when it carries none (also in a dark theme).
const AppPalette &colors(const AppTheme &theme);
}
