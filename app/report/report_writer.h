#pragma once

// The state every section of the report body shares while one report is composed: the body's
// command file, the running y `ReportY`, the scheme and support point being written, the number
// locale, and the typesetting helpers that recur in every section (a subscript, a power of ten,
// the verdicts after a utilisation ratio).

#include "app/design/design_data.h"
#include "printengine/command_writer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm::report {

/// One of the few report texts that stand in no result-language table, picked by the loaded
/// table: English (2), French (3), German (4), otherwise Polish.
const char *inLoadedLanguage(const design::DesignData &d,
                             const char *polish,
                             const char *english,
                             const char *french,
                             const char *german);

/// How numbers and the date read in a report: the decimal sign of the texts, and the date and
/// time separators of the frame's "dd/mm/yy  hh:mm".
struct ReportLocale
{
    char decimalSeparator = ',';
    std::string dateSeparator = ".";
    std::string timeSeparator = ":";
};

/// The process's locale as the report uses it: the decimal sign the program already follows
/// (`systemDecimalSeparator`) and the separators of the time locale's date and time forms.
ReportLocale systemReportLocale();

/// A moment of the local clock, to the minute.
struct ReportClock
{
    int year = 2000; ///< four digits
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

/// The local time now.
ReportClock currentLocalTime();

/// The two folders a report is composed between, each ending in "/": the program folder, where
/// the command files and the run's sketches are, and the installed contents (logo, LMlogo.cfg,
/// bracing pictures).
struct ReportFolders
{
    std::string programFolder;
    std::string contentFolder;
};

/// A value of a check that may have no number: a division by zero leaves it empty, and the
/// report writes "–" in its place and no verdict.
using Quantity = std::optional<float>;

/// `a / b`, empty when `b` is zero or either is empty or the quotient is not finite.
Quantity divide(Quantity a, Quantity b);
/// Whether `load / resistance` is a load that meets no resistance: a load other than zero over
/// a zero resistance. Such a check is not satisfied, though its ratio has no number.
bool unresisted(float load, float resistance);
Quantity add(Quantity a, Quantity b);
Quantity absolute(Quantity a);

/// Element `i` of a data-model array (per scheme, per support point, per entry).
template <typename Array>
auto at(const Array &a, int i) -> decltype(a[0])
{
    return a[static_cast<std::size_t>(i)];
}

/// The text in place of a number that could not be computed.
inline constexpr std::string_view kNoNumber = "\xE2\x80\x93"; // "–"

class ReportWriter
{
public:
    ReportWriter(const design::DesignData &d, const ReportFolders &folders, ReportLocale locale);

    const design::DesignData &d;
    const ReportFolders &folders;
    const ReportLocale locale;
    print::CommandWriter out;

    /// What the composition had to leave out of the report (an installed picture that cannot
    /// be read), each said once in a message after the composition.
    std::vector<std::string> omissions;

    float ReportY = 0;
    int CurrentScheme = 0;
    int CurrentSupport = 0;
    /// The free-flange modulus of the upper flange as the composition takes it: for the
    /// back-to-back pairs the pair's `DoubleFlangeEffectiveModulusZ` of the scheme, put here by
    /// the stress section and read by the compression section of the same scheme. The section's
    /// own `TopFlangePartModulus` is never overwritten.
    float topFlangePartModulus = 0;

    /// `ReportTexts` and `ReportHeadings` entries; an entry outside the table reads empty.
    const std::string &reportText(int entry) const;
    const std::string &reportHeading(int entry) const;

    /// That a check does not apply (no load and nothing to divide by), in the language of the
    /// loaded result-language table.
    std::string notApplicable() const;

    /// `value` with `pattern` in the report's locale (Format).
    std::string format(double value, std::string_view pattern) const;
    /// The same with a decimal point whatever the locale (FormatWithDot).
    std::string formatWithDot(double value, std::string_view pattern) const;
    /// "+" or "-", then |value| with `pattern` in the locale (FormatSigned).
    std::string formatSigned(double value, std::string_view pattern) const;
    /// `format`, or "–" for an empty quantity.
    std::string format(Quantity value, std::string_view pattern) const;
    std::string formatWithDot(Quantity value, std::string_view pattern) const;

