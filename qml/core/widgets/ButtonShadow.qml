import QtQuick
// Debian's package leaves out the type description of this module's private part: .qmllint.ini
// here makes qmllint's note about it an Info line.
import Qt5Compat.GraphicalEffects
import Korvanta

// The gradient button's soft shadow: primary at 0.28, 8 down, blurred over 18. In a file of its own
// so the graphical effects load with the first gradient button, not with every button.
DropShadow {
    horizontalOffset: 0
    verticalOffset: 8
    radius: 18
    samples: 37
    color: Theme.alpha(Theme.primary, 0.28)
    transparentBorder: true
    cached: false
}
