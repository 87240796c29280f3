/*
 * Parses a Modbus RTU sensor's serial line text, and turns a sensor's connection settings into an
 * endpoint plus register, yielding either the value or a Portuguese error. It also builds the key
 * that groups sensors onto one connection and the label used in messages.
 */
#include "data/services/acquisition/modbus_endpoint.h"

#include <QStringList>
#include <array>

namespace {

constexpr std::array standardSpeeds{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

template <typename T> ModbusParsed<T> failure(QString message)
{
    return {std::nullopt, std::move(message)};
}

bool isFrame(const QString &part)
{
    // Exactly three characters: data bits 5 to 8, parity N, E or O in either case, and stop bits 1
    // or 2. For example, "8n1" passes, while "9N1" and "8N3" fail.
    return part.size() == 3 && part[0] >= u'5' && part[0] <= u'8' && QStringLiteral("NEO").contains(part[1].toUpper())
        && (part[2] == u'1' || part[2] == u'2');
}

} // namespace

QString ModbusSerialLine::frame() const
{
    return QString::number(dataBits) + QChar::fromLatin1(parity) + QString::number(stopBits);
}

ModbusParsed<ModbusSerialLine> parseModbusSerialLine(const QString &text)
{
    // split returns at least one part even for empty text, so front() exists, and empty text fails
    // on the empty device.
    const QStringList parts = text.trimmed().split(u':');
    ModbusSerialLine line;
    line.device = parts.front().trimmed();
    if (line.device.isEmpty())
        return failure<ModbusSerialLine>(QStringLiteral("Informe a porta serial, por exemplo /dev/ttyUSB0."));
    bool speedSet = false, frameSet = false;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        bool number = false;
        const int speed = part.toInt(&number);
        // The first number is the speed. A second number falls through to the frame test and
        // fails, so "/dev/ttyUSB0:9600:8E1" sets both, while "/dev/ttyUSB0:9600:9600" is rejected.
        if (number && !speedSet) {
            if (std::find(standardSpeeds.begin(), standardSpeeds.end(), speed) == standardSpeeds.end())
                return failure<ModbusSerialLine>(
                    QStringLiteral("Velocidade não suportada: %1. Use 1200, 2400, 4800, 9600, 19200, 38400, 57600 ou 115200.")
                        .arg(part));
            line.baud = speed;
            speedSet = true;
        } else if (isFrame(part) && !frameSet) {
            line.dataBits = part[0].digitValue();
            line.parity = part[1].toUpper().toLatin1();
            line.stopBits = part[2].digitValue();
            frameSet = true;
        } else {
            return failure<ModbusSerialLine>(
                QStringLiteral("Não entendi “%1” na porta serial. Exemplo: /dev/ttyUSB0:19200:8E1.").arg(part));
        }
    }
    return {line, QString()};
}

QString ModbusEndpoint::key() const
{
    // The RTU key leaves out speed and frame, so sensors naming one device share a key even when
    // their line settings differ.
    return protocol == ConnectionProtocol::modbusRtu ? QStringLiteral("rtu ") + line.device
                                                     : QStringLiteral("tcp ") + label();
}

QString ModbusEndpoint::label() const
{
    if (protocol == ConnectionProtocol::modbusRtu)
        return line.device;
    // A host holding ':' is an IPv6 address and is bracketed so the port stays distinct.
    return host.contains(u':') ? u'[' + host + QStringLiteral("]:") + QString::number(port)
                               : host + u':' + QString::number(port);
}

ModbusParsed<ModbusTarget> modbusTargetFor(const Sensor &sensor)
{
    ModbusTarget target;
    target.endpoint.protocol = sensor.protocol;
    if (sensor.protocol == ConnectionProtocol::modbusRtu) {
        auto line = parseModbusSerialLine(sensor.host);
        if (!line.value)
            return failure<ModbusTarget>(line.error);
        target.endpoint.line = *line.value;
    } else {
        QString host = sensor.host.trimmed();
        // Brackets are stripped so the stored host is bare; label() adds them back.
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2);
        if (host.isEmpty())
            return failure<ModbusTarget>(QStringLiteral("Informe o endereço do dispositivo Modbus."));
        target.endpoint.host = host;
        target.endpoint.port = sensor.port.value_or(502);
    }
    auto reg = parseModbusRegister(sensor.topicOrAddress);
    if (!reg.value)
        return failure<ModbusTarget>(reg.error);
    target.reg = *reg.value;
    // On a serial bus 0 is the broadcast address (nobody answers) and 248 to 255 are reserved.
    if (sensor.protocol == ConnectionProtocol::modbusRtu && (target.reg.unitId < 1 || target.reg.unitId > 247))
        return failure<ModbusTarget>(QStringLiteral("Em Modbus RTU a unidade vai de 1 a 247."));
    return {target, QString()};
}
