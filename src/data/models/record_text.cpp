#include "data/models/record_text.h"

#include "data/models/alert.h"
#include "data/models/app_user.h"
#include "data/models/date_text.h"
#include "data/models/json_fields.h"
#include "data/models/machine.h"
#include "data/models/sensor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <vector>
#include <limits>
#include <simdjson.h>
#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace RecordText {

const std::size_t textPadding = simdjson::SIMDJSON_PADDING;

} // namespace RecordText

namespace {

using JsonFields::fail;
using JsonText::realText;
using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

// ---------------------------------------------------------------------------------------------
// Writing: keys in the order of the records' toJson.

// A history's readings as one array written in place: at plant scale they are nearly all of the
// text, and the writer's bookkeeping for each of their values cost as much as the values.
void writeReadings(JsonTextWriter &w, const ReadingHistory &history)
{
    static constexpr char open[] = "{\"t\":\"";
    static constexpr char middle[] = "\",\"v\":";
    constexpr std::size_t mostPerReading = sizeof open + DateTextCache::maxLength + sizeof middle + 32 + 2;
    char *p = w.startRaw(2 + std::size_t(history.size()) * mostPerReading, rapidjson::kArrayType);
    *p++ = '[';
    for (const SensorReading &r : history) {
        JsonText::requireFinite(r.v, "v");
        std::memcpy(p, open, sizeof open - 1);
        p += sizeof open - 1;
        p += w.formatDate(r.t, p);
        std::memcpy(p, middle, sizeof middle - 1);
        p += sizeof middle - 1;
        p = JsonText::formatReal(p, r.v);
        *p++ = '}';
        *p++ = ',';
    }
    if (!history.isEmpty())
        --p;   // the last comma
    *p++ = ']';
    w.finishRaw(p);
}

void write(JsonTextWriter &w, const Sensor &s)
{
    w.startObject();
    w.field("id", s.id);
    w.field("machineId", s.machineId);
    w.field("name", s.name);
    w.nameField("type", enumName(s.type));
    w.nameField("protocol", enumName(s.protocol));
    w.field("host", s.host);
    w.intField("port", s.port);
    w.field("topicOrAddress", s.topicOrAddress);
    w.intField("samplingIntervalSeconds", s.samplingIntervalSeconds);
    w.realField("thresholdMin", s.thresholdMin);
    w.realField("thresholdMax", s.thresholdMax);
    w.nameField("status", enumName(s.status));
    w.key("history");
    writeReadings(w, s.history);
    w.field("createdAt", s.createdAt);
    w.endObject();
}

void write(JsonTextWriter &w, const Machine &m)
{
    w.startObject();
    w.field("id", m.id);
    w.field("name", m.name);
    w.field("code", m.code);
    w.nameField("type", enumName(m.type));
    w.field("sector", m.sector);
    w.nameField("status", enumName(m.status));
    w.field("installedAt", m.installedAt);
    w.field("notes", m.notes);
    w.field("createdAt", m.createdAt);
    w.endObject();
}

void write(JsonTextWriter &w, const MachineAlert &a)
{
    w.startObject();
    w.field("id", a.id);
    w.field("machineId", a.machineId);
    w.field("sensorId", a.sensorId);
    w.nameField("severity", enumName(a.severity));
    w.field("title", a.title);
    w.field("message", a.message);
    w.field("createdAt", a.createdAt);
    w.field("resolved", a.resolved);
    w.field("resolvedAt", a.resolvedAt);
    w.endObject();
}

void write(JsonTextWriter &w, const AppUser &u)
{
    w.startObject();
    w.field("id", u.id);
    w.field("name", u.name);
    w.field("email", u.email);
    w.field("company", u.company);
    w.field("passwordHash", u.passwordHash);
    w.field("photoBase64", u.photoBase64);
    w.field("createdAt", u.createdAt);
    w.endObject();
}

std::size_t recordSizeHint(const Sensor &s)
{
    return 400 + std::size_t(s.history.size()) * 56;
}

template <typename T> std::size_t recordSizeHint(const T &)
{
    return 400;
}

// ---------------------------------------------------------------------------------------------
// Reading: the same checks, order and messages as JsonFields on a tree.

std::string typeName(Element v)
{
    switch (v.type()) {
    case Type::DOUBLE: return "número real " + realText(v.get_double().value_unsafe());
    case Type::INT64: return "número " + std::to_string(v.get_int64().value_unsafe());
    case Type::UINT64: return "número " + std::to_string(v.get_uint64().value_unsafe());
    case Type::STRING: {
        std::string out = "texto ";
        JsonText::appendQuoted(out, v.get_string().value_unsafe());
        return out;
    }
    case Type::BOOL: return std::string("booleano ") + (v.get_bool().value_unsafe() ? "true" : "false");
    case Type::NULL_VALUE: return "null";
    case Type::ARRAY: return "lista";
    case Type::OBJECT: break;
    }
    return "objeto";
}

// The values of the keys a record reads, found in one pass over its object. A key given twice
// counts with its last value, as in the tree.
template <std::size_t N> struct Fields
{
    std::array<Element, N> value{};
    std::array<bool, N> present{};

    const Element *find(std::size_t i) const { return present[i] ? &value[i] : nullptr; }
};

template <std::size_t N>
Fields<N> collect(Element json, const char *record, const std::array<std::string_view, N> &names)
{
    if (json.type() != Type::OBJECT)
        throw FormatException(std::string(record) + ": esperado um objeto JSON, encontrado " + typeName(json) + ".");
    Fields<N> fields;
    const simdjson::dom::object object = json.get_object().value_unsafe();
    for (const auto field : object) {
        for (std::size_t i = 0; i < N; ++i) {
            if (field.key == names[i]) {
                fields.value[i] = field.value;
                fields.present[i] = true;
                break;
            }
        }
    }
    return fields;
}

bool isNull(const Element *v)
{
    return !v || v->type() == Type::NULL_VALUE;
}

const Element &present(const Element *v, const char *key)
{
    if (!v)
        fail(key, "chave obrigatória ausente");
    return *v;
}

std::string_view requiredUtf8(const Element *found, const char *key)
{
    const Element &v = present(found, key);
    if (v.type() != Type::STRING)
        fail(key, "esperado texto, encontrado " + typeName(v));
    return v.get_string().value_unsafe();
}

QString qstring(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString requiredString(const Element *v, const char *key)
{
    return qstring(requiredUtf8(v, key));
}

std::optional<QString> nullableString(const Element *v, const char *key)
{
    if (isNull(v))
        return std::nullopt;
    if (v->type() != Type::STRING)
        fail(key, "esperado texto, encontrado " + typeName(*v));
    return qstring(v->get_string().value_unsafe());
}

QString optionalString(const Element *v, const char *key)
{
    return nullableString(v, key).value_or(QString());
}

template <typename E> E requiredEnum(const Element *v, const char *key)
{
    const std::string_view name = requiredUtf8(v, key);
    if (auto value = enumFromName<E>(name))
        return *value;
    fail(key, "valor desconhecido \"" + std::string(name) + "\"");
}

double requiredNumber(const Element *found, const char *key)
{
    const Element &v = present(found, key);
    double value = 0;
    switch (v.type()) {
    case Type::DOUBLE: value = v.get_double().value_unsafe(); break;
    case Type::INT64: value = double(v.get_int64().value_unsafe()); break;
    case Type::UINT64: value = double(v.get_uint64().value_unsafe()); break;
    default: fail(key, "esperado número, encontrado " + typeName(v));
    }
    if (!std::isfinite(value))
        fail(key, "número fora do intervalo: null");
    return value;
}

std::optional<int> optionalInt(const Element *v, const char *key)
{
    if (isNull(v))
        return std::nullopt;
    // A float-typed number (5.5, and also 5.0) is refused: these fields are whole counts.
    if (v->type() == Type::INT64) {
        const std::int64_t i = v->get_int64().value_unsafe();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(key, "número inteiro fora do intervalo: " + std::to_string(i));
        return int(i);
    }
    if (v->type() == Type::UINT64)
        fail(key, "número inteiro fora do intervalo: " + std::to_string(v->get_uint64().value_unsafe()));
    fail(key, "esperado número inteiro, encontrado " + typeName(*v));
}

bool optionalBool(const Element *v, const char *key)
{
    if (isNull(v))
        return false;
    if (v->type() != Type::BOOL)
        fail(key, "esperado booleano, encontrado " + typeName(*v));
    return v->get_bool().value_unsafe();
}

DateTime dateOf(std::string_view text, const char *key, DateTextCache &dates)
{
    if (auto stored = dates.parseStored(text))
        return *stored;
    // Any other ISO form, exactly as the general parser reads it.
    try {
        return DateTime::parse(qstring(text));
    } catch (const FormatException &) {
        fail(key, "data inválida \"" + std::string(text) + "\"");
    }
}

DateTime requiredDate(const Element *v, const char *key, DateTextCache &dates)
{
    return dateOf(requiredUtf8(v, key), key, dates);
}

std::optional<DateTime> optionalDate(const Element *v, const char *key, DateTextCache &dates)
{
    if (isNull(v))
        return std::nullopt;
    if (v->type() != Type::STRING)
        fail(key, "esperado texto, encontrado " + typeName(*v));
    return dateOf(v->get_string().value_unsafe(), key, dates);
}

template <typename T> T read(Element json, DateTextCache &dates);

template <> SensorReading read<SensorReading>(Element json, DateTextCache &dates)
{
    static constexpr std::array<std::string_view, 2> names{"t", "v"};
    const auto f = collect(json, "SensorReading", names);
    SensorReading r;
    r.t = requiredDate(f.find(0), "t", dates);
    r.v = requiredNumber(f.find(1), "v");
    return r;
}

template <> Sensor read<Sensor>(Element json, DateTextCache &dates)
{
    static constexpr std::array<std::string_view, 14> names{
        "id", "machineId", "name", "type", "protocol", "host", "port", "topicOrAddress", "samplingIntervalSeconds",
        "thresholdMin", "thresholdMax", "status", "history", "createdAt"};
    const auto f = collect(json, "Sensor", names);
    Sensor s;
    s.id = requiredString(f.find(0), "id");
    s.machineId = requiredString(f.find(1), "machineId");
    s.name = requiredString(f.find(2), "name");
    s.type = requiredEnum<SensorType>(f.find(3), "type");
    s.protocol = requiredEnum<ConnectionProtocol>(f.find(4), "protocol");
    s.host = optionalString(f.find(5), "host");
    s.port = optionalInt(f.find(6), "port");
    s.topicOrAddress = optionalString(f.find(7), "topicOrAddress");
    s.samplingIntervalSeconds = optionalInt(f.find(8), "samplingIntervalSeconds").value_or(5);
    s.thresholdMin = requiredNumber(f.find(9), "thresholdMin");
    s.thresholdMax = requiredNumber(f.find(10), "thresholdMax");
    s.status = requiredEnum<SensorStatus>(f.find(11), "status");
    if (const Element *history = f.find(12); !isNull(history)) {
        if (history->type() != Type::ARRAY)
            fail("history", "esperada uma lista de leituras");
        const auto readings = history->get_array().value_unsafe();
        s.history.reserve(qsizetype(readings.size()));
        for (const Element reading : readings)
            s.history.append(read<SensorReading>(reading, dates));
    }
    s.createdAt = requiredDate(f.find(13), "createdAt", dates);
    return s;
}

template <> Machine read<Machine>(Element json, DateTextCache &dates)
{
    static constexpr std::array<std::string_view, 9> names{"id", "name", "code", "type", "sector", "status",
                                                           "installedAt", "notes", "createdAt"};
    const auto f = collect(json, "Machine", names);
    Machine m;
    m.id = requiredString(f.find(0), "id");
    m.name = requiredString(f.find(1), "name");
    m.code = requiredString(f.find(2), "code");
    m.type = requiredEnum<MachineType>(f.find(3), "type");
    m.sector = requiredString(f.find(4), "sector");
    m.status = requiredEnum<MachineStatus>(f.find(5), "status");
    m.installedAt = requiredDate(f.find(6), "installedAt", dates);
    m.notes = optionalString(f.find(7), "notes");
    m.createdAt = requiredDate(f.find(8), "createdAt", dates);
    return m;
}

template <> MachineAlert read<MachineAlert>(Element json, DateTextCache &dates)
{
    static constexpr std::array<std::string_view, 9> names{"id", "machineId", "sensorId", "severity", "title",
                                                           "message", "createdAt", "resolved", "resolvedAt"};
    const auto f = collect(json, "MachineAlert", names);
    MachineAlert a;
    a.id = requiredString(f.find(0), "id");
    a.machineId = requiredString(f.find(1), "machineId");
    a.sensorId = requiredString(f.find(2), "sensorId");
    a.severity = requiredEnum<AlertSeverity>(f.find(3), "severity");
    a.title = requiredString(f.find(4), "title");
    a.message = requiredString(f.find(5), "message");
    a.createdAt = requiredDate(f.find(6), "createdAt", dates);
    a.resolved = optionalBool(f.find(7), "resolved");
    a.resolvedAt = optionalDate(f.find(8), "resolvedAt", dates);
    return a;
}

template <> AppUser read<AppUser>(Element json, DateTextCache &dates)
{
    static constexpr std::array<std::string_view, 7> names{"id", "name", "email", "company", "passwordHash",
                                                           "photoBase64", "createdAt"};
    const auto f = collect(json, "AppUser", names);
    AppUser u;
    u.id = requiredString(f.find(0), "id");
    u.name = requiredString(f.find(1), "name");
    u.email = requiredString(f.find(2), "email");
    u.company = optionalString(f.find(3), "company");
    u.passwordHash = optionalString(f.find(4), "passwordHash");
    u.photoBase64 = nullableString(f.find(5), "photoBase64");
    u.createdAt = requiredDate(f.find(6), "createdAt", dates);
    return u;
}

// ---------------------------------------------------------------------------------------------
// The text as a whole.

std::string_view withoutBom(std::string_view text)
{
    // A leading byte order mark is skipped, as the tree parser did.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

// Integers beyond 64 bits, which the tree parser read as reals, marked as reals (".0" appended) for
// a second parse; empty when there is none.
std::string withBigIntegersAsReals(std::string_view text)
{
    std::string out;
    bool inString = false;
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
            continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        const bool integer = end == text.size() || (text[end] != '.' && text[end] != 'e' && text[end] != 'E');
        if (integer && end - i > 18) {
            bool fits = false;
            if (c == '-') {
                std::int64_t v;
                fits = std::from_chars(text.data() + i, text.data() + end, v).ec == std::errc();
            } else {
                std::uint64_t v;
                fits = std::from_chars(text.data() + i, text.data() + end, v).ec == std::errc();
            }
            if (!fits) {
                out.append(text.substr(copied, end - copied));
                out += ".0";
                copied = end;
                changed = true;
            }
        }
        i = end - 1;
    }
    if (!changed)
        return {};
    out.append(text.substr(copied));
    return out;
}

// The parser's buffers for a large text (tape, strings, structural indexes: together some times the
// text's size) on transparent huge pages where the system offers them: faulting in their 4 KiB
// pages one by one cost more than the parse. Only whole huge pages inside each buffer are advised.
void preferHugePages(simdjson::dom::parser &parser, std::size_t capacity)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t huge = std::size_t(2) << 20;
    if (capacity < 2 * huge)
        return;
    const auto advise = [](const void *start, std::size_t bytes) {
        const auto first = (reinterpret_cast<std::uintptr_t>(start) + huge - 1) / huge * huge;
        const auto last = (reinterpret_cast<std::uintptr_t>(start) + bytes) / huge * huge;
        if (start && last > first)
            madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
    };
    advise(parser.doc.tape.get(), capacity * sizeof(std::uint64_t));
    advise(parser.doc.string_buf.get(), 5 * capacity / 3);
    if (parser.implementation)
        advise(parser.implementation->structural_indexes.get(), capacity * sizeof(std::uint32_t));
#else
    (void)parser;
    (void)capacity;
#endif
}

bool nestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonFields::maxNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Refuses text that did not parse, with the error the tree parser's checks gave: not UTF-8 first,
// then too deep, then not JSON.
[[noreturn]] void refuse(std::string_view text, const QString &key, simdjson::error_code error)
{
    if (!QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8())
        JsonFields::failNotUtf8(key);
    if (nestsTooDeep(text))
        JsonFields::failTooDeep();
    throw Json::parse_error::create(101, 0, std::string("texto JSON inválido (") + simdjson::error_message(error) + ")",
                                    nullptr);
}

std::string typeNameOfTree(Type type)
{
    switch (type) {
    case Type::ARRAY: return "array";
    case Type::OBJECT: return "object";
    case Type::STRING: return "string";
    case Type::BOOL: return "boolean";
    case Type::NULL_VALUE: return "null";
    default: return "number";
    }
}

// The whole text parsed at once: the reference for every outcome, and the path of every text the
// element-by-element reading does not take to its end.
template <typename T> QList<T> decodeWhole(const QByteArray &bytes, const QString &key)
{
    const std::string_view whole(bytes.constData(), std::size_t(bytes.size()));
    const std::string_view text = withoutBom(whole);
    // Signed: bytes wrapping someone else's buffer report no capacity at all.
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);

