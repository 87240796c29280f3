#pragma once

#include <QColor>

struct AppPalette;

// Colour contrast as accessibility checks measure it: the ratio of relative luminances
// (L1 + 0.05) / (L2 + 0.05), from 1 (equal) to 21 (black on white).
namespace Contrast {

inline constexpr double focusRingMinimum = 3.0;

// Relative luminance of an sRGB colour, its alpha ignored.
double luminance(const QColor &color);
// A translucent `a` is first laid over `b`.
double ratio(const QColor &a, const QColor &b);

// `over` with its alpha blended onto the opaque `under` (a tinted fill as it shows on the page).
QColor composite(const QColor &over, const QColor &under);

// The keyboard focus ring for a control filled with `control` on a `page`: `preferred` when it
// stands out 3:1 from both, else `strong`, else the shade of `preferred` (towards white or black)
// nearest to it that does. A transparent control shows the page. When no colour can reach 3:1 with
// both, the one that comes closest.
QColor focusRing(const QColor &preferred, const QColor &strong, const QColor &control, const QColor &page);
QColor focusRing(const AppPalette &palette, const QColor &control, const QColor &page);

}
