#pragma once

// The trace files the program writes, in the order it writes them, for the tests that put
// something else in their place.

#include <vector>

namespace lm::testfiles {

/// The gross section's, of a single profile.
inline const std::vector<const char *> kGrossSectionTraceFiles = {"Geom1.lmx",
                                                                  "Geom2.lmx",
                                                                  "Sztypas.lmx",
                                                                  "Geom_dod.lmy",
                                                                  "Rxry.lmx",
                                                                  "Usztyw.lmy",
                                                                  "Szeroko.lmy"};

/// The calculation run's, the shear check's own among them.
inline const std::vector<const char *> kRunTraceFiles = {"Iteracje.lmx",
                                                         "Anal_uszt.lmx",
                                                         "Wspolusz.lmx",
                                                         "Grubosci.lmx",
                                                         "Wytrzyma.lmx",
                                                         "Wyboczel.lmx",
                                                         "Scinanie.lmx",
                                                         "Wyniki.txt"};

} // namespace lm::testfiles
