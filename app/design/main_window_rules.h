#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <array>
#include <string>

namespace lm::design {

// What the main window's load step, layout passes and input handlers write into the design data.
// LM1 calls these with the state of its controls and then shows what they left; the scripted
// driver calls them with the controls it keeps, so both roads hold the same data.

/// The boxes of the layout rules whose refusal stops a run, in the order they are read.
enum class MemberBox {
    None,
    SchemeCount, ///< Text1
    Length,      ///< Text10
    FactorY,     ///< Text11(0)
    FactorZ,     ///< Text11(1)
    Spacing      ///< Text12
};

/// One flag for each member box, indexed by its `MemberBox` (None's place unused).
using MemberBoxFlags = std::array<bool, 6>;

inline bool &flag(MemberBoxFlags &flags, MemberBox box)
{
    return flags[static_cast<std::size_t>(box)];
}

inline bool flag(const MemberBoxFlags &flags, MemberBox box)
{
    return flags[static_cast<std::size_t>(box)];
}

/// How a refusal names each member box: its caption.
inline constexpr const char *kFactorYWhat =
    "Współczynnik długości wyboczeniowej μy (w płaszczyźnie xz)";
inline constexpr const char *kFactorZWhat =
    "Współczynnik długości wyboczeniowej μz (w płaszczyźnie xy)";

/// The controls whose state the layout rules read and write: the boxes as typed and the ticks.
struct LayoutControls
{
    std::string Text1 = "1";           ///< number of load schemes
    std::string Text10;                ///< member length, mm
    std::array<std::string, 2> Text11; ///< buckling-length factors about y and z
    std::string Text12;                ///< bracing spacing, mm
    bool chkPromienie = false;         ///< all radii equal
    bool chkStezenia = false;          ///< braced against lateral-torsional buckling
    /// A factor box read without its number-entry warning: the window asks for it when the
    /// user has been warned about the box's text already and has not edited it since.
    std::array<bool, 2> Text11Quiet{};
    /// Set by the layout rules when reading the factor box gave the empty-box warning.
    std::array<bool, 2> Text11Warned{};
    /// Set by the layout rules: the first box whose value they refused (its text stays as
    /// typed, its field as it was); None when every box was taken.
    MemberBox refused = MemberBox::None;
    /// The boxes whose messages the rules keep back, though they still refuse them: the window
    /// has said them for the box's text already.
    MemberBoxFlags saidBefore{};
    /// Set by the rules: every box they refused, its messages said or kept back.
    MemberBoxFlags refusedBoxes{};
};

/// The member boxes' values as the layout rules take them: the length and, when `braced`, the
/// spacing whole mm of 1..32767 (unbraced the spacing may be 0), the buckling-length factors
/// above 0 and up to 20. A box is refused with one critical message naming it: its text is no
/// number, or its number (one beyond a 32-bit real too) lies outside the range, which the
/// message gives; an empty box warns that 0 is taken, and that 0 then faces the range. The
/// result is the first box refused, None when all hold. A box marked in `controls.saidBefore`
/// is refused without its messages. Writes nothing but `refusedBoxes`, when given: every box
/// refused.
MemberBox CheckMemberBoxes(const LayoutControls &controls,
                           bool braced,
                           MessageBoxes &messages,
                           MemberBoxFlags *refusedBoxes = nullptr);

/// The boxes as the load step fills them from the design data (the length "####0", the factors
/// "0.000", the spacing in general form); `chkStezenia` unticked, as the window is created.
LayoutControls StartUpLayoutControls(const DesignData &d);

/// The language button the load step selects for `k`: 0, 2, 3 and 4 their own (the French and
/// German buttons are selected though hidden); there is no button 1, so it and any other code
/// select Polish.
Int16 ShownResultLanguage(int k);

/// Saved values the load step replaces before it shows them: `Nr_znaku` outside 0..2 becomes 0,
/// `optBezp` outside 1..2 becomes 1, a profile code that is none of the eight becomes 6, and the
/// result language one with a button.
void NormaliseLoadedValues(DesignData &d);

/// The load step's bracing, once `SetupProfileInputs` has set the tick: `Stezenia` from the tick;
/// braced, `BracingSpacingLimit` := `BracingSpacing`.
void StartUpBracingRule(DesignData &d, bool braced);

/// The bracing check box clicked (not for the tube, which keeps it disabled): `Stezenia` from the
/// tick; braced, `BracingSpacingLimit` := `BracingSpacing`; not braced, the first single-span
/// flange-support scheme and its coefficients (typed coefficients are lost).
void BracingClickRule(DesignData &d, bool braced);

/// `SetupProfileInputs`: `AllRadiiEqual` from its tick, the profile's derived fields, the bracing
/// tick brought in line with `Stezenia` (running the click rule when it changes), `Stezenia` 0 for
/// the tube, and bearing through the web for the Sigma profiles. Returns whether the bracing tick
/// changed.
bool SetupProfileRules(DesignData &d, LayoutControls &controls);

/// The data the main window's load step leaves after `LoadSettings` and before its language
/// tables and its closing `ApplyLoadSchemeLayout` (`LoadSchemeLayoutRules`), in its order:
/// the loaded values put right, `SetupProfileInputs`, the bracing, the shown rows' load
/// characters and the tube's bracing. Returns the boxes and ticks as the window then shows them.
/// The window itself calls the same rules one by one between the controls they fill.
LayoutControls StartUpMainWindowData(DesignData &d);

/// `LayoutMomentInputs` of row r (0..5): a type A diagram carries end moments only.
void MomentRowRule(DesignData &d, int r);

/// `ApplyLoadSchemeLayout`: `SchemeCount` from `Text1` (1..6), the rows' load characters,
/// `Stezenia` from its tick (not for the tube), then the member length, `BracingSpacingLimit` :=
/// the length, the buckling-length factors and the bracing spacing from their boxes. A spacing
/// longer than the member is cut to the length, with the notice "Program dopasował rozstaw
/// stężeń do długości elementu". A box whose value is refused (as `CheckMemberBoxes` refuses)
/// keeps its text and its field keeps its value; `controls.refused` names the first and
/// `controls.refusedBoxes` each; a box of `controls.saidBefore` is refused without its messages.
/// The cut spacing is shown.
void LoadSchemeLayoutRules(DesignData &d, LayoutControls &controls, MessageBoxes &messages);

/// `Text1` loses the focus: `SchemeCount` from the box; a count refused (one message) keeps the
/// count, and the box shows it again.
void SchemeCountRule(DesignData &d, LayoutControls &controls, MessageBoxes &messages);

/// `Text12` loses the focus: the spacing from the box; one not smaller than the member length
/// (the length box as it shows, when it holds a length; else the length of the data) is refused
/// with a message and set to that length. False for the tube, whose box is disabled instead,
/// with nothing read.
bool BracingSpacingRule(DesignData &d, LayoutControls &controls, MessageBoxes &messages);

/// A single-span flange-support item (0..2) or a multi-span position (0..6) chosen: its
/// coefficients and `FlangeSupportScheme`(1) or (0). An index outside the list changes nothing.
void SingleSpanSchemeRule(DesignData &d, int item);
void MultiSpanSchemeRule(DesignData &d, int position);

} // namespace lm::design
