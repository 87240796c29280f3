/*
 * Implements the QML singletons that hand look-and-feel and text rules to screens: icon glyphs,
 * the two theme palettes and desktop darkness, photo data URLs, date and number formatting, form
 * messages, enumeration vocabulary and the screenshot folder. Each method turns QML's loose input
 * (a QVariant or Base64 text) into a core type, calls the matching function from core or the data
 * models, and maps a failed conversion to an empty string or a transparent colour instead of an
 * error. Only the theme object keeps state: its dark flag is set at construction and refreshed by
 * the palette-change events it filters.
 */
#include "ui_types.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "qml_bridge/icon_names.h"
#include "core/theme/photo_data.h"
#include "data/models/formatters.h"
#include "core/utils/validators.h"
#include "data/models/enums_display.h"
#include "data/models/format_exception.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

// Loads the application fonts up front so the icon font families exist before QML asks for them.
IconsBridge::IconsBridge(QObject *parent) : QObject(parent) { loadAppFonts(); }

// Resolves the glyph's font to the family name QML must set on the text item.
QString IconsBridge::family(const QString &name) const { return iconFontFamily(iconGlyph(name).font); }

// The ligature text that, drawn in that family, shows the icon.
QString IconsBridge::ligature(const QString &name) const { return iconGlyph(name).ligature; }

// Converts both themes to variant maps once; the properties are CONSTANT, so later theme changes
// in C++ do not reach QML.
ThemeDataBridge::ThemeDataBridge(QObject *parent)
    : QObject(parent), m_light(AppTheme::light().toVariantMap()), m_dark(AppTheme::dark().toVariantMap())
{
    loadTextFonts();
    // Sets the dark flag before the filter is installed, so the first read is already right.
    refreshSystemDark();
    if (qApp)
        qApp->installEventFilter(this);
}

QVariantMap ThemeDataBridge::light() const { return m_light; }
QVariantMap ThemeDataBridge::dark() const { return m_dark; }

QString ThemeDataBridge::fontFamily() const
{
    const QString family = loadTextFonts();
    // An empty family from the font loader falls back to the light theme's family.
    return family.isEmpty() ? AppTheme::light().fontFamily : family;
}


bool ThemeDataBridge::eventFilter(QObject *watched, QEvent *event)
{
    // Only palette changes of the application itself trigger a recheck.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refreshSystemDark();
    return QObject::eventFilter(watched, event);
}

void ThemeDataBridge::refreshSystemDark()
{
    // Qt 6.4 has no colour-scheme hint; the desktop's palette tells light from dark.
    bool dark = false;
    if (qGuiApp) {
        const QPalette pal = QGuiApplication::palette();
        // Dark when the window colour is less light than the text colour, e.g. 30 against 220.
        dark = pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness();
    }
    // Emits only on a real change, so bindings are not re-evaluated for palette events that leave
    // darkness the same.
    if (dark != m_systemDark) {
        m_systemDark = dark;
        emit systemDarkChanged();
    }
}

PhotoBridge::PhotoBridge(QObject *parent) : QObject(parent) {}

// True exactly when the photo decoder accepts the text.
bool PhotoBridge::isValid(const QString &base64) const { return decodePhotoBase64(base64).has_value(); }

QString PhotoBridge::dataUrl(const QString &base64) const
{
    const auto bytes = decodePhotoBase64(base64);
    // Undecodable text gives an empty URL, which an Image shows as nothing.
    if (!bytes)
        return {};
    // Re-encodes the decoded bytes rather than copying the input text; the media type carries no
    // image subtype.
    return QStringLiteral("data:image;base64,") + QString::fromLatin1(bytes->toBase64());
}

// ---- Formatters ----

