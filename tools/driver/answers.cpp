/*
 * Turns an answers text into queues of values keyed by "Dialog.field" and hands them out one at a
 * time. Parsing stops at the first malformed line and returns a failure carrying its number, so no
 * partial set of answers gets out. Taking a value removes it for good, which is how repeated
 * showings of a dialog move on through the file.
 */
#include "answers.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"

namespace lm::driver {
namespace {

/// The most the driver takes from an answers file: a few dozen lines of answers.
constexpr platform::TextBounds kAnswersFileBounds{std::size_t{256} * 1024, 8192};

std::string trimmed(std::string_view s)
{
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    std::size_t last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

} // namespace

platform::Result<Answers> Answers::readFile(const std::string &path)
{
    auto bytes = platform::readTextFile(path, kAnswersFileBounds);
    if (!bytes)
        return platform::Result<Answers>::failure("cannot read answers file " + path + ": "
                                                  + bytes.error());
    return parse(*bytes);
}

platform::Result<Answers> Answers::parse(const std::string &text)
{
    Answers answers;
    int number = 0;
    for (platform::LineCursor cursor(text); auto raw = cursor.next();) {
        ++number;
        std::string line = trimmed(*raw);
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t equals = line.find('=');
        std::string key = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
        // The key splits at its first dot, and both sides must be non-empty: "GM8.fyb" passes,
        // while ".fyb", "GM8." and "GM8" are refused.
        std::size_t dot = key.find('.');
        if (equals == std::string::npos || dot == std::string::npos || dot == 0
            || dot + 1 == key.size())
            return platform::Result<Answers>::failure("answers line " + std::to_string(number)
                                                      + ": expected \"DialogName.field = value\"");
        std::string value = trimmed(line.substr(equals + 1));
        // The size test keeps a lone quote from counting as both ends. Blanks inside the quotes
        // survive because trimming came first.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        answers.m_values[key].push_back(value);
    }
    return answers;
}

std::optional<std::string> Answers::take(const std::string &dialog, const std::string &field)
{
    auto it = m_values.find(dialog + "." + field);
    if (it == m_values.end() || it->second.empty())
        return std::nullopt;
    std::string value = it->second.front();
    it->second.pop_front();
    return value;
}

bool Answers::has(const std::string &dialog) const
{
    // The dot keeps "GM8" from matching a key such as "GM80.x". Keys are sorted, so those sharing
    // the prefix are adjacent; used-up queues stay in the map and must be passed over.
    const std::string prefix = dialog + ".";
    for (auto it = m_values.lower_bound(prefix);
         it != m_values.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        if (!it->second.empty())
            return true;
    return false;
}

} // namespace lm::driver
