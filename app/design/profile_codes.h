#pragma once

#include "app/design/design_data.h"

#include <cstdint>

namespace lm::design {

/// The fixed profile codes of the profile list, and the families the run, the checks and the
/// report route by. A code outside the list belongs to no family.
enum ProfileCode : std::int16_t {
    kLippedChannel = 6,         ///< "Ceownik 4-gięty" (C)
    kDoubleLipChannel = 7,      ///< "Ceownik 6-gięty(C+)"
    kSigmaProfile = 8,          ///< "Sigma"
    kDoubleLipZ = 10,           ///< "Zetownik 4-gięty(Z+)"
    kTubeProfile = 12,          ///< "Rura prostokątna (RHS)"
    kPairLippedChannel = 14,    ///< "2 Ceowniki 4-gięte(2C)"
    kPairDoubleLipChannel = 15, ///< "2 Ceowniki 6-gięte(2C+)"
    kPairSigma = 19,            ///< "2 Sigmy"
};

constexpr bool isTubeCode(int code)
{
    return code == kTubeProfile;
}

constexpr bool isSigmaCode(int code)
{
    return code == kSigmaProfile || code == kPairSigma;
}

constexpr bool isZCode(int code)
{
    return code == kDoubleLipZ;
}

constexpr bool isBackToBackCode(int code)
{
    return code == kPairLippedChannel || code == kPairDoubleLipChannel || code == kPairSigma;
}

/// Lips bent twice (C+, Z+, 2C+): the profiles with a lip-angle row.
constexpr bool hasDoubleLipCode(int code)
{
    return code == kDoubleLipChannel || code == kDoubleLipZ || code == kPairDoubleLipChannel;
}

constexpr bool isKnownProfileCode(int code)
{
    return code == kLippedChannel || code == kDoubleLipChannel || code == kSigmaProfile
           || code == kDoubleLipZ || code == kTubeProfile || code == kPairLippedChannel
           || code == kPairDoubleLipChannel || code == kPairSigma;
}

inline bool isTube(const DesignData &d)
{
    return isTubeCode(d.ProfileType);
}

inline bool isSigma(const DesignData &d)
{
    return isSigmaCode(d.ProfileType);
}

inline bool isZ(const DesignData &d)
{
    return isZCode(d.ProfileType);
}

inline bool isBackToBack(const DesignData &d)
{
    return isBackToBackCode(d.ProfileType);
}

} // namespace lm::design
