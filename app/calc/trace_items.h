#pragma once

#include "app/design/number_format.h"

#include <string>

namespace lm::calc {

/// A trace line of items written one after another: texts unchanged, numbers in free format.
template <typename... T>
std::string traceItems(const T &...items)
{
    design::PrintLine line;
    (line.item(items), ...);
    return line.text();
}

} // namespace lm::calc
