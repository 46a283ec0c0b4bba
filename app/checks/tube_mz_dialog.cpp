/*
 * Drives the table of weak-axis moment diagrams from display to design moments. Loading fills the
 * rows, and list choices and option clicks write Przeb_Mz and Charobcz at once, each followed by
 * an update of the row's state. AcceptTubeMz then reads the typed moments scheme by scheme and
 * combines them with those stored choices. Indexing differs between the arrays: the rows and
 * Charobcz count from 0, while Przeb_Mz and the moment arrays count from 1, so row 0 is scheme 1.
 */
#include "app/checks/tube_mz_dialog.h"

#include "app/calc/load_schemes.h"
#include "app/checks/check_values.h"
#include "app/checks/dialog_ranges.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/unit_factors.h"

#include <cmath>
#include <optional>

namespace lm::checks {

using namespace lm::design;
using calc::DiagramFault;

namespace {

/// The refusal of a diagram of scheme s that does not fit its type.
Message faultMessage(DiagramFault fault, int s)
{
    // Called only when a fault is present; any fault without its own case gets the type C text.
    Message m;
    m.title = "Schemat nr " + std::to_string(s);
    m.icon = MessageIcon::Critical;
    switch (fault) {
    case DiagramFault::BothEndsZeroB:
        m.text = "To jest wykres typu C a nie B!";
        break;
    case DiagramFault::SpanTooLargeB:
        m.text = "To nie jest wykres typu B!";
        break;
    case DiagramFault::ZeroSpanC:
        // alpha_h = Mh / Ms has no value: the end moments govern a diagram declared as C.
        m.text = "Moment w przęśle równy zero - to nie jest wykres typu C!";
        break;
    default:
        m.text = "To nie jest wykres typu C!";
        break;
    }
    return m;
}

} // namespace

TubeMzState LoadTubeMzDialog(DesignData &d)
{
    TubeMzState state;
    const int count = schemeCount(d);
    // Hidden rows get their texts and type too, but their options are not set up, so their
    // Charobcz stays untouched.
    for (int row = 0; row < kMaxSchemes; ++row) {
        TubeMzRow &r = state.rows[row];
        r.type = d.Przeb_Mz[row + 1];
        r.end1Text = formatPattern(d.MomentZEnd1[row + 1], "####0.00");
        r.end2Text = formatPattern(d.MomentZEnd2[row + 1], "####0.00");
        r.spanText = formatPattern(d.MomentZSpan[row + 1], "####0.00");
        r.visible = row < count;
        if (r.visible)
            UpdateLoadCharacterOptions(d, state, row);
    }
    return state;
}

void UpdateLoadCharacterOptions(DesignData &d, TubeMzState &state, int row)
{
    if (row < 0 || row >= kMaxSchemes)
        return;
    TubeMzRow &r = state.rows[row];
    const int type = d.Przeb_Mz[row + 1];
    r.type = type;
    if (type == 0) {
        r.spanVisible = false;
        r.characterSelected = {true, false, false};
        r.characterEnabled = {false, false, false};
        // Type A has no choice of load character, so a 1 or 2 left from type B or C is overwritten
        // here.
        d.Charobcz[row] = 0;
    } else if (type == 1 || type == 2) {
        r.spanVisible = true;
        const int c = d.Charobcz[row];
        // A stored 0 matches neither option: after a change from A to B nothing is selected until
        // the user clicks one.
        r.characterSelected = {false, c == 1, c == 2};
        r.characterEnabled = {false, true, true};
    }
}

void ChooseTubeMzDiagram(DesignData &d, TubeMzState &state, int row, int type)
{
    if (row < 0 || row >= kMaxSchemes)
        return;
    // An unknown type is not stored, but the row is still refreshed from the type in the data,
    // which puts its display back in step.
    if (type >= 0 && type <= 2)
        d.Przeb_Mz[row + 1] = static_cast<Int16>(type);
    UpdateLoadCharacterOptions(d, state, row);
}

std::optional<int> ReadTubeMzDiagram(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    // First and last non-blank at the same place means exactly one character: " b " passes and
    // gives 1, "AB" gives none.
    if (last != first)
        return std::nullopt;
    // The list's own letters, byte by byte: no locale decides their case.
    const char letter = text[first];
    if (letter >= 'A' && letter <= 'C')
        return letter - 'A';
    if (letter >= 'a' && letter <= 'c')
        return letter - 'a';
    return std::nullopt;
}

bool ChooseTubeMzLoadCharacter(DesignData &d, TubeMzState &state, int row, int character)
{
    // The character is checked here because it indexes characterEnabled below.
    if (row < 0 || row >= kMaxSchemes || character < 0 || character > 2)
        return false;
    TubeMzRow &r = state.rows[row];
    if (!r.characterEnabled[character])
        return false;
    d.Charobcz[row] = static_cast<Int16>(character);
    r.characterSelected = {character == 0, character == 1, character == 2};
    return true;
}

// Schemes are finished one at a time, so a refusal at scheme 3 leaves 1 and 2 fully stored.
// CheckOk is set only after the last one; a refusal does not touch it.
bool AcceptTubeMz(DesignData &d,
                  const std::array<std::array<std::string, 3>, 6> &texts,
                  MessageBoxes &boxes)
{
    const int count = schemeCount(d);
    for (int s = 1; s <= count; ++s) {
        // Box by box, each refused before anything of the scheme is stored: LM.cfg keeps end 1
        // as whole tenths. A number beyond a real comes as infinity, which the range refuses.
        std::array<float, 3> M{};
        for (std::size_t k = 0; k < M.size(); ++k) {
            const std::string box = schemeRowBoxName(kTubeMomentZBoxes[k], s);
            const std::optional<float> v = ReadTypedNumber(texts[s - 1][k], box, boxes);
            if (!v)
                return false;
            if (!design::inValueRange(*v, kTubeMomentZRange)) {
                boxes.show("Schemat nr " + std::to_string(s),
                           tubeMomentZOutOfRangeText(box),
                           MessageIcon::Critical);
                return false;
            }
            M[k] = *v;
        }
        // Same order as the boxes: end 1, end 2, span.
        const auto [M1, M2, Ms] = M;
        d.MomentZEnd1[s] = M1;
        d.MomentZEnd2[s] = M2;
        d.MomentZSpan[s] = Ms;
        const int type = d.Przeb_Mz[s];
        // Takes the moments back from the data, not from the texts. The last argument is true only
        // for load character 1, read at s - 1 because Charobcz counts from 0.
        const calc::MomentFactor f = calc::equivalentMomentFactor(
            type, d.MomentZEnd1[s], d.MomentZEnd2[s], d.MomentZSpan[s], d.Charobcz[s - 1] == 1);
        // Must come before end2 is read below, so that the design moment sees the replaced value.
        if (f.end2Replaced)
            d.MomentZEnd2[s] = 0.00001f;
        // Stored before the fault test, so a refused diagram can leave a new psi beside the factor
        // and design moment of before.
        if (f.psiSet)
            d.EndMomentRatioZ[s] = f.psi;
        if (f.fault != DiagramFault::None) {
            boxes.show(faultMessage(f.fault, s));
            return false;
        }
        d.EquivalentMomentFactorZ[s] = f.cm;
        const float end1 = d.MomentZEnd1[s], end2 = d.MomentZEnd2[s];
        // Type C keeps the span moment; the other two types replace it with the larger end moment
        // by size, sign included, so -5 and 3 give -5. On a tie type A takes end 1 and type B end
        // 2: 4 and -4 give 4 for A and -4 for B.
        float mz = d.MomentZSpan[s];
        if (type == 0)
            mz = std::fabs(end1) < std::fabs(end2) ? end2 : end1;
        else if (type == 1)
            mz = std::fabs(end2) >= std::fabs(end1) ? end2 : end1;
        d.DesignMomentZ[s] = mz;
        // The same moment in Nmm, kept beside the kNm value.
        d.DesignMomentZInternal[s] = mz * kNmmPerKNm;
    }
    d.CheckOk = kTrue;
    return true;
}

// Moments typed but not accepted are dropped, while diagram types and load characters already
// chosen stay, because they were stored at the click.
void BackTubeMz(DesignData &d)
{
    d.CheckOk = kFalse;
}

void CloseTubeMz(DesignData &d)
{
    // Going on would check with the Mz,Ed and Cmz of before while the report lists the diagram
    // as it stands now.
    BackTubeMz(d);
}

} // namespace lm::checks
