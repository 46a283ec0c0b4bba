/*
 * Streams a record as JSON straight to the output, without building a tree first. The object
 * method is driven by a visitor that passes each field's name and value, and overload resolution
 * on value picks the form for the field's type. Arrays call value again for their elements, so
 * nested arrays need no extra code. Nothing is buffered, so output already written stays if a
 * later step throws.
 */
#pragma once

#include "app/design/design_data.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace lm::driver {

/// Writes values as JSON: numbers in their shortest exact form (a real that is not finite as
/// null), texts as UTF-8 strings, arrays as arrays with element 0 included, and any record
/// whose fields a `visit...Fields(record, visitor)` function lists as an object.
class JsonWriter
{
public:
    explicit JsonWriter(std::ostream &out)
        : m_out(out)
    {}

    void value(bool v) { m_out << (v ? "true" : "false"); }

    // The cast makes character-sized integers print as numbers; the stream would otherwise write
    // them as characters.
    template <std::integral T>

    requires(!std::same_as<T, bool>) void value(T v) { m_out << static_cast<long long>(v); }

    template <std::floating_point T>
    void value(T v)
    {
        // JSON has no notation for NaN or infinity, so they must be caught before to_chars, which
        // would write them as words.
        if (!std::isfinite(v)) {
            m_out << "null";
            return;
        }
        char buffer[64];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        m_out << std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }

    void value(const std::string &s) { string(s); }

    template <typename T, std::size_t N>
    void value(const std::array<T, N> &a)
    {
        m_out << '[';
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0)
                m_out << ',';
            value(a[i]);
        }
        m_out << ']';
    }

    void value(const design::InertiaTriple &t)
    {
        m_out << "{\"Jx\":";
        value(t.Jx);
        m_out << ",\"Jy\":";
        value(t.Jy);
        m_out << ",\"Jxy\":";
        value(t.Jxy);
        m_out << '}';
    }

    /// An object of the fields `visitFields(record, visitor)` names.
    template <typename Record, typename VisitFields>
    void object(const Record &record, VisitFields visitFields)
    {
        m_out << '{';
        bool first = true;
        visitFields(record, [&](const char *name, const auto &field) {
            if (!first)
                m_out << ',';
            first = false;
            // Names go to string directly: value would turn a const char pointer into bool and
            // write true.
            string(name);
            m_out << ':';
            value(field);
        });
        m_out << '}';
    }

    void string(std::string_view s)
    {
        m_out << '"';
        for (char c : s) {
            switch (c) {
            case '"':
                m_out << "\\\"";
                break;
            case '\\':
                m_out << "\\\\";
                break;
            case '\n':
                m_out << "\\n";
                break;
            case '\r':
                m_out << "\\r";
                break;
            case '\t':
                m_out << "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    m_out << "\\u00" << hex[(c >> 4) & 0xF] << hex[c & 0xF];
                } else {
                    m_out << c;
                }
            }
        }
        m_out << '"';
    }

private:
    std::ostream &m_out;
};

} // namespace lm::driver
