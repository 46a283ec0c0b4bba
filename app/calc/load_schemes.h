#pragma once

#include "app/calc/calc_context.h"
#include "app/calc/run_dialogs.h"

#include <string_view>

namespace lm::calc {

/// Shape of a moment diagram: A end moments only, B end moments and a smaller span moment, C the
/// span moment governing.
enum DiagramType : int {
    DiagramA = 0,
    DiagramB = 1,
    DiagramC = 2
};

/// Why a diagram does not fit its type.
enum class DiagramFault {
    None,
    BothEndsZeroB, ///< type B with both end moments 0: "To jest wykres typu C a nie B!"
    SpanTooLargeB, ///< type B with |alpha_s| > 1
    EndTooLargeC,  ///< type C with |alpha_h| > 1
    ZeroSpanC,     ///< type C with a zero span moment and a non-zero end moment
};

/// Equivalent uniform moment factor of EN 1993-1-1 Annex B Table B.3 for one diagram.
struct MomentFactor
{
    DiagramFault fault = DiagramFault::None;
    float psi = 0;             ///< end-moment ratio, |psi| <= 1
    bool psiSet = false;       ///< false: psi is left as it was (type C with both ends 0)
    float cm = 0;              ///< Cm
    bool end2Replaced = false; ///< M2 was 0 and is to be stored as 0.00001
};

/// Cm and psi of a diagram from its end moments M1, M2 and span moment Ms (kNm, single
/// precision); `distributed` for a distributed transverse load (anything else counts as
/// concentrated).
MomentFactor equivalentMomentFactor(int type, float M1, float M2, float Ms, bool distributed);

/// The message of a diagram fault for scheme s ("Schemat nr " s, critical icon); the type letter
/// is that of the diagram.
design::Message diagramFaultMessage(DiagramFault fault, int scheme, char typeLetter);

/// Per-scheme inputs of schemes 1..SchemeCount from the grid, as numbers typed for a run
/// (`ReadTypedNumber`, each message naming its box). A text that is no number, and a force or
/// moment outside `kForceRange` / `kMomentRange` (one beyond a 32-bit real too), is refused with
/// one message, its field kept, and CheckOk set to 0 once every box is read. An empty box warns
/// and gives 0.
void ReadLoadSchemes(CalcContext &c, const MainWindowInputs &in, design::Flag &CheckOk);
/// psi, Cmy and Cmz of every scheme; CheckOk 0 and a message on a diagram that does not fit.
void ComputeEquivalentMomentFactors(CalcContext &c, design::Flag &CheckOk);
/// What the Help button of the braced Z section's question explains.
inline constexpr std::string_view kBracedZQuestionHelp =
    "Zetownik ze stężeniami przeciw zwichrzeniu: moment zginający My tego schematu jest "
    "mniejszy niż 0,1 kNm.\r\n\r\n"
    "Stężenia zmieniają rozkład momentów zginających w zetowniku. Odpowiedz \"Tak\", gdy "
    "podane momenty już uwzględniają ich wpływ: obliczenia trwają dalej. Odpowiedz \"Nie\", "
    "aby przerwać obliczenia i poprawić momenty tego schematu.";

/// Braced-segment moments and their range, the design moments and their internal units; for a
/// braced Z section with a small My the question whether the moments take the bracing in. A
/// segment box is read as `ReadLoadSchemes` reads a moment: the first refused stops (CheckOk 0)
/// with the scheme's segment moments as they were.
void PrepareDesignMoments(CalcContext &c, const MainWindowInputs &in, design::Flag &CheckOk);
/// Braced-segment moments against the design moment (after the trace files are open).
void CheckSegmentEndMoments(CalcContext &c, const MainWindowInputs &in, design::Flag &CheckOk);
/// The run's start values.
void InitialiseCalculation(CalcContext &c, const MainWindowInputs &in);
/// Default shear notes of schemes 1..6.
void SetDefaultCheckTexts(design::DesignData &d);
/// The governing transverse load of every scheme (LM_SkrB for every profile but the tube).
void ShowGoverningLoadDialog(CalcContext &c, RunDialogs &dialogs);

} // namespace lm::calc
