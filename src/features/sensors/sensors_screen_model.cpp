/*
 * Wraps one owned SensorListModel for a QML screen: the sensor and machine providers, the search
 * text and the status filter are all passed to that model, and its filterChanged and
 * listStateChanged signals are re-emitted as this object's own. The raw text as typed is kept
 * here, while the model holds the query derived from it.
 */
#include "features/sensors/sensors_screen_model.h"

SensorsScreenModel::SensorsScreenModel(QObject *parent)
    : QObject(parent)
    , m_rows(new SensorListModel(this))
{
    // Rows are sorted by name before any provider is set.
    m_rows->setSortedByName(true);
    connect(m_rows, &SensorListModel::filterChanged, this, &SensorsScreenModel::filterChanged);
    connect(m_rows, &SensorListModel::listStateChanged, this, &SensorsScreenModel::listStateChanged);
}

void SensorsScreenModel::setSensors(SensorProvider *sensors)
{
    // Setting the same provider again emits nothing; both setters share providersChanged.
    if (m_rows->provider() == sensors)
        return;
    m_rows->setProvider(sensors);
    emit providersChanged();
}

void SensorsScreenModel::setMachines(MachineProvider *machines)
{
    if (m_rows->machines() == machines)
        return;
    m_rows->setMachines(machines);
    emit providersChanged();
}

void SensorsScreenModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    const QString before = m_rows->query();
    m_rows->setQuery(text);
    // Blanks typed around the same search change only the field.
    if (m_rows->query() == before)
        emit filterChanged();
}
