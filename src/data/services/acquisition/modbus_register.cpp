/*
 * Turns the text of a Modbus sensor's register field into a ModbusRegister, decodes raw register
 * words into a scaled value, and judges whether that value is usable. parseModbusRegister reads
 * the words in order. First comes the register, as a prefixed or bare reference or as a wire
 * address; then come the options, in any order and each allowed once. Parsing stops with a
 * Portuguese message at the first problem. decodeModbusValue uses the parsed type and word order
 * to take one or two registers and arrange their bytes, and modbusValueProblem then screens the
 * result.
 */
#include "data/services/acquisition/modbus_register.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

namespace {

// Bound on the magnitude of a decoded value; anything larger is reported by modbusValueProblem as
// a likely wrong type, order or scale.
constexpr double largestValue = 1e12;

QString quoted(const QString &word)
{
    // Wraps the word in typographic quotes for use inside the error messages.
    return u'“' + word + u'”';
}

bool allDigits(const QString &s)
{
    // True only for a nonempty run of ASCII 0 to 9, so signs, blanks and other digits are refused
    // before any toInt call.
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A register reference: 4xxxx / 4xxxxx (holding) or 3xxxx / 3xxxxx (input), one-based.
struct Reference
{
    ModbusTable table;
    int address;
};

std::optional<Reference> reference(const QString &digits)
{
    // Accepts five or six digits led by 3 (input) or 4 (holding) and returns a 0-based offset.
    // Five digits allow offsets 0 to 9998 (40001 to 49999), six allow 0 to 65535 (400001 to
    // 465536). For example, 40012 gives holding offset 11, while 40000 gives -1 and 465537 gives
    // 65536, and both of those are refused.
    if (!allDigits(digits) || (digits.size() != 5 && digits.size() != 6))
        return std::nullopt;
    const QChar lead = digits.front();
    if (lead != u'3' && lead != u'4')
        return std::nullopt;
    const int offset = digits.mid(1).toInt() - 1;   // x0001 is register 0
    const int last = digits.size() == 5 ? 9998 : 65535;
    if (offset < 0 || offset > last)
        return std::nullopt;
    return Reference{lead == u'4' ? ModbusTable::holding : ModbusTable::input, offset};
}

QString referenceRule()
{
    return QStringLiteral("Use holding-register:40001 a 49999 (ou 400001 a 465536), input-register:30001 a 39999 "
                          "(ou 300001 a 365536) ou endereço 0 a 65535.");
}

std::optional<double> decimal(QString text)
{
    // Lets a factor be written with a comma or a point, so "0,1" and "0.1" both give 0.1; text
    // that does not convert, infinity and NaN give nullopt.
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

const std::array<std::pair<const char16_t *, ModbusDataType>, 5> typeWords{{
    {u"int16", ModbusDataType::int16},
    {u"uint16", ModbusDataType::uint16},
    {u"int32", ModbusDataType::int32},
    {u"uint32", ModbusDataType::uint32},
    {u"float32", ModbusDataType::float32},
}};

const std::array<std::pair<const char16_t *, ModbusWordOrder>, 4> orderWords{{
    {u"abcd", ModbusWordOrder::abcd},
    {u"cdab", ModbusWordOrder::cdab},
    {u"badc", ModbusWordOrder::badc},
    {u"dcba", ModbusWordOrder::dcba},
}};

// Linear search by exact text; the parser lowercases its input first, so "ABCD" matches "abcd".
template <typename T, std::size_t N>
std::optional<T> lookup(const std::array<std::pair<const char16_t *, T>, N> &table, const QString &word)
{
    for (const auto &[name, value] : table)
        if (word == QStringView(name))
            return value;
    return std::nullopt;
}

// "escala", "×", "x" or "*", alone (the factor follows) or joined to the factor ("×0,1"): the
// factor's text, empty when it is the next word.
std::optional<QString> scaleWord(const QString &word)
{
    // The bare keyword always takes its factor from the next word.
    if (word == u"escala")
        return QString();
    if (word.isEmpty() || (word[0] != u'×' && word[0] != u'x' && word[0] != u'*'))
        return std::nullopt;
    const QString rest = word.mid(1);
    // A digit, sign or separator after the symbol makes the rest the factor ("×0,1" gives "0,1").
    // Any other letter, as in "xyz", means the word is not a scale, so it ends up in the
    // unrecognized-word error.
    if (rest.isEmpty() || rest[0].isDigit() || rest[0] == u'-' || rest[0] == u'.' || rest[0] == u',')
        return rest;
    return std::nullopt;
}

// Outcome with no value and the given message.
ModbusParsed<ModbusRegister> failure(QString message)
{
    return {std::nullopt, std::move(message)};
}

} // namespace

QString ModbusRegister::reference() const
{
    // Uses the five-digit form up to address 9998 (30001 + 9998 = 39999) and the six-digit form
    // above it. There, base * 10 - 9 is 400001 or 300001, so holding address 9999 gives 410000.
    const int base = table == ModbusTable::holding ? 40001 : 30001;
    if (address <= 9998)
        return QString::number(base + address);
    return QString::number(base * 10 - 9 + address);   // six digits: 400001 + address
}

ModbusParsed<ModbusRegister> parseModbusRegister(const QString &text)
{
    // Static so the pattern is built once; the whole text is lowercased first, so every comparison
    // below is against lowercase words.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words = text.toLower().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return failure(QStringLiteral("Informe o registrador, por exemplo holding-register:40001."));

    ModbusRegister reg;
    // Index of the next unread word; following() reads it and advances.
    qsizetype at = 0;
    bool byAddress = false;
    // The word after a keyword, or empty at the end of the text.
    const auto following = [&]() -> QString { return at < words.size() ? words[at++] : QString(); };

    const QString first = following();
    // Returns nullopt when first lacks the prefix, so the caller tries the next form; otherwise it
    // returns a result whose empty error means reg was filled. The digits may be joined to the
    // prefix or be the next word. A reference from the other table, such as input-register:40001,
    // is refused with a hint naming the right prefix.
    const auto prefixed = [&](QStringView prefix, ModbusTable table) -> std::optional<ModbusParsed<ModbusRegister>> {
        if (!first.startsWith(prefix))
            return std::nullopt;
        QString digits = first.mid(prefix.size());
        if (digits.isEmpty())
            digits = following();   // "holding-register: 40012"
        const auto ref = reference(digits);
        if (!ref)
            return failure(QStringLiteral("Registrador inválido: %1. ").arg(quoted(prefix.toString() + digits)) + referenceRule());
        if (ref->table != table)
            return failure(table == ModbusTable::holding
                               ? QStringLiteral("%1 é um registrador de entrada: escreva input-register:%1.").arg(digits)
                               : QStringLiteral("%1 é um registrador holding: escreva holding-register:%1.").arg(digits));
        reg.table = ref->table;
        reg.address = ref->address;
        return ModbusParsed<ModbusRegister>{};
    };

    // Forms are tried in order: holding prefix, input prefix, "endereço" (with or without the
    // cedilla), then a bare reference. The first that matches decides, and its error, if any, ends
    // parsing.
    if (auto r = prefixed(u"holding-register:", ModbusTable::holding)) {
        if (!r->error.isEmpty())
            return *r;
    } else if (auto r = prefixed(u"input-register:", ModbusTable::input)) {
        if (!r->error.isEmpty())
            return *r;
    } else if (first == u"endereço" || first == u"endereco") {
        const QString digits = following();
        // Five digits at most and no more than 65535; the table stays holding unless "entrada"
        // comes later, which only this form allows.
        if (!allDigits(digits) || digits.size() > 5 || digits.toInt() > 65535)
            return failure(QStringLiteral("O endereço precisa ser um número de 0 a 65535."));
        reg.address = digits.toInt();
        byAddress = true;
    } else if (const auto ref = reference(first)) {
        reg.table = ref->table;
        reg.address = ref->address;
    } else {
        return failure(QStringLiteral("Registrador inválido: %1. ").arg(quoted(first)) + referenceRule());
    }

    bool unitSet = false, typeSet = false, orderSet = false, scaleSet = false, tableSet = false;
    // Marks an option as given and returns a message naming the word when it was already given.
    // For the scale, "escala 2" followed later by "×3" also counts as a repeat.
    const auto once = [](bool &seen, const QString &word) -> QString {
        if (seen)
            return QStringLiteral("%1 repete uma opção já informada.").arg(quoted(word));
        seen = true;
        return QString();
    };
    // Each option consumes its own value word through following(), so "unidade" or a bare scale
    // keyword at the very end reads an empty word and fails its check.
    while (at < words.size()) {
        const QString word = following();
        QString repeated;
        if (word == u"unidade") {
            if (!(repeated = once(unitSet, word)).isEmpty())
                return failure(repeated);
            const QString n = following();
            // At most three digits and a value of 0 to 255.
            if (!allDigits(n) || n.size() > 3 || n.toInt() > 255)
                return failure(QStringLiteral("A unidade precisa ser um número de 0 a 255."));
            reg.unitId = n.toInt();
        } else if (const auto type = lookup(typeWords, word)) {
            if (!(repeated = once(typeSet, word)).isEmpty())
                return failure(repeated);
            reg.type = *type;
        } else if (const auto order = lookup(orderWords, word)) {
            if (!(repeated = once(orderSet, word)).isEmpty())
                return failure(repeated);
            reg.order = *order;
        } else if (const auto written = scaleWord(word)) {
            if (!(repeated = once(scaleSet, word)).isEmpty())
                return failure(repeated);
            // A scale joined to its symbol uses its own text and a bare keyword uses the next
            // word; zero is refused because it would make every reading 0.
            const auto factor = decimal(written->isEmpty() ? following() : *written);
            if (!factor || *factor == 0.0)
                return failure(QStringLiteral("A escala precisa ser um número diferente de zero, como 0,1."));
            reg.scale = *factor;
        } else if (word == u"entrada") {
            if (!byAddress)
                return failure(QStringLiteral("“entrada” vale só depois de endereço N; o número do registrador já diz a tabela."));
            if (!(repeated = once(tableSet, word)).isEmpty())
                return failure(repeated);
            reg.table = ModbusTable::input;
        } else {
            return failure(QStringLiteral("Não reconheço %1 no registrador. Depois do registrador vêm unidade N, "
                                          "int16, uint16, int32, uint32, float32, ABCD, CDAB, BADC, DCBA e escala F.")
                               .arg(quoted(word)));
        }
    }
    // A 32-bit type spans address and address + 1, so address 65535 would need register 65536 and
    // is refused for it; 16-bit types may still use 65535.
    if (reg.address + reg.registerCount() - 1 > 65535)
        return failure(QStringLiteral("Um valor de 32 bits ocupa dois registradores: o endereço 65535 é o último."));
    return {reg, QString()};
}

double decodeModbusValue(const ModbusRegister &reg, const std::uint16_t *registers)
{
    // registers must hold registerCount() words in the order read. BADC and DCBA swap the two
    // bytes inside each register, and CDAB and DCBA swap which register holds the high half.
    const bool byteSwap = reg.order == ModbusWordOrder::badc || reg.order == ModbusWordOrder::dcba;
    const auto word = [&](std::uint16_t w) -> std::uint16_t {
        return byteSwap ? std::uint16_t((w >> 8) | (w << 8)) : w;
    };
    if (reg.registerCount() == 1) {
        const std::uint16_t w = word(registers[0]);
        // int16 reinterprets the 16 bits as signed, so 0xFFFF gives -1 while uint16 gives 65535;
        // either is then multiplied by scale.
        const double raw = reg.type == ModbusDataType::int16 ? double(std::int16_t(w)) : double(w);
        return raw * reg.scale;
    }
    const bool wordSwap = reg.order == ModbusWordOrder::cdab || reg.order == ModbusWordOrder::dcba;
    const std::uint32_t high = word(registers[wordSwap ? 1 : 0]);
    const std::uint32_t low = word(registers[wordSwap ? 0 : 1]);
    // Example: float32 ABCD with registers {0x3F80, 0x0000} gives bits 0x3F800000, which is 1.0;
    // under CDAB the same value arrives as {0x0000, 0x3F80}.
    const std::uint32_t bits = (high << 16) | low;
    double raw = 0.0;
    switch (reg.type) {
    case ModbusDataType::int32: raw = double(std::int32_t(bits)); break;
    case ModbusDataType::uint32: raw = double(bits); break;
    // Any two-register type other than int32 and uint32 is float32, whose bits are reinterpreted
    // rather than converted.
    default: raw = double(std::bit_cast<float>(bits)); break;
    }
    return raw * reg.scale;
}

QString modbusValueProblem(double value)
{
    // Checks NaN, then infinity, then magnitude; an empty result means the value may be used.
    if (std::isnan(value))
        return QStringLiteral("O registrador contém um valor inválido (NaN).");
    if (std::isinf(value))
        return QStringLiteral("O registrador contém um valor infinito.");
    if (std::fabs(value) > largestValue)
        return QStringLiteral("O valor lido passa de ±1e12: confira o tipo de dado, a ordem e a escala.");
    return QString();
}
