#include "features/sensors/sensors_screen_model.h"

SensorsScreenModel::SensorsScreenModel(QObject *parent)
    : QObject(parent)
    , m_rows(new SensorListModel(this))
{
    m_rows->setSortedByName(true);
    connect(m_rows, &SensorListModel::filterChanged, this, &SensorsScreenModel::filterChanged);
    connect(m_rows, &SensorListModel::countChanged, this, &SensorsScreenModel::updateBody);
    connect(m_rows, &SensorListModel::modelReset, this, &SensorsScreenModel::updateBody);
}

void SensorsScreenModel::setSensors(SensorProvider *sensors)
{
    if (m_watched == sensors)
        return;
    // After the rows have followed the announcement, which was connected first.
    m_rows->setProvider(sensors);
    m_watched.follow(sensors, this, [this] { updateBody(); });
    updateBody();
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

void SensorsScreenModel::updateBody()
{
    QString next;
    if (!m_watched || m_watched->loading())
        next = QStringLiteral("loading");
    else if (m_rows->count() > 0)
        next = QStringLiteral("list");
    else if (m_watched->count() > 0)
        next = QStringLiteral("nothingFound");
    else
        next = QStringLiteral("noSensors");
    if (next == m_body)
        return;
    m_body = next;
    emit bodyChanged();
}
