/*
 * Backs the machine form. load() copies an existing machine into the fields once the provider and
 * machineId are both set, and records those values as the starting entries. The setters change
 * fields and emit fieldsChanged, and validate() fills the three required-field errors. save()
 * builds a Machine from the trimmed fields and awaits the provider's add or update. It throws the
 * file's MachineGone when the edited machine has disappeared. submitTask() turns every outcome
 * into the text the screen shows, and submit() passes it to QML.
 */
#include "features/machines/machine_form_controller.h"

#include "core/utils/async_result.h"
#include "core/utils/formatters.h"
#include "core/utils/id_generator.h"
#include "core/utils/validators.h"
#include "data/models/enums.h"

namespace {
// The edited machine was removed while the form was open: an update would change nothing.
struct MachineGone
{
};
} // namespace

MachineFormController::MachineFormController(QObject *parent)
    : QObject(parent)
{
}

void MachineFormController::setMachines(MachineProvider *machines)
{
    if (m_machines == machines)
        return;
    m_machines = machines;
    // load() runs from either setter, so the order in which QML sets machines and machineId does
    // not matter; it copies only once both are present.
    load();
    emit machinesChanged();
}

void MachineFormController::setMachineId(const QString &id)
{
    if (m_machineId == id)
        return;
    m_machineId = id;
    load();
}

// The edited machine's values, taken once the machine and the state object are both known.
void MachineFormController::load()
{
    if (m_machines && !m_machineId.isEmpty()) {
        // An id the provider does not know leaves the fields as they were, but loaded is still
        // emitted below.
        if (const std::optional<Machine> m = m_machines->byId(m_machineId)) {
            m_name = m->name;
            m_code = m->code;
            m_sector = m->sector;
            m_notes = m->notes;
            m_type = m->type;
            m_status = m->status;
            m_installedAt = m->installedAt;
            m_createdAt = m->createdAt;
            // The loaded values become the baseline, so hasUnsavedEntries is false right after
            // opening.
            m_startEntries = entries();
            emit fieldsChanged();
        }
    }
    emit loaded();
}

QStringList MachineFormController::entries() const
{
    // installedAt is compared by its microsecond count. Picking the day already shown still counts
    // as a change when the stored time was not midnight, because setInstalledDay() writes
    // midnight.
    return {m_name, m_code, m_sector, m_notes, enumQName(m_type), enumQName(m_status), QString::number(m_installedAt.microsSinceEpoch())};
}

QString MachineFormController::title() const
{
    return editing() ? QStringLiteral("Editar máquina") : QStringLiteral("Nova máquina");
}

QString MachineFormController::savedMessage() const
{
    return editing() ? QStringLiteral("Máquina atualizada") : QStringLiteral("Máquina cadastrada");
}

QString MachineFormController::submitLabel() const
{
    return editing() ? QStringLiteral("Salvar alterações") : QStringLiteral("Cadastrar máquina");
}

void MachineFormController::setField(QString &field, const QString &value)
{
    // Comparing with boundedText(field) catches a field that hands back the shortened text its
    // getter showed. In that case nothing is written and the longer stored value stays.
    if (field == value || boundedText(field) == value)
        return;
    field = value;
    emit fieldsChanged();
}

void MachineFormController::setType(MachineType type)
{
    if (type == m_type || !isEnumValue(type))
        return;
    m_type = type;
    emit fieldsChanged();
}

void MachineFormController::setStatus(MachineStatus status)
{
    if (status == m_status || !isEnumValue(status))
        return;
    m_status = status;
    emit fieldsChanged();
}

QString MachineFormController::installedText() const
{
    return Formatters::date(m_installedAt);
}

void MachineFormController::setInstalledDay(int year, int month0, int day)
{
    const QDate date(year, month0 + 1, day);
    // An impossible day, such as month0 11 with day 32, is ignored and no signal is emitted.
    if (!date.isValid())
        return;
    // startOfDay() gives the first moment of that date in local time.
    m_installedAt = DateTime::fromQDateTime(date.startOfDay());
    emit fieldsChanged();
}

