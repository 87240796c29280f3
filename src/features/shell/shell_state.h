#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include "providers/alert_provider.h"
#include "providers/followed.h"
#include "providers/shell_destination_list_model.h"
#include <array>
#include <optional>

// What the main shell decides apart from its layout: the selected tab, which navigation
// control the window width calls for, and the alert badge with its pop.
class ShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY selectedIndexChanged)
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY wideChanged)
    // The alert state whose open alerts the badge counts (alertCount follows it).
    Q_PROPERTY(AlertProvider *alerts READ alerts WRITE setAlerts NOTIFY alertsChanged)
    Q_PROPERTY(int alertCount READ alertCount WRITE setAlertCount NOTIFY alertCountChanged)
    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY alertCountChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY alertCountChanged)
    // The destinations in order (screen, label, icon, selectedIcon, badge: true for the one that
    // carries the alert count); both navigation controls read them.
    Q_PROPERTY(RecordListModel *destinations READ destinationsModel CONSTANT)
    Q_PROPERTY(int badgeIndex READ badgeIndex CONSTANT)

public:
    struct Destination
    {
        const char *label;        // UTF-8
        const char *icon;
        const char *selectedIcon;
        const char *screen;       // the tab screen's type name
        bool badge;
    };
    static constexpr std::array<Destination, 5> destinations{{
        {"Painel", "space_dashboard_outlined", "space_dashboard_rounded", "DashboardScreen", false},
        {"Máquinas", "precision_manufacturing_outlined", "precision_manufacturing_rounded", "MachinesScreen", false},
        {"Sensores", "sensors_outlined", "sensors_rounded", "SensorsScreen", false},
        {"Alertas", "notifications_outlined", "notifications_rounded", "AlertsScreen", true},
        {"Perfil", "person_outline_rounded", "person_rounded", "ProfileScreen", false},
    }};
    static constexpr int tabCount = int(destinations.size());
    static constexpr qreal wideFrom = 840.0;

    explicit ShellState(QObject *parent = nullptr);

    static bool isWide(qreal windowWidth);
    // "" for no badge, the count up to 9, "9+" above.
    static QString badgeLabel(int count);

    static QList<ShellDestinationRow> destinationRows();
    RecordListModel *destinationsModel() const { return m_destinations; }
    static int badgeIndex();

    int selectedIndex() const { return m_selected; }
    // Returns whether the tab changed; reselecting the shown tab or an index out of range does nothing.
    Q_INVOKABLE bool select(int index);

    qreal windowWidth() const { return m_width; }
    void setWindowWidth(qreal width);
    bool wide() const { return isWide(m_width); }

    AlertProvider *alerts() const { return m_alerts; }
    void setAlerts(AlertProvider *alerts);
    int alertCount() const { return m_count.value_or(0); }
    void setAlertCount(int count);
    bool badgeVisible() const { return alertCount() >= 1; }
    QString badgeText() const { return badgeLabel(alertCount()); }

signals:
    void selectedIndexChanged();
    // A different tab was selected: its content fades in.
    void tabChanged(int index);
    void windowWidthChanged();
    void wideChanged();
    void alertCountChanged();
    void alertsChanged();
    // The count grew since the last time it was shown.
    void badgePop();

private:
    ShellDestinationListModel *m_destinations;
    Followed<AlertProvider> m_alerts;
    int m_selected = 0;
    qreal m_width = 0;
    std::optional<int> m_count;
};
