/*
 * Answers the calculation run's requests for a dialog by building the matching window on the
 * stack, over the main window, and passing it to the main window's showModal. The window dies when
 * the method returns, so an answer is read from it first; otherwise the shared design data is what
 * both sides hold.
 */
#include "app/program/lamina_run_dialogs.h"

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/shear_notice_window.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/ui/main_window.h"
#include "app/report/compose_report.h"
#include "app/report/ui/report_window.h"

namespace lm::program {

LaminaRunDialogs::LaminaRunDialogs(design::LM1 &window, design::MessageBoxes &messages)
    : m_window(window)
    , m_messages(messages)
{}

const std::string &LaminaRunDialogs::contentFolder() const
{
    return m_window.folders().contentFolder;
}

void LaminaRunDialogs::LM_MzRHS(design::DesignData &d, design::TraceFiles &)
{
    checks::LM_MzRHS w(d, m_messages, contentFolder(), &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LM_SkrB(design::DesignData &d)
{
    checks::LM_SkrB w(d, m_messages, contentFolder(), &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LM_CorMom(design::DesignData &d)
{
    // LM_CorMom and LM_CorMomSt open the same window class; this flag, false here and true there,
    // is all that tells them apart.
    checks::LM_CorMom w(d, m_messages, contentFolder(), false, &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LM_CorMSt(design::DesignData &d)
{
    checks::LM_CorMSt w(d, m_messages, contentFolder(), &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LM_CorMomSt(design::DesignData &d)
{
    checks::LM_CorMom w(d, m_messages, contentFolder(), true, &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LME_Podpar0(design::DesignData &d, design::TraceFiles &trace)
{
    checks::LME_Podpar0 w(d, m_messages, trace, contentFolder(), &m_window);
    m_window.showModal(w);
}

void LaminaRunDialogs::LME_Podpar(design::DesignData &d, design::TraceFiles &trace)
{
    checks::LME_Podpar w(d, m_messages, trace, contentFolder(), &m_window);
    m_window.showModal(w);
}

calc::ShearNoticeAnswer LaminaRunDialogs::LME_DuzeV(design::DesignData &d,
                                                    design::TraceFiles &trace)
{
    checks::LME_DuzeV w(d, trace, contentFolder(), &m_window);
    m_window.showModal(w);
    // Just End becomes EndProgram; whatever else the window answers counts as Back.
    return w.answer() == checks::LME_DuzeV::Answer::End ? calc::ShearNoticeAnswer::EndProgram
                                                        : calc::ShearNoticeAnswer::Back;
}

calc::ReportAnswer LaminaRunDialogs::LME_Wyniki(design::DesignData &d, design::TraceFiles &trace)
{
    const design::ProgramFolders &folders = m_window.folders();
    // The two folder lists run in opposite orders: content, program, temporary here, but program,
    // content for the composer. All are strings, so a swap would still compile. The composer
    // remembers the messages it has shown, and a new one is made on each call, so a repeated
    // message appears once per report window.
    report::ReportEnvironment env{
        {folders.contentFolder, folders.programFolder, folders.temporaryDirectory},
        report::reportComposer({folders.programFolder, folders.contentFolder}, m_messages),
        {}};
    report::ReportWindowHooks hooks;
    hooks.saveSettings = [this] {
        return m_window.saveSettings();
    };
    // Dialogs the report window opens take the same showModal route as the run's own windows.
    hooks.showModal = [this](QDialog &dialog) {
        m_window.showModal(dialog);
    };
    report::LME_Wyniki w(d, std::move(env), m_messages, trace, std::move(hooks), &m_window);
    m_window.showModal(w);
    // Left only through "Powrot" or "Exit", which have closed them; this covers a window that a
    // test closed its own way.
    (void)trace.closeAll();
    // Read while w still exists, after the trace files are closed.
    return w.answer();
}

} // namespace lm::program
