#pragma once

#include <QString>

// Families registered from the fonts embedded in the program's resources.
struct AppFontFamilies
{
    QString text;          // Roboto
    QString iconsRounded;  // Material Icons Round
    QString iconsOutlined; // Material Icons Outlined
    QString symbols;       // Material Symbols (the few icons the older sets lack)
};

// Registers the embedded fonts once (later calls return the same result). Call after the
// QGuiApplication exists and before anything draws text. An empty family means its file failed.
AppFontFamilies loadAppFonts();

// Registers the embedded fonts and makes Roboto the application's default font, as the program and
// its Qt Quick tests both draw.
AppFontFamilies installAppFonts();
