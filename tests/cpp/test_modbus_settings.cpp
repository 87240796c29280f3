// How the connection settings of a Modbus sensor read: the register field and the serial line.
#include "data/services/acquisition/modbus_endpoint.h"
#include "data/services/acquisition/modbus_register.h"
#include "features/sensors/wizard/connect_sensor_wizard_state.h"
#include "providers/machine_provider.h"
#include "providers/sensor_provider.h"

#include <gtest/gtest.h>

namespace {

// Each text is refused by the parser with exactly its message.
struct Refusal { QString text, message; };
// Runs the parser on each text and requires an empty value with exactly the expected error. It
// streams the text into every failure so that a broken case names itself. Any parser returning
// value and error fits; both the register and the serial-line parsers use it.
template <typename Parse, std::size_t N> void expectRefusals(Parse parse, const Refusal (&refusals)[N])
{
    for (const Refusal &r : refusals) {
        const auto parsed = parse(r.text);
        EXPECT_FALSE(parsed.value) << r.text.toStdString();
        EXPECT_EQ(parsed.error, r.message) << r.text.toStdString();
    }
}

using T = ModbusDataType;
using O = ModbusWordOrder;
// Short aliases for the two tables the register grammar can name, used by the case tables below.
constexpr ModbusTable holding = ModbusTable::holding;
constexpr ModbusTable input = ModbusTable::input;

TEST(ModbusRegisterGrammar, ReadsTheDemoFormsAndEveryExtension)
{
    // Each case lists the text and every field the parser must yield: the zero-based wire address,
    // unit id, data type, word order and scale.
    struct Case { QString text; ModbusTable table; int address, unit; T type; O order; double scale; };
    // Five-digit references subtract their table's base: 40012 − 40001 = 11 and 30005 − 30001 = 4.
    // Six-digit ones reach the full range: 465536 − 400001 = 65535. "endereço N" is the wire
    // address as written, so "endereço 40012" stays 40012, and "entrada" after it picks the input
    // table. Omitted options default to unit 1, int16, ABCD and scale 1. A scale may use a decimal
    // comma, "×", "x" or "*", a sign, or an exponent.
    const Case cases[] = {
        // As the demo plant and the wizard's defaults write them.
        {"holding-register:40012", holding, 11, 1, T::int16, O::abcd, 1.0},
        {"holding-register:40014", holding, 13, 1, T::int16, O::abcd, 1.0},
        {"holding-register:40001", holding, 0, 1, T::int16, O::abcd, 1.0},
        {"endereço 07", holding, 7, 1, T::int16, O::abcd, 1.0},
        {"endereço 01", holding, 1, 1, T::int16, O::abcd, 1.0},
        // The numbering: references are one-based with the table in front, "endereço" is the wire's.
        {"input-register:30005", input, 4, 1, T::int16, O::abcd, 1.0},
        {"40001", holding, 0, 1, T::int16, O::abcd, 1.0},
        {"30001", input, 0, 1, T::int16, O::abcd, 1.0},
        {"49999", holding, 9998, 1, T::int16, O::abcd, 1.0},
        {"400001", holding, 0, 1, T::int16, O::abcd, 1.0},
        {"465536", holding, 65535, 1, T::int16, O::abcd, 1.0},
        {"365536", input, 65535, 1, T::int16, O::abcd, 1.0},
        {"endereço 40012", holding, 40012, 1, T::int16, O::abcd, 1.0},
        {"Endereco 7 entrada", input, 7, 1, T::int16, O::abcd, 1.0},
        {"endereço 0", holding, 0, 1, T::int16, O::abcd, 1.0},
        {"endereço 65535 uint16", holding, 65535, 1, T::uint16, O::abcd, 1.0},
        // Extensions, in any order, any case, any blanks.
        {"holding-register:40001 unidade 3 float32 CDAB escala 0,1", holding, 0, 3, T::float32, O::cdab, 0.1},
        {"  HOLDING-REGISTER:40012   UINT32  dcba ", holding, 11, 1, T::uint32, O::dcba, 1.0},
        {"holding-register: 40012 int32 badc", holding, 11, 1, T::int32, O::badc, 1.0},
        {"endereço 07 escala 0.01 unidade 247 uint16", holding, 7, 247, T::uint16, O::abcd, 0.01},
        {"30001 ×0,5 abcd", input, 0, 1, T::int16, O::abcd, 0.5},
        {"40001 x2", holding, 0, 1, T::int16, O::abcd, 2.0},
        {"40001 * -1", holding, 0, 1, T::int16, O::abcd, -1.0},
        {"40001 escala 1e-3 unidade 0", holding, 0, 0, T::int16, O::abcd, 0.001},
        // The wizard's hint is an example of the grammar.
        {QString::fromUtf16(ConnectSensorWizardState::modbusRegisterHint), holding, 0, 1, T::float32, O::abcd, 0.1},
    };
    // The ASSERT ends the whole test at the first text that fails to parse, with the parser's
    // error attached. Otherwise the field checks would dereference an empty value.
    for (const Case &c : cases) {
        const QString &text = c.text;
        const auto parsed = parseModbusRegister(text);
        ASSERT_TRUE(parsed.value) << text.toStdString() << ": " << parsed.error.toStdString();
        const ModbusRegister &r = *parsed.value;
        EXPECT_EQ(r.table, c.table) << text.toStdString();
        EXPECT_EQ(r.address, c.address) << text.toStdString();
        EXPECT_EQ(r.unitId, c.unit) << text.toStdString();
        EXPECT_EQ(r.type, c.type) << text.toStdString();
        EXPECT_EQ(r.order, c.order) << text.toStdString();
        EXPECT_DOUBLE_EQ(r.scale, c.scale) << text.toStdString();
    }
}

TEST(ModbusRegisterGrammar, RefusesWithAReasonInPortuguese)
{
    // Shared tails of several messages, concatenated below so each long text is written once.
    const QString rule = "Use holding-register:40001 a 49999 (ou 400001 a 465536), input-register:30001 a 39999 "
                         "(ou 300001 a 365536) ou endereço 0 a 65535.";
    const QString options = "Depois do registrador vêm unidade N, int16, uint16, int32, uint32, float32, ABCD, CDAB, "
                            "BADC, DCBA e escala F.";
    // A known reference under the wrong prefix gets a hint naming the right prefix rather than the
    // general rule. References such as 4001, 40000 or 465537 lie outside every accepted range and
    // get the rule. A second type or word order counts as a repeat even when it differs. Scales of
    // zero, non-numbers and infinity are refused. A 32-bit type at 65535 is refused because it
    // would also need register 65536.
    const Refusal refusals[] = {
        {"", "Informe o registrador, por exemplo holding-register:40001."},
        {"   ", "Informe o registrador, por exemplo holding-register:40001."},
        {"holding-register:30005", "30005 é um registrador de entrada: escreva input-register:30005."},
        {"input-register:40005", "40005 é um registrador holding: escreva holding-register:40005."},
        {"holding-register:4001", "Registrador inválido: “holding-register:4001”. " + rule},
        {"holding-register:40000", "Registrador inválido: “holding-register:40000”. " + rule},
        {"holding-register:465537", "Registrador inválido: “holding-register:465537”. " + rule},
        {"holding-register:", "Registrador inválido: “holding-register:”. " + rule},
        {"50000", "Registrador inválido: “50000”. " + rule},
        {"coil:1", "Registrador inválido: “coil:1”. " + rule},
        {"endereço", "O endereço precisa ser um número de 0 a 65535."},
        {"endereço 65536", "O endereço precisa ser um número de 0 a 65535."},
        {"endereço -1", "O endereço precisa ser um número de 0 a 65535."},
        {"endereço 7 unidade 256", "A unidade precisa ser um número de 0 a 255."},
        {"endereço 7 unidade", "A unidade precisa ser um número de 0 a 255."},
        {"endereço 7 float32 int16", "“int16” repete uma opção já informada."},
        {"endereço 7 abcd cdab", "“cdab” repete uma opção já informada."},
        {"endereço 7 unidade 1 unidade 2", "“unidade” repete uma opção já informada."},
        {"endereço 7 escala 0", "A escala precisa ser um número diferente de zero, como 0,1."},
        {"endereço 7 escala dez", "A escala precisa ser um número diferente de zero, como 0,1."},
        {"endereço 7 escala", "A escala precisa ser um número diferente de zero, como 0,1."},
        {"endereço 7 escala inf", "A escala precisa ser um número diferente de zero, como 0,1."},
        {"40001 entrada", "“entrada” vale só depois de endereço N; o número do registrador já diz a tabela."},
        {"endereço 65535 float32", "Um valor de 32 bits ocupa dois registradores: o endereço 65535 é o último."},
        {"endereço 7 float64", "Não reconheço “float64” no registrador. " + options},
        {"endereço 7 xyz", "Não reconheço “xyz” no registrador. " + options},
    };
    expectRefusals(parseModbusRegister, refusals);
}

// reference() rebuilds the one-based text from the table and the address. Holding 9998 gives 40001
// + 9998 = 49999, but holding 9999 would give 50000, outside the five-digit holding range. It is
// therefore written in six digits: 400001 + 9999 = 410000.
TEST(ModbusRegisterGrammar, ReferenceNamesTheRegisterAsTheUserWroteIt)
{
    struct Case { ModbusTable table; int address; QString reference; };
    const Case cases[] = {
        {holding, 11, "40012"}, {input, 0, "30001"}, {holding, 9998, "49999"}, {holding, 9999, "410000"},
        {holding, 65535, "465536"}, {input, 65535, "365536"},
    };
    for (const Case &c : cases) {
        // Only the table and address are set; every other field keeps ModbusRegister's defaults.
        ModbusRegister r;
        r.table = c.table;
        r.address = c.address;
        EXPECT_EQ(r.reference(), c.reference);
        // Round trip: each reference parses back to the address it was made from.
        EXPECT_EQ(parseModbusRegister(c.reference).value->address, c.address);
    }
}

TEST(ModbusSerialLine, DeviceThenSpeedAndFrameInAnyOrder)
{
    // A bare device gets 19200 baud, 8 data bits, even parity and 1 stop bit. Colon-separated
    // speed and frame may come in either order. The frame's parity letter is read in any case
    // ("8o2" gives 'O'), and outer blanks are trimmed.
    struct Case { QString text; QString device; int baud, dataBits; char parity; int stopBits; };
    const Case cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0", 19200, 8, 'E', 1},
        {"COM3", "COM3", 19200, 8, 'E', 1},
        {" /dev/ttyUSB0:9600:8N1 ", "/dev/ttyUSB0", 9600, 8, 'N', 1},
        {"/dev/ttyS1:8o2:115200", "/dev/ttyS1", 115200, 8, 'O', 2},
        {"/dev/ttyS1:7E1", "/dev/ttyS1", 19200, 7, 'E', 1},
        {"/dev/ttyS1:1200", "/dev/ttyS1", 1200, 8, 'E', 1},
    };
    for (const Case &c : cases) {
        const auto parsed = parseModbusSerialLine(c.text);
        ASSERT_TRUE(parsed.value) << c.text.toStdString() << ": " << parsed.error.toStdString();
        // The whole struct is compared at once, in the field order device, baud, data bits,
        // parity, stop bits.
        EXPECT_EQ(*parsed.value, (ModbusSerialLine{c.device, c.baud, c.dataBits, c.parity, c.stopBits}))
            << c.text.toStdString();
    }
    // A missing device, even with settings after it, asks for the port. Speeds outside the listed
    // set are refused by value. A second speed where a frame may stand, an unknown frame or an
    // empty field after a trailing colon is quoted back as not understood.
    const Refusal refusals[] = {
        {"", "Informe a porta serial, por exemplo /dev/ttyUSB0."},
        {":9600", "Informe a porta serial, por exemplo /dev/ttyUSB0."},
        {"/dev/ttyUSB0:12345", "Velocidade não suportada: 12345. Use 1200, 2400, 4800, 9600, 19200, 38400, 57600 ou 115200."},
        {"/dev/ttyUSB0:9X1", "Não entendi “9X1” na porta serial. Exemplo: /dev/ttyUSB0:19200:8E1."},
        {"/dev/ttyUSB0:9600:9600", "Não entendi “9600” na porta serial. Exemplo: /dev/ttyUSB0:19200:8E1."},
        {"/dev/ttyUSB0:", "Não entendi “” na porta serial. Exemplo: /dev/ttyUSB0:19200:8E1."},
    };
    expectRefusals(parseModbusSerialLine, refusals);
}

