/*
 * Lets the calculation run read and drive the main window through the calc::RunWindow interface,
 * keeping no state but the reference.
 */
#pragma once

#include "app/calc/run_dialogs.h"
#include "app/design/design_data.h"
#include "app/design/ui/main_window.h"

#include <string>

namespace lm::program {

/// The main window LM1 as the calculation run reaches it.
class MainWindowRun : public calc::RunWindow
{
public:
    explicit MainWindowRun(design::LM1 &window)
        : m_window(window)
    {}

    bool applyLayout(design::DesignData &d) override;
    calc::MainWindowInputs readInputs() override;
    void tickSheetingRestraint() override;
    // `scheme` counts from 1 and the window from 0, so scheme 1 shows index 0.
    void showStoredMomentZ(const design::DesignData &d, int scheme) override;
    platform::Status saveSupportSketch(const std::string &path) override;
    platform::Status saveProfileSketch(const std::string &path) override;

private:
    design::LM1 &m_window;
};

} // namespace lm::program
