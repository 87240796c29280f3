#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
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
    Q_PROPERTY(int alertCount READ alertCount WRITE setAlertCount NOTIFY alertCountChanged)
    Q_PROPERTY(bool badgeVisible READ badgeVisible NOTIFY alertCountChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY alertCountChanged)

public:
    static constexpr int tabCount = 5;
    static constexpr qreal wideFrom = 840.0;

    explicit ShellState(QObject *parent = nullptr);

    static bool isWide(qreal windowWidth);
    // "" for no badge, the count up to 9, "9+" above.
    static QString badgeLabel(int count);

    int selectedIndex() const { return m_selected; }
    // Returns whether the tab changed; reselecting the shown tab or an index out of range does nothing.
    Q_INVOKABLE bool select(int index);

    qreal windowWidth() const { return m_width; }
    void setWindowWidth(qreal width);
    bool wide() const { return isWide(m_width); }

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
    // The count grew since the last time it was shown.
    void badgePop();

private:
    int m_selected = 0;
    qreal m_width = 0;
    std::optional<int> m_count;
};
