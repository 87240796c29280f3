import QtQuick
import Korvanta

// A text field that shows one of the wizard's entries and reports every edit at once. The entry
// can also change from the wizard (defaults), so the shown text follows `value` both ways.
AppTextField {
    id: root
    property string value
    signal edited(string value)

    text: value
    onValueChanged: {
        if (input.text !== value)
            input.text = value
    }
    onChanged: newText => root.edited(newText)
    textInputAction: "next"
}
