import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Korvanta

// A small capture window for the profile photo. start() either opens it or, when the computer has no
// camera, reports failed() at once. Ends with exactly one of captured(image), cancelled() or failed().
AppDialog {
    id: dialog
    signal captured(var image)
    signal cancelled()
    signal failed()
    property bool _ended: false

    width: Math.min(parent ? parent.width - 48 : 520, 520)
    title: "Tirar foto"
    confirmText: "Capturar"
    confirmEnabled: capture.readyForCapture
    // Stays open, busy, until the picture arrives or the capture fails.
    onConfirmed: {
        busy = true
        capture.capture()
    }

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
        busy = false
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

    VideoOutput {
        id: viewfinder
        Layout.fillWidth: true
        Layout.preferredHeight: width * 3 / 4
    }
    onRejected: _end("cancelled")
}