bool MachineFormController::validate()
{
    m_nameError = Validators::required(m_name, QStringLiteral("Nome")).value_or(QString());
    m_codeError = Validators::required(m_code, QStringLiteral("Código")).value_or(QString());
    m_sectorError = Validators::required(m_sector, QStringLiteral("Setor")).value_or(QString());
    emit errorsChanged();
    return m_nameError.isEmpty() && m_codeError.isEmpty() && m_sectorError.isEmpty();
}

void MachineFormController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

QCoro::Task<bool> MachineFormController::save()
{
    // Every refusal returns before setSaving(true), so a refused save never leaves saving set. A
    // save already running is refused before validate() can change the shown errors.
    if (m_saving || !validate() || !m_machines)
        co_return false;
    // This is checked before any await. A machine removed while the form was open surfaces as
    // MachineGone, which submitTask() turns into its own message.
    if (editing() && !m_machines->byId(m_machineId))
        throw MachineGone{};
    // These copies outlive the await; the form may be destroyed while the write runs.
    QPointer<MachineFormController> self(this);
    QPointer<MachineProvider> machines = m_machines;
    setSaving(true);

    Machine machine;
    machine.id = editing() ? m_machineId : IdGenerator::next(QStringLiteral("mac"));
    machine.name = m_name.trimmed();
    machine.code = m_code.trimmed();
    machine.sector = m_sector.trimmed();
    machine.notes = m_notes.trimmed();
    machine.type = m_type;
    machine.status = m_status;
    machine.installedAt = m_installedAt;
    // An edit keeps the creation time that load() read, while a new machine is stamped with the
    // current time.
    machine.createdAt = editing() ? m_createdAt : DateTime::now();
    const bool adding = !editing();

    try {
        QCoro::Task<> write = adding ? machines->add(machine) : machines->update(machine);
        co_await std::move(write);
    } catch (...) {
        // Saving is cleared before rethrowing, so the form can be submitted again with its entries
        // intact.
        if (self)
            self->setSaving(false);
        throw;
    }
    if (self) {
        // The saved values become the new baseline, so hasUnsavedEntries turns false and
        // fieldsChanged tells the page.
        self->m_startEntries = self->entries();
        self->setSaving(false);
        emit self->fieldsChanged();
    }
    co_return true;
}

QCoro::Task<QString> MachineFormController::submitTask()
{
    QPointer<MachineFormController> self(this);
    // This is read before the await, so the failure message matches the kind of save that was
    // started.
    const bool adding = !editing();
    try {
        QCoro::Task<bool> saving = save();
        const bool done = co_await std::move(saving);
        if (!done) {
            // Not started: a refused field (the form shows its message), or a save already running.
            const QString refused = !self ? QString()
                                    : !self->m_nameError.isEmpty() ? self->m_nameError
                                    : !self->m_codeError.isEmpty() ? self->m_codeError
                                                                   : self->m_sectorError;
            co_return refused.isEmpty() ? QStringLiteral("A máquina ainda está sendo salva.") : refused;
        }
    } catch (const MachineGone &) {
        co_return QStringLiteral("Esta máquina foi removida enquanto era editada; as alterações não foram salvas.");
    } catch (...) {
        co_return adding ? QStringLiteral("Não foi possível cadastrar a máquina. Seus dados continuam no "
                                          "formulário; tente novamente.")
                         : QStringLiteral("Não foi possível salvar as alterações. Seus dados continuam no "
                                          "formulário; tente novamente.");
    }
    // An empty string means stored; the page then shows savedMessage.
    co_return QString();
}

QCoro::QmlTask MachineFormController::submit()
{
    return asyncResult(submitTask(), QStringLiteral("Não foi possível salvar a máquina. Tente novamente."));
}
