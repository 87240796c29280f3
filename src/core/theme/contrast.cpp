/*
 * Measures contrast between colours with the sRGB relative-luminance ratio. It then picks a
 * focus-ring colour that stands out against both the control it surrounds and the page.
 * Translucent colours are first flattened onto what lies beneath them, so each comparison is
 * between opaque colours.
 */
#include "core/theme/contrast.h"

#include "core/theme/app_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Contrast {

namespace {

double linear(double channel)
{
    // Converts an sRGB channel to linear light: a straight line at or below 0.04045, the 2.4 power
    // curve above it.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Alpha is dropped, so the mixed colour is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

double worst(const QColor &ring, const QColor &control, const QColor &page)
{
    return std::min(ratio(ring, control), ratio(ring, page));
}

}

double luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a.alphaF() < 1.0 ? composite(a, b) : a);
    const double lb = luminance(b);
    // The result ranges from 1 to 21; white on black gives (1 + 0.05) / (0 + 0.05) = 21. Swapping
    // a and b gives the same value, except that only a is composited onto b.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composite(const QColor &over, const QColor &under)
{
    const QColor o = over.toRgb();
    const QColor u = under.toRgb();
    const double a = o.alphaF();
    return QColor::fromRgbF(float(o.redF() * a + u.redF() * (1 - a)), float(o.greenF() * a + u.greenF() * (1 - a)),
                            float(o.blueF() * a + u.blueF() * (1 - a)));
}

QColor focusRing(const QColor &preferred, const QColor &strong, const QColor &control, const QColor &page)
{
    // The page may itself be translucent, so it is laid on white first, then the control and the
    // two candidates are laid on that page.
    const QColor pageShown = composite(page, Qt::white);
    const QColor controlShown = composite(control, pageShown);
    const QColor first = composite(preferred, pageShown);
    const QColor second = composite(strong, pageShown);
    if (worst(first, controlShown, pageShown) >= focusRingMinimum)
        return first;
    if (worst(second, controlShown, pageShown) >= focusRingMinimum)
        return second;

    // Walk away from the brand colour in small steps, both ways at each step, so the ring keeps
    // as much of its hue as the two neighbours allow.
    QColor best = first;
    double bestScore = worst(first, controlShown, pageShown);
    constexpr int steps = 256;
    // At each step white is tried before black, and t = 1 reaches pure white and pure black. The
    // first candidate that reaches focusRingMinimum wins; otherwise the highest score seen is
    // returned.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        for (const QColor &end : {QColor(Qt::white), QColor(Qt::black)}) {
            const QColor candidate = mix(first, end, t);
            const double score = worst(candidate, controlShown, pageShown);
            if (score >= focusRingMinimum)
                return candidate;
            if (score > bestScore) {
                best = candidate;
                bestScore = score;
            }
        }
    }
    return best;
}

QColor focusRing(const AppPalette &palette, const QColor &control, const QColor &page)
{
    return focusRing(palette.primary, palette.textPrimary, control, page);
}

}