    // A parser per list: its buffers (about the text's size again) are given back when done.
    simdjson::dom::parser parser;
    if (parser.allocate(std::max<std::size_t>(text.size(), 64), std::size_t(JsonFields::maxNesting)))
        throw std::bad_alloc();
    preferHugePages(parser, text.size());
    Element root;
    auto error = parser.parse(text.data(), text.size(), !padded).get(root);
    std::string rewritten;
    if (error == simdjson::NUMBER_ERROR) {
        rewritten = withBigIntegersAsReals(text);
        if (!rewritten.empty()) {
            if (parser.allocate(std::max<std::size_t>(rewritten.size(), 64), std::size_t(JsonFields::maxNesting)))
                throw std::bad_alloc();
            error = parser.parse(rewritten).get(root);
        }
    }
    if (error)
        refuse(whole, key, error);
    if (root.type() != Type::ARRAY)
        throw Json::type_error::create(302, "type must be array, but is " + typeNameOfTree(root.type()), nullptr);

    DateTextCache dates;
    const auto items = root.get_array().value_unsafe();
    QList<T> list;
    list.reserve(qsizetype(items.size()));
    for (const Element item : items)
        list.append(read<T>(item, dates));
    return list;
}

// ---------------------------------------------------------------------------------------------
// Element by element: one small parser, reused, whose buffers stay in cache, instead of a tape and
// a string buffer for the whole list (some times the text's size, written once and faulted in).

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Finds where each element of a JSON array ends: the commas and the closing bracket at the array's
// own depth, outside strings, 64 bytes at a time. It cuts valid JSON correctly and anything else
// somehow; every piece is parsed in full afterwards, so a wrong cut only ever means a refusal.
class ArrayCutter
{
public:
    struct Cut
    {
        std::size_t at;   // offset of the comma or bracket
        bool last;        // the closing bracket
    };

