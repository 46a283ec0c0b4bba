/*
 * Exercises the Qt printer device and the engine's dialogs without a printer or a screen, by
 * pointing QPrinter at a PDF and building dialogs that are never shown. The page test sends two
 * pages through the same Device calls the renderer uses, then turns the PDF back into text to see
 * what landed on which page. The dialog tests read titles, filters and labels from Qt objects, and
 * check that the modal entry points return a failure when no window can be shown. Application-wide
 * state, such as an installed translator, is put back before the test that changed it ends.
 */
#include "page_fixtures.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "printengine/device_factory.h"
#include "printengine/qt/engine_dialogs.h"
#include "printengine/qt/printer_device.h"
#include "printengine/qt/qt_translations.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPageSize>
#include <QPrinter>
#include <QTranslator>

#include <gtest/gtest.h>

#include <filesystem>

namespace lm::print {
namespace {

constexpr const char *kPdfToText = "/usr/bin/pdftotext";

// Leaves the extracted text beside the PDF as "<pdf>.txt" and reads it back. A failed run or read
// gives an empty string, so the caller fails on its first search rather than here.
std::string pdfText(const std::string &pdf)
{
    platform::ProcessRequest request;
    request.program = kPdfToText;
    request.arguments = {"-layout", pdf, pdf + ".txt"};
    platform::Result<int> status = platform::runProcess(request);
    if (!status || *status != 0)
        return {};
    platform::Result<std::string> text = platform::readFileBytes(pdf + ".txt");
    return text ? *text : std::string();
}

// Two pages as the renderer draws them, on any device.
void drawTwoPages(Device &d)
{
    // A failed ASSERT returns from this helper only; the caller still goes on to endDocument().
    ASSERT_TRUE(d.beginPage().ok());
    DeviceCaps caps = d.caps();
    // Multiplying before dividing keeps the integer result close: 1200 units per inch gives 12000
    // / 254 = 47.
    const int unitsPerMm = caps.logPixelsX * 10 / 254;
    // Below 5 units per mm the division gives 0, so the pen is held at 1 unit.
    d.selectPen({0x000000, std::max(1, unitsPerMm / 5)});
    FontSpec font = testing::bodyFont();
    // Replaces the fixture's height, which is worked out for 600 units per inch, with 3 mm at this
    // device's resolution.
    font.height = -3 * unitsPerMm;
    ASSERT_TRUE(d.selectFont(font));
    d.moveTo({20 * unitsPerMm, 30 * unitsPerMm});
    d.textOut("Nośność przekroju");
    const Point line[] = {{20 * unitsPerMm, 35 * unitsPerMm}, {150 * unitsPerMm, 35 * unitsPerMm}};
    d.polyline(line);
    ASSERT_TRUE(d.endPage().ok());
    // Pen and font are not selected again, so this page relies on what the device keeps from the
    // first.
    ASSERT_TRUE(d.beginPage().ok());
    d.moveTo({20 * unitsPerMm, 30 * unitsPerMm});
    d.textOut("Strona 2");
    ASSERT_TRUE(d.endPage().ok());
}

TEST(Printer, CapsAreThePrintableAreaAtThePrintersResolution)
{
    // Qt needs its application object before a printer or widget is created, so this call comes
    // first in each test.
    testing::application();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 5, 10, 5), QPageLayout::Millimeter);
    DeviceCaps caps = printerCaps(printer);
    EXPECT_EQ(caps.logPixelsX, printer.resolution());
    // Kept as a double: truncating 47.24 to 47 would shift the 190 mm width by about 46 units,
    // beyond the 33 allowed at 1200 units per inch.
    const double unitsPerMm = caps.logPixelsX / 25.4;
    // A4 less the margins; the left edge of 10 mm is the unprintable offset. Qt keeps a PDF
    // page's margins in whole points, so each edge may be off by up to one point.
    const double point = caps.logPixelsX / 72.0;
    // Width and height each depend on two margins, hence twice the one-point tolerance of a single
    // offset.
    EXPECT_NEAR(caps.widthPixels, 190 * unitsPerMm, 2 * point);
    EXPECT_NEAR(caps.heightPixels, 287 * unitsPerMm, 2 * point);
    EXPECT_NEAR(caps.physicalOffsetX, 10 * unitsPerMm, point);
    EXPECT_NEAR(caps.physicalOffsetY, 5 * unitsPerMm, point);
    EXPECT_EQ(caps.widthMm, 190);
    EXPECT_FALSE(caps.monochrome());
}

