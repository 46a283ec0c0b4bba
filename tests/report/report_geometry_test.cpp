// Where the composed report's texts land when the engine draws them on its EMF page with its
// own font metrics: inside the frame, clear of the pictures and of the formula's bars, and the
// typed header lines and steel name inside their cells, however long they were typed.

#include "app/design/bmp_file.h"
#include "app/design/language_tables.h"
#include "app/design/text_boxes.h"
#include "app/report/compose_report.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "printengine/emf/recorded_device.h"
#include "printengine/renderer.h"
#include "printengine/trace.h"
#include "report_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace lm::report {
namespace {

using design::DesignData;

/// The EMF page's device, keeping where every text piece and picture was drawn.
class PlacementDevice : public print::RecordedDevice
{
public:
    // One drawn text in device units, y growing downwards, so top is smaller than bottom. The page
    // number keeps texts from being compared with pictures or bars of another page.
    struct Piece
    {
        int page;
        std::string text;
        int x0, x1, top, bottom;
    };

    PlacementDevice()
        : print::RecordedDevice(print::emfPageCaps())
    {}

    void textOut(std::string_view utf8Text) override
    {
        // Position and extent are read before the base class draws, so that a move of the current
        // position by the drawing cannot shift the recorded box. With a cell 100 units high and
        // the base line at 1000, the ink runs from 936 to 1019. A text of blanks only has no ink
        // and is not kept, so it may cross an edge.
        const print::Point at = currentPosition();
        const print::Size size = textExtent(utf8Text);
        print::RecordedDevice::textOut(utf8Text);
        // The ink of a line in the Liberation faces: cap height above the base line, the
        // descent below it (of a cell of ascent plus descent).
        if (utf8Text.find_first_not_of(' ') != std::string_view::npos)
            pieces.push_back({m_page,
                              std::string(utf8Text),
                              at.x,
                              at.x + size.cx,
                              at.y - size.cy * 64 / 100,
                              at.y + size.cy * 19 / 100});
    }

    void polyline(std::span<const print::Point> points) override
    {
        print::RecordedDevice::polyline(points);
        // The leftmost point of all polylines on all pages becomes the zero of the millimetre
        // scale, which the checks take for the frame's left edge.
        for (const print::Point &p : points)
            originX = std::min(originX, p.x);
        // Only upright segments become bars: the same x at both ends and a different y. The ends
        // are sorted, so a bar drawn upwards also has its top above its bottom, as the overlap
        // test needs.
        for (std::size_t i = 1; i < points.size(); ++i)
            if (points[i].x == points[i - 1].x && points[i].y != points[i - 1].y)
                bars.push_back({m_page,
                                points[i].x,
                                std::min(points[i].y, points[i - 1].y),
                                std::max(points[i].y, points[i - 1].y)});
    }

    void stretchBitmap(const print::Rect &box, const print::DibImage &image) override
    {
        print::RecordedDevice::stretchBitmap(box, image);
        // Pictures stay in drawing order, and expectTextsInPlace relies on the first one being the
        // header's.
        pictures.push_back({m_page, box});
    }

    struct Bar
    {
        int page, x, top, bottom;
    };

    struct Picture
    {
        int page;
        print::Rect box;
    };

    std::vector<Piece> pieces;
    std::vector<Bar> bars;
    std::vector<Picture> pictures;
    // Starts at the largest int so that the first polyline point replaces it; positions in
    // millimetres mean nothing before a polyline has been drawn.
    int originX = INT_MAX;

protected:
    platform::Status pageBegun(int index) override
    {
        // Later pieces, bars and pictures are stamped with this index until the next page begins.
        m_page = index;
        return {};
    }

    // The finished page's content is dropped, as the tests need only the placements.
    platform::Status pageFinished(std::string, int) override { return {}; }

private:
    int m_page = 0;
};

// The page is 4960 units wide for the 210 mm of A4, about 23.6 units to the millimetre.
const double kUnitsPerMm = 4960.0 / 210.0;

// A private folder that lives as long as the test's object and goes with it, also when an
// assertion leaves the test early.
class Scratch
{
public:
    Scratch()
        : m_path(*platform::createPrivateTemporaryDirectory("lm-geometry-test"))
    {
        // The run's three sketches, so the engine draws their boxes.
        const std::vector<std::uint32_t> grey(16 * 16, 0x808080u);
        for (const char *name : {"LMrysrob.bmp", "LMrob2.bmp", "LMrysro3.bmp"})
            EXPECT_TRUE(design::WriteBmp24(m_path + name, 16, 16, grey).ok());
    }

