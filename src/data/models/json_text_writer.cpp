#include "data/models/json_text_writer.h"

#include "data/models/json_fields.h"
#include "grisu2/grisu2_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace JsonText {

namespace {

constexpr double powersOf10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
constexpr std::uint64_t integerPowersOf10[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
    10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull};

char *putDecimal(char *out, std::uint64_t value)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *out++ = digits[--n];
    return out;
}

// n/10^k in the stored fixed form ("58.0", "0.731"), n below 10^17: written right to left in
// place, with no division by a power that is not a constant.
char *putFixed(char *out, std::uint64_t n, int k)
{
    int length = 1;
    while (length < 17 && n >= integerPowersOf10[length])
        ++length;
    length = std::max(length, k + 1);
    char *const end = out + length + 1 + (k == 0 ? 1 : 0);
    char *p = end;
    if (k == 0)
        *--p = '0';
    for (int i = 0; i < k; ++i) {
        *--p = char('0' + n % 10);
        n /= 10;
    }
    *--p = '.';
    for (int i = length - k; i > 0; --i) {
        *--p = char('0' + n % 10);
        n /= 10;
    }
    return end;
}

enum class Place { inside, nearEdge, outside };

// Where n/10^k lies against the rounding interval of m·2^e, exactly: |a - n/10^k| against half an
// ulp is |m·10^k - n·2^-e| against 10^k/2. "Inside" means clearly inside, by 1/32 ulp.
Place placeOf(std::uint64_t n, int k, std::uint64_t m, int e)
{
    using U128 = unsigned __int128;
    const U128 lhs = U128(n) << unsigned(-e);
    const U128 rhs = U128(m) * integerPowersOf10[k];
    const U128 distance = lhs > rhs ? lhs - rhs : rhs - lhs;
    const U128 halfUlpTimes128 = U128(integerPowersOf10[k]) * 64;   // 128 · (10^k / 2)
    const U128 margin = U128(integerPowersOf10[k]) * 2;
    if (distance * 128 < halfUlpTimes128 - margin)
        return Place::inside;
    return distance * 128 < halfUlpTimes128 + margin ? Place::nearEdge : Place::outside;
}

// The common reals (readings and thresholds with a few decimals) without the general algorithm.
// For a positive a in [0.001, 1e15) whose value m·2^e is not a power of two, the fewest fraction
// digits k for which n/10^k (n the nearest integer to a·10^k, below 2^50) lies inside a's rounding
// interval give the only decimal of that length there, which is what Grisu2 writes — as
// long as it is clearly inside: Grisu2 narrows the interval by a tiny error bound, so a decimal
// near either edge, at any k, is left to it. Returns null when the general algorithm must decide.
char *formatCommonReal(char *out, double a)
{
    if (!(a >= 1e-3 && a < 1e15))
        return nullptr;
    std::uint64_t raw;
    std::memcpy(&raw, &a, sizeof raw);
    const std::uint64_t m = (raw & ((1ull << 52) - 1)) | (1ull << 52);
    const int e = int((raw >> 52) & 0x7ff) - 1075;   // a = m · 2^e, and -62 <= e <= -3 here
    if (m == (1ull << 52))
        return nullptr;   // a power of two: its interval is lopsided
    // Below about 8·10^6 one product finds the only candidate with at most 8 fraction digits: a
    // decimal within an ulp or so of a makes a·10^8 lie within 1.5·10^8 ulp (rounding included) of
    // an integer, and that integer, its trailing zeros dropped, is the decimal. No shorter decimal
    // can then be near a, and full-precision readings, which no short decimal matches, stop here.
    const double ulp = std::bit_cast<double>(std::uint64_t(e + 1023) << 52);   // 2^e
    if (const double bound = 2e8 * ulp; bound < 0.25) {
        const double t = a * 1e8;
        const double nearest = std::nearbyint(t);
        if (std::fabs(t - nearest) > bound)
            return nullptr;
        auto n = std::uint64_t(nearest);
        int k = 8;
        while (k > 0 && n % 10 == 0) {
            n /= 10;
            --k;
        }
        return placeOf(n, k, m, e) == Place::inside ? putFixed(out, n, k) : nullptr;
    }
    for (int k = 0; k < 18; ++k) {
        const double scaled = a * powersOf10[k];
        if (scaled >= double(1ull << 50))
            return nullptr;
        const auto n = std::uint64_t(scaled + 0.5);
        switch (placeOf(n, k, m, e)) {
        case Place::inside: return putFixed(out, n, k);
        case Place::nearEdge: return nullptr;
        case Place::outside: break;
        }
    }
    return nullptr;
}

} // namespace

