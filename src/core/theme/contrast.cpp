#include "core/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace {
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
} // namespace

double Contrast::luminance(const QColor &color)
{
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor Contrast::over(const QColor &top, const QColor &below)
{
    const QColor t = top.toRgb();
    const QColor b = below.toRgb();
    const double a = t.alphaF();
    auto mix = [a](double x, double y) { return x * a + y * (1.0 - a); };
    return QColor::fromRgbF(float(mix(t.redF(), b.redF())), float(mix(t.greenF(), b.greenF())),
                            float(mix(t.blueF(), b.blueF())));
}

double Contrast::ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a.alphaF() < 1.0 ? over(a, b) : a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
