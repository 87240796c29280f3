pragma Singleton
import QtQuick
import QtQuick.Controls
// No "import Korvanta" here: a singleton that imports its own module waits on the module's other
// singletons while they wait on it, and the engine reports a cyclic dependency at every start.

// The one navigation stack of the window. Screens are opened by type name.
QtObject {
    id: nav

    // Set by the window; everything goes through it.
    property StackView stack: null

    // How the next replaceAll enters: "standard", "fade" (400 ms, into the shell) or "curtain"
    // (700 ms, out of the splash). Read by the window's replace transitions.
    property string replaceTransition: "standard"

    readonly property int depth: stack ? stack.depth : 0
    // The open "Descartar alterações?" question, if any.
    property var discardDialog: null
    // Every opened screen carries its type name as objectName.
    readonly property string currentName: stack && stack.currentItem ? stack.currentItem.objectName : ""

    readonly property var files: ({
        "SplashScreen": "features/splash/SplashScreen.qml",
        "MainShell": "features/shell/MainShell.qml",
        "LoginScreen": "features/auth/LoginScreen.qml",
        "RegisterScreen": "features/auth/RegisterScreen.qml",
        "ForgotPasswordScreen": "features/auth/ForgotPasswordScreen.qml",
        "DashboardScreen": "features/dashboard/DashboardScreen.qml",
        "AlertsScreen": "features/alerts/AlertsScreen.qml",
        "MachinesScreen": "features/machines/MachinesScreen.qml",
        "MachineDetailScreen": "features/machines/MachineDetailScreen.qml",
        "AddEditMachineScreen": "features/machines/AddEditMachineScreen.qml",
        "SensorsScreen": "features/sensors/SensorsScreen.qml",
        "SensorDetailScreen": "features/sensors/SensorDetailScreen.qml",
        "ConnectSensorWizard": "features/sensors/ConnectSensorWizard.qml",
        "ProfileScreen": "features/profile/ProfileScreen.qml"
    })

    // The URL of a screen's file.
    function urlFor(screenName) {
        const path = files[screenName]
        if (path === undefined)
            throw new Error("unknown screen " + screenName)
        return "qrc:/Korvanta/qml/" + path
    }

    function _component(screenName) {
        return Qt.createComponent(urlFor(screenName))
    }

    function _props(screenName, props) {
        const p = Object.assign({}, props || {})
        p.objectName = screenName
        return p
    }

    function push(screenName, props) {
        if (!stack)
            return null
        const first = stack.depth === 0
        const page = stack.push(_component(screenName), _props(screenName, props))
        if (first)
            _bottom = page
        return page
    }

    function pop() {
        if (!stack || stack.depth <= 1)
            return false
        stack.pop()
        return true
    }

    // The back action of the desktop (Escape, mouse back button) and of every close or back button:
    // closes a pushed page only, and never one whose own back arrow is disabled (e.g. while its work
    // runs). A page with `hasUnsavedEntries` set asks first. Open dialogs and sheets take Escape
    // themselves before it gets here.
    function back() {
        if (!stack || stack.busy || stack.depth <= 1)
            return false
        const page = stack.currentItem
        if (page && page.backEnabled === false)
            return false
        if (page && page.hasUnsavedEntries === true) {
            if (!discardDialog)
                _askDiscard(page)
            return true
        }
        return pop()
    }

    // Whether `item` lies on a page pushed over another one: such a page shows a back arrow.
    // Reads every parent on the way, so the answer follows the page into the stack.
    function isPushed(item) {
        const view = stack
        if (!view)
            return false
        const depth = view.depth
        const bottom = _bottom
        for (let p = item; p; p = p.parent) {
            if (p.parent === view || p.parent === view.contentItem)
                return depth > 1 && p !== bottom
        }
        return false
    }
    // The page at the bottom of the stack (the one replaceAll or a first push put there).
    property Item _bottom: null
    function _askDiscard(page) {
        const c = Qt.createComponent("qrc:/Korvanta/qml/core/navigation/DiscardChangesDialog.qml")
        if (c.status === Component.Error) {
            console.warn(c.errorString())
            return
        }
        const dialog = c.createObject(page)
        discardDialog = dialog
        // Kept editing: typing goes on where it was.
        const window = page.Window.window
        const typingIn = window ? window.activeFocusItem : null
        // The page leaves only once the dialog has closed: the dialog is the page's child, and
        // leaving at once would take it away under its own closing.
        let discard = false
        dialog.closed.connect(() => {
            if (discardDialog === dialog)
                discardDialog = null
            dialog.destroy()
            if (!stack || stack.currentItem !== page)
                return
            if (discard)
                pop()
            else if (typingIn)
                typingIn.forceActiveFocus(Qt.OtherFocusReason)
        })
        dialog.confirmed.connect(() => discard = true)
        dialog.open()
    }

    // Replaces the whole stack, so nothing leads back to what was shown before.
    function replaceAll(screenName, props, transition) {
        if (!stack)
            return null
        replaceTransition = transition || "standard"
        const c = _component(screenName)
        const p = _props(screenName, props)
        _bottom = stack.depth === 0 ? stack.push(c, p, StackView.Immediate) : stack.replace(null, c, p)
        return _bottom
    }
}
