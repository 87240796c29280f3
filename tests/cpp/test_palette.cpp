#include "core/theme/app_theme.h"
#include "core/theme/photo_data.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, lookupWithoutTheExtensionFallsBackToLight)
{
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
    const auto mid = a.lerp(b, 0.5).colors();
    const auto ac = a.colors();
    const auto bc = b.colors();
    for (std::size_t i = 0; i < AppPalette::fieldCount; ++i) {
        EXPECT_NEAR(mid[i].red(), (ac[i].red() + bc[i].red()) / 2.0, 0.51) << AppPalette::fieldNames()[i];
        EXPECT_NEAR(mid[i].blue(), (ac[i].blue() + bc[i].blue()) / 2.0, 0.51) << AppPalette::fieldNames()[i];
    }
    EXPECT_EQ(a.lerp(std::nullopt, 0.7).colors(), a.colors()); // nothing to go to: unchanged
}

TEST(Palette, statusColoursAreEqualInBothThemes)
{
    EXPECT_EQ(AppTheme::light().fixedColors, AppTheme::dark().fixedColors);
    EXPECT_EQ(AppTheme::light().scheme.error, AppTheme::dark().scheme.error);
    EXPECT_EQ(AppTheme::light().toVariantMap().value(QStringLiteral("fixed")),
              AppTheme::dark().toVariantMap().value(QStringLiteral("fixed")));
}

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

struct PhotoCase
{
    const char *text;
    std::optional<QByteArray> bytes;
};

class PhotoText : public testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoText, standardBase64Only)
{
    EXPECT_EQ(decodePhotoBase64(QString::fromUtf8(GetParam().text)), GetParam().bytes) << GetParam().text;
}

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

} // namespace
