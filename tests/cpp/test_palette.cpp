/*
 * Checks the app's theme palettes, its contrast measure and its photo base64 decoding. Both themes
 * come from one builder fed a light or dark palette, and AppPaletteX::colors reads the palette
 * back out of a theme, falling back to the light one when the theme carries none. Contrast::ratio
 * and Contrast::composite measure readability as WCAG does, first blending a translucent colour
 * onto what lies beneath it. Contrast::focusRing picks a ring colour for each fill and page. The
 * tests pin a few reference ratios, then require every listed colour pair in both themes to reach
 * its minimum.
 */
#include "core/theme/app_theme.h"
#include "core/theme/contrast.h"
#include "core/theme/photo_data.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Palette, lookupWithoutTheExtensionFallsBackToLight)
{
    // Drops the palette extension from a dark theme, so colors() has nothing to read. It must
    // return the light palette, not the dark one the theme was built from.
    AppTheme bare = AppTheme::build(AppPalette::dark(), Brightness::dark);
    bare.palette.reset();
    const AppPalette &p = AppPaletteX::colors(bare);
    EXPECT_EQ(p.colors(), AppPalette::light().colors());
    EXPECT_EQ(AppPaletteX::colors(AppTheme::dark()).colors(), AppPalette::dark().colors());
}

TEST(Palette, lerpMovesEveryColourTogether)
{
    const AppPalette &a = AppPalette::light();
    const AppPalette &b = AppPalette::dark();
    EXPECT_EQ(a.lerp(b, 0).colors(), a.colors());
    EXPECT_EQ(a.lerp(b, 1).colors(), b.colors());
    // At t = 0.5, each red and blue channel must sit within about half a unit of the two palettes'
    // average, allowing for rounding to whole values.
    const auto mid = a.lerp(b, 0.5).colors();
    const auto ac = a.colors();
    const auto bc = b.colors();
    for (std::size_t i = 0; i < AppPalette::fieldCount; ++i) {
        EXPECT_NEAR(mid[i].red(), (ac[i].red() + bc[i].red()) / 2.0, 0.51) << AppPalette::fieldNames()[i];
        EXPECT_NEAR(mid[i].blue(), (ac[i].blue() + bc[i].blue()) / 2.0, 0.51) << AppPalette::fieldNames()[i];
    }
    EXPECT_EQ(a.lerp(std::nullopt, 0.7).colors(), a.colors()); // nothing to go to: unchanged
}

// The fixed colours and the error colour don't depend on brightness, in the theme itself or in its
// variant map.
TEST(Palette, statusColoursAreEqualInBothThemes)
{
    EXPECT_EQ(AppTheme::light().fixedColors, AppTheme::dark().fixedColors);
    EXPECT_EQ(AppTheme::light().scheme.error, AppTheme::dark().scheme.error);
    EXPECT_EQ(AppTheme::light().toVariantMap().value(QStringLiteral("fixed")),
              AppTheme::dark().toVariantMap().value(QStringLiteral("fixed")));
}

// The builder puts white labels on filled buttons in light but the dark background colour in dark,
// and inverts the snack bar in dark. The switch track is the primary colour at 40% opacity.
TEST(Palette, oneBuilderMakesBothThemesFromTheirPalettes)
{
    const AppTheme &light = AppTheme::light();
    const AppTheme &dark = AppTheme::dark();
    EXPECT_EQ(light.components.filledButtonLabel, QColor(Qt::white));
    EXPECT_EQ(dark.components.filledButtonLabel, AppPalette::dark().background);
    EXPECT_EQ(dark.components.snackBarBackground, AppPalette::dark().textPrimary);
    EXPECT_EQ(dark.components.snackBarText, AppPalette::dark().background);
    EXPECT_EQ(light.pageBackground, AppPalette::light().background);
    EXPECT_EQ(light.scheme.secondary.rgba(), AppColors::violet);
    EXPECT_EQ(light.textRole("bodyMedium")->color, AppPalette::light().textSecondary);
    EXPECT_EQ(dark.textRole("labelSmall")->color, AppPalette::dark().textMuted);
    EXPECT_EQ(light.textRole("displaySmall")->weight, 800);
    EXPECT_EQ(light.fontFamily, QStringLiteral("Roboto"));
    const QColor trackOn = light.components.switchTrackOn;
    EXPECT_EQ(trackOn.rgb(), AppPalette::light().primary.rgb());
    EXPECT_NEAR(trackOn.alphaF(), 0.4, 0.01);
}

