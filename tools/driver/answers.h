#pragma once

#include "platform/result.h"

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace lm::driver {

/// Dialog answers given in advance. The file holds lines `DialogName.field = value`; blank
/// lines and lines starting with "#" are skipped; blanks around the key and the value are
/// dropped unless the value is written in double quotes. A key may repeat: each showing of a
/// dialog takes the next value of each of its fields, in file order.
class Answers
{
public:
    static platform::Result<Answers> readFile(const std::string &path);
    static platform::Result<Answers> parse(const std::string &text);

    /// The next answer for `dialog`.`field`, consumed; nothing when none is left.
    std::optional<std::string> take(const std::string &dialog, const std::string &field);
    /// Whether any answer for `dialog` is left.
    bool has(const std::string &dialog) const;

    /// Every answer given, by its key "Dialog.field", in key order.
    const std::map<std::string, std::deque<std::string>> &entries() const { return m_values; }

private:
    std::map<std::string, std::deque<std::string>> m_values; // "Dialog.field" -> values
};

} // namespace lm::driver
