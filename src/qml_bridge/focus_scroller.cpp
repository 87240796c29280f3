#include "qml_bridge/focus_scroller.h"

#include <QQuickWindow>
#include <algorithm>

FocusScroller::FocusScroller(QObject *parent) : QObject(parent) {}

void FocusScroller::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    disconnect(m_windowConnection);
    m_flickable = flickable;
    if (m_flickable)
        m_windowConnection = connect(m_flickable, &QQuickItem::windowChanged, this, &FocusScroller::followWindow);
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
    if (top - margin < contentY || height + 2 * margin > viewHeight)
        wanted = top - margin;
    else if (top + height + margin > contentY + viewHeight)
        wanted = top + height + margin - viewHeight;
    return std::clamp<qreal>(wanted, 0, most);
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
    if (!focus || !content || !content->isAncestorOf(focus))
        return;
    const QRectF shown = focus->mapRectToItem(content, QRectF(0, 0, focus->width(), focus->height()));
    const qreal contentY = m_flickable->property("contentY").toReal();
    const qreal wanted = contentYShowing(shown.top(), shown.height(), contentY, m_flickable->height(),
                                         m_flickable->property("contentHeight").toReal(), m_margin);
    if (!qFuzzyCompare(wanted + 1, contentY + 1))
        m_flickable->setProperty("contentY", wanted);
}