namespace {
// Accepts a QDateTime as is, a string through DateTime::parse, and anything numeric as
// milliseconds since the epoch; everything else, including undefined, yields no value.
std::optional<DateTime> toDateTime(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateTime::fromQDateTime(v.toDateTime());
    if (v.metaType().id() == QMetaType::QString) {
        try {
            // A string is only ever parsed as a date text; a parse failure becomes no value
            // instead of an exception reaching QML.
            return DateTime::parse(v.toString());
        } catch (const FormatException &) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const double ms = v.toDouble(&ok);
    if (ok)
        return DateTime::fromMicros(static_cast<std::int64_t>(ms * 1000.0));
    return std::nullopt;
}
} // namespace

FormattersBridge::FormattersBridge(QObject *parent) : QObject(parent) {}

QString FormattersBridge::date(const QVariant &time) const
{
    const auto t = toDateTime(time);
    // An unreadable time gives an empty text.
    return t ? Formatters::date(*t) : QString();
}

QString FormattersBridge::dateTime(const QVariant &time) const
{
    const auto t = toDateTime(time);
    return t ? Formatters::dateTime(*t) : QString();
}

QString FormattersBridge::relative(const QVariant &time) const
{
    const auto t = toDateTime(time);
    // Relative to the current time as Formatters::relative picks it; use relativeTo to pin the
    // reference time.
    return t ? Formatters::relative(*t) : QString();
}

QString FormattersBridge::relativeTo(const QVariant &time, const QVariant &now) const
{
    const auto t = toDateTime(time);
    const auto n = toDateTime(now);
    // Both times must convert; if either fails the result is empty.
    return t && n ? Formatters::relative(*t, *n) : QString();
}

QString FormattersBridge::value(double x) const { return Formatters::value(x); }

// Passes the unit and number straight to the formatter.
QString FormattersBridge::withUnit(const QString &unit, double x) const { return Formatters::withUnit(unit, x); }

// ---- Validators ----

ValidatorsBridge::ValidatorsBridge(QObject *parent) : QObject(parent) {}

// An absent message becomes an empty text, which QML reads as acceptable input.
QString ValidatorsBridge::email(const QString &text) const { return Validators::email(text).value_or(QString()); }
QString ValidatorsBridge::password(const QString &text) const { return Validators::password(text).value_or(QString()); }
QString ValidatorsBridge::confirmPassword(const QString &text, const QString &password) const
{
    // Compares the confirmation against the password given here, not against stored state.
    return Validators::confirmPassword(text, password).value_or(QString());
}
QString ValidatorsBridge::required(const QString &text, const QString &fieldName) const
{
    // fieldName goes into the message the validator builds.
    return Validators::required(text, fieldName).value_or(QString());
}

// ---- Vocabulary ----

namespace {
// A string is always looked up as a value name and never read as a position; any other variant
// must convert to an integer in [0, count), e.g. with four values 3 is accepted while 4 and -1
// give no value.
template <typename E> std::optional<E> toEnum(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString)
        return enumFromName<E>(v.toString().toStdString());
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok && i >= 0 && std::size_t(i) < enumCount<E>())
        return static_cast<E>(i);
    return std::nullopt;
}

// Lists the names of positions 0 to count−1 in that order.
template <typename E> QStringList names()
{
    QStringList out;
    for (std::size_t i = 0; i < enumCount<E>(); ++i)
        out << enumQName(static_cast<E>(i));
    return out;
}

// R(...) converts the vocabulary function's result to the return type; an unknown value gives the
// fallback, an empty text by default.
template <typename E, typename R, typename F> R lookup(const QVariant &v, F f, R fallback = R())
{
    const auto e = toEnum<E>(v);
    return e ? R(f(*e)) : fallback;
}
} // namespace

VocabularyBridge::VocabularyBridge(QObject *parent) : QObject(parent) {}

// Each list is rebuilt on every read of its property.
QStringList VocabularyBridge::machineStatuses() const { return names<MachineStatus>(); }
QStringList VocabularyBridge::machineTypes() const { return names<MachineType>(); }
QStringList VocabularyBridge::sensorTypes() const { return names<SensorType>(); }
QStringList VocabularyBridge::connectionProtocols() const { return names<ConnectionProtocol>(); }
QStringList VocabularyBridge::sensorStatuses() const { return names<SensorStatus>(); }
QStringList VocabularyBridge::readingStatuses() const { return names<ReadingStatus>(); }
QStringList VocabularyBridge::alertSeverities() const { return names<AlertSeverity>(); }

