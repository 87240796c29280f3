#pragma once

#include <QColor>
#include <QVariantMap>
#include <array>
#include <optional>

// Colours that carry a meaning (status, severity, success, failure): the same in both themes.
namespace AppColors {
inline constexpr QRgb green = 0xFF22B873;
inline constexpr QRgb amber = 0xFFF0A83A;
inline constexpr QRgb red = 0xFFEB5757;
inline constexpr QRgb grey = 0xFF9AA1B4;
inline constexpr QRgb blue = 0xFF3D63F5;
inline constexpr QRgb violet = 0xFF7C6FF5;
inline constexpr QRgb cyan = 0xFF54C6EE;

// The colour with its alpha replaced (tinted backgrounds: 0.12 for circles and banners, 0.14 for reading badges).
QColor withOpacity(QRgb color, double opacity);
}

// The twelve colours of one theme, in their fixed order.
struct AppPalette
{
    QColor primary, primaryDark, primaryLight, primarySoft, primaryTint;
    QColor textPrimary, textSecondary, textMuted;
    QColor border, borderStrong, surface, background;

    static const AppPalette &light();
    static const AppPalette &dark();

    static constexpr std::size_t fieldCount = 12;
    static const std::array<const char *, fieldCount> &fieldNames();
    std::array<QColor, fieldCount> colors() const;

    // Each colour interpolated linearly (in ARGB) towards other's at fraction t; without a
    // palette to go to, this palette unchanged.
    AppPalette lerp(const std::optional<AppPalette> &other, double t) const;

    QVariantMap toVariantMap() const; // field name -> QColor, for QML
};

QColor lerpColor(const QColor &a, const QColor &b, double t);
