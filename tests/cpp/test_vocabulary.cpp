#include "core/theme/app_palette.h"
#include "data/models/enums_display.h"

#include <gtest/gtest.h>

namespace {

template <typename E, typename F> void forEach(F f)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        f(static_cast<E>(i));
}

TEST(Vocabulary, warningAndCriticalShareLabelAndColourAcrossReadingAndAlert)
{
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::warning), QStringLiteral("Atenção"));
    EXPECT_EQ(ReadingStatusX::label(ReadingStatus::critical), QStringLiteral("Crítico"));
    EXPECT_EQ(AlertSeverityX::label(AlertSeverity::critical), QStringLiteral("Crítico"));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::warning), AlertSeverityX::color(AlertSeverity::warning));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical), AlertSeverityX::color(AlertSeverity::critical));
    EXPECT_EQ(ReadingStatusX::color(ReadingStatus::critical).rgba(), AppColors::red);
}

TEST(Vocabulary, everyValueHasItsLabelIconAndColour)
{
    auto opaque = [](const QColor &c) { return c.isValid() && c.alpha() == 255; };
    forEach<MachineStatus>([&](auto v) { EXPECT_FALSE(MachineStatusX::label(v).isEmpty()); EXPECT_TRUE(opaque(MachineStatusX::color(v))); });
    forEach<MachineType>([&](auto v) { EXPECT_FALSE(MachineTypeX::label(v).isEmpty()); EXPECT_FALSE(MachineTypeX::icon(v).isEmpty()); });
    forEach<SensorType>([&](auto v) { EXPECT_FALSE(SensorTypeX::label(v).isEmpty()); EXPECT_FALSE(SensorTypeX::icon(v).isEmpty()); });
    forEach<ConnectionProtocol>([&](auto v) {
        EXPECT_FALSE(ConnectionProtocolX::label(v).isEmpty());
        EXPECT_FALSE(ConnectionProtocolX::description(v).isEmpty());
        EXPECT_FALSE(ConnectionProtocolX::icon(v).isEmpty());
    });
    forEach<SensorStatus>([&](auto v) { EXPECT_FALSE(SensorStatusX::label(v).isEmpty()); EXPECT_TRUE(opaque(SensorStatusX::color(v))); });
    forEach<ReadingStatus>([&](auto v) { EXPECT_FALSE(ReadingStatusX::label(v).isEmpty()); EXPECT_TRUE(opaque(ReadingStatusX::color(v))); });
    forEach<AlertSeverity>([&](auto v) {
        EXPECT_FALSE(AlertSeverityX::label(v).isEmpty());
        EXPECT_FALSE(AlertSeverityX::icon(v).isEmpty());
        EXPECT_TRUE(opaque(AlertSeverityX::color(v)));
    });
}

TEST(Vocabulary, surfaceColourIsTheStatusColourAtOpacity014)
{
    forEach<ReadingStatus>([](ReadingStatus v) {
        const QColor c = ReadingStatusX::color(v);
        const QColor s = ReadingStatusX::surfaceColor(v);
        EXPECT_EQ(s.rgb(), c.rgb());
        EXPECT_NEAR(s.alphaF(), 0.14, 0.003);
    });
}

TEST(Vocabulary, statusColoursFollowTheirMeaning)
{
    EXPECT_EQ(MachineStatusX::color(MachineStatus::running).rgba(), AppColors::green);
    EXPECT_EQ(MachineStatusX::color(MachineStatus::stopped).rgba(), AppColors::grey);
    EXPECT_EQ(MachineStatusX::color(MachineStatus::maintenance).rgba(), AppColors::amber);
    EXPECT_EQ(SensorStatusX::color(SensorStatus::connecting).rgba(), AppColors::amber);
    EXPECT_EQ(SensorStatusX::color(SensorStatus::error).rgba(), AppColors::red);
    EXPECT_EQ(AlertSeverityX::color(AlertSeverity::info).rgba(), AppColors::blue);
}

} // namespace
