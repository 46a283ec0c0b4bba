#include "app/program/lamina_run_dialogs.h"

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/shear_notice_window.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/ui/main_window.h"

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
    return w.answer() == checks::LME_DuzeV::Answer::End ? calc::ShearNoticeAnswer::EndProgram
                                                        : calc::ShearNoticeAnswer::Back;
}

calc::ReportAnswer LaminaRunDialogs::LME_Wyniki(design::DesignData &, design::TraceFiles &trace)
{
    (void)trace.closeAll();
    return calc::ReportAnswer::Back;
}

} // namespace lm::program
