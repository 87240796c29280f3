#pragma once

#include <QColor>

// Legibility of one colour on another, as WCAG 2 measures it: 4.5 for body text, 3 for large text,
// icons and the edges of controls.
namespace Contrast {

// Relative luminance of the colour's sRGB components (0 for black, 1 for white); alpha is ignored.
double luminance(const QColor &color);

// What the eye sees of `top` drawn over the opaque `below` (source-over).
QColor over(const QColor &top, const QColor &below);

// (lighter + 0.05) / (darker + 0.05), from 1 to 21; a translucent `a` is first laid over `b`.
double ratio(const QColor &a, const QColor &b);

} // namespace Contrast
