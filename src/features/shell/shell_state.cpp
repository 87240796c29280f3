/*
 * Keeps the shell's selected tab, whether the window is wide enough for the wide navigation
 * control, and the alert badge's count, which follows the active count of an attached
 * AlertProvider.
 */
#include "features/shell/shell_state.h"

ShellState::ShellState(QObject *parent)
    : QObject(parent)
    , m_destinations(new ShellDestinationListModel(destinationRows(), this))
{
}

void ShellState::setAlerts(AlertProvider *alerts)
{
    // Recounts from the provider, or 0 once none is followed; it is handed to follow so the count
    // keeps up with the provider, and a false result from follow leaves everything as it was.
    const auto count = [this] { setAlertCount(m_alerts ? m_alerts->activeCount() : 0); };
    if (!m_alerts.follow(alerts, this, count))
        return;
    count();
    emit alertsChanged();
}

QList<ShellDestinationRow> ShellState::destinationRows()
{
    QList<ShellDestinationRow> out;
    for (const Destination &d : destinations)
        out.append({QString::fromLatin1(d.screen), ShownText(QString::fromUtf8(d.label)), ShownText(QString::fromLatin1(d.icon)),
                    ShownText(QString::fromLatin1(d.selectedIcon)), d.badge});
    return out;
}

int ShellState::badgeIndex()
{
    // The first destination flagged badge; with the table as it stands that is 3, Alertas.
    for (int i = 0; i < tabCount; ++i)
        if (destinations[std::size_t(i)].badge)
            return i;
    return -1;
}

bool ShellState::isWide(qreal windowWidth)
{
    return windowWidth >= wideFrom;
}

QString ShellState::badgeLabel(int count)
{
    if (count < 1)
        return {};
    // For example, 10 gives "9+", while 0 or -2 give an empty string.
    if (count > 9)
        return QStringLiteral("9+");
    return QString::number(count);
}

bool ShellState::select(int index)
{
    if (index < 0 || index >= tabCount || index == m_selected)
        return false;
    m_selected = index;
    emit selectedIndexChanged();
    emit tabChanged(index);
    return true;
}

void ShellState::setWindowWidth(qreal width)
{
    if (width == m_width)
        return;
    // Read before m_width moves so that wideChanged fires only on a crossing of wideFrom: 800 to
    // 900 fires it, 900 to 1000 does not.
    const bool wasWide = wide();
    m_width = width;
    emit windowWidthChanged();
    if (wide() != wasWide)
        emit wideChanged();
}

void ShellState::setAlertCount(int count)
{
    const std::optional<int> previous = m_count;
    if (previous == count)
        return;
    m_count = count;
    emit alertCountChanged();
    // The first count the shell shows is not news; only a rise after that pops the badge.
    if (previous && count > *previous)
        emit badgePop();
}
