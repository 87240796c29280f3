import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvanta

// A labelled input. Checks run only when the form submits: call validate() (true = accepted);
// the message then shows under the field until the next validate().
//   AppTextField { id: email; label: "E-mail"; icon: "mail_outline_rounded"
//                  validator: Validators.email; textInputAction: "next" }
// validator: function(text) -> message, or ""/null/undefined when acceptable.
// inputFormatters: RegExps each matching one allowed character; others are dropped as typed or pasted.
// keyboardType: "text", "email", "number" or "decimal". textInputAction: "next" (Enter moves on) or "done".
// Enter with "next" moves to the next field (never to a button); from the last field of a form whose
// container has a submitForm() function, it calls that instead.
// A message from validate() goes away when the field leaves the screen (its form was closed).
// Signals: submitted(text) on Enter, changed(text) on every edit.
ColumnLayout {
    id: root
    property string label
    property string hint
    property string text
    property bool obscure: false
    property string keyboardType: "text"
    property string icon
    property var validator: null
    property string textInputAction: "done"
    property var autofillHints: []
    property var inputFormatters: []
    property int maxLines: 1
    // Far beyond any real entry; keeps a pasted novel out of the store and the text layout.
    property int maximumLength: multiLine ? 2000 : 200

    property string errorText
    property bool hidden: true
    readonly property alias input: line
    readonly property bool multiLine: !obscure && maxLines > 1

    signal submitted(string text)
    signal changed(string text)

    spacing: 8

    function validate() {
        // A function held in a property: qmllint cannot tell it is one.
        const message = typeof validator === "function" ? validator(text) : null // qmllint disable type
        errorText = message ? message : ""
        _validated = true
        return errorText.length === 0
    }
    property bool _validated: false
    onVisibleChanged: {
        if (!visible && _validated) {
            errorText = ""
            _validated = false
        }
    }
    readonly property Item _input: multiLine ? area : line
    readonly property bool inputFocused: line.activeFocus || area.activeFocus
    function focusInput() { _input.forceActiveFocus(Qt.TabFocusReason) }
    readonly property int _hints: keyboardType === "email" ? Qt.ImhEmailCharactersOnly
                                : keyboardType === "number" ? Qt.ImhDigitsOnly
                                : keyboardType === "decimal" ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone

    // Keeps `text` and the input in step, dropping the characters the filters refuse.
    function _edited(input) {
        let filtered = _filter(input.text)
        if (filtered.length > maximumLength)
            filtered = filtered.slice(0, maximumLength)
        if (filtered !== input.text) {
            const pos = input.cursorPosition - (input.text.length - filtered.length)
            input.text = filtered
            input.cursorPosition = Math.max(0, pos)
            return
        }
        if (text !== input.text) {
            text = input.text
            changed(text)
        }
    }

    function _filter(value) {
        if (!inputFormatters || inputFormatters.length === 0)
            return value
        let out = ""
        for (const ch of value) {
            if (inputFormatters.every(re => { re.lastIndex = 0; return re.test(ch) }))
                out += ch
        }
        return out
    }

    AppText {
        role: "titleMedium"
        text: root.label
        visible: text.length > 0
        Layout.fillWidth: true
    }

    Rectangle {
        id: box
        Layout.fillWidth: true
        implicitWidth: 280
        // Several lines grow up to maxLines, then the text scrolls inside the box.
        implicitHeight: root.multiLine ? Math.max(Theme.inputHeight, Math.min(area.contentHeight, root.maxLines * areaMetrics.lineSpacing) + 32)
                                       : Theme.inputHeight
        radius: Theme.inputRadius
        color: Theme.components.inputFill
        border.width: root.inputFocused || root.errorText.length > 0 ? 1.6 : 1
        border.color: root.errorText.length > 0 ? Theme.red
                    : root.inputFocused ? Theme.primary : Theme.borderStrong

        AppIcon {
            id: leading
            visible: root.icon.length > 0
            name: root.icon
            size: 20
            color: Theme.textMuted
            x: 14
            y: root.multiLine ? 16 : (parent.height - height) / 2
        }

        // One line (also every password): the text-field template, so Tab moves focus.
        T.TextField {
            id: line
            objectName: root.obscure ? "secretInput" : "input"
            readonly property bool formField: true
            visible: !root.multiLine
            x: leading.visible ? 46 : 16
            width: parent.width - x - (toggle.visible ? 48 : 16)
            height: parent.height
            verticalAlignment: TextInput.AlignVCenter
            font: Theme.bodyLarge
            color: Theme.textPrimary
            selectionColor: Theme.alpha(Theme.primary, 0.3)
            selectedTextColor: Theme.textPrimary
            placeholderText: root.hint
            placeholderTextColor: Theme.textMuted
            // The template controls draw no placeholder of their own.
            Text {
                anchors.fill: parent
                text: parent.placeholderText
                color: parent.placeholderTextColor
                font: parent.font
                verticalAlignment: parent.verticalAlignment
                elide: Text.ElideRight
                visible: parent.length === 0 && parent.preeditText === ""
            }
            padding: 0
            activeFocusOnTab: visible
            echoMode: root.obscure && root.hidden ? TextInput.Password : TextInput.Normal
            passwordCharacter: "\u2022"
            inputMethodHints: root._hints
            text: root.text
            clip: true
            background: null
            onTextChanged: root._edited(line)
            onAccepted: root._enter()
        }

        FontMetrics { id: areaMetrics; font: Theme.bodyLarge }

        // Several lines (notes): Enter breaks the line, Tab still moves to the next control.
        Flickable {
            id: areaScroll
            objectName: "multiLineScroll"
            visible: root.multiLine
            x: leading.visible ? 46 : 16
            y: 14
            width: parent.width - x - 16
            height: parent.height - 28
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            T.TextArea.flickable: T.TextArea {
                id: area
                objectName: "multiLineInput"
                readonly property bool formField: true
                verticalAlignment: TextEdit.AlignTop
                wrapMode: TextEdit.Wrap
                font: Theme.bodyLarge
                color: Theme.textPrimary
                selectionColor: Theme.alpha(Theme.primary, 0.3)
                selectedTextColor: Theme.textPrimary
                placeholderText: root.hint
                placeholderTextColor: Theme.textMuted
                Text {
                    anchors.fill: parent
                    text: parent.placeholderText
                    color: parent.placeholderTextColor
                    font: parent.font
                    verticalAlignment: parent.verticalAlignment
                    elide: Text.ElideRight
                    visible: parent.length === 0 && parent.preeditText === ""
                }
                padding: 0
                activeFocusOnTab: visible
                inputMethodHints: root._hints
                text: root.text
                clip: true
                background: null
                onTextChanged: root._edited(area)
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                        event.accepted = true
                        const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                        const next = area.nextItemInFocusChain(forward)
                        if (next && next !== area)
                            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                    }
                }
            }
        }

        T.AbstractButton {
            id: toggle
            objectName: "obscureToggle"
            visible: root.obscure
            // Tab reaches it after its field; a click leaves the focus where it was.
            focusPolicy: Qt.TabFocus
            Accessible.name: root.hidden ? "Mostrar senha" : "Ocultar senha"
            Keys.onReturnPressed: root.hidden = !root.hidden
            Keys.onEnterPressed: root.hidden = !root.hidden
            width: 40
            height: 40
            x: parent.width - width - 6
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.hidden = !root.hidden
            background: Rectangle {
                radius: width / 2
                color: toggle.hovered ? Theme.alpha(Theme.textMuted, 0.12) : "transparent"
            }
            contentItem: Item {
                AppIcon {
                    objectName: "obscureIcon"
                    anchors.centerIn: parent
                    name: root.hidden ? "visibility_off_rounded" : "visibility_rounded"
                    size: 20
                    color: Theme.textMuted
                }
            }
            FocusRing { shown: toggle.visualFocus; gap: -2; radius: width / 2 }
        }
    }

    AppText {
        objectName: "errorLabel"
        role: "labelMedium"
        text: root.errorText
        color: Theme.red
        visible: text.length > 0
        leftPadding: 4
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.0
    }

    function _enter() {
        root.submitted(root.text)
        if (root.textInputAction !== "next")
            return
        let scope = null
        for (let p = root.parent; p && !scope; p = p.parent)
            if (typeof p.submitForm === "function")
                scope = p
        const inside = item => {
            for (let p = item; p; p = p.parent)
                if (p === scope)
                    return true
            return false
        }
        // The next field in Tab order; leaving the form's container first means this was its last.
        let item = _input.nextItemInFocusChain(true)
        for (let i = 0; item && item !== _input && i < 1000; ++i) {
            if (scope && !inside(item))
                break
            if (item.formField === true) {
                item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
            item = item.nextItemInFocusChain(true)
        }
        if (scope)
            scope.submitForm()
    }
}
