/*
 * Backs the profile tab in QML. It reads the signed-in user, the plant's counts, the theme and the
 * reading source through the followed providers. It also runs account edits and photo changes as
 * coroutines that asyncResult turns into QmlTasks resolving to "" or a message. The form text
 * lives in m_name and m_company, filled once from the stored user. The m_editing, m_saving and
 * m_photoBusy flags are all announced through stateChanged. Each coroutine keeps a QPointer to
 * itself and checks it after every co_await, because the controller may be destroyed while it
 * waits.
 */
#include "features/profile/profile_controller.h"

#include "build_settings.h"
#include "core/utils/async_result.h"
#include "core/utils/formatters.h"
#include "features/profile/photo_encoding.h"
#include "providers/alert_provider.h"
#include "providers/auth_provider.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <stdexcept>

ProfileController::ProfileController(QObject *parent)
    : QObject(parent)
{
}

QString ProfileController::photoFailureMessage()
{
    return QStringLiteral("Não foi possível acessar a câmera/galeria.");
}

QString ProfileController::saveFailureMessage()
{
    return QStringLiteral("Não foi possível salvar o perfil. Tente novamente.");
}

template <typename P>
void ProfileController::follow(Followed<P> &field, P *provider, void (ProfileController::*signal)())
{
    // When follow returns false nothing is announced. Otherwise the new provider is announced, and
    // the lambda handed to follow emits this field's own signal.
    if (!field.follow(provider, this, [this, signal] { emit (this->*signal)(); }))
        return;
    emit providersChanged();
    emit (this->*signal)();
}

void ProfileController::setAuth(AuthProvider *auth)
{
    // The provider is followed before the form is filled, so m_auth already points at the new
    // provider when the user is looked up. m_fieldsFilled keeps later user changes from
    // overwriting what was typed.
    follow(m_auth, auth, &ProfileController::userChanged);
    // The form starts from the stored values once, when the tab first sees its user.
    if (!m_fieldsFilled && m_auth && m_auth->user()) {
        m_fieldsFilled = true;
        m_name = m_auth->user()->name;
        m_company = m_auth->user()->company;
        emit fieldsChanged();
    }
}

void ProfileController::setMachines(MachineProvider *machines) { follow(m_machines, machines, &ProfileController::countsChanged); }
void ProfileController::setSensors(SensorProvider *sensors)
{
    // The old provider's readingSourceChanged is cut before follow replaces m_sensors; otherwise
    // it would keep reaching this controller after the switch.
    if (m_sensors)
        disconnect(m_sensors, &SensorProvider::readingSourceChanged, this, &ProfileController::readingSourceChanged);
    follow(m_sensors, sensors, &ProfileController::countsChanged);
    if (m_sensors)
        connect(m_sensors, &SensorProvider::readingSourceChanged, this, &ProfileController::readingSourceChanged);
    emit readingSourceChanged();
}

QString ProfileController::readingSource() const
{
    // Without a sensor provider the source reads as the simulator's name.
    return m_sensors ? m_sensors->readingSourceName() : ReadingSourceModeX::name(ReadingSourceMode::simulator);
}

QVariantList ProfileController::readingSourceChoices()
{
    QVariantList choices;
    // Two choices, simulator first and plantNetwork second, each a map with value, label and icon
    // keys for the selector.
    for (const auto &[mode, icon] : {std::pair{ReadingSourceMode::simulator, "graphic_eq_rounded"},
                                     std::pair{ReadingSourceMode::plantNetwork, "lan_rounded"}})
        choices.append(QVariantMap{{QStringLiteral("value"), ReadingSourceModeX::name(mode)},
                                   {QStringLiteral("label"), ReadingSourceModeX::label(mode)},
                                   {QStringLiteral("icon"), QString::fromLatin1(icon)}});
    return choices;
}

QCoro::QmlTask ProfileController::chooseReadingSource(const QString &name)
{
    return m_sensors->setReadingSourceByName(name);   // QML always hands the tab its sensor state
}

QString ProfileController::readingSourceSwitchedMessage(const QString &name) const
{
    const auto mode = ReadingSourceModeX::fromName(name);
    // A name that fromName does not recognise gives an empty message.
    return mode ? ReadingSourceModeX::switchedMessage(*mode) : QString();
}
void ProfileController::setAlerts(AlertProvider *alerts) { follow(m_alerts, alerts, &ProfileController::countsChanged); }
void ProfileController::setTheme(ThemeProvider *theme) { follow(m_theme, theme, &ProfileController::themeChanged); }

QString ProfileController::themeMode() const
{
    return m_theme ? m_theme->modeName() : QStringLiteral("system");
}

namespace {
// Wraps an already known string in a task, so an outcome decided at once goes through the same
// asyncResult path as real async work.
QCoro::Task<QString> resolved(QString message)
{
    co_return message;
}
} // namespace

QCoro::QmlTask ProfileController::chooseThemeMode(const QString &mode)
{
    // With no theme provider, or the mode already in use, the call resolves to "" without touching
    // the provider.
    if (!m_theme || mode == m_theme->modeName())
        return asyncResult(resolved(QString()), QString());
    return m_theme->setModeName(mode);
}

QCoro::QmlTask ProfileController::signOut()
{
    // Without an auth provider the call resolves to this message instead of failing.
    if (!m_auth)
        return asyncResult(resolved(QStringLiteral("Não foi possível sair da conta.")), QString());
    return m_auth->logoutAsync();
}

