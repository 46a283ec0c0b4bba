#pragma once

#include "app/design/design_data.h"
#include "app/design/profile_codes.h"

#include <algorithm>

namespace lm::calc {

/// Questions the passes ask of the wall model. Counts are clamped to the arrays' bounds so a
/// damaged count cannot index past them.

using design::isSigma;
using design::isTube;

/// Whether element j of the section is a straight wall; a pair's second profile repeats the
/// descriptors of the first.
inline bool isStraight(const design::DesignData &d, int j)
{
    const int row = (d.ElementCount > 0 && j > d.ElementCount) ? j - d.ElementCount : j;
    return row >= 1 && row <= design::kMaxProfileElements && d.ElementDescriptors[row][1] == 0;
}

inline int elementCount(const design::DesignData &d)
{
    return std::clamp<int>(d.ElementCount, 0, design::kMaxProfileElements);
}

inline int sectionElementCount(const design::DesignData &d)
{
    return std::clamp<int>(d.SectionElementCount, 0, design::kMaxElements);
}

} // namespace lm::calc
