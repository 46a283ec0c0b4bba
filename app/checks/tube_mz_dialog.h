#pragma once

// The logic of LM_MzRHS, the tube's weak-axis moment diagrams (code 12 only): what it shows, what
// the diagram lists and the load-character options store at once, and what OK computes (psi,
// Cmz of EN 1993-1-1 Annex B Table B.3, Mz,Ed) and the back button and the close box stop.

#include "app/design/design_data.h"
#include "app/design/message_box.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lm::checks {

/// One row (scheme row + 1).
struct TubeMzRow
{
    bool visible = false;
    int type = 0;         ///< cmbRMz: 0 A, 1 B, 2 C
    std::string end1Text; ///< Text1: MomentZEnd1 "####0.00"
    std::string end2Text; ///< Text2
    std::string spanText; ///< Texts
    bool spanVisible = false;
    /// optObc(3 row + k), k = load character 0..2: selected and enabled.
    std::array<bool, 3> characterSelected{};
    std::array<bool, 3> characterEnabled{};
};

struct TubeMzState
{
    std::array<TubeMzRow, 6> rows{};
};

inline constexpr const char *kTubeMzCaption = "Momenty zginające Mz (w płaszczyźnie xy)";

/// Load: the diagram types, the three boxes of every row, the rows of schemes 1..SchemeCount
/// shown and set up by UpdateLoadCharacterOptions.
TubeMzState LoadTubeMzDialog(design::DesignData &d);

/// The span box and the load-character options of one row from its type; type A selects load
/// character 0 (stored through the option's click).
void UpdateLoadCharacterOptions(design::DesignData &d, TubeMzState &state, int row);

/// A choice in the diagram list of `row`: Przeb_Mz := type (0..2), then the row's options.
void ChooseTubeMzDiagram(design::DesignData &d, TubeMzState &state, int row, int type);

/// The diagram type a text typed into a diagram list names: "A", "B" or "C" in either case,
/// blanks around it left out (0, 1, 2); none for any other text, the empty one included.
std::optional<int> ReadTubeMzDiagram(std::string_view text);

/// A click on load-character option `character` of `row` (only an enabled one takes it):
/// Charobcz := character.
bool ChooseTubeMzLoadCharacter(design::DesignData &d, TubeMzState &state, int row, int character);

/// OK with the boxes' texts (end 1, end 2, span of each row, the span's hidden box of type A
/// too). For every scheme in order, box by box (ReadTypedNumber, each named by its column and
/// row, e.g. "Moment zginający Mz.2 (3. schemat obc.)"): a text that is no number is refused with
/// its one message, a moment outside kTubeMomentZRange (a number beyond a real included) with
/// "Schemat nr " and the scheme, before any of the scheme's moments is stored; an empty box takes
/// 0 with its warning. Then the moments are stored, psi and Cmz computed and stored, Mz,Ed taken
/// from the diagram; the first diagram that does not fit its type is refused ("Schemat nr " and
/// the scheme). A refusal keeps the dialog open (the schemes before it stay done). True (CheckOk
/// -1) when it may close.
bool AcceptTubeMz(design::DesignData &d,
                  const std::array<std::array<std::string, 3>, 6> &texts,
                  design::MessageBoxes &boxes);

/// The back button: CheckOk 0, nothing stored.
void BackTubeMz(design::DesignData &d);

/// The close box: the run stops as by the back button (CheckOk 0, nothing stored).
void CloseTubeMz(design::DesignData &d);

} // namespace lm::checks
