#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

// The one list of a record's fields: its JSON key, its member and how it is read. The stored text's
// writer, its reader and the comparison of two records all walk this list, in its order, which is
// the order of the keys in the stored text. A member's type gives its JSON form: QString is text, an
// enumeration its value name, DateTime the stored date text, double a real, int an integer, bool a
// boolean, std::optional<…> that form or null, a ReadingHistory the array of its readings.
//
// A record declares it next to its struct:
//     template <> struct RecordForm<Machine> : RecordFields::Declaration<Machine> {
//         static constexpr const char *name = "Machine";
//         static constexpr auto fields = std::tuple{required("id", &Machine::id), …};
//     };
// and its .cpp instantiates the codec (record_codec.h) with `template struct RecordCodec<Machine>;`.
template <typename R> struct RecordForm;

namespace RecordFields {

enum class Rule {
    required,    // present, with a value of the member's JSON form (null only where that form has it)
    defaulted,   // missing or null keeps the value a default-built record has
};

template <typename R, typename M> struct Field
{
    using Record = R;
    using Member = M;
    std::string_view key;   // a literal: key.data() ends with a NUL, for messages
    M R::*member;
    Rule rule;
};

// The base of a record's RecordForm, so that its list reads as a table.
template <typename R> struct Declaration
{
    template <typename M> static constexpr Field<R, M> required(std::string_view key, M R::*member)
    {
        return {key, member, Rule::required};
    }
    template <typename M> static constexpr Field<R, M> defaulted(std::string_view key, M R::*member)
    {
        return {key, member, Rule::defaulted};
    }
};

template <typename R> constexpr std::size_t fieldCount()
{
    return std::tuple_size_v<std::remove_cvref_t<decltype(RecordForm<R>::fields)>>;
}

// f(field, index) for each field, in order; index is a std::integral_constant.
template <typename R, typename F> constexpr void forEachField(F &&f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(RecordForm<R>::fields), std::integral_constant<std::size_t, I>{}), ...);
    }(std::make_index_sequence<fieldCount<R>()>{});
}

// The keys, in order.
template <typename R> constexpr auto keysOf()
{
    std::array<std::string_view, fieldCount<R>()> keys{};
    forEachField<R>([&](const auto &field, auto i) { keys[i] = field.key; });
    return keys;
}

// Two values that would be stored as the same text: a real by its bits (0.0 is not -0.0), a date
// with its zone.
template <typename M> bool sameValue(const M &a, const M &b)
{
    if constexpr (std::is_same_v<M, double>)
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    else if constexpr (requires { a.isUtc(); })
        return a == b && a.isUtc() == b.isUtc();
    else if constexpr (requires { a.has_value(); *a; })
        return a.has_value() == b.has_value() && (!a || sameValue(*a, *b));
    else
        return a == b;
}

// Every declared field holds the same value in both records.
template <typename R> bool sameFields(const R &a, const R &b)
{
    bool same = true;
    forEachField<R>([&](const auto &field, auto) { same = same && sameValue(a.*field.member, b.*field.member); });
    return same;
}

} // namespace RecordFields
