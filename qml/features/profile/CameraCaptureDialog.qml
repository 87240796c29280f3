import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Korvanta

// A small capture window for the profile photo. start() either opens it or, when the computer has no
// camera, reports failed() at once. Ends with exactly one of captured(image), cancelled() or failed().
Dialog {
    id: dialog
    signal captured(var image)
    signal cancelled()
    signal failed()
    property bool _ended: false

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 520)
    title: "Tirar foto"
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4) }

    function start() {
        if (devices.videoInputs.length === 0) {
            _end("failed")
            return
        }
        camera.cameraDevice = devices.defaultVideoInput
        camera.start()
        open()
    }
    function _end(how, image) {
        if (_ended)
            return
        _ended = true
        camera.stop()
        close()
        if (how === "captured")
            captured(image)
        else if (how === "failed")
            failed()
        else
            cancelled()
    }

    MediaDevices { id: devices }
    CaptureSession {
        camera: Camera {
            id: camera
            onErrorOccurred: dialog._end("failed")
        }
        imageCapture: ImageCapture {
            id: capture
            onImageCaptured: function (requestId, preview) { dialog._end("captured", preview) }
            onErrorOccurred: dialog._end("failed")
        }
        videoOutput: viewfinder
    }

    contentItem: ColumnLayout {
        spacing: 12
        VideoOutput {
            id: viewfinder
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            AppButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: "outline"
                label: "Cancelar"
                action: () => dialog._end("cancelled")
            }
            AppButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: "gradient"
                label: "Capturar"
                action: capture.readyForCapture ? () => capture.capture() : null
            }
        }
    }
    onRejected: _end("cancelled")
}