    /// x as the report writes a fixed x: "6.", "22.5".
    static print::Position x(float mm);

    /// `ReportY` + `offset` with one decimal.
    print::Position y(float offset = 0) const { return print::Position::mm(ReportY + offset); }

    /// A text at (x, ReportY + yOffset).
    void textAt(float xMm, float yOffset, print::TextSettings settings, std::string_view text);
    /// A text after the previous one at the explicit y ReportY + yOffset: "3,," Y settings.
    void textAtY(float yOffset, print::TextSettings settings, std::string_view text);

    /// A text after the previous one: "3,,," settings.
    void continueText(print::TextSettings settings, std::string_view text)
    {
        out.continueText(settings, text);
    }

    /// A horizontal bar from x1 to x2 at ReportY + yOffset: a move and a draw with pen 1.
    void bar(float x1, float x2, float yOffset);
    /// A vertical line at x from ReportY + y1 to ReportY + y2, pen 1.
    void verticalBar(float xMm, float y1, float y2);

    /// A space request, unless a keep-together block is open: the block's measured height then
    /// decides, and a request inside it could break the page between its lines.
    void needSpace(float mm)
    {
        if (!m_keepingTogether)
            out.needSpace(print::Position::mm(mm));
    }

    /// Opens a keep-together block unless one is open already. The engine keeps no block inside
    /// another, so a heading opens the block and the check after it, opening its own, joins it:
    /// the heading is never left alone at the foot of a page.
    void beginKeepTogether();
    /// Closes the open block, if any.
    void endKeepTogether();

    /// `text` 1 mm lower in 1.37 x 2.6 mm characters, then a narrow blank that brings the
    /// current position back up onto the base line.
    void WriteSubscript(std::string_view text);
    /// " * 10" and the exponent raised 1.5 mm; the caller's next text gives its own y.
    void WritePowerOfTen(int exponent);
    /// " < 1", " <= 1", " > 1" or " > 1!" at the thresholds 0.99, 1 and 1.05; nothing for an
    /// empty ratio. With `noResistance` (a load over a zero resistance) an empty ratio gets the
    /// failing one.
    void WriteUtilisationVerdict(Quantity ratio, bool noResistance = false);
    /// The same against `limit`, written "#0.00" in the locale: " < 1,25" ... " > 1,25!".
    void WriteUtilisationVerdictLimit(Quantity ratio, float limit, bool noResistance = false);

private:
    bool m_keepingTogether = false;
};

/// The verdict texts, for the tests and the writers.
std::string utilisationVerdict(float ratio);
std::string utilisationVerdictLimit(float ratio, float limit, char decimalSeparator);

// The text settings of the report's command lines after their position.
namespace style {
inline constexpr print::TextSettings kBody{"1,1.45,3.0,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kBodyNarrow{"1,1.35,3.0,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kBodyGreek{"1,1.45,3.0,1.,0.,0,0,0,400,2"};
inline constexpr print::TextSettings kHeading{"1,1.9,4.0,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kSchemeHeading{"1,1.5,3.2,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kChecksHeading{"1,1.7,3.6,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kThin{"1,,3.0,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kUnderlined{"1,1.45,3.0,1.,0.,0,1,0,400,5"};
inline constexpr print::TextSettings kGreekLarge{"1,2.,4.0,1.,0.,0,0,0,400,2"};
inline constexpr print::TextSettings kFactor{"1,1.5,3.0,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kSymbol32{"1,1.5,3.2,1.,0.,0,0,0,400,2"};
inline constexpr print::TextSettings kBody32{"1,1.5,3.2,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kSigma{"1,1.7,3.5,1.,0.,0,0,0,400,2"};
inline constexpr print::TextSettings kSigmaLarge{"1,1.8,4.0,1.,0.,0,0,0,400,2"};
inline constexpr print::TextSettings kTallBar{"1,1.5,6.4,1.,0.,0,0,0,400,5"};
inline constexpr print::TextSettings kBody14{"1,1.4,3.0,1.,0.,0,0,0,400,5"};
} // namespace style

} // namespace lm::report
