/*
 * Restacks a view's row delegates among its content item's children in index order, and disables
 * rows the model is removing. Changes to the content's children, plus inserts, moves, layout
 * changes and resets of the view's item model, all go to scheduleOrder(). That coalesces them into
 * one order() pass on the next event-loop turn. Removal takes two steps: rows are looked up in the
 * view before the model drops them and disabled afterwards.
 */
#include "qml_bridge/row_tab_order.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <algorithm>

namespace {

// The row index a delegate shows, or -1 for a child that is not a row (or a row already removed).
int rowIndex(const QQuickItem *item)
{
    // Delegates expose their row through an index property. A child without one reads an invalid
    // QVariant, which fails toInt and gives -1.
    const QVariant index = item->property("index");
    bool ok = false;
    const int value = index.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

RowTabOrder::RowTabOrder(QObject *parent) : QObject(parent) {}

void RowTabOrder::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    for (const auto &c : std::as_const(m_viewConnections))
        disconnect(c);
    m_viewConnections.clear();
    m_view = view;
    m_content = nullptr;
    if (m_view) {
        m_content = m_view->property("contentItem").value<QQuickItem *>();
        if (m_content)
            m_viewConnections << connect(m_content, &QQuickItem::childrenChanged, this, &RowTabOrder::scheduleOrder);
        // The view can be any QQuickItem, so the signal is looked up by name and connected in
        // string form only when it exists.
        if (m_view->metaObject()->indexOfSignal("modelChanged()") >= 0)
            m_viewConnections << connect(m_view, SIGNAL(modelChanged()), this, SLOT(followModel()));
    }
    followModel();
    scheduleOrder();
    emit viewChanged();
}

void RowTabOrder::followModel()
{
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // A model that is not a QAbstractItemModel leaves no model connections, and then only changes
    // to the children trigger ordering.
    m_model = m_view ? qobject_cast<QAbstractItemModel *>(m_view->property("model").value<QObject *>()) : nullptr;
    if (!m_model)
        return;
    m_modelConnections << connect(m_model, &QAbstractItemModel::rowsInserted, this, &RowTabOrder::scheduleOrder)
                       << connect(m_model, &QAbstractItemModel::rowsMoved, this, &RowTabOrder::scheduleOrder)
                       << connect(m_model, &QAbstractItemModel::layoutChanged, this, &RowTabOrder::scheduleOrder)
                       << connect(m_model, &QAbstractItemModel::modelReset, this, &RowTabOrder::scheduleOrder)
                       << connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      // Removals under a parent index are ignored; only top-level
                                      // rows count.
                                      if (!parent.isValid())
                                          rowsAboutToBeRemoved(first, last);
                                  })
                       << connect(m_model, &QAbstractItemModel::rowsRemoved, this, &RowTabOrder::rowsRemoved);
}

void RowTabOrder::rowsAboutToBeRemoved(int first, int last)
{
    if (!m_view)
        return;
    for (int i = first; i <= last; ++i) {
        QQuickItem *row = nullptr;
        // The view is asked before removal, while it still maps these indexes to their delegates;
        // rows it never created give null.
        QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
        if (row)
            m_leaving << row;
    }
}

void RowTabOrder::rowsRemoved()
{
    // Disabled only once the rows are gone, so whoever hands the focus on still sees which row held it.
    for (const auto &row : std::as_const(m_leaving))
        if (row)
            row->setEnabled(false);
    m_leaving.clear();
    scheduleOrder();
}

void RowTabOrder::scheduleOrder()
{
    // Any number of signals in one turn lead to a single pass.
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The view makes and places its rows when it lays out; the rows are ordered after that.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        order();
    });
}

bool RowTabOrder::order()
{
    if (!m_content)
        return false;
    QList<QQuickItem *> rows;
    const auto children = m_content->childItems();
    // Disabled children, such as rows being removed, are left out of the ordering.
    for (QQuickItem *child : children)
        if (child->isEnabled() && rowIndex(child) >= 0)
            rows << child;
    QList<QQuickItem *> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return rowIndex(a) < rowIndex(b); });
    if (sorted == rows)
        return false;
    // Chaining each row after the previous one rebuilds the stacking. For example, children with
    // indexes 0, 2, 1 sort to 0, 1, 2, and row 2 is stacked after row 1.
    for (qsizetype k = 1; k < sorted.size(); ++k)
        sorted[k]->stackAfter(sorted[k - 1]);
    return true;
}
