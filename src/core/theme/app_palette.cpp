/*
 * Builds each of the two fixed palettes once, as a function static. It also turns a palette into a
 * twelve-colour array in fixed order, which lerp and toVariantMap both walk by index.
 */
#include "core/theme/app_palette.h"

#include <algorithm>

// Opacity is clamped to 0..1 first, so 1.5 gives a fully opaque colour and a negative value a
// fully transparent one.
QColor AppColors::withOpacity(QRgb color, double opacity)
{
    QColor c = QColor::fromRgba(color);
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

namespace {
// The parameters follow the struct's declaration order, because the braced result fills the
// members by position; reordering either side shifts every colour.
AppPalette make(QRgb p, QRgb pd, QRgb pl, QRgb ps, QRgb pt, QRgb tp, QRgb ts, QRgb tm, QRgb b, QRgb bs, QRgb s, QRgb bg)
{
    auto c = [](QRgb v) { return QColor::fromRgba(v); };
    return {c(p), c(pd), c(pl), c(ps), c(pt), c(tp), c(ts), c(tm), c(b), c(bs), c(s), c(bg)};
}
} // namespace

const AppPalette &AppPalette::light()
{
    static const AppPalette p = make(0xFF1131AE, 0xFF0B2180, 0xFF3A56D6, 0xFFEEF1FC, 0xFFDCE3F9, 0xFF13151F,
                                     0xFF4B4F5E, 0xFF868CA0, 0xFFE6E9F2, 0xFFD9DEEC, 0xFFFFFFFF, 0xFFF6F8FC);
    return p;
}

const AppPalette &AppPalette::dark()
{
    static const AppPalette p = make(0xFF6E8BFF, 0xFF3E56D4, 0xFF9CB0FF, 0xFF19213C, 0xFF242E54, 0xFFF2F4FA,
                                     0xFFC4C9DC, 0xFF8991AA, 0xFF252C42, 0xFF2E3650, 0xFF141A2C, 0xFF0A0E19);
    return p;
}

// Same order as colors(): toVariantMap pairs the two arrays by index.
const std::array<const char *, AppPalette::fieldCount> &AppPalette::fieldNames()
{
    static const std::array<const char *, fieldCount> names{
        "primary", "primaryDark", "primaryLight", "primarySoft", "primaryTint", "textPrimary",
        "textSecondary", "textMuted", "border", "borderStrong", "surface", "background"};
    return names;
}

std::array<QColor, AppPalette::fieldCount> AppPalette::colors() const
{
    return {primary, primaryDark, primaryLight, primarySoft, primaryTint, textPrimary,
            textSecondary, textMuted, border, borderStrong, surface, background};
}

// Each ARGB channel is rounded and clamped to 0..255. For example, red 0 moving towards 255 at t =
// 0.4 gives 102.
QColor lerpColor(const QColor &a, const QColor &b, double t)
{
    auto mix = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

AppPalette AppPalette::lerp(const std::optional<AppPalette> &other, double t) const
{
    if (!other)
        return *this;
    const auto a = colors();
    const auto b = other->colors();
    std::array<QColor, fieldCount> m;
    for (std::size_t i = 0; i < fieldCount; ++i)
        m[i] = lerpColor(a[i], b[i], t);
    // This positional rebuild relies on colors() listing the members in declaration order.
    return {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]};
}

QVariantMap AppPalette::toVariantMap() const
{
    QVariantMap map;
    const auto values = colors();
    for (std::size_t i = 0; i < fieldCount; ++i)
        map.insert(QString::fromLatin1(fieldNames()[i]), values[i]);
    return map;
}
