#include "app/report/compose_report.h"

#include "app/design/item_reader.h"
#include "app/design/profile_codes.h"
#include "app/report/report_sections.h"
#include "app/report/text_fit.h"
#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/bitmap_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace lm::report {

namespace {

using print::Position;
using print::TextSettings;

/// The notice under the divider of the header box. It stands in no language table, so a report
/// in another language gets it from here rather than in Polish on every page.
const char *frameNotice(const design::DesignData &d)
{
    return inLoadedLanguage(
        d,
        "Wyniki obliczeń programu Lamina E sprawdza projektant",
        "The results of Lamina E are to be checked by the designer",
        "Les r\xC3\xA9sultats de Lamina E sont v\xC3\xA9rifi\xC3\xA9s par le projeteur",
        "Die Ergebnisse von Lamina E sind vom Tragwerksplaner zu pr\xC3\xBC"
        "fen");
}

constexpr const char *kVersionLine = "Lamina E ver. 2.3.5";

std::string twoDigits(int v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}

/// "dd/mm/yy  hh:mm" with the locale's separators.
std::string dateAndTime(const ReportClock &c, const ReportLocale &l)
{
    return twoDigits(c.day) + l.dateSeparator + twoDigits(c.month) + l.dateSeparator
           + twoDigits(c.year) + "  " + twoDigits(c.hour) + l.timeSeparator + twoDigits(c.minute);
}

/// The items of LMlogo.cfg: commas and line ends separate them, blanks before an item are
/// skipped, double quotes around a text are removed.
std::vector<std::string> logoItems(const std::vector<std::string> &lines)
{
    std::vector<std::string> items;
    for (const std::string &line : lines) {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == ' ')
                ++i;
            if (i >= line.size())
                break;
            std::string item;
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                item = line.substr(i + 1,
                                   close == std::string::npos ? std::string::npos : close - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
                const std::size_t comma = line.find(',', i);
                i = comma == std::string::npos ? line.size() : comma + 1;
            } else {
                const std::size_t comma = line.find(',', i);
                item = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
                while (!item.empty() && item.back() == ' ')
                    item.pop_back();
                i = comma == std::string::npos ? line.size() : comma + 1;
            }
            items.push_back(item);
        }
    }
    return items;
}

/// The logo's Bitmap command, or the reason there is none.
platform::Result<LogoSettings> usableLogo(const ReportFolders &folders)
{
    auto logo = readLogoSettings(folders.contentFolder + kLogoSettingsFileName);
    if (!logo)
        return logo;
    const print::BitmapReading bmp = print::readBitmapFile(folders.contentFolder + logo->fileName);
    if (!bmp.opened || !bmp.image || bmp.unexpectedHeader)
        return platform::Result<LogoSettings>::failure(
            "logo " + logo->fileName + " nie daje się odczytać"
            + (bmp.problem.empty() ? "" : " (" + bmp.problem + ")"));
    return logo;
}

std::string absoluteFolder(const std::string &folder)
{
    std::error_code ec;
    std::string abs = std::filesystem::absolute(folder, ec).lexically_normal().string();
    if (ec || abs.empty())
        return folder;
    if (abs.back() != '/')
        abs += '/';
    return abs;
}

int schemeCount(const design::DesignData &d)
{
    return std::clamp<int>(d.SchemeCount, 0, design::kMaxSchemes);
}

/// Steps 1 to 4.3 of both composers: the member data page, the report title and, for each
/// scheme, its heading; `checks` writes the scheme's checks.
template <typename Checks>
void composeBody(ReportWriter &w, Checks checks)
{
    WriteMemberDataSection(w);
    w.ReportY += 1;
    // The title and every scheme's heading stand on the page of the check that follows them.
    w.beginKeepTogether();
    w.textAt(3, 0, style::kHeading, w.reportHeading(5));
    w.ReportY += 3.5f;
    const int count = schemeCount(w.d);
    for (w.CurrentScheme = 1; w.CurrentScheme <= count; ++w.CurrentScheme) {
        w.ReportY += 4;
        if (w.CurrentScheme != 1)
            w.ReportY += 3;
        w.beginKeepTogether();
        w.textAt(
            3, 0, style::kSchemeHeading, w.reportHeading(6) + w.format(w.CurrentScheme, "#") + ":");
        w.ReportY += 4;
        checks();
    }
    w.endKeepTogether();
}

} // namespace

