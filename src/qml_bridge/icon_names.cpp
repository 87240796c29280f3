/*
 * Maps icon names to the font and ligature that draw them, and builds the single list of every
 * name the program uses. iconGlyph picks the font from the name's suffix. iconFontFamily turns
 * that IconFont into a family name from loadAppFonts(). iconNames returns a list, assembled once,
 * of fixed names plus the icon of every value of four enums.
 */
#include "qml_bridge/icon_names.h"

#include "core/theme/app_fonts.h"
#include "data/models/enums.h"
#include "data/models/enums_display.h"

namespace {

constexpr QStringView roundedSuffix = u"_rounded";
constexpr QStringView outlinedSuffix = u"_outlined";

// Appends icon(E(i)) for each i from 0 up to enumCount<E>(), so it reaches every enumerator only
// while the enum's values run contiguously from 0.
template <typename E, typename F> void addAll(QStringList &out, F icon)
{
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        out << icon(static_cast<E>(i));
}

QStringList collect()
{
    // Grouped by the screen that uses them. A name may sit in more than one group, as
    // sensors_rounded does; the removeDuplicates call below drops the repeats.
    QStringList names{
        // Shell navigation
        QStringLiteral("space_dashboard_outlined"), QStringLiteral("space_dashboard_rounded"),
        QStringLiteral("precision_manufacturing_outlined"), QStringLiteral("precision_manufacturing_rounded"),
        QStringLiteral("sensors_outlined"), QStringLiteral("sensors_rounded"),
        QStringLiteral("notifications_outlined"), QStringLiteral("notifications_rounded"),
        QStringLiteral("person_outline_rounded"), QStringLiteral("person_rounded"),
        // Dashboard
        QStringLiteral("notifications_active_rounded"), QStringLiteral("check_circle_rounded"),
        QStringLiteral("build_rounded"), QStringLiteral("chevron_right_rounded"),
        QStringLiteral("notifications_off_outlined"),
        QStringLiteral("refresh_rounded"),   // dashboard pull to refresh
        // Sign-in, registration, recovery
        QStringLiteral("mail_outline_rounded"), QStringLiteral("lock_outline_rounded"),
        QStringLiteral("factory_outlined"), QStringLiteral("bolt_rounded"), QStringLiteral("lock_reset_rounded"),
        QStringLiteral("mark_email_read_rounded"), QStringLiteral("error_outline_rounded"),
        QStringLiteral("arrow_back_rounded"),
        // Shared components
        QStringLiteral("visibility_off_rounded"), QStringLiteral("visibility_rounded"),
        QStringLiteral("add_rounded"), QStringLiteral("error_rounded"),
        // Sensors list and detail
        QStringLiteral("search_rounded"), QStringLiteral("close_rounded"), QStringLiteral("sensors_off_outlined"),
        QStringLiteral("add_link_rounded"), QStringLiteral("remove_rounded"), QStringLiteral("more_vert_rounded"),
        QStringLiteral("lan_outlined"), QStringLiteral("tag_rounded"), QStringLiteral("timer_outlined"),
        QStringLiteral("tune_rounded"), QStringLiteral("edit_outlined"), QStringLiteral("link_off_rounded"),
        QStringLiteral("link_rounded"), QStringLiteral("delete_outline_rounded"),
        // Alerts and the alert sheet
        QStringLiteral("sensors_rounded"), QStringLiteral("event_rounded"),
        // Profile
        QStringLiteral("photo_camera_rounded"), QStringLiteral("photo_library_rounded"),
        QStringLiteral("edit_rounded"),
        QStringLiteral("calendar_today_rounded"), QStringLiteral("brightness_auto_rounded"),
        QStringLiteral("light_mode_rounded"), QStringLiteral("dark_mode_rounded"),
        QStringLiteral("info_outline_rounded"), QStringLiteral("logout_rounded"),
        // Machines: list, detail, form and date picker
        QStringLiteral("qr_code_rounded"), QStringLiteral("location_on_rounded"),
        QStringLiteral("sensors_off_rounded"),
        QStringLiteral("badge_rounded"), QStringLiteral("notes_rounded"), QStringLiteral("play_circle_rounded"),
        QStringLiteral("stop_circle_rounded"), QStringLiteral("build_circle_rounded"),
        QStringLiteral("chevron_left_rounded"),
        // Spreadsheet export
        QStringLiteral("file_download_rounded"), QStringLiteral("folder_rounded"), QStringLiteral("description_rounded"),
        QStringLiteral("arrow_upward_rounded"),
    };
    // Each enum's icon function supplies one name per value, so a new enumerator adds its icon to
    // the list without editing the literals above.
    addAll<MachineType>(names, MachineTypeX::icon);
    addAll<SensorType>(names, SensorTypeX::icon);
    addAll<ConnectionProtocol>(names, ConnectionProtocolX::icon);
    addAll<AlertSeverity>(names, AlertSeverityX::icon);
    // Keeps the first occurrence of each name in its original order, so every icon appears exactly
    // once in the returned list.
    names.removeDuplicates();
    return names;
}

} // namespace

IconGlyph iconGlyph(const QString &name)
{
    // The rounded suffix is tested first. 'person_outline_rounded' gives the rounded font with
    // ligature 'person_outline', and 'lan_outlined' gives the outlined font with 'lan'. chopped()
    // removes exactly the suffix length: 8 characters for '_rounded', 9 for '_outlined'.
    if (name.endsWith(roundedSuffix))
        return {IconFont::rounded, name.chopped(roundedSuffix.size())};
    if (name.endsWith(outlinedSuffix))
        return {IconFont::outlined, name.chopped(outlinedSuffix.size())};
    // A name with neither suffix goes to the symbols font with the whole name as its ligature.
    return {IconFont::symbols, name};
}

QString iconFontFamily(IconFont font)
{
    // The families are read from loadAppFonts() on every call rather than kept here.
    const AppFontFamilies f = loadAppFonts();
    switch (font) {
    case IconFont::rounded: return f.iconsRounded;
    case IconFont::outlined: return f.iconsOutlined;
    case IconFont::symbols: return f.symbols;
    }
    // Reached only by a value outside the three enumerators, and then yields an empty string.
    return {};
}

const QStringList &iconNames()
{
    // A function-local static: collect() runs once on the first call, with initialisation
    // thread-safe since C++11. Every later call returns a reference to the same list.
    static const QStringList names = collect();
    return names;
}