    ~Scratch() { platform::removeFolderShallow(m_path); }

    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

/// Composes `d`'s report and renders it as imprima does for EMF pages.
PlacementDevice render(const DesignData &d, const std::string &programFolder)
{
    // Takes the messages composing may raise, so that no box is shown during the test.
    design::RecordingMessageBoxes boxes;
    // The clock and the number and date separators are fixed, so the texts and their widths do not
    // depend on the day or the machine.
    const ComposedReport r = composeReport(d,
                                           {programFolder, std::string(LM_BIN_DIR) + "/"},
                                           ReportClock{2026, 12, 16, 9, 5},
                                           ReportLocale{',', ".", ":"},
                                           boxes);
    print::RenderJob job;
    job.output = print::OutputKind::EmfPages;
    // The body is the main command file and the frame the header file; both go through splitLines,
    // as the render job takes lines.
    job.mainLines = platform::splitLines(r.body);
    job.headerLines = platform::splitLines(r.frame);
    PlacementDevice dev;
    print::Trace trace;
    const print::RenderOutcome out = print::renderCommandFile(dev, job, {}, trace);
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros work only in functions returning
    // void. The device is returned even after a failed render.
    EXPECT_GT(out.i_ret, 0);
    return dev;
}

float mm(const PlacementDevice &dev, int x)
{
    // Distance from the frame's left edge: a point 2362 units right of originX gives about 100 mm.
    return static_cast<float>((x - dev.originX) / kUnitsPerMm);
}

/// Every text inside the frame, clear of every picture and every vertical bar, and the texts of
/// the header box inside their cells; a failure names the text.
void expectTextsInPlace(const PlacementDevice &dev)
{
    // These two leave only this function when they fail; the calling loop goes on with its next
    // case. Without them a report with nothing drawn would pass all the checks below.
    ASSERT_FALSE(dev.pieces.empty());
    ASSERT_GE(dev.pictures.size(), 4u); // the logo and the three sketches at least
    // The lower edge of the first picture drawn bounds the header box. It is used for the texts of
    // every page, so a header repeated on a later page is held to the same cells.
    const int headerBottom = dev.pictures.front().box.bottom;
    for (const auto &t : dev.pieces) {
        SCOPED_TRACE(t.text);
        // The frame is 177 mm wide, measured from its left edge at 0.
        EXPECT_LE(mm(dev, t.x1), 177.0f) << "crosses the frame's right edge";
        EXPECT_GE(mm(dev, t.x0), 0.0f);
        for (const auto &p : dev.pictures) {
            if (p.page == t.page) {
                // Two boxes overlap when they do so in both directions. The comparisons are
                // strict, so a text that just touches a picture's edge passes.
                EXPECT_FALSE(t.x0 < p.box.right && t.x1 > p.box.left && t.top < p.box.bottom
                             && t.bottom > p.box.top)
                    << "lies over the picture at x " << mm(dev, p.box.left);
            }
        }
        for (const auto &b : dev.bars) {
            // Upright strokes of 4 mm (about 94 units) or less are passed over; only taller ones
            // count as bars a text must keep clear of.
            if (b.page == t.page && b.bottom - b.top > 4 * kUnitsPerMm) {
                // With a bar at x 1000, a text from 900 to 1000 passes and one from 900 to 1001
                // fails. A text starting at 998 or later counts as standing after the bar, which
                // leaves two units for rounding.
                EXPECT_FALSE(t.x0 < b.x - 2 && t.x1 > b.x && t.top < b.bottom && t.bottom > b.top)
                    << "runs into the bar at x " << mm(dev, b.x);
            }
        }
        if (t.top < headerBottom) {
            // A text starting at 143 or beyond belongs to the right cell, whose outer edge the 177
            // check already guards. One starting left of that must also end by 143; its start is
            // accepted from 24, two millimetres before the cell.
            const float x0 = mm(dev, t.x0);
            // The header lines' cell is 26..143, the date and page cell from 143 on.
            EXPECT_TRUE(x0 >= 143.0f || (x0 >= 24.0f && mm(dev, t.x1) <= 143.0f))
                << "leaves its header cell";
        }
    }
}

DesignData inLanguage(DesignData d, int language)
{
    // Set before loading, because the loader is given no other sign of the language. The data is a
    // copy, so the caller's fixture keeps its tagged tables.
    d.ResultLanguage = static_cast<design::Int16>(language);
    design::RecordingMessageBoxes boxes;
    EXPECT_TRUE(design::LoadResultLanguageTables(d, std::string(LM_BIN_DIR) + "/", boxes));
    return d;
}

/// A Z section in compression whose other flange stays compressed: the third interaction check
/// (its heading before the absolute-value bar) under a sagging or a hogging moment.
DesignData zWithThirdCheck(float my)
{
    // The fixture's own moment of 10e6 would give 10e6 / 42 000 = 238 N/mm2, above the 50 000 N /
    // 500 mm2 = 100 of the axial force, so it has to be replaced by a smaller one.
    DesignData d = test::doubleLipZInCompression();
    // |My| / Wy = 1e6 / 42 000 = 24 N/mm2, below sigmaN = 100.
    d.CorrectedMoments[1][1] = my;
    return d;
}

TEST(ReportGeometry, EveryInstalledWordingStaysInsideTheFrameAndClearOfPicturesAndBars)
{
    const Scratch folder;
    for (const int language : {0, 2, 3, 4}) {
        // Support, safety and bracing switches in all eight combinations for the lipped channel,
        // 32 reports over the four languages.
        for (const int support : {0, 1}) {
            for (const int safety : {0, 1}) {
                for (const int braced : {0, 1}) {
                    SCOPED_TRACE("language " + std::to_string(language) + " support "
                                 + std::to_string(support) + " optBezp " + std::to_string(safety)
                                 + " braced " + std::to_string(braced));
                    DesignData d = inLanguage(test::lippedChannelInCompression(), language);
                    d.Kod_podparcia = static_cast<design::Int16>(support);
                    d.optBezp = static_cast<design::Int16>(safety);
                    d.Stezenia = static_cast<design::Int16>(braced);
                    d.FlangeSupportScheme[0] = 1;
                    d.FlangeSupportScheme[1] = 1;
                    expectTextsInPlace(render(d, folder.path()));
                }
            }
        }
        // The profile codes, each with both safety settings, add 64 reports. Only the type
        // changes; the dimensions and results stay those of the fixture's channel.
        for (const int code : {6, 7, 8, 10, 12, 14, 15, 19}) {
            for (const int safety : {0, 1}) {
                SCOPED_TRACE("language " + std::to_string(language) + " profile "
                             + std::to_string(code) + " optBezp " + std::to_string(safety));
                DesignData d = inLanguage(test::lippedChannelInCompression(), language);
                d.ProfileType = static_cast<design::Int16>(code);
                d.optBezp = static_cast<design::Int16>(safety);
                d.Kod_podparcia = 0;
                // Point 1 as checked, category 2 and type 1, so that the report has a support's
                // results to draw upon.
                test::checkedSupport(d, 1, 2, 1);
                expectTextsInPlace(render(d, folder.path()));
            }
        }
        // The sign chooses between sagging and hogging; the size stays the same.
        for (const float my : {1.0e6f, -1.0e6f}) {
            SCOPED_TRACE("language " + std::to_string(language) + " Z, My " + std::to_string(my));
            const PlacementDevice dev =
                render(inLanguage(zWithThirdCheck(my), language), folder.path());
            expectTextsInPlace(dev);
            // The third check is there, with its bar.
            EXPECT_TRUE(std::any_of(dev.pieces.begin(), dev.pieces.end(), [](const auto &t) {
                // Without this the placement check could pass on a report that had left the third
                // check out.
                return t.text.find("Abs") != std::string::npos;
            }));
        }
    }
}

TEST(ReportGeometry, HeaderLinesAndTheSteelNameStayInTheirCellsAtAndOverTheBoxLimits)
{
    const Scratch folder;

    struct Case
    {
        const char *what;
        std::string line1, line2, steel;
        bool whole; ///< printed as typed
    };

    // Ordinary lines of the boxes' lengths, capitals and digits among them.
    const std::string line1 = "Hala magazynowa, Zakład nr 2, Poznań 12A";
    const std::string line2 = "Płatew dachowa P1 w osi A-B, rama nr 7, obiekt Jeżyce ul. 3A";
    const std::string steel = "S 355MC - wg PN-EN 10149-2 K";
    // Counts characters and not bytes of UTF-8: continuation bytes, whose top bits are 10, are
    // skipped. The first line has 42 bytes but counts as 40, since its two Polish letters take two
    // bytes each.
    auto characters = [](const std::string &s) {
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    // The samples must fill the boxes exactly; if a limit is changed, this stops the test until
    // they are adapted to it.
    ASSERT_EQ(characters(line1), design::kHeaderLine1MaxLength);
    ASSERT_EQ(characters(line2), design::kHeaderLine2MaxLength);
    ASSERT_EQ(characters(steel), design::kSteelNameMaxLength);
    const Case cases[] = {
        {"ordinary lines at the box limits", line1, line2, steel, true},
        {"wide letters at the box limits",
         std::string(design::kHeaderLine1MaxLength, 'W'),
         std::string(design::kHeaderLine2MaxLength, 'W'),
         std::string(design::kSteelNameMaxLength, 'W'),
         false},
        {"a hand-written settings file far over them",
         std::string(300, 'M'),
         std::string(600, 'W'),
         std::string(200, 'W'),
         false},
        {"control characters",
         "Hala\t\x01magazynowa\r\n",
         "P\x7F"
         "1\x1B",
         "S\t350",
         false},
    };
    // Each case runs in all four languages, as the wording printed beside the typed texts differs
    // in width.
    for (const int language : {0, 2, 3, 4})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", language " + std::to_string(language));
            DesignData d = inLanguage(test::lippedChannelInCompression(), language);
            d.ReportHeaderLine1 = c.line1;
            d.ReportHeaderLine2 = c.line2;
            d.SteelName = c.steel;
            // An ordinary steel; the others with strengths of four digits.
            d.YieldStrength = c.whole ? 355 : 1000;
            d.AverageYieldStrength = c.whole ? 390 : 1000;
            const PlacementDevice dev = render(d, folder.path());
            expectTextsInPlace(dev);
            auto printed = [&](const std::string &text) {
                // The wanted text must lie within a single drawn piece; one split over two pieces
                // would not be found.
                return std::any_of(dev.pieces.begin(), dev.pieces.end(), [&](const auto &t) {
                    return t.text.find(text) != std::string::npos;
                });
            };
            if (c.whole) {
                EXPECT_TRUE(printed(c.line1));
                EXPECT_TRUE(printed(c.line2));
                EXPECT_TRUE(printed(c.steel + " (E = 210 GPa)"));
            } else if (c.line1[0] == 'W') {
                // Holds for the case of wide letters at the limits: the text was cut and ends in
                // an ellipsis. The other two cases are checked for placement only.
                EXPECT_TRUE(printed("WWW\u2026"));
            }
        }
}

TEST(ReportGeometry, NoTextLineOfTheFilesHoldsAControlCharacterOrIsLongerThanTheEngineReads)
{
    DesignData d = test::lippedChannelInCompression();
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the \x01 escape.
    d.ReportHeaderLine1 = "Hala\tA\x01"
                          "B\x1F";
    // A narrow letter, so that many bytes take little width and the length in bytes is put to the
    // test rather than the width in millimetres.
    d.ReportHeaderLine2 = std::string(2000, 'i');
    // A table's wording, overlong and ending in a tab, is held to the same rules as the typed
    // lines.
    d.ReportTexts[27] = std::string(900, 'x') + "\t";
    design::RecordingMessageBoxes boxes;
    // The report is only composed here and not rendered, so no sketches are written for the run
    // folder.
    const ComposedReport r = composeReport(
        d, {"/run/", std::string(LM_BIN_DIR) + "/"}, {2026, 1, 1, 0, 0}, {',', ".", ":"}, boxes);
    for (const std::string *file : {&r.frame, &r.body}) {
        const auto lines = platform::splitLines(*file);
        for (const std::string &line : lines) {
            EXPECT_LE(line.size(), 512u);
            // The cast matters where char is signed: letters above 0x7F would be negative there
            // and count as control characters.
            EXPECT_EQ(std::count_if(
                          line.begin(),
                          line.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
                      0)
                << line;
        }
        // Each control character became one blank, the last one too: tab, 0x01 and 0x1F give the
        // blanks after Hala, A and B. Both files carry the line.
        EXPECT_NE(file->find("Hala A B "), std::string::npos);
    }
}

} // namespace
} // namespace lm::report
