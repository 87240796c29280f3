#pragma once

#include "providers/machine_provider.h"
#include "providers/sensor_list_model.h"
#include "providers/sensor_provider.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The sensors tab: its own search and status chip over every sensor of the plant, sorted by name,
// and which of its states the body shows (the rows decide it). Each screen instance has its own, so the tab and a page
// opened from the dashboard never share a search.
class SensorsScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SensorProvider *sensors READ sensors WRITE setSensors NOTIFY providersChanged)
    Q_PROPERTY(MachineProvider *machines READ machines WRITE setMachines NOTIFY providersChanged)
    Q_PROPERTY(SensorListModel *rows READ rows CONSTANT)
    // The search text as typed; what filters is `query`, trimmed and lower-cased.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(bool showClear READ showClear NOTIFY filterChanged)
    // A SensorStatus, or undefined for every status.
    Q_PROPERTY(QVariant statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filterChanged)
    Q_PROPERTY(ListScreen::State listState READ listState NOTIFY listStateChanged)

public:
    explicit SensorsScreenModel(QObject *parent = nullptr);

    SensorProvider *sensors() const { return m_rows->provider(); }
    void setSensors(SensorProvider *sensors);
    MachineProvider *machines() const { return m_rows->machines(); }
    void setMachines(MachineProvider *machines);
    SensorListModel *rows() const { return m_rows; }

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString query() const { return m_rows->query(); }
    bool showClear() const { return !query().isEmpty(); }
    QVariant statusFilter() const { return m_rows->statusFilter(); }
    void setStatusFilter(const QVariant &status) { m_rows->setStatusFilter(status); }
    ListScreen::State listState() const { return m_rows->listState(); }

    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }

signals:
    void providersChanged();
    void filterChanged();
    void listStateChanged();

private:
    SensorListModel *m_rows;
    QString m_searchText;
};