    // open is the offset just after the array's opening bracket.
    ArrayCutter(std::string_view text, std::size_t open) : m_text(text), m_block(open & ~std::size_t(63))
    {
        load();
        const std::uint64_t before = ~(~std::uint64_t(0) << (open & 63));
        m_opens &= ~before;
        m_closes &= ~before;
        m_commas &= ~before;
    }

    // The end of the next element; nullopt when the text ends first.
    std::optional<Cut> next()
    {
        for (;;) {
            // A block whose closings cannot bring the depth back to the array's own is passed whole:
            // most blocks lie inside an element's inner lists.
            const int closes = __builtin_popcountll(m_closes);
            if (m_depth - closes < 2) {
                std::uint64_t marks = m_opens | m_closes | m_commas;
                while (marks) {
                    const std::uint64_t bit = marks & -marks;
                    marks ^= bit;
                    if (m_commas & bit) {
                        if (m_depth == 1) {
                            dropUpTo(bit);
                            return Cut{m_block + std::size_t(__builtin_ctzll(bit)), false};
                        }
                    } else if (m_opens & bit) {
                        ++m_depth;
                    } else if (--m_depth == 0) {
                        dropUpTo(bit);
                        return Cut{m_block + std::size_t(__builtin_ctzll(bit)), true};
                    }
                }
            } else {
                m_depth += __builtin_popcountll(m_opens) - closes;
            }
            m_block += 64;
            if (m_block >= m_text.size())
                return std::nullopt;
            load();
        }
    }

private:
    // Forgets the marks up to and including bit, once the depth has been counted through them.
    void dropUpTo(std::uint64_t bit)
    {
        const std::uint64_t after = ~(bit | (bit - 1));
        m_opens &= after;
        m_closes &= after;
        m_commas &= after;
    }