TEST(Contrast, measuresAsWcagDoes)
{
    EXPECT_NEAR(Contrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast::ratio(Qt::white, Qt::white), 1.0, 1e-9);
    // The ratio is symmetric, so argument order doesn't matter.
    EXPECT_DOUBLE_EQ(Contrast::ratio(QColor(0xFF6E8BFF), Qt::white), Contrast::ratio(Qt::white, QColor(0xFF6E8BFF)));
    // Reference figures: #777777 on white is 4.48, the dark primary under white text 3.09.
    EXPECT_NEAR(Contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(Contrast::ratio(Qt::white, QColor(0xFF6E8BFF)), 3.09, 0.01);
    // A translucent colour counts as what it looks like over the colour beneath.
    EXPECT_NEAR(Contrast::ratio(QColor(0, 0, 0, 0), Qt::white), 1.0, 1e-6);
    // Black at alpha 128 of 255 over white gives red 255 × (1 − 128/255) = 127.
    EXPECT_EQ(Contrast::composite(QColor(0, 0, 0, 128), Qt::white).red(), 127);
}

// Every colour pair a user reads, in both themes: text 4.5:1, a shape against its ground 3:1.
TEST(Contrast, readablePairsInBothThemes)
{
    using Colours = std::pair<QColor, QColor>;
    // Each pair names what the user reads, picks its foreground and background from a theme, and
    // sets the minimum: 4.5 for text, 3 for shapes.
    struct Pair
    {
        const char *what;
        std::function<Colours(const AppTheme &)> pick; // foreground, background
        double atLeast;
    };
    // Reads each theme's own palette, so one pick serves both light and dark.
    auto pal = [](const AppTheme &t) { return AppPaletteX::colors(t); };
    const Pair pairs[] = {
        {"chart tooltip against the card", [&](const AppTheme &t) { return Colours{t.components.chartTooltip, pal(t).surface}; }, 3.0},
        {"chart tooltip text", [](const AppTheme &t) { return Colours{t.components.chartTooltipText, t.components.chartTooltip}; }, 4.5},
        {"floating button label", [&](const AppTheme &t) { return Colours{t.components.filledButtonLabel, pal(t).primary}; }, 4.5},
        {"selected segment label", [&](const AppTheme &t) { return Colours{t.components.filledButtonLabel, pal(t).primary}; }, 4.5},
        {"empty-state button label", [](const AppTheme &t) { return Colours{t.components.filledButtonLabel, t.components.filledButton}; }, 4.5},
        {"sensor row second line", [&](const AppTheme &t) { return Colours{pal(t).textSecondary, pal(t).surface}; }, 4.5},
    };
    for (const AppTheme *theme : {&AppTheme::light(), &AppTheme::dark()}) {
        const char *name = theme->brightness == Brightness::dark ? "dark" : "light";
        for (const Pair &pair : pairs) {
            const auto [fg, bg] = pair.pick(*theme);
            EXPECT_GE(Contrast::ratio(fg, bg), pair.atLeast) << pair.what << " (" << name << ")";
        }
    }
}

struct PhotoCase
{
    const char *text;
    std::optional<QByteArray> bytes;
};

// Runs over PhotoCase values: valid standard-alphabet base64 must decode to the expected bytes,
// and every other text to an empty optional.
class PhotoText : public testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoText, standardBase64Only)
{
    EXPECT_EQ(decodePhotoBase64(QString::fromUtf8(GetParam().text)), GetParam().bytes) << GetParam().text;
}

