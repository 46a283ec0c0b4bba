#pragma once

// The logic of the three lateral-torsional buckling dialogs LM_CorMom (member not braced),
// LM_CorMomSt (braced, concentrated load) and LM_CorMSt (braced, distributed load): what each
// shows when it opens, what every click commits to the design data at once (LtbMethod,
// CorrectionFactorKc), and what OK and the back button leave for the buckling step
// (CriticalMoment or CorrectionFactorKc, ContinueCalculation). The windows only collect the
// boxes' texts and the clicks and show the messages; every handler below is one of theirs.

#include "app/checks/dialog_ranges.h"
#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lm::checks {

enum class LtbWindow {
    CorMom,   ///< LM_CorMom: four Table 6.6 sketches, "Pręt niestężony"
    CorMomSt, ///< LM_CorMomSt: the same sketches, "Pręt stężony"
    CorMSt,   ///< LM_CorMSt: two bracing options, "Pręt stężony"
};

/// The dialog's object name ("LM_CorMom", ...).
const char *ltbWindowName(LtbWindow w);

/// LtbMethod values the dialogs set (the kc step sets 3 itself).
enum LtbMethodValue : design::Int16 {
    kMethodCriticalMoment = 0, ///< Mcr typed
    kMethodKcTyped = 1,        ///< kc typed
    kMethodKcChosen = 2,       ///< kc picked from a sketch or a bracing option
    kMethodKcComputed = 3,     ///< kc from the end-moment ratio, no dialog
};

/// Picture lists of the sketches: parabolic (distributed load), triangular (concentrated load),
/// and the uniform moments.
enum class SketchList {
    Distributed,  ///< imlRmwz1
    Concentrated, ///< imlRmwz2
    Uniform,      ///< imlRmwz0
};

/// One of the four Table 6.6 sketches of the sketch dialog.
struct TableSketch
{
    SketchList list = SketchList::Distributed;
    int picture = 1; ///< 1..8 in the load lists, 1 (positive) or 2 (negative) in Uniform
    float kc = 1;
};

/// The four sketches, positions 0..3 left to right, chosen for the diagram of scheme s: a type B
/// diagram follows the signs of its end moments, a type C diagram that of its span moment.
std::array<TableSketch, 4> tableSketches(const design::DesignData &d, int s);

/// The moment sketch DrawMomentSketch draws into a picture of W x H drawing units (y down, a
/// positive moment above the baseline): the baseline, the two end ordinates and the diagram
/// line. Nothing to draw (empty lines) for a type other than B or C, or when the scale has no
/// divisor.
struct SketchPoint
{
    float x = 0;
    float y = 0;
};

struct MomentSketch
{
    float y0 = 0;                      ///< baseline, rounded down to a whole unit
    float scale = 0;                   ///< drawing units per kNm
    std::vector<SketchPoint> baseline; ///< pen width 2
    std::vector<SketchPoint> leftEnd;  ///< pen width 1 from here on
    std::vector<SketchPoint> diagram;
    std::vector<SketchPoint> rightEnd;
    SketchPoint lengthTextAt; ///< top-left of "L = <Dlugosc> mm"
    std::string lengthText;
};

MomentSketch momentSketch(const design::DesignData &d, int s, float W, float H);

/// What the dialog shows; kept by the window while it is open and passed to every handler.
struct LtbDialogState
{
    LtbWindow window = LtbWindow::CorMom;
    int scheme = 0;
    std::string title;   ///< Label6: "Pręt niestężony" / "Pręt stężony"
    std::string mcrText; ///< Text1(0)
    std::string kcText;  ///< Text1(1)
    int method = kMethodKcTyped;
    bool mcrEnabled = false;               ///< Label3, Text1(0), Label5
    bool kcEnabled = true;                 ///< Label4, Text1(1)
    bool choicesEnabled = false;           ///< Frame2: the sketches or the bracing options
    int chosenSketch = -1;                 ///< ChosenSketch: 0..3, -1 while none
    std::array<TableSketch, 4> sketches{}; ///< sketch dialog only
    int bracingOption = 0;                 ///< LM_CorMSt: 0 one brace (0.800), 1 more (0.902)
};

/// The caption on every activation: the scheme with the pattern "##.#" (the locale's decimal
/// separator follows the number) and " przypadek obc.".
std::string ltbCaption(int scheme);

/// Load of the dialog for scheme CurrentScheme: ContinueCalculation -1, method 1 chosen
/// (LtbMethod 1), texts "0.0" and "1.0"; LM_CorMSt also picks the first bracing option and then
/// stores kc = 1, shown "1.000" in the disabled kc box.
LtbDialogState LoadLtbDialog(design::DesignData &d, LtbWindow window);

/// A click on method option i (0..2): LtbMethod := i and the inputs of the method enabled;
/// LM_CorMSt's method 2 always starts from one brace (kc 0.800).
void ChooseLtbMethod(design::DesignData &d, LtbDialogState &state, int method);

/// A click on sketch p (0..3), possible only under method 2: ChosenSketch := p, kc := its
/// value, shown "#0.000" in the kc box. False when the click is not possible.
bool PickLtbSketch(design::DesignData &d, LtbDialogState &state, int position);

/// LM_CorMSt: a click on bracing option i (0 one brace, 1 more), possible only under method 2:
/// kc := 0.800 or 0.902, shown "0.000". False when the click is not possible.
bool ChooseBracingOption(design::DesignData &d, LtbDialogState &state, int option);

/// OK with the texts of the Mcr and kc boxes (ReadTypedNumber, named kCriticalMomentBox and
/// kKcBox). A text that is no number in the method's box is refused with its one message; an
/// empty box takes 0 with its warning. Method 0 refuses a finite Mcr below kMinCriticalMoment
/// (kMissingMcrText) and one outside kCriticalMomentRange (a number beyond a real included),
/// else stores it; method 1 refuses a kc outside kKcRange, else stores it (dialog_ranges.h); a
/// refused value is not stored. Method 2 refuses when no sketch is picked (sketch dialog). True
/// when the dialog may close (ContinueCalculation -1); otherwise the refusal was shown and the
/// dialog stays open.
bool AcceptLtbDialog(design::DesignData &d,
                     const LtbDialogState &state,
                     std::string_view mcrText,
                     std::string_view kcText,
                     design::MessageBoxes &boxes);

/// The back button: ContinueCalculation 0 (the run stops); what clicks stored stays.
void BackLtbDialog(design::DesignData &d);

/// The information box of the kc button.
design::Message kcInformationMessage();

inline constexpr const char *kLtbRefusalTitle = "UWAGA!";
inline constexpr const char *kMissingMcrText = "Musisz podać wartość Momentu krytycznego Mcr";
inline constexpr const char *kMissingSketchText =
    "Musisz wskazać jeden z proponowanych przypadków \r\nlub ponownie określić rozkład momentów "
    "zginających.";
/// The smallest critical moment OK takes, kNm.
inline constexpr float kMinCriticalMoment = 0.05f;

} // namespace lm::checks