    // The block's opening and closing brackets and commas outside strings.
    void load()
    {
        const char *p = m_text.data() + m_block;
        alignas(16) char tail[64];
        if (m_text.size() - m_block < 64) {
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, p, m_text.size() - m_block);
            p = tail;
        }
        std::uint64_t quotes = 0;
        std::uint64_t backslashes = 0;
        std::uint64_t opens = 0;
        std::uint64_t closes = 0;
        std::uint64_t commas = 0;
#ifdef __SSE2__
        const auto mask = [](__m128i bytes, char c) {
            return std::uint64_t(std::uint16_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))));
        };
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
            // '[' and '{' differ only by 0x20, as ']' and '}' do.
            const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
            const int shift = 16 * i;
            quotes |= mask(bytes, '"') << shift;
            backslashes |= mask(bytes, '\\') << shift;
            opens |= mask(folded, '{') << shift;
            closes |= mask(folded, '}') << shift;
            commas |= mask(bytes, ',') << shift;
        }
#else
        for (int i = 0; i < 64; ++i) {
            const char c = p[i];
            quotes |= std::uint64_t(c == '"') << i;
            backslashes |= std::uint64_t(c == '\\') << i;
            opens |= std::uint64_t(c == '[' || c == '{') << i;
            closes |= std::uint64_t(c == ']' || c == '}') << i;
            commas |= std::uint64_t(c == ',') << i;
        }
