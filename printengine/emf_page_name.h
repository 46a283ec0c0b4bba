#pragma once

#include <string>

namespace lm::print {

/// The file of EMF page `pageIndex` (0 the first page) derived from the first page's path. The
/// number goes into the file name only, never into a folder name: "out/$a1.emf" gives
/// "out/$a1_1.emf", "out/$a1_12.emf"; a name without "." is cut at its first "_" (or taken whole)
/// and ends with "_" and the number.
std::string emfPagePath(const std::string &firstPagePath, int pageIndex);

} // namespace lm::print