int ProfileController::machineCount() const { return m_machines ? m_machines->count() : 0; }
int ProfileController::sensorCount() const { return m_sensors ? m_sensors->count() : 0; }
int ProfileController::alertCount() const { return m_alerts ? m_alerts->activeCount() : 0; }

bool ProfileController::isDemo() const
{
    return m_auth && m_auth->user() && m_auth->user()->email == QString::fromUtf8(BuildSettings::demoEmail);
}

QString ProfileController::companyText() const
{
    const QString company = m_auth && m_auth->user() ? m_auth->user()->company : QString();
    // An empty or missing company shows a dash.
    return company.isEmpty() ? QStringLiteral("—") : boundedText(company);
}

QString ProfileController::createdAtText() const
{
    return m_auth && m_auth->user() ? Formatters::date(m_auth->user()->createdAt) : QString();
}

void ProfileController::setNameField(const QString &name)
{
    // Also comparing against nameField() keeps a huge stored name whole. If the form writes back
    // the bounded text it was shown, the write matches nameField() and m_name keeps its full
    // value.
    if (m_name == name || nameField() == name)
        return;
    m_name = name;
    emit fieldsChanged();
}

void ProfileController::setCompanyField(const QString &company)
{
    if (m_company == company || companyField() == company)
        return;
    m_company = company;
    emit fieldsChanged();
}

void ProfileController::setEditing(bool editing)
{
    // The form cannot be closed while a save is running.
    if (m_editing == editing || (!editing && m_saving))
        return;
    m_editing = editing;
    emit stateChanged();
}

QCoro::Task<> ProfileController::saveTask()
{
    // A second save while one is in flight, or a save with no auth provider, ends without error
    // and changes nothing.
    if (m_saving || !m_auth)
        co_return;
    // A blank name throws before m_saving is set, so no flags change and asyncResult reports the
    // save failure message.
    if (m_name.trimmed().isEmpty())
        throw std::invalid_argument("blank name");   // the form says so under the field
    QPointer<ProfileController> self(this);
    m_saving = true;
    emit stateChanged();
    // Only the trimmed values are sent; m_name and m_company keep what was typed.
    QCoro::Task<> updating = m_auth->updateProfile(m_name.trimmed(), m_company.trimmed());
    try {
        co_await updating;
    } catch (...) {
        // On failure saving ends but m_editing stays true, so the form stays open. The rethrow
        // lets asyncResult resolve to the failure message.
        if (self) {
            m_saving = false;
            emit stateChanged();
        }
        throw;
    }
    if (!self)
        co_return;
    m_saving = false;
    m_editing = false;
    emit stateChanged();
}

QCoro::QmlTask ProfileController::save()
{
    return asyncResult(saveTask(), saveFailureMessage());
}

void ProfileController::setPhotoBusy(bool busy)
{
    if (m_photoBusy == busy)
        return;
    m_photoBusy = busy;
    emit stateChanged();
}

// Returns false while a photo change runs, so a second source cannot be opened.
bool ProfileController::beginPhoto()
{
    if (m_photoBusy)
        return false;
    setPhotoBusy(true);
    return true;
}

void ProfileController::cancelPhoto() { setPhotoBusy(false); }

QString ProfileController::failPhoto()
{
    setPhotoBusy(false);
    return photoFailureMessage();
}

QCoro::Task<> ProfileController::storePhoto(QCoro::Task<std::optional<QString>> encoding)
{
    QPointer<ProfileController> self(this);
    // Marks busy even when the photo calls are made without beginPhoto; after beginPhoto this is a
    // no-op.
    setPhotoBusy(true);
    std::optional<QString> photo;
    try {
        photo = co_await encoding;
        if (!self)
            co_return;
        // A failed encoding (nullopt) or a missing session becomes an exception, so the one catch
        // below ends the busy state and asyncResult gives the photo failure message.
        if (!photo || !m_auth || !m_auth->user())
            throw std::runtime_error("no photo");
        QCoro::Task<> storing = m_auth->updatePhoto(*photo);
        co_await storing;
    } catch (...) {
        if (self)
            setPhotoBusy(false);
        throw;
    }
    if (self)
        setPhotoBusy(false);
}

QCoro::Task<> ProfileController::photoFromFileTask(QString path)
{
    QCoro::Task<std::optional<QString>> encoding = PhotoEncoding::fromFileAsync(std::move(path));
    QCoro::Task<> storing = storePhoto(std::move(encoding));
    co_await storing;
}

QCoro::Task<> ProfileController::photoFromImageTask(QImage image)
{
    QCoro::Task<std::optional<QString>> encoding = PhotoEncoding::fromImageAsync(std::move(image));
    QCoro::Task<> storing = storePhoto(std::move(encoding));
    co_await storing;
}

QCoro::QmlTask ProfileController::photoFromFile(const QUrl &file)
{
    // A non-local URL is passed in its string form; fromFile then yields nullopt if it cannot read
    // it.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    return asyncResult(photoFromFileTask(path), photoFailureMessage());
}

QCoro::QmlTask ProfileController::photoFromImage(const QImage &image)
{
    return asyncResult(photoFromImageTask(image), photoFailureMessage());
}

QCoro::Task<> ProfileController::removePhotoTask()
{
    // Unlike the photo upload, removal leaves photoBusy untouched and throws when there is no
    // session.
    if (!m_auth || !m_auth->user())
        throw std::runtime_error("no session");
    QCoro::Task<> clearing = m_auth->updatePhoto(std::nullopt);
    co_await clearing;
}

QCoro::QmlTask ProfileController::removePhoto()
{
    return asyncResult(removePhotoTask(), photoFailureMessage());
}
