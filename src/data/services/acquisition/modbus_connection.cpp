/*
 * Opens one Modbus link over TCP or a serial line with libmodbus, reads single registers on it,
 * and turns libmodbus and socket errors into Portuguese reasons. For TCP it connects its own
 * non-blocking socket within the connect timeout, then hands that socket to libmodbus. During the
 * connect it waits on the socket and an eventfd together, so interrupt() from another thread can
 * end the wait. The interrupted flag, the eventfd and the mutex-guarded socket copy are what that
 * other thread touches. Once interrupted, open() and read() refuse, and the connection never opens
 * again.
 */
#include "data/services/acquisition/modbus_connection.h"

#include <cerrno>
#include <fcntl.h>
#include <modbus/modbus.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// libmodbus takes seconds plus microseconds: 1500 ms gives 1 s and 500000 µs. Zero or negative
// timeouts are raised to 1 ms.
void setTimeout(modbus_t *ctx, std::chrono::milliseconds timeout)
{
    const auto ms = std::max<std::int64_t>(timeout.count(), 1);
    modbus_set_response_timeout(ctx, std::uint32_t(ms / 1000), std::uint32_t(ms % 1000 * 1000));
}

} // namespace

ModbusConnection::ModbusConnection(ModbusEndpoint endpoint, std::chrono::milliseconds connectTimeout,
                                   std::chrono::milliseconds responseTimeout)
    : m_endpoint(std::move(endpoint))
    , m_connectTimeout(connectTimeout)
    , m_responseTimeout(responseTimeout)
    , m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

ModbusConnection::~ModbusConnection()
{
    close();
    if (m_wake >= 0)
        ::close(m_wake);
}

