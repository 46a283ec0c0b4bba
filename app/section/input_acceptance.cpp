#include "app/section/input_acceptance.h"

#include "app/design/main_window_tables.h"
#include "app/design/number_entry.h"
#include "app/design/profile_codes.h"
#include "app/design/value_ranges.h"
#include "app/section/wall_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::section {

namespace {

using design::DesignData;
using design::MessageBoxes;

constexpr const char *kTitle = "UWAGA:";

// Beyond these the single-precision integrals of the section (mm^6 for the warping constant,
// t^4 terms of the pairs) leave the range of a 32-bit real.
using design::kLargestDimension;
using design::kThinnestWall;

/// A caption without the blanks around it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

void Refuse(MessageBoxes &messages, std::string text)
{
    messages.show(kTitle, std::move(text), design::MessageIcon::Critical);
}

constexpr const char *kLipAngleWhat = "Kąt odgięcia α";

/// The number typed in a dimension or radius box, nothing when refused: a text that is no
/// number, and a number beyond a 32-bit real, which no check of the section could compute
/// with, are each refused with one message naming the box.
std::optional<float> readDimension(std::string_view text, std::string_view what, MessageBoxes &m)
{
    const std::optional<float> v = design::ReadTypedNumber(text, what, m);
    if (v && !std::isfinite(*v)) {
        Refuse(m, std::string(what) + " nie może przekraczać 10 000 mm.");
        return std::nullopt;
    }
    return v;
}

/// The lip angle as `readDimension` reads a dimension; beyond a real it is refused with its
/// range at once, before the limits compute with it.
std::optional<float> readLipAngle(std::string_view text, MessageBoxes &m)
{
    const std::optional<float> v = design::ReadTypedNumber(text, kLipAngleWhat, m);
    if (v && !std::isfinite(*v))
        return design::checkValueRange(*v, design::kLipAngleRange, kLipAngleWhat, m);
    return v;
}

float LipAngleForLimits(const DesignData &dd)
{
    return dd.LipAngle * 0.0174533f;
}

// Dimensions the limits divide by, and a Sigma stiffener that has a sloping part at all.
bool CheckDivisors(const DesignData &dd, MessageBoxes &messages)
{
    std::vector<const char *> refusals;
    if (!(dd.Thickness > 0))
        refusals.push_back("Grubość ścianki t musi być większa od zera.");
    else if (dd.Thickness < kThinnestWall)
        refusals.push_back("Grubość ścianki t jest zbyt mała (najmniej 0,01 mm).");
    if (!(dd.SectionHeight > 0))
        refusals.push_back("Wysokość przekroju h musi być większa od zera.");
    if (!(dd.FlangeWidth > 0))
        refusals.push_back("Szerokość półki b musi być większa od zera.");
    if (design::hasDoubleLipCode(dd.ProfileType) && !(std::cos(LipAngleForLimits(dd)) > 0))
        refusals.push_back("Kąt odgięcia usztywnienia musi być mniejszy od 90 stopni.");
    if (design::isZ(dd)) {
        const float bPrime = std::max(dd.FlangeWidth, dd.DimensionD)
                             - dd.LipLength * std::tan(LipAngleForLimits(dd));
        if (!(bPrime > 0))
            refusals.push_back("Szerokość półki b' = max(b1, b2) - c tg(kąta) musi być "
                               "większa od zera.");
    }
    if (design::isSigma(dd) && !(dd.SectionHeight - 2 * dd.DimensionD - dd.DimensionE > 0))
        refusals.push_back("Ukośna część usztywnienia środnika nie ma wysokości: "
                           "h - 2D - E musi być większe od zera.");
    bool tooLarge = false;
    for (float v : {dd.Thickness,
                    dd.BendRadius,
                    dd.SectionHeight,
                    dd.FlangeWidth,
                    dd.LipLength,
                    dd.DimensionD,
                    dd.DimensionE,
                    dd.DimensionF})
        tooLarge = tooLarge || !(std::fabs(v) <= kLargestDimension);
    if (tooLarge)
        refusals.push_back("Wymiary przekroju nie mogą przekraczać 10 000 mm.");
    for (const char *text : refusals)
        Refuse(messages, text);
    return refusals.empty();
}

enum Violation {
    k52a,
    k52b,
    kRotate,
    kWall,
    kWeb,
    kTubeRadius,
    kOpenRadius,
    kOpenWebCrippling,
    kViolationCount
};

const char *const kViolationTexts[kViolationCount] = {
    "Przekroczony warunek 5.2.a",
    "Przekroczony warunek 5.2.b",
    "Profil należy obrócić o 90 stopni",
    "Przekroczona smukłość ścianki (Tabl.5.1)",
    "Przekroczona smukłość środnika (6.17b)",
    "Przekroczony warunek r/t (6.17a)",
    "Przekroczony warunek r/t (6.14b)",
    "Przekroczona smukłość środnika hw/t > 200: nośność środnika na podporze nie może być "
    "sprawdzona (EN 1993-1-3, 6.1.7)",
};

// Every ratio is a single-precision value before it is compared; a value on a bound passes.
bool CheckLimits(const DesignData &dd, bool supportCheckTicked, MessageBoxes &messages)
{
    bool violated[kViolationCount] = {};
    const float t = dd.Thickness, h = dd.SectionHeight, b = dd.FlangeWidth;
    const float c = dd.LipLength, D = dd.DimensionD, r = dd.BendRadius;
    const float alpha = LipAngleForLimits(dd);
    auto outside = [](float ratio, float low, float high) {
        return ratio < low || ratio > high;
    };
    switch (dd.ProfileType) {
    case design::kLippedChannel:
    case design::kSigmaProfile:
    case design::kPairLippedChannel:
    case design::kPairSigma:
        violated[k52a] = outside(c / b, 0.2f, 0.6f);
        break;
    case design::kDoubleLipChannel:
    case design::kPairDoubleLipChannel: {
        const float cPrime = D - c * std::tan(alpha);
        violated[k52a] = outside(cPrime / b, 0.2f, 0.6f);
        violated[k52b] = outside(c / b, 0.1f, 0.3f);
        break;
    }
    case design::kDoubleLipZ: {
        const float bPrime = std::max(b, D) - c * std::tan(alpha);
        violated[k52a] = outside(c / bPrime, 0.2f, 0.6f);
        break;
    }
    case design::kTubeProfile: {
        violated[kRotate] = h < b;
        if (dd.Kod_podparcia == 1)
            violated[kWall] = b / t > 500.0f;
        else
            violated[kWeb] = (h - t) / t > 200.0f;
        if (supportCheckTicked)
            violated[kTubeRadius] = r / t > 10.0f;
        break;
    }
    default:
        break;
    }
    if (supportCheckTicked && IsKnownProfile(dd.ProfileType) && !design::isTube(dd)) {
        violated[kOpenRadius] = r / t > 6.0f;
        // The web-crippling rules of 6.1.7 hold for hw/t up to 200, hw = h - t as the support
        // dialog takes it.
        violated[kOpenWebCrippling] = (h - t) / t > 200.0f;
    }
    bool any = false;
    for (int v = 0; v < kViolationCount; ++v) {
        if (violated[v]) {
            Refuse(messages, kViolationTexts[v]);
            any = true;
        }
    }
    return !any;
}

// Builds the wall model aside and refuses radii and dimensions whose flat parts would run
// backwards (a lip shorter than its bend, flanges narrower than their two bends, ...): such a
// model has no section, and its integrals would be nonsense.
// The individual radii are those of the boxes, not yet taken into the design data.
bool CheckGeometry(const DesignData &dd,
                   const decltype(DesignData::BendRadii) &radii,
                   MessageBoxes &messages)
{
    if (!IsKnownProfile(dd.ProfileType))
        return true;
    bool radiiOk = dd.BendRadius >= 0;
    if (dd.AllRadiiEqual == 0)
        for (int i = 1; i <= 3; ++i)
            radiiOk = radiiOk && radii[i] >= 0;
    if (!radiiOk) {
        Refuse(messages, "Promień gięcia nie może być ujemny.");
        return false;
    }
    auto model = std::make_unique<DesignData>(dd);
    model->BendRadii = radii;
    BuildWallModel(*model);
    // Rounding of the single-precision coordinates, not a length of the wall.
    const float tolerance = 1e-5f * std::max({1.0f, dd.SectionHeight, dd.FlangeWidth});
    bool ok = true;
    for (int k = 1; k <= model->ElementCount; ++k) {
        const auto &g = model->ElementGeometry[k];
        for (int col = 1; col <= 5; ++col)
            ok = ok && std::isfinite(g[col]);
        if (model->ElementDescriptors[k][1] != 0)
            continue;
        const float along = (g[3] - g[1]) * std::cos(g[5]) + (g[4] - g[2]) * std::sin(g[5]);
        ok = ok && along >= -tolerance;
    }
    if (!ok)
        Refuse(messages,
               "Przy zadanych wymiarach i promieniach gięcia prosta część ścianki "
               "ma ujemną długość (np. odgięcie krótsze niż jego gięcie).");
    return ok;
}

} // namespace

