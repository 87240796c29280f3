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

// Registers the embedded text fonts (Roboto) once and returns their family, empty when they failed.
// Call after the QGuiApplication exists and before anything draws text.
QString loadTextFonts();

// Registers every embedded font once, the icon fonts included (later calls return the same result).
// An empty family means its file failed.
AppFontFamilies loadAppFonts();

// Registers every embedded font, the icon fonts included, and makes Roboto the application's default
// font, as the program and its Qt Quick tests both draw. Call before anything lays out text.
QString installAppFonts();