TEST(ModbusTarget, ASensorsSettingsNameItsDeviceAndRegister)
{
    Sensor tcp;
    tcp.protocol = ConnectionProtocol::modbusTcp;
    tcp.host = " 10.0.12.31 ";
    tcp.topicOrAddress = "holding-register:40012";
    // modbusTargetFor joins the protocol, the host and the register text into an endpoint and a
    // parsed register.
    auto t = modbusTargetFor(tcp);
    ASSERT_TRUE(t.value) << t.error.toStdString();
    // The label shows the host with its surrounding blanks trimmed.
    EXPECT_EQ(t.value->endpoint.label(), "10.0.12.31:502");   // no port: Modbus's own
    tcp.port = 1502;
    EXPECT_EQ(modbusTargetFor(tcp).value->endpoint.label(), "10.0.12.31:1502");
    tcp.host = "[::1]";
    // A bracketed IPv6 host keeps its brackets in the label.
    EXPECT_EQ(modbusTargetFor(tcp).value->endpoint.label(), "[::1]:1502");

    Sensor rtu;
    rtu.protocol = ConnectionProtocol::modbusRtu;
    rtu.host = "/dev/ttyUSB0:9600:8N1";
    rtu.topicOrAddress = "endereço 07 unidade 5";
    t = modbusTargetFor(rtu);
    ASSERT_TRUE(t.value) << t.error.toStdString();
    EXPECT_EQ(t.value->endpoint.key(), "rtu /dev/ttyUSB0");   // one bus, whatever the settings
    // The unit comes from the register text's "unidade 5".
    EXPECT_EQ(t.value->reg.unitId, 5);

    // Each case is refused with its message: a blank TCP host, an empty register, an empty serial
    // port, or an RTU unit outside 1 to 247, although the grammar itself accepts 0 to 255.
    struct Case { ConnectionProtocol protocol; QString host; QString topic; QString message; };
    const Case cases[] = {
        {ConnectionProtocol::modbusTcp, "  ", "40001", "Informe o endereço do dispositivo Modbus."},
        {ConnectionProtocol::modbusTcp, "10.0.12.31", "", "Informe o registrador, por exemplo holding-register:40001."},
        {ConnectionProtocol::modbusRtu, "", "40001", "Informe a porta serial, por exemplo /dev/ttyUSB0."},
        // A serial bus has no unit 0 to answer (broadcast) and reserves 248 to 255; TCP gateways use them.
        {ConnectionProtocol::modbusRtu, "/dev/ttyUSB0", "40001 unidade 0", "Em Modbus RTU a unidade vai de 1 a 247."},
        {ConnectionProtocol::modbusRtu, "/dev/ttyUSB0", "40001 unidade 248", "Em Modbus RTU a unidade vai de 1 a 247."},
    };
    for (const Case &c : cases) {
        Sensor s;
        s.protocol = c.protocol;
        s.host = c.host;
        s.topicOrAddress = c.topic;
        const auto parsed = modbusTargetFor(s);
        EXPECT_FALSE(parsed.value) << c.host.toStdString() << " " << c.topic.toStdString();
        EXPECT_EQ(parsed.error, c.message);
    }
    // Unit 255, refused on RTU, is accepted over TCP.
    tcp.topicOrAddress = "40001 unidade 255";
    EXPECT_TRUE(modbusTargetFor(tcp).value);
}

} // namespace