#endif
        // Escaped characters, rare in these texts: each backslash not itself escaped escapes the next.
        if (backslashes | m_escapeCarry) {
            std::uint64_t escaped = m_escapeCarry;
            backslashes &= ~m_escapeCarry;
            m_escapeCarry = 0;
            while (backslashes) {
                const int at = __builtin_ctzll(backslashes);
                if (at == 63) {
                    m_escapeCarry = 1;
                    break;
                }
                escaped |= std::uint64_t(1) << (at + 1);
                backslashes &= ~(std::uint64_t(3) << at);
            }
            quotes &= ~escaped;
        }
        // Inside a string: an odd number of quotes up to here (a prefix xor), carried across blocks.
        std::uint64_t inside = quotes;
        for (int shift = 1; shift < 64; shift *= 2)
            inside ^= inside << shift;
        inside ^= m_insideCarry;
        m_insideCarry = std::uint64_t(std::int64_t(inside) >> 63);
        m_opens = opens & ~inside;
        m_closes = closes & ~inside;
        m_commas = commas & ~inside;
    }

    std::string_view m_text;
    std::size_t m_block;
    std::uint64_t m_opens = 0;
    std::uint64_t m_closes = 0;
    std::uint64_t m_commas = 0;
    std::uint64_t m_insideCarry = 0;
    std::uint64_t m_escapeCarry = 0;
    int m_depth = 1;
};

