#include "data/models/record_codec.h"

#include "data/models/json_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace RecordText {

const std::size_t textPadding = simdjson::SIMDJSON_PADDING;

} // namespace RecordText

namespace RecordText::detail {

using JsonFields::fail;
using JsonText::realText;

// ---------------------------------------------------------------------------------------------
// Writing.

// The fixed text of a reading around its two values, from its declaration: {"t":" and ","v":.
struct Frame
{
    std::array<char, 32> text{};
    std::size_t size = 0;
};

constexpr Frame frameOf(std::initializer_list<std::string_view> parts)
{
    Frame frame;
    for (const std::string_view part : parts)
        for (const char c : part)
            frame.text[frame.size++] = c;
    return frame;
}

constexpr auto readingTime = std::get<0>(RecordForm<SensorReading>::fields);
constexpr auto readingValue = std::get<1>(RecordForm<SensorReading>::fields);
static_assert(RecordFields::fieldCount<SensorReading>() == 2
              && std::is_same_v<decltype(readingTime)::Member, DateTime>
              && std::is_same_v<decltype(readingValue)::Member, double>,
              "a reading is written in place as its time and its value");
constexpr Frame readingOpen = frameOf({"{\"", readingTime.key, "\":\""});
constexpr Frame readingMiddle = frameOf({"\",\"", readingValue.key, "\":"});

// A history's readings as one array written in place: at plant scale they are nearly all of the
// text, and the writer's bookkeeping for each of their values cost as much as the values.
void writeReadings(JsonTextWriter &w, const ReadingHistory &history)
{
    constexpr std::size_t mostPerReading = readingOpen.size + DateTextCache::maxLength + readingMiddle.size + 32 + 2;
    char *p = w.startRaw(2 + std::size_t(history.size()) * mostPerReading, rapidjson::kArrayType);
    *p++ = '[';
    for (const SensorReading &r : history) {
        JsonText::requireFinite(r.*readingValue.member, readingValue.key.data());
        std::memcpy(p, readingOpen.text.data(), readingOpen.size);
        p += readingOpen.size;
        p += w.formatDate(r.*readingTime.member, p);
        std::memcpy(p, readingMiddle.text.data(), readingMiddle.size);
        p += readingMiddle.size;
        p = JsonText::formatReal(p, r.*readingValue.member);
        *p++ = '}';
        *p++ = ',';
    }
    if (!history.isEmpty())
        --p;   // the last comma
    *p++ = ']';
    w.finishRaw(p);
}

std::size_t recordSizeHint(const ReadingHistory &history)
{
    return std::size_t(history.size()) * 56;
}

// ---------------------------------------------------------------------------------------------
// Reading one value: the checks and messages every stored text has been read with.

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

void failNotObject(const char *record, Element json)
{
    throw FormatException(std::string(record) + ": esperado um objeto JSON, encontrado " + typeName(json) + ".");
}

void failMissing(const char *key)
{
    fail(key, "chave obrigatória ausente");
}

void failUnknownName(const char *key, std::string_view name)
{
    fail(key, "valor desconhecido \"" + std::string(name) + "\"");
}

std::string_view readName(Element v, const char *key)
{
    if (v.type() != Type::STRING)
        fail(key, "esperado texto, encontrado " + typeName(v));
    return v.get_string().value_unsafe();
}

QString qstring(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString readText(Element v, const char *key)
{
    return qstring(readName(v, key));
}

double readReal(Element v, const char *key)
{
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

int readInteger(Element v, const char *key)
{
    // A float-typed number (5.5, and also 5.0) is refused: these fields are whole counts.
    if (v.type() == Type::INT64) {
        const std::int64_t i = v.get_int64().value_unsafe();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            fail(key, "número inteiro fora do intervalo: " + std::to_string(i));
        return int(i);
    }
    if (v.type() == Type::UINT64)
        fail(key, "número inteiro fora do intervalo: " + std::to_string(v.get_uint64().value_unsafe()));
    fail(key, "esperado número inteiro, encontrado " + typeName(v));
}

bool readBoolean(Element v, const char *key)
{
    if (v.type() != Type::BOOL)
        fail(key, "esperado booleano, encontrado " + typeName(v));
    return v.get_bool().value_unsafe();
}

DateTime readDate(Element v, const char *key, DateTextCache &dates)
{
    const std::string_view text = readName(v, key);
    if (auto stored = dates.parseStored(text))
        return *stored;
    // Any other ISO form, exactly as the general parser reads it.
    try {
        return DateTime::parse(qstring(text));
    } catch (const FormatException &) {
        fail(key, "data inválida \"" + std::string(text) + "\"");
    }
}

simdjson::dom::array readList(Element v, const char *key)
{
    if (v.type() != Type::ARRAY)
        fail(key, "esperada uma lista de leituras");
    return v.get_array().value_unsafe();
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
    bool changed = false;
    std::size_t copied = 0;
    JsonFields::scanOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        if (c != '-' && (c < '0' || c > '9'))
            return i;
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
        return end - 1;
    });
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

// Refuses text that did not parse, with the error the tree parser's checks gave: not UTF-8 first,
// then too deep, then not JSON.
[[noreturn]] void refuse(std::string_view text, const QString &key, simdjson::error_code error)
{
    if (!QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8())
        JsonFields::failNotUtf8(key);
    if (JsonFields::nestsTooDeep(text))
        JsonFields::failTooDeep();
    throw JsonSyntaxError(std::string("texto JSON inválido (") + simdjson::error_message(error) + ")");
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

bool hasPadding(const QByteArray &bytes)
{
    // Signed: bytes wrapping someone else's buffer report no capacity at all.
    return bytes.capacity() - bytes.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
}

simdjson::dom::array arrayOf(Element root)
{
    if (root.type() != Type::ARRAY)
        throw JsonShapeError("type must be array, but is " + typeNameOfTree(root.type()));
    return root.get_array().value_unsafe();
}

simdjson::dom::array parseWhole(simdjson::dom::parser &parser, const QByteArray &bytes, const QString &key)
{
    const std::string_view whole(bytes.constData(), std::size_t(bytes.size()));
    const std::string_view text = withoutBom(whole);
    // A parser per list: its buffers (about the text's size again) are given back when done.
    if (parser.allocate(std::max<std::size_t>(text.size(), 64), std::size_t(JsonFields::maxNesting)))
        throw std::bad_alloc();
    preferHugePages(parser, text.size());
    Element root;
    auto error = parser.parse(text.data(), text.size(), !hasPadding(bytes)).get(root);
    if (error == simdjson::NUMBER_ERROR) {
        const std::string rewritten = withBigIntegersAsReals(text);
        if (!rewritten.empty()) {
            if (parser.allocate(std::max<std::size_t>(rewritten.size(), 64), std::size_t(JsonFields::maxNesting)))
                throw std::bad_alloc();
            error = parser.parse(rewritten).get(root);
        }
    }
    if (error)
        refuse(whole, key, error);
    return arrayOf(root);
}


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

std::optional<Cuts> cutElements(std::string_view text)
{
    std::size_t open = 0;
    while (open < text.size() && isJsonSpace(text[open]))
        ++open;
    if (open == text.size() || text[open] != '[')
        return std::nullopt;
    ++open;

    Cuts cuts;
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
    return cuts;
}

void prepareElementParser(simdjson::dom::parser &parser)
{
    // Elements sit one level below the array, so they may nest one level less.
    if (parser.allocate(std::size_t(64) << 10, std::size_t(JsonFields::maxNesting - 1)))
        throw std::bad_alloc();
}

std::size_t middleOf(const Cuts &cuts)
{
    const std::size_t half = cuts.front().first + (cuts.back().second - cuts.front().first) / 2;
    return std::size_t(std::partition_point(cuts.begin(), cuts.end(), [half](const auto &cut) { return cut.second < half; })
                       - cuts.begin());
}


} // namespace RecordText::detail

JsonValue::JsonValue(const QByteArray &text)
{
    auto tree = std::make_shared<Tree>();
    tree->text = text;
    if (tree->parser.allocate(std::max<qsizetype>(text.size(), 64), std::size_t(JsonFields::maxNesting)))
        throw std::bad_alloc();
    const auto error = tree->parser.parse(text.constData(), std::size_t(text.size())).get(tree->root);
    if (error)
        throw JsonSyntaxError(std::string("texto JSON inválido (") + simdjson::error_message(error) + ")");
    m_tree = std::move(tree);
}

QByteArray JsonValue::text() const
{
    return m_tree->text;
}

std::optional<QString> JsonValue::textAt(std::string_view key) const
{
    simdjson::dom::object object;
    std::string_view text;
    if (m_tree->root.get_object().get(object) || object[key].get_string().get(text))
        return std::nullopt;
    return RecordText::detail::qstring(text);
}
