#include "app/design/settings_file.h"

#include "app/design/item_reader.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/steel_grades.h"
#include "app/design/text_boxes.h"
#include "platform/atomic_file.h"
#include "platform/failure_text.h"
#include "platform/text_file.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace lm::design {
namespace {

// Scales of the whole numbers the file keeps: hundredths of mm for the thickness, tenths of mm
// for the other dimensions, tenths of kN and kNm for the loads, hundredths of kN/m for the
// transverse load.
constexpr float kHundredths = 100.0f;
constexpr float kTenths = 10.0f;

/// Int(v * scale): rounded down, the product kept in single precision (0.7f * 100 is 70).
float wholeScaled(float v, float scale)
{
    return std::floor(v * scale);
}

std::string tenthsOf(float v)
{
    return FormatWithDot(v * kTenths, "#######0");
}

/// The number a box holds, read silently; `field` when it holds none, or one beyond a real.
float savedBoxValue(std::string_view text, float field)
{
    RecordingMessageBoxes silent;
    const float typed = ParseNumber(text, silent);
    return silent.shown.empty() ? typed : field;
}

} // namespace

SettingsBoxes settingsBoxesShowing(const DesignData &d, bool chkSpraw_podp)
{
    SettingsBoxes b;
    for (int s = 1; s <= kMaxSchemes; ++s) {
        b.Text6[static_cast<std::size_t>(s - 1)] = formatPattern(d.MomentYEnd1[s], "####0.00");
        b.Text6[static_cast<std::size_t>(s + 5)] = formatPattern(d.MomentYEnd2[s], "####0.00");
        b.Text6[static_cast<std::size_t>(s + 11)] = formatPattern(d.MomentYSpan[s], "####0.00");
        b.Text13[static_cast<std::size_t>(s - 1)] = formatPattern(d.SegmentMomentA[s], "####0.00");
        b.Text13[static_cast<std::size_t>(s + 5)] = formatPattern(d.SegmentMomentB[s], "####0.00");
    }
    if (d.Nrstali >= 1 && d.Nrstali <= kSteelGradeCount)
        b.cmbStal = d.Nrstali - 1;
    b.chkSpraw_podp = chkSpraw_podp;
    return b;
}