platform::Result<LogoSettings> readLogoSettings(const std::string &path)
{
    using R = platform::Result<LogoSettings>;
    auto lines = platform::readCp1250Lines(path, kLogoSettingsBounds);
    // A missing file is named alone, as the installed contents are; any other failure says where.
    if (!lines && platform::fileKind(path) == platform::FileKind::Missing)
        return R::failure(
            platform::fileFailureText(platform::FileFailure::Missing, kLogoSettingsFileName));
    if (!lines)
        return R::failure(lines.error());
    const std::vector<std::string> items = logoItems(*lines);
    if (items.size() < 5)
        return R::failure(std::string("plik ") + kLogoSettingsFileName + " ma "
                          + platform::countText(items.size(), "pozycję", "pozycje", "pozycji")
                          + " zamiast 5");
    const auto w = design::parsePointNumber(items[1]);
    const auto h = design::parsePointNumber(items[3]);
    if (items[0].empty() || !w || !h || *w <= 0 || *h <= 0 || *w > 200 || *h > 200)
        return R::failure(std::string("plik ") + kLogoSettingsFileName
                          + " nie podaje nazwy i wymiarów logo");
    return LogoSettings{items[0], static_cast<float>(*w), static_cast<float>(*h)};
}

print::CommandWriter WritePageFrame(const design::DesignData &d,
                                    const ReportFolders &folders,
                                    const ReportClock &clock,
                                    const ReportLocale &locale,
                                    design::MessageBoxes &boxes)
{
    print::CommandWriter f;
    auto P = [](std::string_view s) {
        return Position::fixed(s);
    };
    auto text = [&](std::size_t i) {
        return i < d.ReportTexts.size() ? d.ReportTexts[i] : std::string();
    };
    f.frameLine(P("178."), P("0."), 0, 1);
    f.frameLine(P("178."), P("0.1"), 1);
    f.frameLine(P("178."), P("$0"), 0);
    f.frameLine(P("178."), P("$-0.1"), 1);
    f.frameLine(P("0."), P("0."), 0);
    f.frameLine(P("177."), P("0."), 1);
    f.frameLine(P("177."), P("20.5"), 1);
    f.frameLine(P("0."), P("20.5"), 1);
    f.frameLine(P("0."), P("0."), 1);
    f.frameLine(P("143."), P("20.5"), 0);
    f.frameLine(P("143."), P("0."), 1);
    f.frameLine(P("24."), P("0."), 0);
    f.frameLine(P("24."), P("20.5"), 1);
    f.frameLine(P("24."), P("11."), 0);
    f.frameLine(P("143."), P("11."), 1);
    f.text(P("144.5"),
           P("7.5"),
           TextSettings{"1,1.65,3.4,1.,0.,0,0,0,400,5"},
           dateAndTime(clock, locale));
    f.text(P("144."), P("14.0"), TextSettings{"1,1.4,3.0,1.,0.,0,0,0,400,5"}, kVersionLine);
    // The page number the header dialog asks for, below the version line. The engine puts the
    // number in place of the text from its first digit on, so the word keeps no digit.
    // A first page number of 0 or below asks for pages without numbers; the engine would
    // print the text as written, so none is written.
    if (d.FirstPageNumber > 0) {
        std::string word = text(61);
        std::erase_if(word, [](char c) { return c >= '0' && c <= '9'; });
        f.pageNumberText(P("144."),
                         P("18.5"),
                         TextSettings{"1,1.4,3.0,1.,0.,0,0,0,400,5"},
                         word.empty() ? "1" : word + " 1");
    }
    const auto logo = usableLogo(folders);
    if (logo) {
        f.bitmap(Position::mm(13 - logo->width / 2),
                 Position::mm(10 - logo->height / 2),
                 Position::mm(logo->width),
                 Position::mm(logo->height),
                 folders.contentFolder + logo->fileName);
    } else {
        boxes.show(kReportMessageTitle,
                   "Nie można wstawić logo do nagłówka raportu: " + logo.error()
                       + ". Raport zostanie wydrukowany bez logo.",
                   design::MessageIcon::Exclamation);
    }
    f.frameLine(P("0."), P("15."), 0);
    f.frameLine(P("0."), P("$-1."), 1);
    f.frameLine(P("177."), P("$-1"), 1);
    f.frameLine(P("177."), P("15."), 1);
    f.frameLine(P("0."), P("$-9."), 0);
    f.frameLine(P("177."), P("$-9."), 1, 1);
    // The header lines keep to their cell between the logo's and the date's walls, however
    // they were typed or stored; a second line left blank keeps the first's weight and font.
    constexpr TextSettings kLine1{"1,2.5,4.5,1.,0.,0,0,0,700,5"};
    constexpr TextSettings kLine2{"1,1.7,3.8,"};
    constexpr TextSettings kLine3{"1,1.45,3.,1.,0.,0,0,0,400,5"};
    f.text(P("26."), P("5.4"), kLine1, fitToWidth(d.ReportHeaderLine1, kHeaderCellWidthMm, kLine1));
    f.text(P("26."),
           P("10."),
           kLine2,
           fitToWidth(d.ReportHeaderLine2, kHeaderCellWidthMm, kLine2, kLine1));
    f.text(P("26."), P("14.5"), kLine3, fitToWidth(text(60), kHeaderCellWidthMm, kLine3, kLine2));
    f.text(P("26."), P("18.5"), TextSettings{"1,,3.,1.,0.,0,0,0,400,5"}, frameNotice(d));
    f.text(P("5."), P("$-3.3"), TextSettings{"1,1.7,3.5,1.,0.,0,0,0,400,5"}, text(27));
    f.bottomReserve(P("10"));
    f.text(P("5."), P("28."), TextSettings{}, " ");
    return f;
}

