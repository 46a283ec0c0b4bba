#pragma once

// The logic of LME_Podpar, the support point of a tube (code 12) bearing through the flange, and
// its web crippling resistance by EN 1993-1-3 6.1.7.3 for sections with more than one web
// (phi = 90 degrees, not doubled, no partial factor): an end support (kind 1) with its end
// distance c, or an intermediate one (kind 2) with the largest shear force beside it.

#include "app/checks/support_dialog.h"

namespace lm::checks {

inline constexpr const char *kZeroSupportForceText =
    "Siła skupiona (reakcja) F musi być różna od zera";

/// beta_V = |V - |F - V|| / F of an intermediate support (kN); the effective bearing length la:
/// ss up to beta_V = 0.2, 10 mm from 0.3, linear between.
float effectiveBearingLength(float ss, float betaV);

/// Rw in N for alpha (0.057 category 1, 0.115 category 2), la, t, r (mm) and fyb (N/mm2).
float tubeCrippling(float alpha, float la, float t, float r, float fyb);

/// Load for point CurrentSupport: the stored values shown and the stored kind chosen (its
/// click runs: SupportType stored, V and c enabled by it); a point of no kind yet is offered
/// as an end support.
SupportDialogState LoadTubeSupportDialog(design::DesignData &d);

/// A click on kind 1 (end) or 2 (intermediate): SupportType := kind at once, the V and c
/// controls enabled by it.
void ChooseSupportKind(design::DesignData &d, SupportDialogState &state, int kind);

/// Next: ss, M and |F| as TakeSupportLoads takes them; the symbol; an end support takes |c| as
/// TakeSupportEndDistance does and category 1 (c <= 1.5 hw, la = 10 mm) or 2 (beta_V = 1,
/// la = 10 mm); an intermediate support stores |V| (ReadSupportBox, kSupportShearBox; refused,
/// not stored, outside kSupportForceRange) and takes category 2, with F = 0 refused;
/// la, Rw,Rd (kN), CheckOk -1 and SupportChecked true. A refusal leaves CheckOk 0 and
/// SupportChecked false, and the dialog stays open. True when it may close.
bool NextTubeSupportDialog(design::DesignData &d,
                           const SupportDialogTexts &texts,
                           design::MessageBoxes &boxes);

} // namespace lm::checks
