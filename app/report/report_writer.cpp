/*
 * Turns design values into the typeset text of the report body: it takes separators from the
 * system locale, does arithmetic on numbers that may be missing, formats them and hands positioned
 * texts and lines to the command writer `out`. A quantity typically passes through `divide`,
 * `format` and a verdict; an empty one comes out as a dash and gets no verdict unless the caller
 * says that a load met no resistance. Vertical positions derive from the shared `ReportY`, which
 * the code here reads but does not move, so callers advance it between rows.
 */
#include "app/report/report_writer.h"

#include "app/design/number_format.h"

#include <cmath>
#include <ctime>
#include <langinfo.h>
#include <limits>
#include <locale.h>

namespace lm::report {

namespace {

// Handed out by reference for an entry outside a table, so it needs static storage; a local string
// would be gone by the time the caller reads it.
const std::string kEmpty;

/// How far above a keep-together block's first line (its base line at `ReportY`) the block
/// begins, mm: room for the letters of a heading or of a numerator 2.5 mm above it.
constexpr float kBlockLead = 6.5f;

/// The first character between two conversions of a date or time form ("%d.%m.%Y" gives ".").
std::string separatorOf(const char *form, const std::string &fallback)
{
    if (form == nullptr)
        return fallback;
    const std::string f = form;
    // The bound i + 2 < size keeps the look-ahead inside the string. In "%d/%m/%y" the first '%'
    // is at 0 and the character at 2 is "/". A composite form such as "%T" has no third character,
    // so it ends at the fallback.
    for (std::size_t i = 0; i + 2 < f.size(); ++i)
        if (f[i] == '%' && f[i + 2] != '%' && f[i + 2] != ' ')
            return std::string(1, f[i + 2]);
    return fallback;
}

} // namespace

ReportLocale systemReportLocale()
{
    ReportLocale l;
    l.decimalSeparator = design::systemDecimalSeparator();
    // These defaults stand when the time locale cannot be opened or its forms show no separator: a
    // decimal comma goes with dotted dates, another sign with slashes.
    l.dateSeparator = l.decimalSeparator == ',' ? "." : "/";
    l.timeSeparator = ":";
    if (locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr))) {
        // The strings from `nl_langinfo_l` belong to `loc`, so the separators must be copied out
        // before `freelocale`.
        l.dateSeparator = separatorOf(nl_langinfo_l(D_FMT, loc), l.dateSeparator);
        l.timeSeparator = separatorOf(nl_langinfo_l(T_FMT, loc), l.timeSeparator);
        freelocale(loc);
    }
    return l;
}

ReportClock currentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two corrections: 124 and 0 become
    // 2024 and month 1.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min};
}