TEST(Printer, APrinterWritingPdfGetsEveryPageWithItsText)
{
    testing::application();
    std::string folder = testing::outputFolder("printer_pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(folder + "report.pdf"));
    printer->setPageSize(QPageSize(QPageSize::A4));
    PrinterDevice device(std::move(printer));
    platform::Result<int> job = device.beginDocument("LME.wyd");
    ASSERT_TRUE(job) << job.error();
    EXPECT_GT(*job, 0);
    drawTwoPages(device);
    ASSERT_TRUE(device.endDocument().ok());

    // Skipping only here means the printing itself is still checked where the tool is absent.
    if (!std::filesystem::exists(kPdfToText))
        GTEST_SKIP() << "pdftotext is not installed (scripts/install-deps.sh installs it)";
    std::string text = pdfText(folder + "report.pdf");
    // pdftotext ends each page with a form feed, so the first one separates the two pages and each
    // text can be tied to its own page.
    size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos) << text;
    EXPECT_NE(text.substr(0, pageBreak).find("Nośność przekroju"), std::string::npos) << text;
    EXPECT_NE(text.substr(pageBreak).find("Strona 2"), std::string::npos) << text;
}

TEST(Dialogs, TheSaveDialogHasTheEnginesTitleFiltersAndSuffix)
{
    testing::application();
    QFileDialog dialog;
    configureEmfSaveDialog(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DRUKUJ"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // The engine passes "All  Files (*.*)" with its two blanks; QFileDialog folds runs of blanks
    // in the filters it shows.
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QStringLiteral("Emf Files (*.emf)"),
                           QStringLiteral("All  Files (*.*)").simplified()}));
    EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Emf Files (*.emf)"));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("emf"));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(Dialogs, QtsOwnWindowsSpeakPolishWhenItsTranslationsAreInstalled)
{
    testing::application();
    // Builds a new dialog on each call, so the label reflects the translators installed at that
    // moment. Qt's own dialog is forced because a native one would not take its label from them.
    const auto acceptText = [] {
        QFileDialog dialog;
        configureEmfSaveDialog(dialog);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        return dialog.labelText(QFileDialog::Accept);
    };
    const QString english = acceptText();

    // A system without them: nothing is installed and nothing fails.
    const std::string empty = testing::outputFolder("no-translations");
    EXPECT_EQ(installPolishQtTranslations(QString::fromStdString(empty)), nullptr);
    EXPECT_EQ(acceptText(), english);

    QTranslator *polish = installPolishQtTranslations();
    if (!polish)
        GTEST_SKIP() << "qtbase_pl.qm is not installed (scripts/install-deps.sh installs it)";
    EXPECT_EQ(acceptText(), QStringLiteral("&Zachowaj"));
    // The translator acts on the whole application, so it is removed and deleted here; the last
    // check shows that English is back for later tests.
    QCoreApplication::removeTranslator(polish);
    delete polish;
    EXPECT_EQ(acceptText(), english);
}

TEST(Dialogs, WithoutAScreenNoModalWindowBlocksTheRun)
{
    testing::application();
    // Must be an ASSERT: with a screen, the calls below could open modal windows and wait for a
    // user.
    ASSERT_FALSE(canShowModalWindows()) << "the tests run under QT_QPA_PLATFORM=offscreen";
    EmfNameChoice choice = askEmfFileName();
    EXPECT_FALSE(choice.path);
    EXPECT_EQ(choice.failure, OpenFailure::DialogFailed);
    DeviceOpening dialog = openPrinterWithDialog();
    EXPECT_FALSE(dialog.device);
    EXPECT_EQ(dialog.failure, OpenFailure::DialogFailed);
    // The count is compared with its earlier value, so messages from other tests in the same
    // process do not matter.
    const int before = dibHeaderMessageCount();
    showDibHeaderMessage();
    EXPECT_EQ(dibHeaderMessageCount(), before + 1);
    EXPECT_EQ(dibHeaderMessageTitle(), QStringLiteral("DIB information header"));
    EXPECT_EQ(dibHeaderMessageText(), QStringLiteral("Cannot read DIB header"));
}

} // namespace
} // namespace lm::print
