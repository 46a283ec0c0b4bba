#pragma once

#include "app/design/message_box.h"
#include "tools/scripted/scripted_run.h"

namespace lm::program {

/// The run's dialogs as lamina shows them. Until the member checks' and the report's windows
/// exist, each one answers as its scripted counterpart does: OK with the values the design data
/// holds. A window that lands replaces its function here.
class LaminaRunDialogs : public calc::ScriptedRunDialogs
{
public:
    explicit LaminaRunDialogs(design::MessageBoxes &messages)
        : calc::ScriptedRunDialogs(messages)
    {}
};

} // namespace lm::program