char *formatReal(char *out, double value)
{
    if (value != 0) {
        char *digits = out;
        if (value < 0)
            *digits++ = '-';
        if (char *end = formatCommonReal(digits, std::fabs(value)))
            return end;
    }
    // Every other real exactly as the stored texts have it: by the routine that wrote them.
    return Grisu2Text::to_chars(out, out + 32, value);
}

std::string realText(double value)
{
    char buffer[32];
    return std::string(buffer, formatReal(buffer, value));
}

void appendQuoted(std::string &out, std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && c != '"' && c != '\\') {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '\b': out += 'b'; break;
        case '\t': out += 't'; break;
        case '\n': out += 'n'; break;
        case '\f': out += 'f'; break;
        case '\r': out += 'r'; break;
        default:
            out += "u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    out += '"';
}

} // namespace JsonText

namespace {

// The bytes of a string literal: quotes, escapes of control characters, '"' and '\' (the
// short forms where JSON has them, else \u00xx in lower case), every other byte as it is.
char *putQuotedAscii(char *p, const char16_t *text, qsizetype n)
{
    static constexpr char hex[] = "0123456789abcdef";
    *p++ = '"';
    for (qsizetype i = 0; i < n; ++i) {
        const char c = char(text[i]);
        if (text[i] >= 0x20 && c != '"' && c != '\\') {
            *p++ = c;
            continue;
        }
        *p++ = '\\';
        switch (c) {
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        case '\b': *p++ = 'b'; break;
        case '\t': *p++ = 't'; break;
        case '\n': *p++ = 'n'; break;
        case '\f': *p++ = 'f'; break;
        case '\r': *p++ = 'r'; break;
        default:
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = hex[(text[i] >> 4) & 15];
            *p++ = hex[text[i] & 15];
        }
    }
    *p++ = '"';
    return p;
}

bool isAscii(const char16_t *text, qsizetype n)
{
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= text[i];
    return any < 0x80;
}

} // namespace

void JsonTextWriter::plain(std::string_view ascii)
{
    Prefix(rapidjson::kStringType);
    char *p = buffer.Push(ascii.size() + 2);
    p[0] = '"';
    std::memcpy(p + 1, ascii.data(), ascii.size());
    p[ascii.size() + 1] = '"';
    EndValue(true);
}

void JsonTextWriter::string(const QString &text)
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    if (!isAscii(chars, n)) {
        // The stored UTF-8: QString::toUtf8's, lone surrogates included.
        const QByteArray utf8 = text.toUtf8();
        string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        return;
    }
    Prefix(rapidjson::kStringType);
    char *start = buffer.Push(std::size_t(n) * 6 + 2);
    char *end = putQuotedAscii(start, chars, n);
    buffer.Pop(std::size_t(n) * 6 + 2 - std::size_t(end - start));
    EndValue(true);
}

void JsonTextWriter::string(std::string_view utf8)
{
    Prefix(rapidjson::kStringType);
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    JsonText::appendQuoted(quoted, utf8);
    std::memcpy(buffer.Push(quoted.size()), quoted.data(), quoted.size());
    EndValue(true);
}

void JsonText::requireFinite(double value, const char *key)
{
    if (!std::isfinite(value))
        JsonFields::fail(key, "número não finito (" + std::string(std::isnan(value) ? "NaN" : "infinito") + ") não pode ser gravado");
}

char *JsonTextWriter::startRaw(std::size_t most, rapidjson::Type type)
{
    Prefix(type);
    m_rawStart = buffer.Push(most);
    m_rawMost = most;
    return m_rawStart;
}

void JsonTextWriter::finishRaw(const char *end)
{
    buffer.Pop(m_rawMost - std::size_t(end - m_rawStart));
    m_rawStart = nullptr;
    EndValue(true);
}

void JsonTextWriter::real(double value, const char *key)
{
    JsonText::requireFinite(value, key);
    Prefix(rapidjson::kNumberType);
    char *start = buffer.Push(32);
    char *end = JsonText::formatReal(start, value);
    buffer.Pop(32 - std::size_t(end - start));
    EndValue(true);
}

void JsonTextWriter::date(const DateTime &value)
{
    Prefix(rapidjson::kStringType);
    char *start = buffer.Push(DateTextCache::maxLength + 2);
    start[0] = '"';
    const int n = m_dates.format(value, start + 1);
    start[n + 1] = '"';
    buffer.Pop(std::size_t(DateTextCache::maxLength - n));
    EndValue(true);
}

void JsonTextWriter::field(std::string_view name, const std::optional<QString> &value)
{
    key(name);
    if (value)
        string(*value);
    else
        null();
}

void JsonTextWriter::intField(std::string_view name, std::optional<std::int64_t> value)
{
    key(name);
    if (value)
        integer(*value);
    else
        null();
}

void JsonTextWriter::date(const std::optional<DateTime> &value)
{
    if (value)
        date(*value);
    else
        null();
}