void ModbusConnection::interrupt()
{
    // Set first, because connectSocket's loop and the check at the end of openTcp read this flag
    // to stop going on.
    m_interrupted = true;
    const std::uint64_t one = 1;
    // Any non-zero count makes the eventfd readable, which ends the poll in connectSocket; a
    // failed write is ignored.
    if (m_wake >= 0)
        [[maybe_unused]] auto written = ::write(m_wake, &one, sizeof one);
    // Shutting the socket down here, on the caller's thread, ends the connection at once: the peer
    // sees it go and a read in progress on the link's thread returns.
    std::lock_guard lock(m_socketMutex);
    // The mutex pairs with close(), which clears m_socket before libmodbus closes the descriptor.
    // So shutdown never reaches a descriptor number that was already closed and possibly reused.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void ModbusConnection::setResponseTimeout(std::chrono::milliseconds timeout)
{
    m_responseTimeout = timeout;
    if (m_ctx)
        setTimeout(m_ctx, timeout);
}

QString ModbusConnection::open()
{
    if (m_ctx)
        return QString();
    // A connection that was interrupted never opens again.
    if (m_interrupted)
        return QStringLiteral("Conexão encerrada.");
    return m_endpoint.protocol == ConnectionProtocol::modbusRtu ? openSerial() : openTcp();
}

void ModbusConnection::close()
{
    if (!m_ctx)
        return;
    {
        std::lock_guard lock(m_socketMutex);
        m_socket = -1;
    }
    modbus_close(m_ctx);
    modbus_free(m_ctx);
    m_ctx = nullptr;
}

int ModbusConnection::connectSocket(QString &reason)
{
    const QString where = m_endpoint.label();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *found = nullptr;
    const QByteArray host = m_endpoint.host.toUtf8();
    const QByteArray port = QByteArray::number(m_endpoint.port);
    // Name resolution runs before the deadline is taken, so its time is not counted against the
    // connect timeout.
    if (getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found) {
        reason = QStringLiteral("Endereço não encontrado: %1.").arg(m_endpoint.host);
        return -1;
    }
    // One deadline covers every address together. If the first address uses up the whole 3000 ms,
    // the next one polls for 0 ms and counts as timed out.
    const auto deadline = Clock::now() + m_connectTimeout;
    int error = ETIMEDOUT;
    int fd = -1;
    for (addrinfo *a = found; a && fd < 0 && !m_interrupted; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd waits[2] = {{fd, POLLOUT, 0}, {m_wake, POLLIN, 0}};
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                const int ready = ::poll(waits, 2, int(std::max<std::int64_t>(left.count(), 0)));
                socklen_t size = sizeof error;
                // A wake on the eventfd is treated as a timeout here; the interrupted flag then
                // chooses the message at the end. A failed poll also lands here.
                if (ready <= 0 || (waits[1].revents & POLLIN))
                    error = ETIMEDOUT;
                else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                    error = errno;
            }
            if (error != 0 && error != EINPROGRESS) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    freeaddrinfo(found);
    if (fd >= 0) {
        const int on = 1;
        // Nagle is turned off so each short Modbus request is sent at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return fd;
    }
    // Interruption takes precedence over the error; otherwise the message comes from the error of
    // the last address tried.
    if (m_interrupted)
        reason = QStringLiteral("Conexão encerrada.");
    else if (error == ECONNREFUSED)
        reason = QStringLiteral("Conexão recusada por %1.").arg(where);
    else if (error == ETIMEDOUT)
        reason = QStringLiteral("Sem resposta de %1 (tempo esgotado ao conectar).").arg(where);
    else if (error == EHOSTUNREACH || error == ENETUNREACH)
        reason = QStringLiteral("%1 está fora de alcance na rede.").arg(where);
    else
        reason = QStringLiteral("Não foi possível conectar a %1.").arg(where);
    return -1;
}

QString ModbusConnection::openTcp()
{
    QString reason;
    const int fd = connectSocket(reason);
    if (fd < 0)
        return reason;
    // The socket is ours (connected within the timeout, interruptible); libmodbus speaks the protocol on it.
    m_ctx = modbus_new_tcp(nullptr, m_endpoint.port);
    if (!m_ctx) {
        ::close(fd);
        return QStringLiteral("Não foi possível conectar a %1.").arg(m_endpoint.label());
    }
    modbus_set_socket(m_ctx, fd);
    setTimeout(m_ctx, m_responseTimeout);
    std::lock_guard lock(m_socketMutex);
    m_socket = fd;
    // An interrupt that arrived after connectSocket returned but before m_socket was set found no
    // socket to shut. Checking again under the mutex catches that case.
    if (m_interrupted)
        ::shutdown(fd, SHUT_RDWR);
    return QString();
}

QString ModbusConnection::openSerial()
{
    const ModbusSerialLine &line = m_endpoint.line;
    const QByteArray device = line.device.toLocal8Bit();
    // A serial link records no socket, so interrupt() only sets the flag, and a serial read in
    // progress ends at the response timeout.
    m_ctx = modbus_new_rtu(device.constData(), line.baud, line.parity, line.dataBits, line.stopBits);
    if (m_ctx && modbus_connect(m_ctx) == 0) {
        setTimeout(m_ctx, m_responseTimeout);
        return QString();
    }
    // errno is taken before modbus_free can change it; it holds the failure of modbus_new_rtu or
    // of modbus_connect.
    const int error = errno;
    if (m_ctx)
        modbus_free(m_ctx);
    m_ctx = nullptr;
    switch (error) {
    case ENOENT: return QStringLiteral("A porta serial %1 não existe.").arg(line.device);
    case EACCES: return QStringLiteral("Sem permissão para abrir a porta serial %1.").arg(line.device);
    case EBUSY: return QStringLiteral("A porta serial %1 está em uso.").arg(line.device);
    default: return QStringLiteral("Não foi possível abrir a porta serial %1.").arg(line.device);
    }
}

ModbusReadOutcome ModbusConnection::read(const ModbusRegister &reg)
{
    ModbusReadOutcome outcome;
    if (!m_ctx || m_interrupted) {
        outcome.reason = QStringLiteral("Conexão encerrada.");
        outcome.linkLost = true;
        return outcome;
    }
    std::uint16_t words[2] = {0, 0};
    modbus_set_slave(m_ctx, reg.unitId);
    const int count = reg.registerCount();
    const int rc = reg.table == ModbusTable::holding ? modbus_read_registers(m_ctx, reg.address, count, words)
                                                     : modbus_read_input_registers(m_ctx, reg.address, count, words);
    if (rc == count) {
        const double value = decodeModbusValue(reg, words);
        outcome.reason = modbusValueProblem(value);
        if (outcome.reason.isEmpty())
            outcome.value = value;
        return outcome;
    }
    // A read that returns a short count without an error is reported as EMBMDATA.
    const int error = rc < 0 ? errno : EMBMDATA;
    const bool serial = m_endpoint.protocol == ConnectionProtocol::modbusRtu;
    // EMBXILFUN to EMBXGTAR are Modbus exception replies: the unit did answer.
    const bool answered = error >= EMBXILFUN && error <= EMBXGTAR;
    const bool garbled = error == ETIMEDOUT || (error >= EMBBADCRC && error <= EMBBADSLAVE);
    outcome.reason = failureReason(error, reg);
    // A TCP stream after a lost or garbled answer cannot be trusted to line up again; a serial
    // bus can, once flushed, and one silent unit must not close it for the others.
    outcome.linkLost = !answered && !(serial && garbled);
    // Flushing discards leftover bytes of the bad answer, so the next unit's reply is not mixed
    // with them.
    if (serial && garbled)
        modbus_flush(m_ctx);
    return outcome;
}

QString ModbusConnection::failureReason(int error, const ModbusRegister &reg) const
{
    const QString where = m_endpoint.label();
    const QString unit = QString::number(reg.unitId);
    switch (error) {
    case EMBXILFUN: return QStringLiteral("A unidade %1 não atende a leitura desse registrador (função não suportada).").arg(unit);
    case EMBXILADD: return QStringLiteral("O registrador %1 não existe na unidade %2 (endereço inválido).").arg(reg.reference(), unit);
    case EMBXILVAL: return QStringLiteral("A unidade %1 recusou a leitura (valor inválido na requisição).").arg(unit);
    case EMBXSFAIL: return QStringLiteral("A unidade %1 relatou uma falha interna.").arg(unit);
    case EMBXACK:
    case EMBXSBUSY: return QStringLiteral("A unidade %1 está ocupada; nova leitura no próximo ciclo.").arg(unit);
    case EMBXGPATH: return QStringLiteral("O gateway %1 não tem caminho até a unidade %2.").arg(where, unit);
    case EMBXGTAR: return QStringLiteral("A unidade %1 não respondeu ao gateway %2.").arg(unit, where);
    case ETIMEDOUT: return QStringLiteral("A unidade %1 em %2 não respondeu a tempo.").arg(unit, where);
    default: break;
    }
    if (error > EMBXILFUN && error <= EMBXGTAR)
        return QStringLiteral("A unidade %1 respondeu com a exceção Modbus %2.").arg(unit).arg(error - MODBUS_ENOBASE);
    if (error >= EMBBADCRC && error <= EMBBADSLAVE)
        return QStringLiteral("Resposta corrompida de %1.").arg(where);
    // Anything else, including errno values from the socket itself, reads as a dropped connection.
    return QStringLiteral("A conexão com %1 caiu.").arg(where);
}
