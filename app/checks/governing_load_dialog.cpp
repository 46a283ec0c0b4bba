#include "app/checks/governing_load_dialog.h"

#include "app/checks/check_values.h"
#include "app/checks/dialog_ranges.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"

namespace lm::checks {

using namespace lm::design;

namespace {

/// The load's symbol of load character 1 (distributed) or 2 (concentrated); none for end
/// moments only.
const char *loadSymbol(int character)
{
    return character == 1 ? "qz" : character == 2 ? "Qz" : "";
}

/// The name the messages give a box of scheme s: its caption and its row's label, e.g.
/// "Obciążenie miarodajne qz (2. schemat obc.)", with the load's symbol where the row shows one.
std::string loadBoxName(const DesignData &d, int s)
{
    const std::string symbol = loadSymbol(d.LoadCharacterMy[s - 1]);
    return schemeRowBoxName(std::string(kTransverseLoadBox) + (symbol.empty() ? "" : " " + symbol),
                            s);
}

} // namespace

GoverningLoadState LoadGoverningLoadDialog(const DesignData &d)
{
    GoverningLoadState state;
    const int count = schemeCount(d);
    for (int i = 0; i < kMaxSchemes; ++i) {
        GoverningLoadRow &row = state.rows[i];
        row.eccentricityText = formatPattern(d.LoadEccentricity[i + 1], "####0.0");
        row.loadText = formatPattern(d.TransverseLoad[i + 1], "###0.00");
        if (i >= count)
            continue;
        row.visible = true;
        const int character = d.LoadCharacterMy[i];
        row.eccentricityVisible = character != 0;
        row.symbol = loadSymbol(character);
        if (character == 1)
            row.unit = "kN/m";
        else if (character == 2)
            row.unit = "kN";
    }
    state.picture = d.ProfileFamily - 5;
    return state;
}

bool AcceptGoverningLoad(DesignData &d,
                         const std::array<std::string, 6> &loadTexts,
                         const std::array<std::string, 6> &eccentricityTexts,
                         MessageBoxes &boxes)
{
    const int count = schemeCount(d);
    for (int s = 1; s <= count; ++s) {
        d.CurrentScheme = static_cast<Int16>(s);
        const std::string title = "Przypadek obc. " + std::to_string(s);
        // A refused value is not stored: LM.cfg keeps these as whole hundredths and tenths,
        // which a huge value would turn into a line the next start cannot read. A number beyond
        // a real comes as infinity, which the range refuses.
        const std::string loadBox = loadBoxName(d, s);
        const std::optional<float> load = ReadTypedNumber(loadTexts[s - 1], loadBox, boxes);
        if (!load)
            return false;
        if (!design::inValueRange(*load, kTransverseLoadRange)) {
            boxes.show(title, transverseLoadOutOfRangeText(loadBox), MessageIcon::Critical);
            return false;
        }
        d.TransverseLoad[s] = *load;
        if (d.TransverseLoad[s] != 0 && d.LoadCharacterMy[s - 1] == 0) {
            boxes.show(title, kLoadOnEndMomentsText, MessageIcon::Critical);
            return false;
        }
        const std::string eccentricityBox = schemeRowBoxName(kLoadEccentricityBox, s);
        const std::optional<float> e =
            ReadTypedNumber(eccentricityTexts[s - 1], eccentricityBox, boxes);
        if (!e)
            return false;
        if (!design::inValueRange(*e, kLoadEccentricityRange)) {
            boxes.show(
                title, loadEccentricityOutOfRangeText(eccentricityBox), MessageIcon::Critical);
            return false;
        }
        d.LoadEccentricity[s] = *e;
    }
    for (int s = 1; s <= count; ++s)
        d.SchemeMomentZ[s] = d.DesignMomentZ[s];
    d.CurrentScheme = static_cast<Int16>(count + 1);
    return true;
}

} // namespace lm::checks