AcceptanceResult
AcceptInput(design::DesignData &dd, const AcceptanceInput &input, design::MessageBoxes &messages)
{
    AcceptanceResult result;
    dd.ShowSectionWindow = design::kTrue;
    // Each message names its box by the caption the geometry tab shows for the profile. A box
    // refused keeps its field as it was, and the acceptance stops once every box is read.
    const design::ProfileInputs &captions = design::profileInputs(dd.ProfileType);
    bool typed = true;
    const auto take = [&](float &field, std::optional<float> v) {
        if (v)
            field = *v;
        else
            typed = false;
    };
    const auto read = [&messages](const std::string &text, std::string_view what) {
        return readDimension(text, trimmed(what), messages);
    };
    take(dd.Thickness, read(input.Text2, "Grubość blachy t"));
    take(dd.BendRadius, read(input.Text3[0], "Promień r"));
    take(dd.SectionHeight, read(input.Text4[0], "Wysokość h"));
    take(dd.FlangeWidth, read(input.Text4[1], captions.captions[0]));
    // A hidden box has no caption of its own: it is named by its dimension.
    const auto shown = [](const char *caption, const char *hidden) {
        return caption[0] != '\0' ? caption : hidden;
    };
    take(dd.LipLength, read(input.Text4[6], shown(captions.lipCaption, "Usztywnienie c")));
    take(dd.DimensionD, read(input.Text4[2], shown(captions.captions[1], "Wymiar D")));
    take(dd.DimensionE, read(input.Text4[3], shown(captions.captions[2], "Wymiar E")));
    take(dd.DimensionF, read(input.Text4[4], shown(captions.captions[3], "Wymiar F")));
    take(dd.SpareDimension, read(input.Text4[5], "Wymiar dodatkowy"));
    take(dd.LipAngle, readLipAngle(input.Text14, messages));
    if (!typed)
        return result;

    if (!CheckDivisors(dd, messages))
        return result;
    if (!design::checkValueRange(dd.LipAngle, design::kLipAngleRange, kLipAngleWhat, messages))
        return result;
    if (!CheckLimits(dd, input.supportCheckTicked, messages))
        return result;
    // The radii are taken over only by an acceptance that goes on: a refusal leaves them.
    decltype(DesignData::BendRadii) radii = dd.BendRadii;
    for (int i = 1; i <= 5; ++i)
        take(radii[i], readDimension(input.Text3[i], "Promień r" + std::to_string(i), messages));
    if (!typed)
        return result;
    for (int i = 1; i <= 5; ++i)
        if (!(std::fabs(radii[i]) <= kLargestDimension)) {
            Refuse(messages, "Wymiary przekroju nie mogą przekraczać 10 000 mm.");
            return result;
        }
    if (!CheckGeometry(dd, radii, messages))
        return result;
    dd.BendRadii = radii;
    result.steel = design::SetSteelGrade(dd, input.steelIndex);
    result.goOn = true;
    return result;
}

} // namespace lm::section