platform::Result<std::vector<std::string>> composeSettingsLines(DesignData &d,
                                                                const SettingsBoxes &controls)
{
    using R = platform::Result<std::vector<std::string>>;
    // A moment box that holds no number (or one beyond a real) writes its field, the value
    // last loaded or taken by a run: a stored moment is not lost to a slip of the keyboard, and
    // nothing says that 0 is taken.
    auto box6 = [&](int i, float field) {
        return savedBoxValue(controls.Text6[static_cast<std::size_t>(i)], field);
    };
    auto box13 = [&](int i, float field) {
        return savedBoxValue(controls.Text13[static_cast<std::size_t>(i)], field);
    };

    std::vector<std::string> lines;
    lines.reserve(kSettingsLineCount);
    // A text value that held a line break would split its line and the file would not read back.
    lines.push_back(OneLineText(d.ReportHeaderLine1));
    lines.push_back(OneLineText(d.ReportHeaderLine2));
    lines.push_back(PrintLine('.').item(d.FirstPageNumber).next(d.AllRadiiEqual).text());
    lines.push_back(PrintLine('.').item(d.ResultLanguage).next("0=PL 1=P2 2=GB 3=FR 4=DE").text());
    lines.push_back(PrintLine('.').item(d.optBezp).next("optBezp").text());

    // The blanks between the values of lines 6 and 7 are written apart from the patterns, so a
    // negative value keeps its sign beside its digits and still reads back.
    lines.push_back(FormatWithDot(std::floor(d.Thickness * kHundredths + 0.01f), "####0") + "   "
                    + FormatWithDot(wholeScaled(d.BendRadius, kTenths), "####0") + "   "
                    + FormatWithDot(wholeScaled(d.LipAngle, kTenths), "#####0"));
    std::string line7 = FormatWithDot(wholeScaled(d.SectionHeight, kTenths), "#####0");
    for (float v :
         {d.FlangeWidth, d.LipLength, d.DimensionD, d.DimensionE, d.DimensionF, d.SpareDimension})
        line7 += "   " + FormatWithDot(wholeScaled(v, kTenths), "#####0");
    lines.push_back(line7);
    std::string line8;
    for (int i = 1; i <= 5; ++i)
        line8 +=
            FormatWithDot(wholeScaled(d.BendRadii[static_cast<std::size_t>(i)], kTenths), "####0")
            + "    ";
    lines.push_back(line8 + "promienie");
    lines.push_back(PrintLine('.').item(d.ProfileType).text());

    for (int s = 1; s <= kMaxSchemes; ++s)
        lines.push_back(tenthsOf(d.AxialForce[s]) + "   " + tenthsOf(box6(s - 1, d.MomentYEnd1[s]))
                        + "   " + tenthsOf(d.MomentZEnd1[s]) + "   " + tenthsOf(d.ShearForceY[s])
                        + "   " + tenthsOf(d.ShearForceZ[s]));
    for (int s = 1; s <= kMaxSchemes; ++s) {
        float end2 = box6(s + 5, d.MomentYEnd2[s]);
        float span = box6(s + 11, d.MomentYSpan[s]);
        lines.push_back(tenthsOf(end2) + "   " + tenthsOf(span) + "      ");
    }
    for (int s = 1; s <= kMaxSchemes; ++s) {
        float a = box13(s - 1, d.SegmentMomentA[s]);
        float b = box13(s + 5, d.SegmentMomentB[s]);
        lines.push_back(tenthsOf(a) + "   " + tenthsOf(b));
    }
    for (int s = 1; s <= kMaxSchemes; ++s)
        lines.push_back(PrintLine('.')
                            .item(std::floor(d.MiyValue[s]))
                            .next(d.MiyFlag[s])
                            .next(std::floor(d.MixValue[s]))
                            .next(d.MixFlag[s])
                            .text());

    PrintLine diagrams('.'), przebMz('.'), characterMy('.'), charobcz('.');
    for (int s = 1; s <= kMaxSchemes; ++s) {
        if (s > 1) {
            diagrams.zone();
            przebMz.zone();
            characterMy.zone();
            charobcz.zone();
        }
        diagrams.item(d.MomentYDiagram[s][1]);
        przebMz.item(d.Przeb_Mz[s]);
        characterMy.item(d.LoadCharacterMy[s - 1]);
        charobcz.item(d.Charobcz[s - 1]);
    }
    lines.push_back(diagrams.text());
    lines.push_back(przebMz.next("Przeb_Mz").text());
    lines.push_back(characterMy.text());
    lines.push_back(charobcz.next("Charobcz").text());
    lines.push_back(PrintLine('.').item(d.ReservedValue1).next(d.ReservedValue2).text());
    lines.push_back(FormatWithDot(d.BucklingLengthFactorY, "#0.000"));
    lines.push_back(FormatWithDot(d.BucklingLengthFactorZ, "#0.000"));
    lines.push_back(
        PrintLine('.').item(d.Dlugosc).next(d.BracingSpacingLimit).item("Dlugosc").text());
    lines.push_back(PrintLine('.').item(d.Technologia).next("Technologia").text());

    if (controls.cmbStal && *controls.cmbStal >= 0 && *controls.cmbStal < kSteelGradeCount)
        d.Nrstali = static_cast<Int16>(*controls.cmbStal + 1);
    if (d.Nrstali < 1 || d.Nrstali > kSteelGradeCount)
        return R::failure("numer stali " + std::to_string(d.Nrstali) + " leży poza zakresem 1..36");
    lines.push_back(PrintLine('.').item(d.Nrstali).next("Nrstali").text());
    lines.push_back(PrintLine('.').item(d.Nr_znaku).next("Nr_znaku").text());
    lines.push_back(PrintLine('.')
                        .item(d.ShowIntermediateResults)
                        .next(d.DisplayFlag2)
                        .next(d.DisplayFlag3)
                        .next("Pokaz")
                        .text());
    int supportCode = d.Kod_podparcia + (controls.chkSpraw_podp ? 10 : 0);
    lines.push_back(PrintLine('.').item(supportCode).next("Kod_podparcia").text());
    lines.push_back(PrintLine('.').item(d.Stezenia).next(d.BracingSpacing).next("Stezenia").text());

    PrintLine eccentricity('.'), transverse('.');
    for (int s = 1; s <= kMaxSchemes; ++s) {
        if (s > 1) {
            eccentricity.zone();
            transverse.zone();
        }
        eccentricity.item(wholeScaled(d.LoadEccentricity[s], kTenths));
        // The hundredths get the thickness's 0.01 too: 0.53f * 100 is 52.999996 in single
        // precision, and without it every save would lose a hundredth of the typed load.
        transverse.item(std::floor(d.TransverseLoad[s] * kHundredths + 0.01f));
    }
    lines.push_back(eccentricity.item("    e").text());
    lines.push_back(transverse.next("      qx").text());
    lines.push_back(PrintLine('.').item(0).next("PokazWyndod").text());
    lines.push_back(
        PrintLine('.').item(d.TopFlangeRestrained).next("1_jest_usztyw_polki_tarczą").text());
    lines.push_back(PrintLine('.').item(0).next("0_waski_pas_Z_U_góry").text());
    lines.push_back(PrintLine('.')
                        .item(d.FlangeSupportScheme[0])
                        .next(d.FlangeSupportScheme[1])
                        .next(FormatWithDot(d.FreeFlangeCoefDistributed, "#0.0000"))
                        .next(FormatWithDot(d.FreeFlangeCoefConcentrated, "#0.0000"))
                        .next("Podp_pasa")
                        .text());
    for (int s = 1; s <= kMaxSchemes; ++s)
        lines.push_back(PrintLine('.')
                            .item(FormatWithDot(d.MomentZEnd2[s], "####0.00"))
                            .next(FormatWithDot(d.MomentZSpan[s], "####0.00"))
                            .next("Mz")
                            .text());
    for (int p = 1; p <= 6; ++p)
        lines.push_back(PrintLine('.')
                            .item(d.SupportType[p])
                            .next(FormatWithDot(d.SupportBearingLength[p], "###0.0"))
                            .next(FormatWithDot(d.SupportMoment[p], "####0.00"))
                            .next(FormatWithDot(d.SupportForce[p], "###0.00"))
                            .next(FormatWithDot(d.SupportShear[p], "###0.00"))
                            .next(FormatWithDot(d.SupportEndDistance[p], "##0.0"))
                            .next("podp")
                            .text());
    return lines;
}