QString VocabularyBridge::machineStatusLabel(const QVariant &v) const { return lookup<MachineStatus, QString>(v, MachineStatusX::label); }
// Colour lookups pass transparent explicitly so an unknown value draws nothing.
QColor VocabularyBridge::machineStatusColor(const QVariant &v) const { return lookup<MachineStatus, QColor>(v, MachineStatusX::color, QColor(Qt::transparent)); }
QString VocabularyBridge::machineStatusIcon(const QVariant &v) const { return lookup<MachineStatus, QString>(v, MachineStatusX::icon); }
QString VocabularyBridge::machineTypeLabel(const QVariant &v) const { return lookup<MachineType, QString>(v, MachineTypeX::label); }
QString VocabularyBridge::machineTypeIcon(const QVariant &v) const { return lookup<MachineType, QString>(v, MachineTypeX::icon); }
QString VocabularyBridge::sensorTypeLabel(const QVariant &v) const { return lookup<SensorType, QString>(v, SensorTypeX::label); }
QString VocabularyBridge::sensorTypeIcon(const QVariant &v) const { return lookup<SensorType, QString>(v, SensorTypeX::icon); }
// The unit of the sensor type, empty for an unknown value.
QString VocabularyBridge::sensorTypeUnit(const QVariant &v) const { return lookup<SensorType, QString>(v, SensorTypeX::unit); }
QString VocabularyBridge::protocolLabel(const QVariant &v) const { return lookup<ConnectionProtocol, QString>(v, ConnectionProtocolX::label); }
QString VocabularyBridge::protocolDescription(const QVariant &v) const { return lookup<ConnectionProtocol, QString>(v, ConnectionProtocolX::description); }
QString VocabularyBridge::protocolIcon(const QVariant &v) const { return lookup<ConnectionProtocol, QString>(v, ConnectionProtocolX::icon); }
QString VocabularyBridge::sensorStatusLabel(const QVariant &v) const { return lookup<SensorStatus, QString>(v, SensorStatusX::label); }
QColor VocabularyBridge::sensorStatusColor(const QVariant &v) const { return lookup<SensorStatus, QColor>(v, SensorStatusX::color, QColor(Qt::transparent)); }
QString VocabularyBridge::readingStatusLabel(const QVariant &v) const { return lookup<ReadingStatus, QString>(v, ReadingStatusX::label); }
QColor VocabularyBridge::readingStatusColor(const QVariant &v) const { return lookup<ReadingStatus, QColor>(v, ReadingStatusX::color, QColor(Qt::transparent)); }
// The background tint of a reading status, separate from its foreground colour.
QColor VocabularyBridge::readingStatusSurfaceColor(const QVariant &v) const { return lookup<ReadingStatus, QColor>(v, ReadingStatusX::surfaceColor, QColor(Qt::transparent)); }
QString VocabularyBridge::alertSeverityLabel(const QVariant &v) const { return lookup<AlertSeverity, QString>(v, AlertSeverityX::label); }
QColor VocabularyBridge::alertSeverityColor(const QVariant &v) const { return lookup<AlertSeverity, QColor>(v, AlertSeverityX::color, QColor(Qt::transparent)); }
QString VocabularyBridge::alertSeverityIcon(const QVariant &v) const { return lookup<AlertSeverity, QString>(v, AlertSeverityX::icon); }

// The variable is read on every call, so the result is empty when it is unset.
ScreenshotsBridge::ScreenshotsBridge(QObject *parent) : QObject(parent) {}

QString ScreenshotsBridge::dir() const { return qEnvironmentVariable("KORVANTA_SHOT_DIR"); }
