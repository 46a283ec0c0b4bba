#pragma once

// The calculation report composed from the design data of a finished run: the page frame
// LME1.wyd and the main command file LME.wyd (the frame, then the report body), both in the
// print command language, for the print engine to render.

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/report/report_session.h"
#include "app/report/report_writer.h"
#include "platform/result.h"
#include "platform/text_file.h"

#include <string>

namespace lm::report {

inline constexpr const char *kLogoSettingsFileName = "LMlogo.cfg";
/// The most the logo settings' reader takes: the file holds one line of five items.
inline constexpr platform::TextBounds kLogoSettingsBounds{std::size_t{4} * 1024, 64};

/// The logo settings of LMlogo.cfg: the bitmap's file name in the installed contents and its
/// size on the page.
struct LogoSettings
{
    std::string fileName;
    float width = 0;  ///< mm
    float height = 0; ///< mm
};

/// Reads LMlogo.cfg: five items (name, width, a label, height, a label) separated by commas or
/// line ends, texts optionally in double quotes, numbers with a decimal point. Fails when the
/// file is missing, short, or a size is not a positive number.
platform::Result<LogoSettings> readLogoSettings(const std::string &path);

/// Both files of one composition, as bytes.
struct ComposedReport
{
    std::string frame; ///< LME1.wyd
    std::string body;  ///< LME.wyd: the frame's bytes, then the body
};

/// Composes the report of `d` (a finished run, result-language tables loaded): ComposeRhsReport
/// for the tube, ComposeReport for the open profiles. The design data is only read. A logo that
/// cannot be had leaves the logo cell empty after one exclamation message.
ComposedReport composeReport(const design::DesignData &d,
                             const ReportFolders &folders,
                             const ReportClock &clock,
                             const ReportLocale &locale,
                             design::MessageBoxes &boxes);

/// Composes the report and writes LME1.wyd and LME.wyd into the program folder, each whole
/// (write, then rename). A folder that cannot be written fails with the reason in Polish and
/// leaves no half-written file.
platform::Status writeReportFiles(const design::DesignData &d,
                                  const ReportFolders &folders,
                                  const ReportClock &clock,
                                  const ReportLocale &locale,
                                  design::MessageBoxes &boxes);

/// `writeReportFiles`, and a failure said in one critical message.
platform::Status WriteReportFiles(const design::DesignData &d,
                                  const ReportFolders &folders,
                                  const ReportClock &clock,
                                  const ReportLocale &locale,
                                  design::MessageBoxes &boxes);

/// The composition the report window runs before every engine run: `writeReportFiles` at the
/// local time and in the process's locale; the window says a failure. A picture left out (the
/// logo, a bracing picture) is told at the first composition that misses it, not at every
/// later one of the same composer: one composer serves one report window.
ComposeFunction reportComposer(ReportFolders folders, design::MessageBoxes &boxes);

/// The page frame alone (the 42 lines of LME1.wyd, 40 when there is no logo).
print::CommandWriter WritePageFrame(const design::DesignData &d,
                                    const ReportFolders &folders,
                                    const ReportClock &clock,
                                    const ReportLocale &locale,
                                    design::MessageBoxes &boxes);

/// The body after the frame, for the open profiles and for the tube.
void ComposeReport(ReportWriter &w);
void ComposeRhsReport(ReportWriter &w);

} // namespace lm::report