void TakeTypedValue(float &field, std::string_view text, std::string_view pattern)
{
    if (text == formatPattern(field, pattern))
        return;
    RecordingMessageBoxes silent;
    const float typed = ParseNumber(text, silent);
    if (silent.shown.empty())
        field = typed;
}

void TakeTypedValue(Int16 &field, std::string_view text)
{
    if (text == formatGeneral(field))
        return;
    RecordingMessageBoxes silent;
    const std::optional<Int16> typed = ParseWholeNumber16(text, 0, 32767, "", silent);
    if (typed && silent.shown.empty())
        field = *typed;
}

namespace {

/// Reads the numbers of the file line by line into a copy of the design data; the first item
/// that fails stops the reading with its line number.
class SettingsReader
{
public:
    explicit SettingsReader(const std::vector<std::string> &lines)
        : m_lines(lines)
    {}

    bool failed() const { return !m_error.empty(); }

    /// The line whose item failed first; 0 while none has.
    int failedLine() const { return m_failedLine; }

    const std::string &error() const { return m_error; }

    /// Starts line `n` (1-based).
    ItemReader &line(int n)
    {
        m_lineNumber = n;
        m_reader.emplace(m_lines[static_cast<std::size_t>(n - 1)]);
        return *m_reader;
    }

    void real(float &field)
    {
        if (failed())
            return;
        auto v = m_reader->number();
        if (!v)
            return fail("brak liczby");
        if (std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
            return fail("liczba spoza zakresu");
        field = static_cast<float>(*v);
    }

    void scaled(float &field, float scale)
    {
        float v = 0;
        real(v);
        if (!failed())
            field = v / scale;
    }

    void whole(Int16 &field,
               int min = std::numeric_limits<Int16>::min(),
               int max = std::numeric_limits<Int16>::max())
    {
        if (failed())
            return;
        auto v = m_reader->number();
        if (!v)
            return fail("brak liczby");
        // An integer field takes a real the way a conversion does: halves to even.
        double rounded = roundHalfToEven(*v);
        if (rounded < min || rounded > max)
            return fail("wartość " + formatGeneral(*v, '.') + " spoza zakresu "
                        + std::to_string(min) + ".." + std::to_string(max));
        field = static_cast<Int16>(rounded);
    }

private:
    void fail(const std::string &what)
    {
        m_error = "wiersz " + std::to_string(m_lineNumber) + ": " + what;
        m_failedLine = m_lineNumber;
    }

    const std::vector<std::string> &m_lines;
    std::optional<ItemReader> m_reader;
    int m_lineNumber = 0;
    int m_failedLine = 0;
    std::string m_error;
};

/// Reads the 65 lines as `ReadSettingsFile` reads a file's; the number of the line that failed
/// goes to `failedLine` (when given).
platform::Result<WindowSettings> readSettingsLines(const std::vector<std::string> &lines,
                                                   DesignData &d,
                                                   MessageBoxes &boxes,
                                                   int *failedLine);

std::string badSettingsText(const std::string &reason, bool kept)
{
    std::string text = "Nie można odczytać pliku ustawień LM.cfg (" + reason + ").\n";
    if (kept)
        text += "Plik zachowano jako LM.cfg.bad.\n";
    return text + "Przyjęto ustawienia początkowe programu.";
}

} // namespace

platform::Result<WindowSettings>
ReadSettingsFile(const std::string &path, DesignData &d, MessageBoxes &boxes)
{
    using R = platform::Result<WindowSettings>;
    // Only a plain file is read: a FIFO would block the start-up for good.
    switch (platform::fileKind(path)) {
    case platform::FileKind::Plain:
        break;
    case platform::FileKind::Missing:
        return R::failure(platform::fileFailureText(platform::FileFailure::Missing, {}));
    case platform::FileKind::Folder:
        return R::failure(platform::fileFailureText(platform::FileFailure::Folder, {}));
    case platform::FileKind::Device:
        return R::failure(platform::fileFailureText(platform::FileFailure::Device, {}));
    case platform::FileKind::Fifo:
        return R::failure(platform::fileFailureText(platform::FileFailure::Fifo, {}));
    case platform::FileKind::Other:
        return R::failure(platform::fileFailureText(platform::FileFailure::NotPlain, {}));
    case platform::FileKind::Unreachable:
        // A link to itself is no missing file: the system's own reason says what it is. The
        // path changed since is left to the read to tell.
        if (std::string cause = platform::unreachableCause(path); !cause.empty())
            return R::failure(std::move(cause));
        break;
    }
    auto read = platform::readCp1250Lines(path, kSettingsFileBounds);
    if (!read)
        return R::failure(read.error());
    return readSettingsLines(*read, d, boxes, nullptr);
}

namespace {

platform::Result<WindowSettings> readSettingsLines(const std::vector<std::string> &lines,
                                                   DesignData &d,
                                                   MessageBoxes &boxes,
                                                   int *failedLine)
{
    using R = platform::Result<WindowSettings>;
    if (lines.size() < static_cast<std::size_t>(kSettingsLineCount))
        return R::failure(platform::countText(lines.size(), "wiersz", "wiersze", "wierszy")
                          + " zamiast 65");

    DesignData n = d;
    WindowSettings window;
    SettingsReader r(lines);
    n.ReportHeaderLine1 = lines[0];
    n.ReportHeaderLine2 = lines[1];
    r.line(3);
    r.whole(n.FirstPageNumber);
    r.whole(n.AllRadiiEqual);
    r.line(4);
    r.whole(n.ResultLanguage, 0, 4);
    r.line(5);
    r.whole(n.optBezp);
    r.line(6);
    r.scaled(n.Thickness, kHundredths);
    r.scaled(n.BendRadius, kTenths);
    r.scaled(n.LipAngle, kTenths);
    r.line(7);
    for (float *f : {&n.SectionHeight,
                     &n.FlangeWidth,
                     &n.LipLength,
                     &n.DimensionD,
                     &n.DimensionE,
                     &n.DimensionF,
                     &n.SpareDimension})
        r.scaled(*f, kTenths);
    r.line(8);
    for (int i = 1; i <= 5; ++i)
        r.scaled(n.BendRadii[static_cast<std::size_t>(i)], kTenths);
    r.line(9);
    r.whole(n.ProfileType);
    for (int s = 1; s <= kMaxSchemes; ++s) {
        r.line(9 + s);
        for (float *f : {&n.AxialForce[s],
                         &n.MomentYEnd1[s],
                         &n.MomentZEnd1[s],
                         &n.ShearForceY[s],
                         &n.ShearForceZ[s]})
            r.scaled(*f, kTenths);
        r.line(15 + s);
        r.scaled(n.MomentYEnd2[s], kTenths);
        r.scaled(n.MomentYSpan[s], kTenths);
        r.line(21 + s);
        r.scaled(n.SegmentMomentA[s], kTenths);
        r.scaled(n.SegmentMomentB[s], kTenths);
        r.line(27 + s);
        r.real(n.MiyValue[s]);
        r.whole(n.MiyFlag[s]);
        r.real(n.MixValue[s]);
        r.whole(n.MixFlag[s]);
    }
    r.line(34);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.whole(n.MomentYDiagram[s][1]);
    r.line(35);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.whole(n.Przeb_Mz[s]);
    r.line(36);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.whole(n.LoadCharacterMy[s - 1]);
    r.line(37);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.whole(n.Charobcz[s - 1]);
    r.line(38);
    r.whole(n.ReservedValue1);
    r.whole(n.ReservedValue2);
    // The buckling-length factors are read as text and converted like number entry, once the
    // rest of the file has proved readable, so a bad file gives one message only.
    const std::string factorY = r.line(39).text();
    const std::string factorZ = r.line(40).text();
    r.line(41);
    r.whole(n.Dlugosc);
    r.whole(n.BracingSpacingLimit);
    r.line(42);
    r.whole(n.Technologia);
    r.line(43);
    r.whole(n.Nrstali, 1, kSteelGradeCount);
    r.line(44);
    r.whole(n.Nr_znaku);
    r.line(45);
    r.whole(n.ShowIntermediateResults);
    r.whole(n.DisplayFlag2);
    r.whole(n.DisplayFlag3);
    r.line(46);
    Int16 supportCode = 0;
    r.whole(supportCode);
    r.line(47);
    r.whole(n.Stezenia);
    r.whole(n.BracingSpacing);
    r.line(48);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.scaled(n.LoadEccentricity[s], kTenths);
    r.line(49);
    for (int s = 1; s <= kMaxSchemes; ++s)
        r.scaled(n.TransverseLoad[s], kHundredths);
    Int16 ignored = 0;
    r.line(50);
    r.whole(ignored);
    r.line(51);
    r.whole(n.TopFlangeRestrained);
    r.line(52);
    r.whole(ignored);
    r.line(53);
    r.whole(n.FlangeSupportScheme[0]);
    r.whole(n.FlangeSupportScheme[1]);
    r.real(n.FreeFlangeCoefDistributed);
    r.real(n.FreeFlangeCoefConcentrated);
    for (int s = 1; s <= kMaxSchemes; ++s) {
        r.line(53 + s);
        r.real(n.MomentZEnd2[s]);
        r.real(n.MomentZSpan[s]);
    }
    for (int p = 1; p <= 6; ++p) {
        r.line(59 + p);
        r.whole(n.SupportType[p]);
        r.real(n.SupportBearingLength[p]);
        r.real(n.SupportMoment[p]);
        r.real(n.SupportForce[p]);
        r.real(n.SupportShear[p]);
        r.real(n.SupportEndDistance[p]);
    }
    if (r.failed()) {
        if (failedLine)
            *failedLine = r.failedLine();
        return R::failure(r.error());
    }
    n.BucklingLengthFactorY = ParseNumber(factorY, boxes);
    n.BucklingLengthFactorZ = ParseNumber(factorZ, boxes);

    // 10 added to the support code marks the ticked support check box.
    window.chkSpraw_podp = supportCode >= 10;
    n.Kod_podparcia = static_cast<Int16>(supportCode >= 10 ? supportCode - 10 : supportCode);
    window.bracingState = n.Stezenia;
    d = std::move(n);
    return window;
}

/// A line that cannot split: a text value holding a line break would end its line early.
bool holdsLineBreak(const std::string &line)
{
    return line.find_first_of("\r\n") != std::string::npos;
}

/// The lines a save falls back on, line by line: the file as it stands when it reads back,
/// else the first settings (`fromFile` says which).
std::vector<std::string> fallbackLines(const std::string &path, bool &fromFile)
{
    fromFile = false;
    if (auto old = platform::readCp1250Lines(path, kSettingsFileBounds); old) {
        DesignData scratch;
        RecordingMessageBoxes silent;
        if (readSettingsLines(*old, scratch, silent, nullptr)) {
            fromFile = true;
            return *old;
        }
    }
    DesignData first;
    SetFirstSettings(first);
    auto lines = composeSettingsLines(first, settingsBoxesShowing(first, false));
    return lines ? *lines : std::vector<std::string>{};
}

/// Puts right, line by line, what the next start could not read back: each such line is
/// replaced by the fallback's. Returns the numbers of the lines replaced; `fromFile` says
/// whether they came from the file as it stands or from the first settings.
std::vector<int>
keepReadableLines(std::vector<std::string> &lines, const std::string &path, bool &fromFile)
{
    std::vector<int> replaced;
    std::optional<std::vector<std::string>> fallback;
    fromFile = false;
    const auto replace = [&](int n) {
        if (!fallback)
            fallback = fallbackLines(path, fromFile);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        if (i >= fallback->size() || i >= lines.size())
            return false;
        lines[i] = (*fallback)[i];
        replaced.push_back(n);
        return true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (holdsLineBreak(lines[i]))
            replace(static_cast<int>(i + 1));
    // Each round puts one line right; a file has no more lines than that.
    for (int round = 0; round <= kSettingsLineCount; ++round) {
        DesignData scratch;
        RecordingMessageBoxes silent;
        int failed = 0;
        if (readSettingsLines(lines, scratch, silent, &failed) || failed == 0)
            break;
        if (!replace(failed))
            break;
    }
    return replaced;
}

} // namespace

platform::Status SaveSettings(DesignData &d,
                              const SettingsBoxes &controls,
                              const std::string &programFolder,
                              MessageBoxes &boxes)
{
    auto composed = composeSettingsLines(d, controls);
    if (!composed) {
        boxes.show("UWAGA!",
                   "Nie zapisano ustawień w pliku LM.cfg:\n" + composed.error(),
                   MessageIcon::Critical);
        return platform::Status::failure(composed.error());
    }
    // What is written must read back at the next start: a value its format cannot hold (a
    // scaled real beyond a 32-bit real is "inf") keeps the line the file had.
    const std::string path = programFolder + kSettingsFileName;
    std::vector<std::string> lines = *composed;
    bool fromFile = false;
    const std::vector<int> replaced = keepReadableLines(lines, path, fromFile);
    if (!replaced.empty()) {
        // One line or several, and what took their place: the file's own lines, or the first
        // settings' when the file as it stands does not read either.
        const bool one = replaced.size() == 1;
        std::string numbers;
        for (int n : replaced)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
        boxes.show("UWAGA!",
                   std::string(one ? "Wartości wiersza " : "Wartości wierszy ") + numbers
                       + " pliku LM.cfg nie dałyby się odczytać przy następnym "
                         "uruchomieniu programu (liczba poza zakresem zapisu).\nZapisano w "
                       + (one ? "nim " : "nich ")
                       + (fromFile ? "wartości poprzednie." : "ustawienia początkowe programu."),
                   MessageIcon::Exclamation);
    }
    const platform::Status written = platform::writeCp1250Lines(path, lines);
    if (!written)
        boxes.show("UWAGA!",
                   "Nie zapisano ustawień w pliku LM.cfg:\n" + written.error(),
                   MessageIcon::Critical);
    return written;
}

LoadedSettings LoadSettings(DesignData &d,
                            const std::string &programFolder,
                            const std::string &contentFolder,
                            MessageBoxes &boxes)
{
    const std::string path = programFolder + kSettingsFileName;
    auto own = ReadSettingsFile(path, d, boxes);
    if (own)
        return {*own, SettingsSource::File};

    // Nothing is lost: the unreadable file is kept beside the new one.
    bool kept = false;
    if (platform::fileExists(path))
        kept = std::rename(path.c_str(), (programFolder + kBadSettingsFileName).c_str()) == 0;

    LoadedSettings loaded;
    auto installed = ReadSettingsFile(contentFolder + kSettingsFileName, d, boxes);
    if (installed) {
        loaded = {*installed, SettingsSource::InstalledFile};
    } else {
        SetFirstSettings(d);
        loaded = {WindowSettings{false, d.Stezenia}, SettingsSource::BuiltIn};
    }
    boxes.show("UWAGA", badSettingsText(own.error(), kept), MessageIcon::Exclamation);
    return loaded;
}

void SetFirstSettings(DesignData &d)
{
    d.ReportHeaderLine1 = "Projekt";
    d.ReportHeaderLine2 = "Płatew z ceownika giętego";
    d.FirstPageNumber = 1;
    d.AllRadiiEqual = 1;
    d.ResultLanguage = 0;
    d.optBezp = 1;
    d.ProfileType = 6; // lipped channel
    d.Thickness = 2;
    d.BendRadius = 3;
    d.LipAngle = 0;
    d.SectionHeight = 200;
    d.FlangeWidth = 70;
    d.LipLength = 20;
    d.DimensionD = 0;
    d.DimensionE = 0;
    d.DimensionF = 0;
    d.SpareDimension = 0;
    for (int i = 1; i <= 5; ++i)
        d.BendRadii[static_cast<std::size_t>(i)] = 3;
    for (int s = 1; s <= kMaxSchemes; ++s) {
        d.AxialForce[s] = 0;
        d.MomentYEnd1[s] = 0;
        d.MomentYEnd2[s] = 0;
        d.MomentYSpan[s] = 0;
        d.MomentZEnd1[s] = 0;
        d.MomentZEnd2[s] = 0;
        d.MomentZSpan[s] = 0;
        d.ShearForceY[s] = 0;
        d.ShearForceZ[s] = 0;
        d.SegmentMomentA[s] = 0;
        d.SegmentMomentB[s] = 0;
        d.MiyValue[s] = 0;
        d.MiyFlag[s] = 0;
        d.MixValue[s] = 0;
        d.MixFlag[s] = 0;
        d.MomentYDiagram[s][1] = 0;
        d.Przeb_Mz[s] = 0;
        d.LoadCharacterMy[s - 1] = 0;
        d.Charobcz[s - 1] = 0;
        d.LoadEccentricity[s] = 0;
        d.TransverseLoad[s] = 0;
    }
    // Scheme 1: a simply supported span of 6 m under 2 kN/m, so My in the span is
    // q L^2 / 8 = 9 kNm (diagram type C) and each reaction q L / 2 = 6 kN.
    d.MomentYSpan[1] = 9;
    d.MomentYDiagram[1][1] = 2;
    d.LoadCharacterMy[0] = 1;
    d.TransverseLoad[1] = 2;
    d.ReservedValue1 = 0;
    d.ReservedValue2 = 0;
    d.BucklingLengthFactorY = 1;
    d.BucklingLengthFactorZ = 1;
    d.Dlugosc = 6000;
    d.BracingSpacingLimit = 6000;
    d.Technologia = 7; // roll forming
    d.Nrstali = 24;
    d.SteelName = "S350GD+...- wg PN-EN 10326";
    d.YieldStrength = 350;
    d.UltimateStrength = 420;
    d.Nr_znaku = 0;
    d.ShowIntermediateResults = 0;
    d.DisplayFlag2 = 0;
    d.DisplayFlag3 = 0;
    d.Kod_podparcia = 0;
    d.Stezenia = 0;
    d.BracingSpacing = 6000;
    d.TopFlangeRestrained = 0;
    d.FlangeSupportScheme = {1, 1};
    d.FreeFlangeCoefDistributed = 0.125f;
    d.FreeFlangeCoefConcentrated = 0.25f;
    for (int p = 1; p <= 6; ++p) {
        d.SupportType[p] = 0;
        d.SupportBearingLength[p] = 0;
        d.SupportMoment[p] = 0;
        d.SupportForce[p] = 0;
        d.SupportShear[p] = 0;
        d.SupportEndDistance[p] = 0;
    }
    for (int p = 1; p <= 2; ++p) {
        d.SupportType[p] = 1; // end supports of scheme 1
        d.SupportBearingLength[p] = 100;
        d.SupportForce[p] = 6;
        d.SupportEndDistance[p] = 50;
    }
}

} // namespace lm::design
