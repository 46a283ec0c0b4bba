/*
 * Supplies, by profile code, the captions and derived values of the geometry inputs, and builds
 * picture names from codes. The two lookups treat an unknown code differently: the index search
 * gives -1, while the row lookup falls back to a default row. A caller can therefore test a code
 * with the first and still get a usable row from the second.
 */
#include "app/design/main_window_tables.h"

namespace lm::design {

namespace {

// In these rows the count after the captions equals the number of non-empty captions. A pair
// repeats its single profile's row with the family raised by 4, as 6 to 10 here.
constexpr ProfileInputs kChannel{{"Szerokość b ", "", "", ""}, 1, "Usztywnienie c ", 1, 6, true, 0};
constexpr ProfileInputs kChannelPair{
    {"Szerokość b ", "", "", ""}, 1, "Usztywnienie c ", 1, 10, true, 0};
constexpr ProfileInputs kChannelPlus{
    {"Szerokość b ", "Wymiar D ", "", ""}, 2, "Usztywnienie dy ", 2, 6, true, kTrue};
constexpr ProfileInputs kChannelPlusPair{
    {"Szerokość b ", "Wymiar D ", "", ""}, 2, "Usztywnienie dy ", 2, 10, true, kTrue};
constexpr ProfileInputs kSigma{
    {"Szerokość b ", "Wymiar D ", "Wymiar E ", "Wymiar F "}, 4, "Usztywnienie c ", 3, 7, true, 0};
constexpr ProfileInputs kSigmaPair{
    {"Szerokość b ", "Wymiar D ", "Wymiar E ", "Wymiar F "}, 4, "Usztywnienie c ", 3, 11, true, 0};
constexpr ProfileInputs kZed{
    {"Półka górna b1 ", "Półka dolna b2 ", "", ""}, 2, "Usztywnienie cz ", 1, 8, true, kTrue};
constexpr ProfileInputs kTubeRow{{"Szerokość b ", "", "", ""}, 1, "", 0, 9, false, 0};

} // namespace

int profileItemIndex(Int16 code)
{
    for (std::size_t i = 0; i < kProfileItems.size(); ++i)
        if (kProfileItems[i].code == code)
            return static_cast<int>(i);
    return -1;
}

const ProfileInputs &profileInputs(Int16 code)
{
    switch (code) {
    case kDoubleLipChannel:
        return kChannelPlus;
    case kSigmaProfile:
        return kSigma;
    case kDoubleLipZ:
        return kZed;
    case kTubeProfile:
        return kTubeRow;
    case kPairLippedChannel:
        return kChannelPair;
    case kPairDoubleLipChannel:
        return kChannelPlusPair;
    case kPairSigma:
        return kSigmaPair;
    default:
        return kChannel;
    }
}

std::string profilePictureName(Int16 code)
{
    return "ilsProfil_" + std::to_string(code);
}

std::string sketchPictureName(bool oneRadius, Int16 code)
{
    return (oneRadius ? "ilsProfiw_" : "ilsProfilwr_") + std::to_string(code);
}

std::string supportPictureName(Int16 kodPodparcia, Int16 code)
{
    // Any non-zero support code selects the second set; profile code 6 with support 0 gives
    // "ilsPodpar0_2".
    return (kodPodparcia == 0 ? "ilsPodpar0_" : "ilsPodpar1_") + std::to_string(code - 4);
}

std::string signPictureName(Int16 nrZnaku)
{
    return "ilsZnaki_" + std::to_string(nrZnaku + 1);
}

std::string flangeSchemePictureName(int item)
{
    return "ilsB_" + std::to_string(item);
}

} // namespace lm::design
