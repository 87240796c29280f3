import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvanta

// Creates a sensor in four steps, or edits one. Opened with { sensorId } (edit), { machineId }
// (machine already chosen) or nothing. Entries, rules and the save live in ConnectSensorWizardState.
Page {
    id: screen
    property string screenName: "ConnectSensorWizard"
    title: wizardState.title
    property string sensorId: ""
    property string machineId: ""
    readonly property alias wizard: wizardState
    // Closing asks first while something typed or chosen would be lost (Navigator.back).
    readonly property bool hasUnsavedEntries: wizardState.hasUnsavedEntries && !wizardState.saving

    background: Rectangle { color: Theme.background }
    // Opens on the current step's first control (the machine choice on the first step).
    readonly property Item initialFocusItem: stepArea

    // A step that comes in takes the focus: its first field, or its first control when it has none.
    function focusStep() {
        const page = steps.itemAt(wizardState.step)
        if (!page)
            return
        const inside = item => {
            for (let p = item; p; p = p.parent)
                if (p === page)
                    return true
            return false
        }
        const first = page.nextItemInFocusChain(true)
        if (!inside(first))
            return
        let item = first
        for (let i = 0; item && inside(item) && i < 1000; ++i) {
            if (item.formField === true) {
                item.forceActiveFocus(Qt.TabFocusReason)
                return
            }
            item = item.nextItemInFocusChain(true)
            if (item === first)
                break
        }
        first.forceActiveFocus(Qt.TabFocusReason)
    }
    property int _shownStep: 0
    Connections {
        target: wizardState
        function onChanged() {
            if (wizardState.step === screen._shownStep)
                return
            screen._shownStep = wizardState.step
            // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
            Qt.callLater(screen.focusStep) // qmllint disable type
        }
    }

    ConnectSensorWizardState {
        id: wizardState
        machines: App.machines
        sensors: App.sensors
        onCloseRequested: Navigator.back()
    }

    // Outlives the screen in pending callbacks: they act only while the screen exists.
    readonly property var _life: ({ alive: true })
    Component.onDestruction: _life.alive = false

    // "Continuar", or on the last step the save; the page closes once the save has succeeded, or
    // after its message when the edited sensor has gone meanwhile.
    function primary() {
        if (!wizardState.primary())
            return
        const life = _life
        wizardState.save().then(error => {
            if (!life.alive)
                return
            if (error) {
                AppSnackbar.error(screen, error)
                if (wizardState.sensorGone || wizardState.savedWithoutCredentials)
                    Navigator.pop()
                return
            }
            AppSnackbar.success(screen, wizardState.savedMessage)
            Navigator.pop()
        })
    }

    Component.onCompleted: {
        if (sensorId.length === 0) {
            wizardState.startCreate(machineId)
        } else if (!wizardState.startEditById(sensorId)) {
            wizardState.startCreate("")
            AppSnackbar.error(screen, "Esse sensor pode ter sido removido.")
            // Qt 6.4's own type description lists Qt.callLater as a value, not a method.
            Qt.callLater(Navigator.back) // qmllint disable type
        }
    }

    header: AppBar {
        title: wizardState.title
        showBack: true
        backIcon: "close_rounded"
        backName: "Fechar"
        backObjectName: "closeButton"
        backAction: () => Navigator.back()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        WizardStepProgress {
            objectName: "stepProgress"
            step: wizardState.step
            labels: wizardState.stepLabels
            Layout.fillWidth: true
            Layout.maximumWidth: 680
            Layout.alignment: Qt.AlignHCenter
            Layout.leftMargin: Theme.pagePadding
            Layout.rightMargin: Theme.pagePadding
            Layout.topMargin: 4
        }

        // The current step; a new one cross-fades in over the old one.
        Item {
            id: stepArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8
            clip: true

            Repeater {
                id: steps
                model: [machineStep, connectionStep, thresholdStep, reviewStep]
                // The file cannot be bound (pragma ComponentBehavior: Bound): its Loader below would refuse the
                // steps. This delegate reaches wizardState and screen as always, which qmllint cannot tell.
                delegate: Flickable {
                    id: page
                    FocusScroller { flickable: page }
                    required property var modelData
                    required property int index
                    objectName: "stepPage" + index
                    readonly property bool current: wizardState.step === index // qmllint disable unqualified
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: loader.implicitHeight + 32
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    opacity: current ? 1 : 0
                    // Shown from the start of its fade-in, so its controls can take the focus at once.
                    visible: current || opacity > 0
                    enabled: current
                    z: current ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.InOutCubic } }
                    // Enter in the step's last field (AppTextField) acts as the primary button.
                    function submitForm() { screen.primary() } // qmllint disable unqualified

                    Loader {
                        id: loader
                        width: Math.min(680, page.width - 2 * Theme.pagePadding)
                        x: (page.width - width) / 2
                        y: 16
                        sourceComponent: page.modelData
                    }
                }
            }
        }

        WizardBottomBar {
            objectName: "bottomBar"
            wizard: wizardState
            Layout.fillWidth: true
            onPrimary: screen.primary()
        }
    }

    // Qt 6.4's Loader refuses components bound to this file (pragma ComponentBehavior: Bound): unbound, they
    // reach this file's ids as always, which qmllint cannot tell.
    // qmllint disable unqualified
    Component { id: machineStep; WizardMachineAndTypeStep { wizard: wizardState } }
    Component { id: connectionStep; WizardConnectionStep { wizard: wizardState } }
    Component { id: thresholdStep; WizardThresholdStep { wizard: wizardState } }
    Component { id: reviewStep; WizardReviewStep { wizard: wizardState } }
    // qmllint enable unqualified
}
