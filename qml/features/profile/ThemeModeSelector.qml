import QtQuick
import Korvanta

// The theme preference: system, light or dark.
ChoiceSelector {
    property alias mode: selector.value
    id: selector
    objectPrefix: "theme_"
    choices: [{ value: "system", label: "Sistema", icon: "brightness_auto_rounded" },
              { value: "light", label: "Claro", icon: "light_mode_rounded" },
              { value: "dark", label: "Escuro", icon: "dark_mode_rounded" }]
}
