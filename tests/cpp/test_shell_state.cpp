/*
 * Checks ShellState's static helpers (badge label, width breakpoint, destination list) and its
 * instance state: the layout switch on resize, tab selection and the badge pop. Each test builds
 * its own ShellState, so nothing carries over between tests.
 */
#include "features/shell/shell_state.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <iterator>
#include <gtest/gtest.h>

TEST(ShellState, BadgeLabelByCount)
{
    // Zero and negative counts give an empty label, and anything above nine is capped as "9+", so
    // 10 and 250 read the same.
    const struct { int count; const char *label; } cases[] = {
        {-1, ""}, {0, ""}, {1, "1"}, {9, "9"}, {10, "9+"}, {250, "9+"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShellState::badgeLabel(c.count), QString::fromUtf8(c.label)) << c.count;
}

// 840 is the inclusive breakpoint: exactly 840 is wide, and 839.9 is not.
TEST(ShellState, SidePanelFrom840)
{
    EXPECT_TRUE(ShellState::isWide(840.0));
    EXPECT_TRUE(ShellState::isWide(1280.0));
    EXPECT_FALSE(ShellState::isWide(839.9));
    EXPECT_FALSE(ShellState::isWide(0));
}

// wideChanged fires only when the width crosses 840: staying wide at 900 emits nothing, then going
// down to 839.9 and back to 840 emits twice, and tab 2 stays selected through both switches.
TEST(ShellState, ResizeAcrossTheBreakpointSwitchesLayoutAndKeepsTheTab)
{
    ShellState shell;
    shell.setWindowWidth(1280);
    ASSERT_TRUE(shell.select(2));
    QSignalSpy wideSpy(&shell, &ShellState::wideChanged);

    shell.setWindowWidth(900);   // still wide: no switch
    EXPECT_EQ(wideSpy.count(), 0);
    shell.setWindowWidth(839.9);
    EXPECT_FALSE(shell.wide());
    shell.setWindowWidth(840);
    EXPECT_TRUE(shell.wide());
    EXPECT_EQ(wideSpy.count(), 2);
    EXPECT_EQ(shell.selectedIndex(), 2);
}

TEST(ShellState, ReselectingTheShownTabChangesNothing)
{
    ShellState shell;
    QSignalSpy fade(&shell, &ShellState::tabChanged);
    EXPECT_EQ(shell.selectedIndex(), 0);

    // select returns true only for an index that differs from the current one and lies within the
    // tabs; 5 and -1 are refused, so only the switch to 3 emits tabChanged.
    EXPECT_FALSE(shell.select(0));
    EXPECT_TRUE(shell.select(3));
    EXPECT_FALSE(shell.select(3));
    EXPECT_FALSE(shell.select(5));
    EXPECT_FALSE(shell.select(-1));

    ASSERT_EQ(fade.count(), 1);
    EXPECT_EQ(fade.at(0).at(0).toInt(), 3);
    EXPECT_EQ(shell.selectedIndex(), 3);
}

TEST(ShellState, BadgePopsOnlyWhenTheCountRises)
{
    ShellState shell;
    QSignalSpy pop(&shell, &ShellState::badgePop);

    // The first count only sets the badge; after that only a rise pops it (2→3, 0→12), while equal
    // or falling counts do not, and 0 hides the badge.
    shell.setAlertCount(2);   // first count shown with the shell
    EXPECT_EQ(pop.count(), 0);
    EXPECT_EQ(shell.badgeText(), "2");

    shell.setAlertCount(3);
    EXPECT_EQ(pop.count(), 1);
    shell.setAlertCount(3);
    shell.setAlertCount(1);
    EXPECT_EQ(pop.count(), 1);
    shell.setAlertCount(0);
    EXPECT_FALSE(shell.badgeVisible());
    shell.setAlertCount(12);
    EXPECT_EQ(pop.count(), 2);
    EXPECT_EQ(shell.badgeText(), "9+");
}

TEST(ShellState, DestinationsInOrderWithTheBadgeOnAlerts)
{
    const struct { const char *label, *icon, *selectedIcon, *screen; bool badge; } expected[] = {
        {"Painel", "space_dashboard_outlined", "space_dashboard_rounded", "DashboardScreen", false},
        {"Máquinas", "precision_manufacturing_outlined", "precision_manufacturing_rounded", "MachinesScreen", false},
        {"Sensores", "sensors_outlined", "sensors_rounded", "SensorsScreen", false},
        {"Alertas", "notifications_outlined", "notifications_rounded", "AlertsScreen", true},
        {"Perfil", "person_outline_rounded", "person_rounded", "ProfileScreen", false},
    };
    // The list order is fixed, its length must match tabCount, and only the alerts entry at index
    // 3 carries the badge.
    const QList<ShellDestinationRow> list = ShellState::destinationRows();
    ASSERT_EQ(list.size(), std::size(expected));
    ASSERT_EQ(ShellState::tabCount, int(std::size(expected)));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ShellDestinationRow &d = list.at(qsizetype(i));
        const auto &e = expected[i];
        EXPECT_EQ(d.label.text(), QString::fromUtf8(e.label)) << i;
        EXPECT_EQ(d.icon.text(), QString::fromLatin1(e.icon)) << i;
        EXPECT_EQ(d.selectedIcon.text(), QString::fromLatin1(e.selectedIcon)) << i;
        EXPECT_EQ(d.id, QString::fromLatin1(e.screen)) << i;
        EXPECT_EQ(d.badge, e.badge) << i;
    }
    EXPECT_EQ(ShellState::badgeIndex(), 3);
}
