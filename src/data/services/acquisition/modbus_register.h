#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Which of a device's two register tables a value is read from (function 03 or 04).
enum class ModbusTable { holding, input };
enum class ModbusDataType { int16, uint16, int32, uint32, float32 };
// The letters name the value's bytes from the most significant (A) to the least (D), in the order
// they arrive: ABCD is the protocol's own big-endian order, CDAB swaps the two registers, BADC the
// bytes inside each register, DCBA both. A 16-bit value uses only the byte swap.
enum class ModbusWordOrder { abcd, cdab, badc, dcba };

// What one sensor reads: the register field of its connection settings, parsed.
struct ModbusRegister
{
    ModbusTable table = ModbusTable::holding;
    int address = 0;   // as sent on the wire: 0 to 65535
    int unitId = 1;
    ModbusDataType type = ModbusDataType::int16;
    ModbusWordOrder order = ModbusWordOrder::abcd;
    double scale = 1.0;

    int registerCount() const { return type == ModbusDataType::int16 || type == ModbusDataType::uint16 ? 1 : 2; }
    // The register as the user knows it: "40012" for holding register 11, "30001" for input register 0.
    QString reference() const;
    friend bool operator==(const ModbusRegister &, const ModbusRegister &) = default;
};

// A parsed connection setting, or why it cannot be used.
template <typename T> struct ModbusParsed
{
    std::optional<T> value;
    QString error;   // Portuguese, when value is empty
};

// The register field of a Modbus sensor. Words separated by blanks, case ignored:
//   holding-register:40012 | input-register:30005 | 40012 | 30005 | endereço 11 [entrada]
//   [unidade N] [int16|uint16|int32|uint32|float32] [ABCD|CDAB|BADC|DCBA] [escala F | ×F | *F]
// Numbers of five or six digits starting with 4 or 3 are the usual register references (40001 is
// holding register 0); "endereço N" is the 0-based address on the wire, a holding register unless
// "entrada" follows. Defaults: unit 1, int16, ABCD, scale 1.
ModbusParsed<ModbusRegister> parseModbusRegister(const QString &text);

// The registers as read, decoded with the type and word order and multiplied by the scale.
double decodeModbusValue(const ModbusRegister &reg, const std::uint16_t *registers);
// Why a decoded value makes no reading (not finite, or beyond ±1e12); empty when it is fine.
QString modbusValueProblem(double value);