void ComposeReport(ReportWriter &w)
{
    composeBody(w, [&w] {
        if (design::isBackToBack(w.d))
            WriteDoubleProfileStressChecks(w);
        else
            WriteSingleProfileStressChecks(w);
        // The stability heading goes with the first check under it.
        w.beginKeepTogether();
        w.textAt(5, 0, style::kChecksHeading, w.reportText(51));
        w.ReportY += 6.5f;
        if (at(w.d.AxialForce, w.CurrentScheme) < 0)
            WriteCompressionBendingInteraction(w);
        else
            WriteBendingBucklingCheck(w);
    });
}

void ComposeRhsReport(ReportWriter &w)
{
    composeBody(w, [&w] {
        WriteRhsStressChecks(w);
        WriteRhsInteractionChecks(w);
    });
}

ComposedReport composeReport(const design::DesignData &d,
                             const ReportFolders &folders,
                             const ReportClock &clock,
                             const ReportLocale &locale,
                             design::MessageBoxes &boxes)
{
    // Every path a command file names is absolute, so the engine finds the pictures whatever
    // its working folder.
    const ReportFolders abs{absoluteFolder(folders.programFolder),
                            absoluteFolder(folders.contentFolder)};
    const print::CommandWriter frame = WritePageFrame(d, abs, clock, locale, boxes);
    ReportWriter w(d, abs, locale);
    w.out.append(frame);
    if (design::isTube(d))
        ComposeRhsReport(w);
    else
        ComposeReport(w);
    for (const std::string &omission : w.omissions)
        boxes.show(kReportMessageTitle, omission, design::MessageIcon::Exclamation);
    return {frame.bytes(), w.out.bytes()};
}

platform::Status writeReportFiles(const design::DesignData &d,
                                  const ReportFolders &folders,
                                  const ReportClock &clock,
                                  const ReportLocale &locale,
                                  design::MessageBoxes &boxes)
{
    const ComposedReport r = composeReport(d, folders, clock, locale, boxes);
    const std::string folder = platform::withTrailingSlash(folders.programFolder);
    platform::Status st = platform::writeFileAtomically(folder + kHeaderFileName, r.frame);
    if (st)
        st = platform::writeFileAtomically(folder + kCommandFileName, r.body);
    // The file that failed names the folder itself.
    return st;
}

platform::Status WriteReportFiles(const design::DesignData &d,
                                  const ReportFolders &folders,
                                  const ReportClock &clock,
                                  const ReportLocale &locale,
                                  design::MessageBoxes &boxes)
{
    platform::Status st = writeReportFiles(d, folders, clock, locale, boxes);
    if (!st)
        boxes.show(kReportMessageTitle,
                   "Raport nie został utworzony: " + st.error(),
                   design::MessageIcon::Critical);
    return st;
}

namespace {

/// Shows a message once: the same message again is answered Ok, unseen.
class ToldOnce : public design::MessageBoxes
{
public:
    explicit ToldOnce(design::MessageBoxes &boxes)
        : m_boxes(boxes)
    {}

    using MessageBoxes::show;

    design::MessageResult show(const design::Message &message) override
    {
        const std::string key = message.title + '\n' + message.text;
        if (std::find(m_told.begin(), m_told.end(), key) != m_told.end())
            return design::MessageResult::Ok;
        m_told.push_back(key);
        return m_boxes.show(message);
    }

private:
    design::MessageBoxes &m_boxes;
    std::vector<std::string> m_told;
};

} // namespace

ComposeFunction reportComposer(ReportFolders folders, design::MessageBoxes &boxes)
{
    auto once = std::make_shared<ToldOnce>(boxes);
    return [folders = std::move(folders), once](design::DesignData &d) {
        return writeReportFiles(d, folders, currentLocalTime(), systemReportLocale(), *once);
    };
}

} // namespace lm::report
