#pragma once

#include "core/utils/mapped_text_allocator.h"
#include "data/models/date_text.h"
#include "data/models/date_time.h"
#include <QString>
#include <algorithm>
#include <optional>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>
#include <string_view>
#include <utility>

namespace JsonText {
using TextAllocator = MappedTextAllocator;
} // namespace JsonText

// rapidjson's own stack starts without memory and asks whether a push fits by adding to its null
// top, which is undefined behaviour. For the text and the writer's nesting levels (both on
// TextAllocator) this stack takes its first block when it is made, so no pointer is ever null.
namespace rapidjson::internal {

template <>
class Stack<JsonText::TextAllocator>
{
public:
    Stack(JsonText::TextAllocator *, std::size_t capacity) { resize(capacity < 64 ? 64 : capacity); }
    Stack(Stack &&other) noexcept { swapWith(other); }
    Stack &operator=(Stack &&other) noexcept
    {
        swapWith(other);
        return *this;
    }
    Stack(const Stack &) = delete;
    Stack &operator=(const Stack &) = delete;
    ~Stack() { JsonText::TextAllocator::Free(m_bottom); }

    void Clear() { m_top = m_bottom; }
    void ShrinkToFit() {}

    template <typename T> void Reserve(std::size_t count = 1)
    {
        if (sizeof(T) * count > std::size_t(m_end - m_top))
            grow(sizeof(T) * count);
    }
    template <typename T> T *Push(std::size_t count = 1)
    {
        Reserve<T>(count);
        return PushUnsafe<T>(count);
    }
    template <typename T> T *PushUnsafe(std::size_t count = 1)
    {
        T *at = reinterpret_cast<T *>(m_top);
        m_top += sizeof(T) * count;
        return at;
    }
    template <typename T> T *Pop(std::size_t count)
    {
        m_top -= sizeof(T) * count;
        return reinterpret_cast<T *>(m_top);
    }
    template <typename T> T *Top() { return reinterpret_cast<T *>(m_top - sizeof(T)); }
    template <typename T> const T *Top() const { return reinterpret_cast<const T *>(m_top - sizeof(T)); }
    template <typename T> T *End() { return reinterpret_cast<T *>(m_top); }
    template <typename T> const T *End() const { return reinterpret_cast<const T *>(m_top); }
    template <typename T> T *Bottom() { return reinterpret_cast<T *>(m_bottom); }
    template <typename T> const T *Bottom() const { return reinterpret_cast<const T *>(m_bottom); }

    bool Empty() const { return m_top == m_bottom; }
    std::size_t GetSize() const { return std::size_t(m_top - m_bottom); }
    std::size_t GetCapacity() const { return std::size_t(m_end - m_bottom); }

private:
    void grow(std::size_t more)
    {
        const std::size_t capacity = GetCapacity();
        const std::size_t wanted = GetSize() + more;
        resize(std::max(wanted, capacity + (capacity + 1) / 2));
    }
    void resize(std::size_t capacity)
    {
        const std::size_t size = GetSize();
        m_bottom = static_cast<char *>(m_allocator.Realloc(m_bottom, GetCapacity(), capacity));
        m_top = m_bottom + size;
        m_end = m_bottom + capacity;
    }
    void swapWith(Stack &other) noexcept
    {
        std::swap(m_bottom, other.m_bottom);
        std::swap(m_top, other.m_top);
        std::swap(m_end, other.m_end);
    }

    JsonText::TextAllocator m_allocator;
    char *m_bottom = nullptr;
    char *m_top = nullptr;
    char *m_end = nullptr;
};

} // namespace rapidjson::internal

namespace JsonText {

using TextBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, TextAllocator>;

struct Buffer
{
    explicit Buffer(std::size_t capacity) : buffer(nullptr, capacity) {}
    TextBuffer buffer;
};

} // namespace JsonText

// Compact JSON text written straight from the records, byte for byte in the stored forms: rapidjson's
// writer lays out the structure, commas and colons, integers and literals; three things are written
// here because its forms differ from the stored ones: reals (Grisu2's shortest form with ".0" and
// "e+XX", grisu2_text.h, where rapidjson writes other digits and exponents), the \u escapes of control
// characters (lower-case hex) and dates (the stored ISO text, from a char buffer).
class JsonTextWriter
    : private JsonText::Buffer
    , private rapidjson::Writer<JsonText::TextBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonText::TextAllocator>
{
    using Base = rapidjson::Writer<JsonText::TextBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonText::TextAllocator>;

public:
    explicit JsonTextWriter(std::size_t capacity = 4096) : JsonText::Buffer(capacity), Base(buffer) {}

    void startObject() { Base::StartObject(); }
    void endObject() { Base::EndObject(); }
    void startArray() { Base::StartArray(); }
    void endArray() { Base::EndArray(); }
    void key(std::string_view name) { plain(name); }
    void plain(std::string_view ascii);   // text without anything to escape (names), as it is
    void string(const QString &text);
    void string(std::string_view utf8);
    // A NaN or an infinity has no JSON form (it would be written as null and make the whole list
    // unreadable): refused, naming the key, so the write fails and nothing is stored.
    void real(double value, const char *key);
    void integer(std::int64_t value) { Base::Int64(value); }
    void boolean(bool value) { Base::Bool(value); }
    void null() { Base::Null(); }
    void date(const DateTime &value);
    void date(const std::optional<DateTime> &value);

    // A key and its value, the way a record lists its fields.
    void field(std::string_view name, const QString &value) { key(name); string(value); }
    void field(std::string_view name, const std::optional<QString> &value);
    void field(std::string_view name, const DateTime &value) { key(name); date(value); }
    void field(std::string_view name, const std::optional<DateTime> &value) { key(name); date(value); }
    void realField(const char *name, double value) { key(name); real(value, name); }
    void field(std::string_view name, bool value) { key(name); boolean(value); }
    void intField(std::string_view name, std::optional<std::int64_t> value);
    void nameField(std::string_view name, std::string_view ascii) { key(name); plain(ascii); }

    // Room for a value written by the caller straight into the text (the readings of a history,
    // nearly all of a sensor list, without the writer's bookkeeping for each of their values): at
    // most `most` chars from the returned pointer, then finishRaw with the end of what was written.
    char *startRaw(std::size_t most, rapidjson::Type type);
    void finishRaw(const char *end);
    // The stored text of a date, unquoted, into out (DateTextCache::maxLength chars); its length.
    int formatDate(const DateTime &value, char *out) { return m_dates.format(value, out); }

    std::string_view text() const { return {buffer.GetString(), buffer.GetSize()}; }

private:
    DateTextCache m_dates;
    char *m_rawStart = nullptr;
    std::size_t m_rawMost = 0;
};

namespace JsonText {

// The shortest text that reads back as the value, in the form of the stored texts ("12.0", "0.001",
// "1e-05", "1.5e+300", "-0.0"); value must be finite. Writes at most 32 chars; returns the end.
char *formatReal(char *out, double value);
// Refuses a NaN or an infinity, naming the key (see JsonTextWriter::real).
void requireFinite(double value, const char *key);
std::string realText(double value);

// Appends the JSON string literal of UTF-8 text, quotes included, escaped as the stored texts are.
void appendQuoted(std::string &out, std::string_view utf8);

} // namespace JsonText
