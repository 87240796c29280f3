import QtQuick
import QtQuick.Controls
import Korvanta

// The window's page stack. Escape and the desktop back key go back one page (Navigator.back);
// they are handled as the key travels up from the focused control, so an open dialog or sheet,
// which holds the focus, closes first and the page stays.
StackView {
    id: view
    // A page that comes to the top takes the keyboard focus, so Tab starts in it and Escape reaches
    // the stack even when the control that opened it is gone or hidden. A form gives it to its
    // first field, ready for typing.
    // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
    onCurrentItemChanged: Qt.callLater(function () { // qmllint disable type
        const page = view.currentItem
        if (!page)
            return
        // Already typing or working somewhere in the page: leave the focus there.
        const now = view.Window.window ? view.Window.window.activeFocusItem : null
        if (now && now !== page) {
            for (let p = now.parent; p; p = p.parent)
                if (p === page)
                    return
        }
        // A page may name the item that takes the first focus (itself or its first control in Tab
        // order), when the form's first control is not a text field.
        const named = page.initialFocusItem instanceof Item ? view.firstControlIn(page.initialFocusItem) : null
        const field = named || view.firstField(page)
        if (field)
            field.forceActiveFocus(Qt.TabFocusReason)
        else
            page.forceActiveFocus()
    })

    // `item` when it takes Tab focus, else the first control inside it in Tab order, or null.
    function firstControlIn(item) {
        if (item.activeFocusOnTab && item.visible && item.enabled)
            return item
        const first = item.nextItemInFocusChain(true)
        for (let p = first; p; p = p.parent)
            if (p === item)
                return first
        return null
    }

    // The page's first text field in Tab order (an AppTextField), or null. Search boxes of list
    // pages are not fields of a form and are skipped.
    function firstField(page) {
        const inside = item => {
            for (let p = item; p; p = p.parent)
                if (p === page)
                    return true
            return false
        }
        const first = page.nextItemInFocusChain(true)
        let item = first
        for (let i = 0; item && i < 1000; ++i) {
            if (item.formField === true && inside(item))
                return item
            item = item.nextItemInFocusChain(true)
            if (item === first)
                break
        }
        return null
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.matches(StandardKey.Back)) {
            event.accepted = true
            Navigator.back()
        }
    }
}
