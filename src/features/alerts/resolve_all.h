#pragma once

#include "providers/alert_list_model.h"
#include "providers/alert_provider.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include "providers/followed.h"
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// "Resolver todos": resolves the open alerts the screen shows under its filters, offered while more
// than one is shown. The set is taken when the confirmation opens, so the number confirmed is the
// number resolved; alerts raised meanwhile are left alone.
class ResolveAllAlerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY alertsChanged)
    Q_PROPERTY(AlertListModel *rows READ rows WRITE setRows NOTIFY rowsChanged)
    // Open alerts among the rows shown.
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)
    Q_PROPERTY(bool offered READ offered NOTIFY openCountChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The set taken by prepare(), and the words of its confirmation.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY pendingChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY pendingChanged)
    Q_PROPERTY(QString doneText READ doneText NOTIFY pendingChanged)

public:
    explicit ResolveAllAlerts(QObject *parent = nullptr);

    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *alerts);
    AlertListModel *rows() const { return m_rows; }
    void setRows(AlertListModel *rows);

    int openCount() const { return m_openCount; }
    bool offered() const { return m_openCount > 1; }
    bool busy() const { return m_busy; }
    int pendingCount() const { return int(m_pending.size()); }
    QString confirmTitle() const;
    QString confirmText() const;
    QString doneText() const;

    // Takes the open alerts shown now; false (nothing taken) when fewer than two are shown or a run is going.
    Q_INVOKABLE bool prepare();
    // Resolves the taken alerts one by one, stopping at the first failure. Resolves to "" when all were
    // resolved, else to the message saying how many were.
    Q_INVOKABLE QCoro::QmlTask resolveAll();
    QCoro::Task<QString> resolveAllTask();

    static QString partialMessage(int resolved, int total);

signals:
    void alertsChanged();
    void rowsChanged();
    void openCountChanged();
    void busyChanged();
    void pendingChanged();

private:
    void recount();
    void setBusy(bool busy);

    QPointer<AlertProvider> m_alerts;
    Followed<AlertListModel> m_rows;
    QStringList m_pending;
    int m_openCount = 0;
    bool m_busy = false;
};
