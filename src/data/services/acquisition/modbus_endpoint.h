#pragma once

#include "data/models/enums.h"
#include "data/models/sensor.h"
#include "data/services/acquisition/modbus_register.h"
#include <QString>

// A serial line as the address field of a Modbus RTU sensor gives it: the device, then optional
// ":"-separated parts in any order, a speed and a frame of data bits, parity (N, E, O) and stop
// bits: "/dev/ttyUSB0", "/dev/ttyUSB0:9600", "/dev/ttyUSB0:9600:8N1". Defaults: 19200 baud, 8E1.
struct ModbusSerialLine
{
    QString device;
    int baud = 19200;
    int dataBits = 8;
    char parity = 'E';
    int stopBits = 1;

    QString frame() const;   // "8E1"
    friend bool operator==(const ModbusSerialLine &, const ModbusSerialLine &) = default;
};

ModbusParsed<ModbusSerialLine> parseModbusSerialLine(const QString &text);

// The device one sensor talks to: a TCP host and port, or a serial line. Sensors on the same
// device share one connection.
struct ModbusEndpoint
{
    ConnectionProtocol protocol = ConnectionProtocol::modbusTcp;
    QString host;   // TCP
    int port = 502;
    ModbusSerialLine line;   // RTU

    // One connection per key: a TCP host and port, or a serial device whatever its settings.
    QString key() const;
    // How messages name it: "10.0.12.31:502", "/dev/ttyUSB0".
    QString label() const;
    friend bool operator==(const ModbusEndpoint &, const ModbusEndpoint &) = default;
};

// Everything a sensor's connection settings say about where and what to read.
struct ModbusTarget
{
    ModbusEndpoint endpoint;
    ModbusRegister reg;
};

ModbusParsed<ModbusTarget> modbusTargetFor(const Sensor &sensor);