// The records of the elements text[cuts[i].first, cuts[i].second) for i in [from, to), each parsed
// alone by one parser sized for a record (grown only by a larger one); nullopt when one does not
// parse or read. Elements sit one level below the array, so they may nest one level less.
template <typename T>
std::optional<QList<T>> decodeElements(std::string_view text, bool padded,
                                       const std::vector<std::pair<std::size_t, std::size_t>> &cuts, std::size_t from,
                                       std::size_t to)
{
    simdjson::dom::parser parser;
    if (parser.allocate(std::size_t(64) << 10, std::size_t(JsonFields::maxNesting - 1)))
        throw std::bad_alloc();
    DateTextCache dates;
    QList<T> list;
    list.reserve(qsizetype(to - from));
    for (std::size_t i = from; i < to; ++i) {
        const auto [start, end] = cuts[i];
        // The parser may read some bytes past the element: the rest of the text, or its padding.
        const bool copy = !padded && end + simdjson::SIMDJSON_PADDING > text.size();
        Element value;
        if (parser.parse(text.data() + start, end - start, copy).get(value))
            return std::nullopt;
        try {
            list.append(read<T>(value, dates));
        } catch (const FormatException &) {
            return std::nullopt;   // a later element may hold an error that comes first
        }
    }
    return list;
}

// Below this a second thread costs more than it saves.
constexpr std::size_t textWorthTwoThreads = std::size_t(2) << 20;

