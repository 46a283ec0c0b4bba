#pragma once

#include "app/design/message_box.h"

#include <ostream>
#include <string>

namespace lm::driver {

/// Message boxes of a run without a window: each is written as one line `TITLE | TEXT` (line
/// breaks in the text as the two characters "\n") and answered with its default button.
class DriverMessageBoxes : public design::MessageBoxes
{
public:
    explicit DriverMessageBoxes(std::ostream &out)
        : m_out(out)
    {}

    using design::MessageBoxes::show;
    design::MessageResult show(const design::Message &message) override;

    int count() const { return m_count; }

    /// `text` with every CR LF, CR and LF written as "\n".
    static std::string oneLine(const std::string &text);

private:
    std::ostream &m_out;
    int m_count = 0;
};

} // namespace lm::driver
