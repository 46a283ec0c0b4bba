#include "tools/scripted/scripted_run.h"

#include "app/calc/load_schemes.h"
#include "app/design/number_format.h"
#include "app/design/unit_factors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lm::calc {

using design::kFalse;
using design::kTrue;

void ScriptedRunWindow::applyLayout(design::DesignData &d)
{
    ++layoutPasses;
    // A window given no controls shows the design data as its fixture set it: its profile
    // inputs count as set up, and only the load-scheme layout reads its boxes.
    const bool startedUp = controls.has_value();
    if (!startedUp) {
        controls = design::StartUpLayoutControls(d);
        controls->chkStezenia = d.Stezenia != 0;
    }
    controls->Text1 = std::to_string(std::clamp(schemeCount, 1, design::kMaxSchemes));
    design::MessageBoxes &m = messages ? *messages : layoutMessages;
    if (startedUp)
        design::SetupProfileRules(d, *controls);
    design::LoadSchemeLayoutRules(d, *controls, m);
}

MainWindowInputs inputsFromDesignData(const design::DesignData &d, int schemeCount)
{
    MainWindowInputs in;
    const auto text = [](float v) {
        return design::formatGeneral(v, '.');
    };
    in.txtNaz_proj = {d.ReportHeaderLine1, d.ReportHeaderLine2};
    for (int r = 0; r < design::kMaxSchemes; ++r) {
        const int s = r + 1;
        in.Text5[r] = text(d.AxialForce[s]);
        in.Text6[r] = text(d.MomentYEnd1[s]);
        in.Text6[r + 6] = text(d.MomentYEnd2[s]);
        in.Text6[r + 12] = text(d.MomentYSpan[s]);
        in.Text7[r] = text(d.MomentZEnd1[s]);
        in.Text9[r] = text(d.ShearForceZ[s]);
        in.Text13[r] = text(d.SegmentMomentA[s]);
        in.Text13[r + 6] = text(d.SegmentMomentB[s]);
        const bool enabled = s <= schemeCount && d.Stezenia == 1 && d.MomentYDiagram[s][1] == 0;
        in.Text13Enabled[r] = enabled;
        in.Text13Enabled[r + 6] = enabled;
    }
    in.Text15 = {text(d.FreeFlangeCoefDistributed), text(d.FreeFlangeCoefConcentrated)};
    in.txtNr_strony = std::to_string(d.FirstPageNumber);
    in.optBezp0 = d.optBezp != 2;
    in.chkStezenia = d.Stezenia == 1;
    in.chkSpraw_podpEnabled = d.Kod_podparcia == 0;
    in.chkSpraw_podpTicked = false;
    return in;
}

