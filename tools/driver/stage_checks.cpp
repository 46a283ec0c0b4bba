// Stage "checks": the calculation run with the member checks of every load scheme (run by the
// effective stage, which runs it whole when this stage follows), the support dialogs answered
// from --answers; then every real value of the design data must be a finite number.

#include "app/design/design_data_fields.h"
#include "driver.h"
#include "tools/scripted/scripted_run.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <type_traits>

namespace lm::driver {

std::string firstNotFinite(const design::DesignData &d)
{
    return design::firstNotFiniteReal(d);
}

namespace {

bool contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

StageResult checksStage(DriverContext &ctx)
{
    const std::string bad = firstNotFinite(ctx.d);
    if (bad.empty())
        return StageResult::Reached;
    // The checks never leave NaN or infinity behind; one that does is a fault to be seen.
    std::cerr << "lamina-driver: " << bad << " holds a value that is not a finite number\n";
    return StageResult::Stopped;
}

std::optional<std::string> unknownAnswer(const Answers &answers)
{
    for (const auto &[key, values] : answers.entries()) {
        const std::size_t dot = key.find('.');
        const std::string dialog = key.substr(0, dot);
        const std::string field = key.substr(dot + 1);
        if (dialog == "GM8") {
            if (!contains({"name", "fyb", "fu", "save"}, field))
                return "answer " + key + ": GM8 has no field " + field;
            if (field == "save")
                for (const std::string &v : values)
                    if (v != "0" && v != "1")
                        return "answer " + key + " = " + v + ": GM8.save takes 0 or 1";
            continue;
        }
        const std::vector<std::string> buttons =
            dialog == "LME_Wyniki" ? std::vector<std::string>{"ok", "back", "exit"}
                                   : calc::ScriptedRunDialogs::answerButtons(dialog);
        if (buttons.empty())
            return "answer " + key + ": no dialog " + dialog + " is answered";
        if (field == "button") {
            for (const std::string &v : values)
                if (!contains(buttons, v))
                    return "answer " + key + ": " + dialog + " has no button " + v;
            continue;
        }
        if (!contains(calc::ScriptedRunDialogs::answerFields(dialog), field))
            return "answer " + key + ": " + dialog + " has no field " + field;
        for (const std::string &v : values)
            if (const auto bad = calc::ScriptedRunDialogs::badChoice(dialog, field, v))
                return "answer " + key + " = " + v + ": " + *bad;
    }
    return std::nullopt;
}

} // namespace lm::driver
