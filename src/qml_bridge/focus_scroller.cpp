/*
 * Keeps the focused item inside a Flickable visible and turns vertical wheel steps into sideways
 * scrolling for rows that only scroll across. setFlickable installs an event filter for the wheel
 * and tracks the flickable's window; followWindow connects that window's focus changes to reveal.
 * reveal and the filter read and write the flickable's contentX, contentY and size through its
 * dynamic properties, and do their arithmetic in the two static helpers.
 */
#include "qml_bridge/focus_scroller.h"

#include <QQuickWindow>
#include <QWheelEvent>
#include <algorithm>

FocusScroller::FocusScroller(QObject *parent) : QObject(parent) {}

void FocusScroller::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    // The old flickable's window link and filter must go first, or its events would still reach
    // this object.
    disconnect(m_windowConnection);
    if (m_flickable)
        m_flickable->removeEventFilter(this);
    m_flickable = flickable;
    if (m_flickable) {
        m_windowConnection = connect(m_flickable, &QQuickItem::windowChanged, this, &FocusScroller::followWindow);
        m_flickable->installEventFilter(this);
    }
    // Runs even when the flickable is null, which drops the focus connection to the old window.
    followWindow();
    emit flickableChanged();
}

void FocusScroller::setMargin(qreal margin)
{
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    emit marginChanged();
}

qreal FocusScroller::contentYShowing(qreal top, qreal height, qreal contentY, qreal viewHeight, qreal contentHeight,
                                     qreal margin)
{
    const qreal most = std::max<qreal>(0, contentHeight - viewHeight);
    qreal wanted = contentY;
    // Scrolls to the top when the item sits above the margin or cannot fit with margins; e.g. top
    // 500, height 30, contentY 0, view 400, content 1000, margin 40 gives 570 − 400 = 170.
    if (top - margin < contentY || height + 2 * margin > viewHeight)
        wanted = top - margin;
    else if (top + height + margin > contentY + viewHeight)
        wanted = top + height + margin - viewHeight;
    // Clamped to [0, contentHeight − viewHeight]; content shorter than the view stays at 0.
    return std::clamp<qreal>(wanted, 0, most);
}

qreal FocusScroller::contentXAfterWheel(int delta, qreal contentX, qreal viewWidth, qreal contentWidth)
{
    constexpr qreal pixelsPerNotch = 60;
    const qreal most = std::max<qreal>(0, contentWidth - viewWidth);
    // One notch back (delta 120) moves 60 pixels toward the start; delta −240 from contentX 100
    // gives 220, then clamped.
    return std::clamp<qreal>(contentX - delta / 120.0 * pixelsPerNotch, 0, most);
}

bool FocusScroller::scrollsSidewaysOnly() const
{
    const qreal contentWidth = m_flickable->property("contentWidth").toReal();
    const qreal contentHeight = m_flickable->property("contentHeight").toReal();
    // The half-pixel allows for rounding when content height matches the view.
    return contentWidth > m_flickable->width() && contentHeight <= m_flickable->height() + 0.5;
}

// A plain wheel turns vertically; over a row that only scrolls sideways, the view would pass it
// on to the page. Here it scrolls the row instead.
bool FocusScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_flickable && event->type() == QEvent::Wheel && scrollsSidewaysOnly()) {
        const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
        // A wheel with any horizontal part is left to the flickable.
        if (delta.x() == 0 && delta.y() != 0) {
            const qreal contentX = m_flickable->property("contentX").toReal();
            const qreal wanted = contentXAfterWheel(delta.y(), contentX, m_flickable->width(),
                                                    m_flickable->property("contentWidth").toReal());
            // Adding 1 keeps qFuzzyCompare usable when a value is 0; an unchanged position is not
            // written back.
            if (!qFuzzyCompare(wanted + 1, contentX + 1))
                m_flickable->setProperty("contentX", wanted);
            // Consumed so neither the row nor the page behind it also scrolls vertically.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusScroller::followWindow()
{
    disconnect(m_focusConnection);
    if (QQuickWindow *window = m_flickable ? m_flickable->window() : nullptr)
        m_focusConnection = connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusScroller::reveal);
}

void FocusScroller::reveal()
{
    if (!m_flickable || !m_flickable->window())
        return;
    QQuickItem *focus = m_flickable->window()->activeFocusItem();
    auto *content = m_flickable->property("contentItem").value<QQuickItem *>();
    // Focus outside this flickable's content leaves it alone.
    if (!focus || !content || !content->isAncestorOf(focus))
        return;
    const QRectF shown = focus->mapRectToItem(content, QRectF(0, 0, focus->width(), focus->height()));
    if (scrollsSidewaysOnly()) {
        // A row: the chip and a little of its neighbours, so the user sees there is more.
        const qreal contentX = m_flickable->property("contentX").toReal();
        // The vertical helper is reused along x with a fixed margin of 24.
        const qreal wantedX = contentYShowing(shown.left(), shown.width(), contentX, m_flickable->width(),
                                              m_flickable->property("contentWidth").toReal(), 24);
        if (!qFuzzyCompare(wantedX + 1, contentX + 1))
            m_flickable->setProperty("contentX", wantedX);
        return;
    }
    // A list view's content may start above zero (originY) and have room before and after it (its
    // top and bottom margins, such as the room under the last row for a floating button).
    const qreal start = m_flickable->property("originY").toReal() - m_flickable->property("topMargin").toReal();
    const qreal extent = m_flickable->property("contentHeight").toReal() + m_flickable->property("topMargin").toReal()
        + m_flickable->property("bottomMargin").toReal();
    const qreal contentY = m_flickable->property("contentY").toReal();
    const qreal wanted = start
        + contentYShowing(shown.top() - start, shown.height(), contentY - start, m_flickable->height(), extent, m_margin);
    if (!qFuzzyCompare(wanted + 1, contentY + 1))
        m_flickable->setProperty("contentY", wanted);
}
