/*
 * Tracks whether the interface is being driven by keyboard or by pointer, by watching every event
 * sent through the application, and gives QML two colour helpers for focus rings. The filter only
 * observes events; setKeyboard emits keyboardChanged only when the mode actually flips.
 */
#include "qml_bridge/input_mode.h"

#include "core/theme/contrast.h"

#include <QCoreApplication>
#include <QFocusEvent>

InputMode::InputMode(QObject *parent) : QObject(parent)
{
    // Without an application instance at construction, the filter is never installed and the mode
    // stays at its starting value.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

QColor InputMode::focusRing(const QColor &preferred, const QColor &strong, const QColor &control,
                            const QColor &page) const
{
    return Contrast::focusRing(preferred, strong, control, page);
}

double InputMode::contrast(const QColor &a, const QColor &b, const QColor &under) const
{
    // under is composited onto white first, and then a and b each onto that result. The ratio
    // therefore compares the two colours as they would appear on that opaque base.
    const QColor base = Contrast::composite(under, Qt::white);
    return Contrast::ratio(Contrast::composite(a, base), Contrast::composite(b, base));
}

bool InputMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        setKeyboard(false);
        break;
    // Focus changes for other reasons, such as a window becoming active or a popup opening, leave
    // the mode as it was.
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            setKeyboard(true);
        else if (reason == Qt::MouseFocusReason)
            setKeyboard(false);
        break;
    }
    default:
        break;
    }
    // Returns the base result, so this filter never consumes an event.
    return QObject::eventFilter(watched, event);
}

void InputMode::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    emit keyboardChanged();
}