// A trailing newline and non-ASCII characters are refused as well; only strict standard base64
// decodes.
INSTANTIATE_TEST_SUITE_P(Photo, PhotoText, testing::Values(
    PhotoCase{"QUJD", QByteArray("ABC")},
    PhotoCase{"QUI=", QByteArray("AB")},
    PhotoCase{"", std::nullopt},
    PhotoCase{"foto-da-camera", std::nullopt},
    PhotoCase{"QUJ", std::nullopt},          // length not a multiple of 4
    PhotoCase{"QU=I", std::nullopt},         // padding in the middle
    PhotoCase{"QUJD\n", std::nullopt},
    PhotoCase{"_-_-", std::nullopt},          // URL-safe alphabet
    PhotoCase{"ÀÀÀÀ", std::nullopt}));

TEST(Contrast, ratioOfKnownPairs)
{
    EXPECT_NEAR(Contrast::ratio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast::ratio(Qt::white, Qt::black), 21.0, 1e-9); // order does not matter
    EXPECT_NEAR(Contrast::ratio(QColor(0xFF1131AE), QColor(0xFF1131AE)), 1.0, 1e-9);
    // The two greys sit just either side of a threshold: 4.54 clears 4.5, and 2.99 misses 3.
    EXPECT_NEAR(Contrast::ratio(QColor(0xFF767676), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(Contrast::ratio(QColor(0xFF959595), Qt::white), 2.99, 0.01);
    // A tint shows as the colour blended onto what is under it.
    EXPECT_NEAR(Contrast::composite(QColor::fromRgbF(0, 0, 0, 0.5f), Qt::white).redF(), 0.5, 0.01);
}

// Every fill a focused control can have, on both places a control sits (the page and a card),
// in both themes: the ring stands out 3:1 from the control and from what surrounds it.
TEST(Contrast, focusRingStandsOutFromEveryControlAndPage)
{
    // For each palette, page and fill, the ring is measured against the fill as it appears blended
    // onto the page, and against the page itself. A transparent fill therefore shows as the page.
    for (const AppPalette *p : {&AppPalette::light(), &AppPalette::dark()}) {
        const char *theme = p == &AppPalette::light() ? "light" : "dark";
        const struct
        {
            const char *what;
            QColor fill;
        } controls[] = {
            {"floating button, selected chip and segment", p->primary},
            {"card, unselected chip, menu line", p->surface},
            {"text and icon buttons", QColor(Qt::transparent)},
            {"selected navigation item", p->primarySoft},
            {"selected severity chip, critical", AppColors::withOpacity(AppColors::red, 0.14)},
            {"selected severity chip, warning", AppColors::withOpacity(AppColors::amber, 0.14)},
            {"selected severity chip, info", AppColors::withOpacity(AppColors::blue, 0.14)},
            {"selected severity chip, all", AppColors::withOpacity(p->textMuted.rgba(), 0.14)},
            {"gradient button", AppColors::violet},
        };
        for (const QColor &page : {p->background, p->surface}) {
            for (const auto &c : controls) {
                const QColor ring = Contrast::focusRing(*p, c.fill, page);
                const QColor shown = Contrast::composite(c.fill, page);
                EXPECT_GE(Contrast::ratio(ring, shown), 3.0) << theme << ": " << c.what << " on " << page.name().toStdString();
                EXPECT_GE(Contrast::ratio(ring, page), 3.0) << theme << ": " << c.what << " on " << page.name().toStdString();
            }
        }
    }
}

// Where the primary already stands out, the ring is the primary itself. On a primary fill, where
// the ratio is 1, another colour is chosen.
TEST(Contrast, focusRingKeepsTheBrandColourWhereItAlreadyStandsOut)
{
    const AppPalette &light = AppPalette::light();
    EXPECT_EQ(Contrast::focusRing(light, light.surface, light.background), light.primary);
    // On the primary fill itself the brand colour would vanish: another colour is chosen.
    EXPECT_LT(Contrast::ratio(light.primary, light.primary), 3.0);
    EXPECT_NE(Contrast::focusRing(light, light.primary, light.background), light.primary);
}

} // namespace
