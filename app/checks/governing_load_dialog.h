#pragma once

// The logic of LM_SkrB, the governing transverse load of every load scheme of an open profile:
// what it shows when it opens and what its OK (its only button) takes into the design data.

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <array>
#include <string>

namespace lm::checks {

/// One row of the dialog (scheme row + 1).
struct GoverningLoadRow
{
    bool visible = false;             ///< row label and load box
    bool eccentricityVisible = false; ///< Text16: only with a transverse load
    std::string symbol;               ///< Label2: "qz", "Qz", or "" (hidden)
    std::string unit;                 ///< Label1: "kN/m", "kN", or "" (hidden)
    std::string loadText;             ///< Text17: TransverseLoad "###0.00"
    std::string eccentricityText;     ///< Text16: LoadEccentricity "####0.0"
};

struct GoverningLoadState
{
    std::array<GoverningLoadRow, 6> rows{};
    int picture = 0; ///< Picture9: picture ProfileFamily - 5 of the six section pictures
};

inline constexpr const char *kGoverningLoadCaption = "Obciążenie miarodajne (zastępcze)";
inline constexpr const char *kLoadOnEndMomentsText =
    "Dla tego przypadku obciążenia miarodajne obciążenie pręta = 0";

/// Load: every row's boxes from the stored loads and eccentricities, the rows of the schemes
/// 1..SchemeCount shown with the symbol and unit of their load character.
GoverningLoadState LoadGoverningLoadDialog(const design::DesignData &d);

/// OK with the six load and eccentricity texts (read by ReadTypedNumber, each box named by its
/// caption and row, e.g. "Obciążenie miarodajne qz (2. schemat obc.)", "Mimośród obciążenia e
/// (2. schemat obc.)"; the load's symbol only where the row shows one).
/// Scheme by scheme: a text that is no number is refused with its one message; a load outside
/// kTransverseLoadRange (a number beyond a real included) is refused, else stored; a load that
/// is not 0 on a scheme with end moments only is refused; an eccentricity likewise outside
/// kLoadEccentricityRange is refused, else stored. An empty box takes 0 with its warning. A
/// range refusal is titled "Przypadek obc. " and the scheme. A refusal keeps the dialog open
/// (the schemes before it stay stored). After the last scheme SchemeMomentZ := DesignMomentZ
/// of every scheme. True when the dialog may close.
bool AcceptGoverningLoad(design::DesignData &d,
                         const std::array<std::string, 6> &loadTexts,
                         const std::array<std::string, 6> &eccentricityTexts,
                         design::MessageBoxes &boxes);

} // namespace lm::checks
