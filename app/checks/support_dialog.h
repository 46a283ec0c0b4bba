#pragma once

// The logic of LME_Podpar0, the support point of an open profile bearing through the flange
// (codes 6, 7, 10, 14, 15), and its web crippling resistance, EN 1993-1-3 6.1.7.2 (one web) and
// 6.1.7.3 (two channels back to back), with no partial factor. Point p = CurrentSupport
// (2s - 1 and 2s belong to scheme s).

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/trace_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace lm::checks {

/// What the support dialogs (this one and the tube's) show when they open.
struct SupportDialogState
{
    int point = 0;
    std::string caption;            ///< "Podparcie - Schemat " and the scheme
    std::string webHeightText;      ///< Label3: hw "###0.0" and " mm"
    std::string bearingText;        ///< Text1: ss "###0.0"
    std::string momentText;         ///< Text2: M "####0.00"
    std::string forceText;          ///< Text3: F "####0.00"
    std::string shearText;          ///< Text4 (tube only): V "####0.00"
    std::string endDistanceText;    ///< Text5: c "####0.0"
    std::string symbol;             ///< Text6
    int kind = 0;                   ///< tube: optKategoria 1 end, 2 intermediate
    bool shearEnabled = false;      ///< tube: V controls, intermediate support
    bool endDistanceEnabled = true; ///< c controls (tube: end support only)
};

/// The boxes of a support dialog when Next is pressed.
struct SupportDialogTexts
{
    std::string bearing;
    std::string moment;
    std::string force;
    std::string shear; ///< tube only
    std::string endDistance;
    std::string symbol;
};

inline constexpr const char *kSupportRefusalTitle = "Lamina E: Uwaga!";
inline constexpr const char *kMinBearingText = "Minimalna szerokość\r\npodparcia to 10 mm";
inline constexpr const char *kMinEndDistanceText =
    "Minimalna odległość końca elementu\r\nod krawędzi podpory to 40 mm";
/// Least bearing length ss and end distance c the dialogs accept, mm.
inline constexpr float kMinBearingLength = 10.0f;
inline constexpr float kMinEndDistance = 40.0f;

/// The factors of 6.1.7.2 and 6.1.7.3 for fyb (N/mm2), the inner bend radius r and t (mm).
struct CripplingFactors
{
    float k = 0, k1 = 0, k2 = 0, k3 = 1, k4 = 0, k5 = 0;
    double k5Star = 0, k6 = 0;
};

CripplingFactors cripplingFactors(float fyb, float r, float t);

/// Rw of one web (codes 6, 7, 10) in N: category 1 (c <= 1.5 hw) or category 2, the latter with
/// its own bracket for ss/t above 60. Never below 0.
float singleWebCrippling(
    const CripplingFactors &k, int category, float ss, float hw, float t, float fyb);
/// k7 of 6.1.7.3: 1 + (hw/t)/750, 1.2 above hw/t = 150.
float pairK7(float hw, float t);
/// Rw of two channels back to back (codes 14, 15) in N, both webs: category 1 with k7,
/// category 2 with k5* k6, doubled. Never below 0.
float pairCrippling(
    const CripplingFactors &k, int category, float ss, float hw, float t, float fyb);

/// The symbol of point p of scheme s: a blank, s, and A (2s - 1) or B (2s).
std::string defaultSupportSymbol(int scheme, int point);

/// Load for point CurrentSupport: the stored values shown, the default symbol stored.
SupportDialogState LoadSupportDialog(design::DesignData &d);

/// A refusal of Next at point p: the message, CheckOk 0, SupportChecked false.
void RefuseSupportPoint(design::DesignData &d,
                        int p,
                        design::MessageBoxes &boxes,
                        const char *text);

/// The number in the support box captioned `what` (ReadTypedNumber: an empty box takes 0 with
/// its warning, a number beyond a real comes as infinity of its sign). A text that is no number
/// is refused with its one message, and leaves CheckOk 0 and SupportChecked false at point p.
std::optional<float> ReadSupportBox(design::DesignData &d,
                                    int p,
                                    std::string_view text,
                                    const char *what,
                                    design::MessageBoxes &boxes);

/// The first step of either support dialog's Next, box by box (ReadSupportBox, named
/// kBearingLengthBox, kSupportMomentBox, kSupportForceBox): ss, M and |F| refused, none stored,
/// when a text is no number, |ss| is above kBearingLengthRange or M or |F| outside its range
/// (dialog_ranges.h; a number beyond a real included); else stored, and ss below 10 mm refused.
/// True when Next goes on.
bool TakeSupportLoads(design::DesignData &d,
                      int p,
                      const SupportDialogTexts &texts,
                      design::MessageBoxes &boxes);

/// |c| of Next (kEndDistanceBox): refused, not stored, when no number or above
/// kEndDistanceRange; else stored, and below 40 mm refused. True when Next goes on.
bool TakeSupportEndDistance(design::DesignData &d,
                            int p,
                            const SupportDialogTexts &texts,
                            design::MessageBoxes &boxes);

/// Next: ss, M and |F| as TakeSupportLoads takes them; the symbol; |c| as
/// TakeSupportEndDistance takes it; the category, the factors and Rw,Rd (kN) stored; CheckOk -1 and
/// SupportChecked true. A refusal shows its message, leaves CheckOk 0 and SupportChecked false; the
/// dialog stays open. True when it may close.
bool NextSupportDialog(design::DesignData &d,
                       const SupportDialogTexts &texts,
                       design::MessageBoxes &boxes);

/// Skip: the point is not checked (SupportChecked false), CheckOk -1; the run goes on.
void SkipSupportDialog(design::DesignData &d);

/// Exit: SupportChecked false, every open file closed, CheckOk 0; the run ends without a report.
void ExitSupportDialog(design::DesignData &d, design::TraceFiles &trace);

} // namespace lm::checks
