#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps the item with keyboard focus in sight inside a Flickable: Tab walks through forms taller
// than the window, and a field below the fold would take the typing unseen. A row that scrolls
// sideways only (a row of chips) follows the focus across, and the mouse wheel scrolls it.
//
//     Flickable { id: flick; FocusScroller { flickable: flick } }
class FocusScroller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(qreal margin READ margin WRITE setMargin NOTIFY marginChanged)

public:
    explicit FocusScroller(QObject *parent = nullptr);

    QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);

    // The content position at which [top, top + height) shows with the margin around it, moving
    // from contentY as little as possible; an item taller than the view shows its top.
    static qreal contentYShowing(qreal top, qreal height, qreal contentY, qreal viewHeight, qreal contentHeight,
                                 qreal margin);

    // The content position after one wheel turn of `delta` eighths of a degree (120 a notch) over
    // a row that scrolls sideways: forward (a negative delta) moves the content left.
    static qreal contentXAfterWheel(int delta, qreal contentX, qreal viewWidth, qreal contentWidth);

signals:
    void flickableChanged();
    void marginChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool scrollsSidewaysOnly() const;
    void followWindow();
    void reveal();

    QPointer<QQuickItem> m_flickable;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
    qreal m_margin = 40;   // room for a field's label above its box
};
