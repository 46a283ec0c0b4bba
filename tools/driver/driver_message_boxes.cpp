/*
 * Stands in for message windows by writing and flushing one line per message, counting it and
 * returning the default button at once.
 */
#include "driver_message_boxes.h"

namespace lm::driver {

std::string DriverMessageBoxes::oneLine(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\\n";
            // CR LF is one break: "a\r\nb" gives a single "\n" mark, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

design::MessageResult DriverMessageBoxes::show(const design::Message &message)
{
    ++m_count;
    m_out << oneLine(message.title) << " | " << oneLine(message.text) << '\n' << std::flush;
    return design::defaultButton(message.buttons);
}

} // namespace lm::driver
