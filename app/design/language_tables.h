#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "platform/result.h"
#include "platform/text_file.h"

namespace lm::design {

inline constexpr int kReportHeadingCount = 7;
inline constexpr int kReportTextCount = 73;
/// The most a result-language table's reader takes: a table holds 80 lines, about 2.2 KB.
inline constexpr platform::TextBounds kLanguageTableBounds{std::size_t{64} * 1024, 1024};

/// File of the result-language table for `ResultLanguage` code: "LMpl.txt" (0), "Lmgb.txt"
/// (2), "LMfr.txt" (3), "Lmge.txt" (4), exactly so spelled; nullptr for 1 and unknown codes.
const char *languageTableFileName(int resultLanguage);

/// Reads the table of `ResultLanguage` from `contentFolder` (ending in "/"): 7 lines into
/// `ReportHeadings` 1..7, the next 73 into `ReportTexts` 1..73, each line whole; later lines
/// are not read. Then `LoadedLanguage` := `ResultLanguage`.
///
/// A missing or short table, or a code without one, keeps the tables loaded, sets
/// `ResultLanguage` back to `LoadedLanguage` (the language the report keeps) and shows one
/// exclamation message; when no table had been loaded yet the Polish table is taken instead and
/// `ResultLanguage` becomes 0, so the report always has its words.
platform::Status
LoadResultLanguageTables(DesignData &d, const std::string &contentFolder, MessageBoxes &boxes);

} // namespace lm::design
