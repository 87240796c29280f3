// The hero card's sweeping band: where it sits for a position, when it shows, and that it stays
// inside the card's rounded corners.
#include "qml_bridge/hero_card_items.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr qreal cardWidth = 1000;
constexpr qreal cardHeight = 120;
constexpr qreal radius = 24;
constexpr qreal band = 70;

void setUp(HeroSheenBandItem &item, qreal position)
{
    item.setCardWidth(cardWidth);
    item.setCardHeight(cardHeight);
    item.setRadius(radius);
    item.setBandWidth(band);
    item.setPosition(position);
}

QImage painted(HeroSheenBandItem &item)
{
    QImage image(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

} // namespace

TEST(HeroSheenBand, FollowsItsPositionAcrossTheCardAndHidesOffIt)
{
    struct Case
    {
        qreal position;
        bool shown;
        qreal left;
    };
    const Case cases[] = {
        {-1.4, false, 0},                          // still left of the card
        {-1.0, true, 0},                           // centre on the left edge: the band starts at it
        {0.0, true, (cardWidth - band) / 2},
        {1.0, true, cardWidth - band},
        {1.1, true, 1.05 * (cardWidth - band)},    // leaving: partly past the right edge
        {1.2, false, 0},                           // wholly past it
        {1.4, false, 0},                           // gone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        HeroSheenBandItem item;
        setUp(item, c.position);
        EXPECT_EQ(item.isVisible(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_DOUBLE_EQ(item.x(), c.left);
        EXPECT_DOUBLE_EQ(item.width(), band);
        EXPECT_DOUBLE_EQ(item.height(), cardHeight);
    }
}

TEST(HeroSheenBand, OnlyPlacesNearTheCornersLookDifferent)
{
    EXPECT_EQ(HeroSheenBandItem::shapeKey(radius, band, cardWidth, radius), -1);
    EXPECT_EQ(HeroSheenBandItem::shapeKey(500, band, cardWidth, radius), -1);
    EXPECT_EQ(HeroSheenBandItem::shapeKey(cardWidth - radius - band, band, cardWidth, radius), -1);
    EXPECT_EQ(HeroSheenBandItem::shapeKey(radius - 1, band, cardWidth, radius), radius - 1);
    EXPECT_EQ(HeroSheenBandItem::shapeKey(cardWidth - radius - band + 1, band, cardWidth, radius),
              cardWidth - radius - band + 1);
}

TEST(HeroSheenBand, StaysInsideTheRoundedCornersAndLooksTheSameAnywhereInTheMiddle)
{
    HeroSheenBandItem atLeftEdge;
    setUp(atLeftEdge, -1.0);
    const QImage left = painted(atLeftEdge);
    // The card's top-left corner is cut away; the band's centre, at mid height, is lit.
    EXPECT_EQ(qAlpha(left.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(left.pixel(0, int(cardHeight) - 1)), 0);
    EXPECT_NEAR(qAlpha(left.pixel(int(band / 2), int(cardHeight / 2))), 255 * HeroSheenBandItem::peakAlpha, 3);
    // The band fades out towards both of its sides.
    EXPECT_LT(qAlpha(left.pixel(int(band) - 1, int(cardHeight / 2))), 3);

    HeroSheenBandItem middle;
    setUp(middle, -0.2);
    HeroSheenBandItem elsewhere;
    setUp(elsewhere, 0.5);
    const QImage a = painted(middle);
    EXPECT_EQ(a, painted(elsewhere));
    // In the middle nothing is cut: the top row is lit like the one at mid height.
    EXPECT_EQ(qAlpha(a.pixel(int(band / 2), 0)), qAlpha(a.pixel(int(band / 2), int(cardHeight / 2))));
}