Quantity divide(Quantity a, Quantity b)
{
    // Zero is ruled out before dividing; -0.0 compares equal to it and is caught as well.
    if (!a || !b || *b == 0.0f)
        return std::nullopt;
    const float q = *a / *b;
    // A tiny divisor can still overflow: 1e30 / 1e-30 does not fit a float and becomes infinity,
    // which would otherwise travel on as a number.
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

bool unresisted(float load, float resistance)
{
    return load != 0.0f && resistance == 0.0f;
}

Quantity add(Quantity a, Quantity b)
{
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}

Quantity absolute(Quantity a)
{
    if (!a)
        return std::nullopt;
    return std::fabs(*a);
}

// `d` and `folders` are references, so the design data and the folders must outlive the writer.
// `topFlangePartModulus` starts as the section's own value and may be replaced later without
// touching the data.
ReportWriter::ReportWriter(const design::DesignData &data, const ReportFolders &f, ReportLocale l)
    : d(data)
    , folders(f)
    , locale(std::move(l))
    , topFlangePartModulus(data.TopFlangePartModulus)
{}

const std::string &ReportWriter::reportText(int entry) const
{
    // Entry 0 counts as outside the table, so usable entries run from 1 to size - 1. Casting the
    // size to int keeps the comparison signed, so a negative entry is rejected too.
    if (entry < 1 || entry >= static_cast<int>(d.ReportTexts.size()))
        return kEmpty;
    return d.ReportTexts[static_cast<std::size_t>(entry)];
}

const std::string &ReportWriter::reportHeading(int entry) const
{
    if (entry < 1 || entry >= static_cast<int>(d.ReportHeadings.size()))
        return kEmpty;
    return d.ReportHeadings[static_cast<std::size_t>(entry)];
}

const char *inLoadedLanguage(const design::DesignData &d,
                             const char *polish,
                             const char *english,
                             const char *french,
                             const char *german)
{
    switch (d.LoadedLanguage) {
    case 2:
        return english;
    case 3:
        return french;
    case 4:
        return german;
    default:
        return polish;
    }
}

std::string ReportWriter::notApplicable() const
{
    // The escapes are the two UTF-8 bytes of "ä"; the second escape ends before "l" because that
    // is not a hex digit.
    return inLoadedLanguage(d, "nie dotyczy", "not applicable", "sans objet", "entf\xC3\xA4llt");
}

std::string ReportWriter::format(double value, std::string_view pattern) const
{
    return design::formatPattern(value, pattern, locale.decimalSeparator);
}

std::string ReportWriter::formatWithDot(double value, std::string_view pattern) const
{
    return design::formatPattern(value, pattern, '.');
}

std::string ReportWriter::formatSigned(double value, std::string_view pattern) const
{
    // The sign is chosen before any rounding and the pattern gets the magnitude: -12.5 gives "-"
    // followed by 12.5, while zero gets "+".
    const bool negative = value < 0;
    return std::string(1, negative ? '-' : '+')
           + design::formatPattern(negative ? -value : value, pattern, locale.decimalSeparator);
}

std::string ReportWriter::format(Quantity value, std::string_view pattern) const
{
    return value ? format(static_cast<double>(*value), pattern) : std::string(kNoNumber);
}

std::string ReportWriter::formatWithDot(Quantity value, std::string_view pattern) const
{
    return value ? formatWithDot(static_cast<double>(*value), pattern) : std::string(kNoNumber);
}

print::Position ReportWriter::x(float mm)
{
    // The comparison is exact: 6 equals its rounded value and is written without decimals, 22.5
    // rounds to 23, differs, and keeps its decimal.
    const float whole = std::round(mm);
    if (whole == mm)
        return print::Position::mm(mm, 0);
    return print::Position::mm(mm);
}

void ReportWriter::textAt(float xMm,
                          float yOffset,
                          print::TextSettings settings,
                          std::string_view text)
{
    out.text(x(xMm), y(yOffset), settings, text);
}

void ReportWriter::textAtY(float yOffset, print::TextSettings settings, std::string_view text)
{
    out.text(print::Position::blank(), y(yOffset), settings, text);
}

void ReportWriter::bar(float x1, float x2, float yOffset)
{
    out.line(x(x1), y(yOffset), 0, 1);
    out.line(x(x2), y(yOffset), 1, 1);
}

void ReportWriter::verticalBar(float xMm, float y1, float y2)
{
    out.line(x(xMm), y(y1), 0, 1);
    out.line(x(xMm), y(y2), 1, 1);
}

void ReportWriter::beginKeepTogether()
{
    // The flag is not a counter. A nested begin is ignored, and the first `endKeepTogether` closes
    // the block for everyone who joined it.
    if (m_keepingTogether)
        return;
    // The engine starts a page that a block opens at the last position before the block, and
    // in printer output puts the block's first item where the lowest item so far stood. A move
    // a little above the block's first line, before the block and again as its first item,
    // gives both, so the line keeps its full height below the page's top even where no page
    // header is replayed.
    out.line(x(1), y(-kBlockLead), 0);
    out.beginBlock();
    out.line(x(1), y(-kBlockLead), 0);
    m_keepingTogether = true;
}

void ReportWriter::endKeepTogether()
{
    if (!m_keepingTogether)
        return;
    out.endBlock();
    m_keepingTogether = false;
}

void ReportWriter::WriteSubscript(std::string_view text)
{
    using print::Position;
    out.text(Position::blank(),
             Position::fixed("@1."),
             print::TextSettings{"1,1.37,2.6,1.,0.,0,0,0,400,5"},
             text);
    out.text(Position::blank(),
             Position::fixed("@-1."),
             print::TextSettings{"1,0.5,2.6,1.,0.,0,0,0,400,5"},
             " ");
}

void ReportWriter::WritePowerOfTen(int exponent)
{
    using print::Position;
    out.continueText(style::kBody, " * 10");
    out.text(Position::blank(),
             Position::fixed("@-1.5"),
             print::TextSettings{"1,1.3,2.6,1.,0.,0,0,0,400,5"},
             std::to_string(exponent));
}

std::string utilisationVerdict(float r)
{
    // The limits are inclusive and tested in rising order: 0.995 gives " <= 1" and 1.03 gives " >
    // 1". Infinity passes them all and ends at " > 1!".
    if (r <= 0.99f)
        return " < 1";
    if (r <= 1.0f)
        return " <= 1";
    if (r <= 1.05f)
        return " > 1";
    return " > 1!";
}

std::string utilisationVerdictLimit(float r, float limit, char decimalSeparator)
{
    // The band scales with the limit: for 1.25 it runs from 1.2375 to 1.3125, so 1.24 reads " <= "
    // and 1.32 gets the exclamation mark. The comparison uses the limit itself, not its
    // two-decimal text.
    const float t1 = static_cast<float>(0.99 * static_cast<double>(limit));
    const float t2 = static_cast<float>(1.05 * static_cast<double>(limit));
    const std::string l = design::formatPattern(limit, "#0.00", decimalSeparator);
    if (r <= t1)
        return " < " + l;
    if (r <= limit)
        return " <= " + l;
    if (r <= t2)
        return " > " + l;
    return " > " + l + "!";
}

void ReportWriter::WriteUtilisationVerdict(Quantity ratio, bool noResistance)
{
    // Infinity stands in for the missing ratio because it lies above every threshold and so yields
    // the failing verdict. A ratio that has a number is left alone, whatever `noResistance` says.
    if (!ratio && noResistance)
        ratio = std::numeric_limits<float>::infinity();
    if (!ratio)
        return;
    out.continueText(style::kBody, utilisationVerdict(*ratio));
}

void ReportWriter::WriteUtilisationVerdictLimit(Quantity ratio, float limit, bool noResistance)
{
    if (!ratio && noResistance)
        ratio = std::numeric_limits<float>::infinity();
    if (!ratio)
        return;
    out.continueText(style::kBodyNarrow,
                     utilisationVerdictLimit(*ratio, limit, locale.decimalSeparator));
}

} // namespace lm::report
