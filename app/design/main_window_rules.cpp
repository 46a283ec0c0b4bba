#include "app/design/main_window_rules.h"

#include "app/design/main_window_tables.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/profile_codes.h"
#include "app/design/value_ranges.h"

#include <algorithm>
#include <optional>

namespace lm::design {

namespace {

/// The whole number in a box, or `current` when the box holds none within lowest..highest; a
/// refused box shows `current` again.
Int16 takeWholeBox(
    std::string &box, Int16 current, int lowest, int highest, const char *what, MessageBoxes &m)
{
    const std::optional<Int16> value = ReadTypedWholeNumber16(box, lowest, highest, what, m);
    if (!value) {
        box = formatGeneral(current);
        return current;
    }
    return *value;
}

/// The member boxes' values, each nothing when refused.
struct MemberValues
{
    std::optional<Int16> length;
    std::array<std::optional<float>, 2> factor;
    std::optional<Int16> spacing;
};

/// Reads the member boxes in their order; a factor box's empty-box warning is kept back when
/// `honourQuiet` and the box is marked quiet, and every message of a box said before. Marks
/// each box refused in `c.refusedBoxes`; returns the first.
MemberBox readMemberBoxes(
    LayoutControls &c, bool braced, bool honourQuiet, MemberValues &v, MessageBoxes &messages)
{
    MemberBox first = MemberBox::None;
    const auto refuse = [&first, &c](MemberBox box) {
        if (first == MemberBox::None)
            first = box;
        flag(c.refusedBoxes, box) = true;
    };
    RecordingMessageBoxes keptBack;
    const auto tell = [&](MemberBox box) -> MessageBoxes & {
        return flag(c.saidBefore, box) ? keptBack : messages;
    };
    v.length = ReadTypedWholeNumber16(
        c.Text10, kShortestLength, kLongestLength, kLengthWhat, tell(MemberBox::Length));
    if (!v.length)
        refuse(MemberBox::Length);
    for (std::size_t k = 0; k < 2; ++k) {
        const MemberBox box = k == 0 ? MemberBox::FactorY : MemberBox::FactorZ;
        const char *what = k == 0 ? kFactorYWhat : kFactorZWhat;
        RecordingMessageBoxes said;
        const std::optional<float> factor = ReadTypedNumber(c.Text11[k], what, said);
        // Only the empty box's warning may be kept back; a refusal of the text is always said.
        c.Text11Warned[k] = false;
        for (const Message &m : said.shown) {
            const bool warning = m.icon == MessageIcon::Exclamation;
            c.Text11Warned[k] = c.Text11Warned[k] || warning;
            if (!(warning && honourQuiet && c.Text11Quiet[k]))
                tell(box).show(m);
        }
        v.factor[k] =
            factor ? checkValueRange(*factor, kBucklingFactorRange, what, tell(box)) : std::nullopt;
        if (!v.factor[k])
            refuse(box);
    }
    // Unbraced, the spacing box is disabled and its 0 means nothing.
    v.spacing = ReadTypedWholeNumber16(c.Text12,
                                       braced ? kShortestLength : 0,
                                       kLongestLength,
                                       kSpacingWhat,
                                       tell(MemberBox::Spacing));
    if (!v.spacing)
        refuse(MemberBox::Spacing);
    return first;
}

} // namespace

MemberBox CheckMemberBoxes(const LayoutControls &controls,
                           bool braced,
                           MessageBoxes &messages,
                           MemberBoxFlags *refusedBoxes)
{
    LayoutControls c = controls;
    c.refusedBoxes = {};
    MemberValues values;
    const MemberBox first = readMemberBoxes(c, braced, false, values, messages);
    if (refusedBoxes)
        *refusedBoxes = c.refusedBoxes;
    return first;
}

LayoutControls StartUpLayoutControls(const DesignData &d)
{
    LayoutControls c;
    c.Text10 = formatPattern(d.Dlugosc, "####0");
    c.Text11 = {formatPattern(d.BucklingLengthFactorY, "0.000"),
                formatPattern(d.BucklingLengthFactorZ, "0.000")};
    c.Text12 = formatGeneral(d.BracingSpacing);
    c.chkPromienie = d.AllRadiiEqual != 0;
    return c;
}

Int16 ShownResultLanguage(int k)
{
    // The French and German buttons are hidden, yet they are selected all the same.
    return static_cast<Int16>(k == 2 || k == 3 || k == 4 ? k : 0);
}

void NormaliseLoadedValues(DesignData &d)
{
    if (d.Nr_znaku < 0 || d.Nr_znaku > 2)
        d.Nr_znaku = 0;
    d.ResultLanguage = ShownResultLanguage(d.ResultLanguage);
    if (d.optBezp != 1 && d.optBezp != 2)
        d.optBezp = 1;
    // A code that is not one of the eight profiles would leave the geometry tab without a row.
    if (profileItemIndex(d.ProfileType) < 0)
        d.ProfileType = kLippedChannel;
}

void StartUpBracingRule(DesignData &d, bool braced)
{
    d.Stezenia = braced ? 1 : 0;
    if (braced)
        d.BracingSpacingLimit = d.BracingSpacing;
}

void BracingClickRule(DesignData &d, bool braced)
{
    d.Stezenia = braced ? 1 : 0;
    if (braced) {
        d.BracingSpacingLimit = d.BracingSpacing;
        return;
    }
    d.FreeFlangeCoefDistributed = kSingleSpanCoefficients[0].distributed;
    d.FreeFlangeCoefConcentrated = kSingleSpanCoefficients[0].concentrated;
    d.FlangeSupportScheme[1] = 1;
}

bool SetupProfileRules(DesignData &d, LayoutControls &controls)
{
    d.AllRadiiEqual = controls.chkPromienie ? 1 : 0;
    const ProfileInputs &p = profileInputs(d.ProfileType);
    d.BendRadiusCount = p.bendRadiusCount;
    d.ProfileFamily = p.family;
    d.HasEdgeStiffener = p.hasEdgeStiffener;
    d.HasLipAngle = p.hasLipAngle;

    // Ticking the box by code runs its click handler, which leaves the tube alone.
    const bool braced = d.Stezenia != 0;
    const bool changed = controls.chkStezenia != braced;
    if (changed) {
        controls.chkStezenia = braced;
        if (!isTube(d))
            BracingClickRule(d, braced);
    }
    if (isTube(d))
        d.Stezenia = 0;
    // The Sigma profiles always bear through the web.
    if (isSigma(d) && d.Kod_podparcia == 0)
        d.Kod_podparcia = 1;
    return changed;
}

void MomentRowRule(DesignData &d, int r)
{
    if (r >= 0 && r < kMaxSchemes && d.MomentYDiagram[r + 1][1] == 0)
        d.LoadCharacterMy[r] = 0;
}

LayoutControls StartUpMainWindowData(DesignData &d)
{
    NormaliseLoadedValues(d);
    LayoutControls controls = StartUpLayoutControls(d);
    SetupProfileRules(d, controls);
    StartUpBracingRule(d, controls.chkStezenia);
    for (int r = 0; r < d.SchemeCount && r < kMaxSchemes; ++r)
        MomentRowRule(d, r);
    if (isTube(d))
        d.Stezenia = 0;
    return controls;
}

void SchemeCountRule(DesignData &d, LayoutControls &controls, MessageBoxes &messages)
{
    d.SchemeCount = takeWholeBox(controls.Text1,
                                 std::max<Int16>(1, d.SchemeCount),
                                 1,
                                 kMaxSchemes,
                                 kSchemeCountWhat,
                                 messages);
}

void LoadSchemeLayoutRules(DesignData &d, LayoutControls &controls, MessageBoxes &messages)
{
    // A refused box keeps what was typed and its field what it held: the caller stops there.
    controls.refusedBoxes = {};
    RecordingMessageBoxes keptBack;
    const std::optional<Int16> count = ReadTypedWholeNumber16(
        controls.Text1,
        1,
        kMaxSchemes,
        kSchemeCountWhat,
        flag(controls.saidBefore, MemberBox::SchemeCount) ? keptBack : messages);
    if (!count)
        flag(controls.refusedBoxes, MemberBox::SchemeCount) = true;
    d.SchemeCount = count.value_or(std::max<Int16>(1, d.SchemeCount));
    for (int r = 0; r < d.SchemeCount && r < kMaxSchemes; ++r)
        MomentRowRule(d, r);
    if (!isTube(d))
        d.Stezenia = controls.chkStezenia ? 1 : 0;

    MemberValues v;
    const MemberBox member = readMemberBoxes(controls, d.Stezenia == 1, true, v, messages);
    controls.refused = count ? member : MemberBox::SchemeCount;
    if (v.length)
        d.Dlugosc = *v.length;
    d.BracingSpacingLimit = d.Dlugosc;
    if (v.factor[0])
        d.BucklingLengthFactorY = *v.factor[0];
    if (v.factor[1])
        d.BucklingLengthFactorZ = *v.factor[1];
    if (v.spacing)
        d.BracingSpacing = *v.spacing;

    // A spacing equal to the length is left alone.
    if (d.BracingSpacing > d.BracingSpacingLimit && d.Stezenia == 1) {
        d.BracingSpacing = d.BracingSpacingLimit;
        controls.Text12 = formatGeneral(d.BracingSpacing);
        messages.show(
            "Stężenia", "Program dopasował rozstaw stężeń do długości elementu", MessageIcon::None);
    }
}

bool BracingSpacingRule(DesignData &d, LayoutControls &controls, MessageBoxes &messages)
{
    if (isTube(d))
        return false;
    const std::optional<Int16> spacing = ReadTypedWholeNumber16(
        controls.Text12, kShortestLength, kLongestLength, kSpacingWhat, messages);
    if (!spacing)
        return true;
    d.BracingSpacing = *spacing;
    // The length box on the same tab may have been edited since the last layout pass.
    RecordingMessageBoxes silent;
    const std::optional<Int16> shown =
        ReadTypedWholeNumber16(controls.Text10, kShortestLength, kLongestLength, "", silent);
    const Int16 length = shown && silent.shown.empty() ? *shown : d.Dlugosc;
    if (d.BracingSpacing >= length) {
        messages.show("Stężenia",
                      formatGeneral(d.BracingSpacing)
                          + "mm to za duży rozstaw stężeń dla podanej długości elementu!",
                      MessageIcon::Critical);
        d.BracingSpacing = length;
        controls.Text12 = formatGeneral(d.BracingSpacing);
    }
    return true;
}

void SingleSpanSchemeRule(DesignData &d, int item)
{
    if (item < 0 || item >= static_cast<int>(kSingleSpanCoefficients.size()))
        return;
    d.FreeFlangeCoefDistributed = kSingleSpanCoefficients[item].distributed;
    d.FreeFlangeCoefConcentrated = kSingleSpanCoefficients[item].concentrated;
    d.FlangeSupportScheme[1] = static_cast<Int16>(item + 1);
}

void MultiSpanSchemeRule(DesignData &d, int position)
{
    if (position < 0 || position >= static_cast<int>(kMultiSpanSchemes.size()))
        return;
    d.FreeFlangeCoefDistributed = kMultiSpanSchemes[position].coefficients.distributed;
    d.FreeFlangeCoefConcentrated = kMultiSpanSchemes[position].coefficients.concentrated;
    d.FlangeSupportScheme[0] = static_cast<Int16>(position + 1);
}

} // namespace lm::design
