#pragma once

#include "app/design/message_box.h"
#include "tools/scripted/scripted_run.h"

#include <string_view>

namespace lm::program {

/// The run's dialogs as lamina shows them. Until the member checks' and the report's windows
/// exist, each one answers as its scripted counterpart does: OK (Next) with the values the
/// design data holds, validated by the dialog's own logic. A dialog the user does not see tells
/// no refusal: a support point it refuses stays unchecked, and only the governing load dialog,
/// which must take its input before the run can go on, says why the run stops. A window that
/// lands replaces its function here.
class LaminaRunDialogs : public calc::ScriptedRunDialogs
{
public:
    explicit LaminaRunDialogs(design::MessageBoxes &messages)
        : calc::ScriptedRunDialogs(messages)
        , m_shown(messages)
    {}

protected:
    design::MessageBoxes &messagesOf(const char *dialog) override
    {
        return std::string_view(dialog) == "LM_SkrB" ? m_shown : m_unseen;
    }

private:
    design::MessageBoxes &m_shown;
    design::RecordingMessageBoxes m_unseen;
};

} // namespace lm::program
