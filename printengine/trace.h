#pragma once

// The engine's trace (fort.91): a listing of what the engine read and decided, kept only when the
// file already exists in the current folder at start.

#include <string>
#include <string_view>

namespace lm::print {

class Trace
{
public:
    explicit Trace(bool on = false)
        : m_on(on)
    {}

    bool on() const { return m_on; }

    /// A label followed by values, one line.
    template <typename... Values>
    void line(std::string_view label, const Values &...values)
    {
        if (!m_on)
            return;
        m_text += label;
        ((m_text += ' ', append(values)), ...);
        m_text += "\r\n";
    }

    const std::string &text() const { return m_text; }

private:
    void append(std::string_view s) { m_text += s; }

    void append(const std::string &s) { m_text += s; }

    void append(const char *s) { m_text += s; }

    void append(int v) { m_text += std::to_string(v); }

    void append(long v) { m_text += std::to_string(v); }

    void append(std::size_t v) { m_text += std::to_string(v); }

    void append(float v) { m_text += std::to_string(static_cast<double>(v)); }

    void append(double v) { m_text += std::to_string(v); }

    void append(bool v) { m_text += v ? "T" : "F"; }

    bool m_on = false;
    std::string m_text;
};

} // namespace lm::print