DialogAnswer ScriptedRunDialogs::next(const char *)
{
    if (answers.empty())
        return DialogAnswer::Ok;
    const DialogAnswer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedRunDialogs::LM_MzRHS(design::DesignData &d, design::TraceFiles &trace)
{
    shown.push_back("LM_MzRHS");
    if (next("LM_MzRHS") != DialogAnswer::Ok) {
        d.CheckOk = kFalse;
        return;
    }
    const int count = std::min<int>(std::max<int>(d.SchemeCount, 0), design::kMaxSchemes);
    for (int s = 1; s <= count; ++s) {
        const int type = d.Przeb_Mz[s];
        const MomentFactor f = equivalentMomentFactor(
            type, d.MomentZEnd1[s], d.MomentZEnd2[s], d.MomentZSpan[s], d.Charobcz[s - 1] == 1);
        if (f.fault != DiagramFault::None) {
            // The window stays open for a correction; answered in advance, it goes back instead.
            m_messages.show(diagramFaultMessage(f.fault, s, type == DiagramB ? 'B' : 'C'));
            trace.closeAll();
            d.CheckOk = kFalse;
            return;
        }
        if (f.end2Replaced)
            d.MomentZEnd2[s] = 0.00001f;
        if (f.psiSet)
            d.EndMomentRatioZ[s] = f.psi;
        d.EquivalentMomentFactorZ[s] = f.cm;
        const float M1 = d.MomentZEnd1[s], M2 = d.MomentZEnd2[s];
        float mz = 0;
        if (type == DiagramA)
            mz = std::fabs(M1) < std::fabs(M2) ? M2 : M1;
        else if (type == DiagramB)
            mz = std::fabs(M2) >= std::fabs(M1) ? M2 : M1;
        else
            mz = d.MomentZSpan[s];
        d.DesignMomentZ[s] = mz;
        d.DesignMomentZInternal[s] = design::kNmmPerKNm * mz;
    }
    d.CheckOk = kTrue;
}

void ScriptedRunDialogs::LM_SkrB(design::DesignData &d)
{
    shown.push_back("LM_SkrB");
    const int count = std::min<int>(std::max<int>(d.SchemeCount, 0), design::kMaxSchemes);
    for (int s = 1; s <= count; ++s) {
        if (d.LoadCharacterMy[s - 1] == 0 && d.TransverseLoad[s] != 0) {
            // The window refuses the value and stays open; answered in advance, the load is
            // corrected to the 0 the message asks for.
            m_messages.show("UWAGA!",
                            "Dla tego przypadku obciążenia miarodajne obciążenie pręta = 0",
                            design::MessageIcon::Critical);
            d.TransverseLoad[s] = 0;
        }
    }
    for (int s = 1; s <= design::kMaxSchemes; ++s)
        d.SchemeMomentZ[s] = d.DesignMomentZ[s];
}

void ScriptedRunDialogs::LM_CorMom(design::DesignData &d)
{
    shown.push_back("LM_CorMom");
    d.ContinueCalculation = next("LM_CorMom") == DialogAnswer::Ok ? kTrue : kFalse;
}

void ScriptedRunDialogs::LM_CorMSt(design::DesignData &d)
{
    shown.push_back("LM_CorMSt");
    d.ContinueCalculation = next("LM_CorMSt") == DialogAnswer::Ok ? kTrue : kFalse;
}

void ScriptedRunDialogs::LM_CorMomSt(design::DesignData &d)
{
    shown.push_back("LM_CorMomSt");
    d.ContinueCalculation = next("LM_CorMomSt") == DialogAnswer::Ok ? kTrue : kFalse;
}

void ScriptedRunDialogs::closeSupportDialog(design::DesignData &d,
                                            design::TraceFiles &trace,
                                            const char *name)
{
    shown.push_back(std::string(name) + " " + std::to_string(d.CurrentSupport));
    const int p = d.CurrentSupport;
    const bool inRange = p >= 1 && p <= design::kMaxSupports;
    switch (next(name)) {
    case DialogAnswer::Exit:
        if (inRange)
            d.SupportChecked[p] = kFalse;
        trace.closeAll();
        d.CheckOk = kFalse;
        return;
    case DialogAnswer::Skip:
    case DialogAnswer::Back:
        if (inRange)
            d.SupportChecked[p] = kFalse;
        d.CheckOk = kTrue;
        return;
    case DialogAnswer::Ok:
        if (inRange)
            d.SupportChecked[p] = kTrue;
        d.CheckOk = kTrue;
        return;
    }
}

void ScriptedRunDialogs::LME_Podpar0(design::DesignData &d, design::TraceFiles &trace)
{
    closeSupportDialog(d, trace, "LME_Podpar0");
}

void ScriptedRunDialogs::LME_Podpar(design::DesignData &d, design::TraceFiles &trace)
{
    closeSupportDialog(d, trace, "LME_Podpar");
}

ShearNoticeAnswer ScriptedRunDialogs::LME_DuzeV(design::DesignData &d, design::TraceFiles &trace)
{
    shown.push_back("LME_DuzeV");
    if (next("LME_DuzeV") == DialogAnswer::Exit) {
        trace.closeAll();
        return ShearNoticeAnswer::EndProgram;
    }
    d.ContinueCalculation = kFalse;
    return ShearNoticeAnswer::Back;
}

ReportAnswer ScriptedRunDialogs::LME_Wyniki(design::DesignData &, design::TraceFiles &trace)
{
    shown.push_back("LME_Wyniki");
    const DialogAnswer a = next("LME_Wyniki");
    trace.closeAll();
    return a == DialogAnswer::Exit ? ReportAnswer::EndProgram : ReportAnswer::Back;
}

} // namespace lm::calc
