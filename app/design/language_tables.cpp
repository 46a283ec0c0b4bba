/*
 * Fills the report's headings and texts from a language's text file and settles which language the
 * report ends up with. The loader tries the chosen language first. If that fails it keeps the
 * tables already held, or tries code 0 when both arrays are blank. `LoadedLanguage` is set here
 * only after a complete read, so it can serve as the code to go back to.
 */
#include "app/design/language_tables.h"

#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "platform/text_file.h"

#include <algorithm>
#include <string>

namespace lm::design {
namespace {

constexpr std::size_t kTableLineCount = kReportHeadingCount + kReportTextCount;

platform::Status readTable(DesignData &d, int code, const std::string &contentFolder)
{
    const char *name = languageTableFileName(code);
    if (name == nullptr)
        return platform::Status::failure("kod języka " + std::to_string(code)
                                         + " nie ma tablicy tekstów");
    const std::string path = contentFolder + name;
    auto lines = platform::readCp1250Lines(path, kLanguageTableBounds);
    // A missing table is named by its file alone; any other failure names where it was sought.
    if (!lines && platform::fileKind(path) == platform::FileKind::Missing)
        return platform::Status::failure(
            platform::fileFailureText(platform::FileFailure::Missing, name));
    if (!lines)
        return platform::Status::failure(lines.error());
    // The count is checked before anything is copied, so a short file leaves `d` untouched and the
    // indexing below stays in range.
    if (lines->size() < kTableLineCount)
        return platform::Status::failure(
            std::string("plik ") + name + " ma "
            + platform::countText(lines->size(), "wiersz", "wiersze", "wierszy") + " zamiast "
            + std::to_string(kTableLineCount));
    for (int i = 1; i <= kReportHeadingCount; ++i)
        d.ReportHeadings[static_cast<std::size_t>(i)] = (*lines)[static_cast<std::size_t>(i - 1)];
    // The texts follow the headings: text 1 comes from index 7 + 1 - 1 = 7, text 73 from index 79.
    // Element 0 is not written.
    for (int i = 1; i <= kReportTextCount; ++i)
        d.ReportTexts[static_cast<std::size_t>(i)] =
            (*lines)[static_cast<std::size_t>(kReportHeadingCount + i - 1)];
    d.LoadedLanguage = static_cast<Int16>(code);
    return {};
}

// One non-empty string in either array counts as loaded; a table of blank lines does not.
bool anyTableLoaded(const DesignData &d)
{
    auto filled = [](const std::string &s) {
        return !s.empty();
    };
    return std::any_of(d.ReportHeadings.begin(), d.ReportHeadings.end(), filled)
           || std::any_of(d.ReportTexts.begin(), d.ReportTexts.end(), filled);
}

} // namespace

const char *languageTableFileName(int resultLanguage)
{
    switch (resultLanguage) {
    case 0:
        return "LMpl.txt";
    case 2:
        return "Lmgb.txt";
    case 3:
        return "LMfr.txt";
    case 4:
        return "Lmge.txt";
    default:
        return nullptr;
    }
}

platform::Status
LoadResultLanguageTables(DesignData &d, const std::string &contentFolder, MessageBoxes &boxes)
{
    platform::Status read = readTable(d, d.ResultLanguage, contentFolder);
    if (read)
        return read;

    std::string text =
        "Nie można wczytać tekstów raportu w wybranym języku (" + read.error() + ").\n";
    if (anyTableLoaded(d)) {
        // The language chosen is the one the report keeps, so the option and LM.cfg say it.
        d.ResultLanguage = d.LoadedLanguage;
        text += "Raport pozostaje w języku wczytanym poprzednio.";
    } else if (d.ResultLanguage != 0 && readTable(d, 0, contentFolder)) {
        d.ResultLanguage = 0;
        text += "Przyjęto język polski.";
    } else {
        text += "Raport nie będzie miał tekstów.";
    }
    boxes.show("UWAGA", text, MessageIcon::Exclamation);
    // The first failure is returned even when the Polish table was taken, so a failed status does
    // not mean that the report has no texts.
    return read;
}

} // namespace lm::design
