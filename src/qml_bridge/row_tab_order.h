#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QAbstractItemModel;

// Keeps the Tab order of a list's rows the order they are shown in. A view gives its rows the Tab
// chain in the order it made them among its content item's children, so a row made later (added,
// moved, or scrolled in from above) would be reached out of turn; once the view has laid out, the
// rows (delegates that declare `required property int index`) are restacked by index. A row being
// removed, which the view may keep alive for a while, is disabled so Tab no longer stops on it.
//
//     ListView { id: list; ... }
//     RowTabOrder { view: list }
class RowTabOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit RowTabOrder(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    // Restacks the view's rows by index now; true when something moved.
    Q_INVOKABLE bool order();

signals:
    void viewChanged();

private slots:
    void followModel();

private:
    void scheduleOrder();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_content;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_viewConnections;
    QList<QMetaObject::Connection> m_modelConnections;
    QList<QPointer<QQuickItem>> m_leaving;
    bool m_scheduled = false;
};