// The records of a text that is an array whose every element parses alone and reads as a record;
// nullopt for anything else (the whole-text parse then gives the refusal, in its order: not UTF-8,
// too deep, not JSON, not an array, then the first record that cannot be read).
template <typename T> std::optional<QList<T>> decodeByElement(std::string_view text, bool padded)
{
    std::size_t open = 0;
    while (open < text.size() && isJsonSpace(text[open]))
        ++open;
    if (open == text.size() || text[open] != '[')
        return std::nullopt;
    ++open;

    std::vector<std::pair<std::size_t, std::size_t>> cuts;
    ArrayCutter cutter(text, open);
    std::size_t start = open;
    for (;;) {
        const std::optional<ArrayCutter::Cut> cut = cutter.next();
        if (!cut || (cut->last && text[cut->at] != ']'))
            return std::nullopt;
        const std::size_t next = cut->at + 1;
        if (cut->last && cuts.empty()
            && std::all_of(text.begin() + std::ptrdiff_t(start), text.begin() + std::ptrdiff_t(cut->at), isJsonSpace)) {
            start = next;   // []
            break;
        }
        cuts.emplace_back(start, cut->at);
        start = next;
        if (cut->last)
            break;
    }
    if (!std::all_of(text.begin() + std::ptrdiff_t(start), text.end(), isJsonSpace))
        return std::nullopt;

    if (text.size() < textWorthTwoThreads || cuts.size() < 2)
        return decodeElements<T>(text, padded, cuts, 0, cuts.size());
    // A large list (the sensors at plant scale, loaded while the window waits for them) is read in
    // two halves at once: the records are independent, and the halves join in order.
    const std::size_t half = cuts.front().first + (cuts.back().second - cuts.front().first) / 2;
    const auto middle = std::size_t(std::partition_point(cuts.begin(), cuts.end(),
                                                         [half](const auto &cut) { return cut.second < half; })
                                    - cuts.begin());
    std::optional<QList<T>> first;
    std::optional<QList<T>> second;
    std::exception_ptr secondFailed;
    {
        const std::jthread worker([&] {
            try {
                second = decodeElements<T>(text, padded, cuts, middle, cuts.size());
            } catch (...) {
                secondFailed = std::current_exception();
            }
        });
        first = decodeElements<T>(text, padded, cuts, 0, middle);   // the worker joins here, also on a throw
    }
    if (secondFailed)
        std::rethrow_exception(secondFailed);
    if (!first || !second)
        return std::nullopt;
    first->append(std::move(*second));
    return first;
}
} // namespace

namespace RecordText {

template <typename T> void encode(JsonTextWriter &out, const QList<T> &list)
{
    out.startArray();
    for (const T &record : list)
        write(out, record);
    out.endArray();
}

template <typename T> std::size_t sizeHint(const QList<T> &list)
{
    std::size_t size = 2;
    for (const T &record : list)
        size += recordSizeHint(record);
    return size;
}

template <typename T> QList<T> decode(const QByteArray &bytes, const QString &key)
{
    const std::string_view text = withoutBom(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    const bool padded = bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    if (std::optional<QList<T>> list = decodeByElement<T>(text, padded))
        return std::move(*list);
    return decodeWhole<T>(bytes, key);
}

template void encode<Machine>(JsonTextWriter &, const QList<Machine> &);
template void encode<Sensor>(JsonTextWriter &, const QList<Sensor> &);
template void encode<MachineAlert>(JsonTextWriter &, const QList<MachineAlert> &);
template void encode<AppUser>(JsonTextWriter &, const QList<AppUser> &);
template std::size_t sizeHint<Machine>(const QList<Machine> &);
template std::size_t sizeHint<Sensor>(const QList<Sensor> &);
template std::size_t sizeHint<MachineAlert>(const QList<MachineAlert> &);
template std::size_t sizeHint<AppUser>(const QList<AppUser> &);
template QList<Machine> decode<Machine>(const QByteArray &, const QString &);
template QList<Sensor> decode<Sensor>(const QByteArray &, const QString &);
template QList<MachineAlert> decode<MachineAlert>(const QByteArray &, const QString &);
template QList<AppUser> decode<AppUser>(const QByteArray &, const QString &);

} // namespace RecordText
