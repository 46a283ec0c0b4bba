// LME_Wyniki with the real imprima: the preview is the report, "ZapiszEMF" through the save
// dialog's scripted answer writes pages an independent reader parses, "Drukuj" without a printer
// is said, and "Drukuj" through a CUPS-PDF queue prints the report's headings.

#include "app/design/language_tables.h"
#include "app/report/compose_report.h"
#include "app/report/ui/report_window.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "printengine/command_reader.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/emf/metafile_clipboard.h"
#include "printengine/qt/engine_dialogs.h"
#include "printengine/renderer.h"
#include "printengine/text_encoding.h"
#include "report_fixture.h"
#include "tests/cups_test_server.h"
#include "tests/large_picture.h"
#include "tests/print_backends/svg_reader.h"
#include "tests/report/report_fixtures.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace lm::report {
namespace {

namespace fs = std::filesystem;

const std::string kEngineFolder = std::string(LM_BIN_DIR) + "/";

/// Sets an environment variable for a scope and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const std::string &value)
        : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }

    ~ScopedEnvironment()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

/// Whether some text holds `piece`.
bool contains(const std::vector<std::string> &texts, const std::string &piece)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string &t) {
        return t.find(piece) != std::string::npos;
    });
}

class RealEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kEngineFolder + "imprima"))
            GTEST_SKIP() << "imprima is not built";
        testing::application();
        f = testing::makeFolders("real", kEngineFolder);
        // A finished run of a lipped channel in compression with bending, in the Polish tables.
        d = test::lippedChannelInCompression();
        ASSERT_TRUE(design::LoadResultLanguageTables(d, kEngineFolder, messages));
        d.ReportHeaderLine1 = "Hala magazynowa " + std::to_string(::getpid());
        d.ReportHeaderLine2 = "Płatew dachowa P-1";
        d.FirstPageNumber = 1;
    }

    std::unique_ptr<LME_Wyniki> open()
    {
        ReportEnvironment env{
            f.engine, reportComposer({f.engine.programFolder, kEngineFolder}, messages), {}};
        auto window = std::make_unique<LME_Wyniki>(d, env, messages, trace);
        window->load();
        window->show();
        return window;
    }

    testing::ReportFolders f;
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    design::TraceFiles trace;
};

TEST_F(RealEngine, ThePreviewIsTheReport)
{
    auto window = open();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const std::vector<std::string> texts = testing::metafileTexts(window->previewMetafile());
    EXPECT_TRUE(contains(texts, d.ReportHeaderLine1));
    EXPECT_TRUE(contains(texts, "Płatew dachowa P-1"));
    EXPECT_TRUE(contains(texts, "Wyniki sprawdzenia nośności elementu"));
    EXPECT_TRUE(contains(texts, "Dane elementu"));
    EXPECT_TRUE(contains(texts, "Obciążenia"));
    EXPECT_TRUE(contains(texts, "S350GD"));
    // One picture without pages: the frame's header stands once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), d.ReportHeaderLine1), 1);

    const QImage &image = window->previewImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(window->Picture2()->size(), image.size());
    EXPECT_GT(image.height(), window->Picture1()->height());
    EXPECT_TRUE(window->VScroll1()->isEnabled());
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500) << "the picture holds the drawing";
    ASSERT_TRUE(window->grab().save(QString::fromStdString(f.root + "preview.png")));
    image.save(QString::fromStdString(f.root + "preview-whole.png"));
}

TEST_F(RealEngine, ZapiszEmfWritesPagesThatAnIndependentReaderParses)
{
    auto window = open();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const std::string out = f.root + "out/";
    fs::create_directories(out);
    {
        ScopedEnvironment answer(print::kSaveDialogAnswerVariable, out + "raport.emf");
        window->button(ReportKey::ZapiszEMF)->trigger();
    }
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    std::vector<std::string> pages;
    for (const char *name : {"raport.emf", "raport_1.emf", "raport_2.emf"})
        if (fs::exists(out + name))
            pages.push_back(out + name);
    ASSERT_GE(pages.size(), 1u);
    if (!print::testing::haveEmf2Svg())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    for (const std::string &page : pages) {
        SCOPED_TRACE(page);
        std::optional<print::testing::SvgPage> svg = print::testing::readWithEmf2Svg(page);
        ASSERT_TRUE(svg);
        bool header = false;
        for (const auto &t : svg->texts)
            header |= t.text == d.ReportHeaderLine1;
        EXPECT_TRUE(header) << "the frame stands on every page";
    }

    // A cancelled save dialog: nothing said, nothing written.
    const auto before = std::distance(fs::directory_iterator(out), fs::directory_iterator());
    {
        ScopedEnvironment cancel(print::kSaveDialogAnswerVariable, "");
        window->button(ReportKey::ZapiszEMF)->trigger();
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), before);
    ASSERT_TRUE(window->session().lastRun().i_ret);
    EXPECT_EQ(*window->session().lastRun().i_ret, 0);
}

// A program folder and an installed-contents folder whose names hold letters outside code page
// 1250: the job file and the command files still name files the engine finds, so the preview
// draws the report with its pictures and the EMF pages are written where the dialog said.
TEST_F(RealEngine, FoldersNamedOutsideCodePage1250PreviewAndSavePages)
{
    const std::string program = f.root + "Программа ñ 中/";
    const std::string contents = f.root + "Содержимое/";
    fs::create_directories(program);
    fs::create_directories(contents);
    for (const auto &entry : fs::directory_iterator(kEngineFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".bmp") || name == "LMlogo.cfg")
            fs::copy_file(entry.path(), contents + name);
    }
    // The run's sketches in the program folder, and the session's temporary folder, where the
    // preview is left, named outside the code page too.
    for (const char *sketch : {"LMrysrob.bmp", "LMrob2.bmp", "LMrysro3.bmp"})
        fs::copy_file(kEngineFolder + "1wpd.bmp", program + sketch);
    const std::string temporary = f.root + "Временная/";
    fs::create_directories(temporary);
    fs::permissions(temporary, fs::perms::owner_all);
    f.engine.programFolder = program;
    f.engine.temporaryFolder = temporary;
    ReportEnvironment env{f.engine, reportComposer({program, contents}, messages), {}};
    auto window = std::make_unique<LME_Wyniki>(d, env, messages, trace);
    window->load();
    window->show();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const std::string &preview = window->previewMetafile();
    EXPECT_TRUE(contains(testing::metafileTexts(preview), d.ReportHeaderLine1));

    // Every picture LME.wyd names is drawn: the logo, the bracing picture and the sketches.
    const auto body = platform::readFileBytes(program + kCommandFileName);
    ASSERT_TRUE(body);
    int named = 0;
    for (const print::Command &c : print::parseCommandText(*body)) {
        if (c.code != print::CommandCode::Bitmap)
            continue;
        const std::string &path = std::get<print::BitmapFields>(c.fields).path;
        named += fs::exists(print::filesystemPath(path)) ? 1 : 0;
    }
    EXPECT_EQ(named, 5);
    int drawn = 0;
    if (auto doc = print::EmfDocument::parse(preview))
        for (const print::EmfRecord &r : doc->records())
            drawn += r.type() == print::kEmrStretchDibits ? 1 : 0;
    EXPECT_EQ(drawn, named);

    const std::string out = f.root + "Отчёт/";
    fs::create_directories(out);
    {
        ScopedEnvironment answer(print::kSaveDialogAnswerVariable, out + "raport.emf");
        window->button(ReportKey::ZapiszEMF)->trigger();
    }
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_TRUE(fs::exists(out + "raport.emf"));
    ASSERT_TRUE(window->session().lastRun().i_ret);
    EXPECT_GT(*window->session().lastRun().i_ret, 0);
}

// A report naming the largest picture three times on one page: its preview would be larger than
// the metafile reader takes, so the engine makes none and the report says what failed.
TEST_F(RealEngine, APageOfPicturesTooLargeForAMetafileIsSaidAndLeavesNothing)
{
    const std::string &program = f.engine.programFolder;
    const std::string picture = program + "logo.bmp";
    testfiles::writeLargestPicture(picture);
    const ComposeFunction compose = [&](design::DesignData &) -> platform::Status {
        const std::vector<std::string> body = {"3,20.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5",
                                               "Logo",
                                               "5,20.,40.,40.,40.",
                                               picture,
                                               "5,20.,90.,40.,40.",
                                               picture,
                                               "5,20.,140.,40.,40.",
                                               picture};
        if (platform::Status s = platform::writeCp1250Lines(program + kCommandFileName, body); !s)
            return s;
        return platform::writeCp1250Lines(program + kHeaderFileName, {"3,20.,10.,1", "Nagłówek"});
    };
    ReportSession session(d, {f.engine, compose, {}}, messages);

    EXPECT_FALSE(session.makePreview(false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Lamina E");
    EXPECT_EQ(messages.shown[0].text,
              "Nie udało się przygotować podglądu raportu.\r\nNie można utworzyć metapliku "
              "podglądu.");
    EXPECT_EQ(session.lastRun().i_ret, print::result::kCannotCreateOutput);
    EXPECT_FALSE(fs::exists(f.engine.temporaryFolder + print::kMetafileClipboardName));
}

TEST_F(RealEngine, DrukujWithoutAPrinterIsSaid)
{
    auto window = open();
    ASSERT_TRUE(messages.shown.empty());
    {
        // A CUPS server nobody answers on: no default printer.
        ScopedEnvironment cups("CUPS_SERVER", f.root + "none.sock");
        window->button(ReportKey::Drukuj)->trigger();
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Lamina E");
    EXPECT_EQ(messages.shown[0].text,
              "Nie udało się wydrukować raportu.\r\nNie ma drukarki domyślnej albo nie można jej "
              "otworzyć.\r\nUstaw drukarkę domyślną w systemie albo drukuj przez okno wyboru "
              "drukarki.");
    EXPECT_TRUE(window->isVisible());
}

using namespace cupstest;

// The report printed through a CUPS server of the test's own, one cups-pdf queue as the default.
class RealEngineWithCups : public RealEngine
{
protected:
    void SetUp() override
    {
        RealEngine::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        server.start("/tmp/lm-report-cups-XXXXXX", "LaminaReport", "lmreporttest");
    }

    void TearDown() override
    {
        // A failed test keeps the server's logs for a person to read.
        server.stop(HasFailure());
        for (const std::string &file : outputs)
            fs::remove(file);
        if (printLock >= 0)
            ::close(printLock);
    }

    CupsTestServer server;
    std::vector<std::string> outputs;
    int printLock = -1;
};

TEST_F(RealEngineWithCups, DrukujPrintsTheReportOnTheDefaultPrinter)
{
    auto window = open();
    ASSERT_TRUE(messages.shown.empty());
    // cups-pdf names the file after the job, "LME": the runs of this test on one machine (other
    // build folders too) print one at a time.
    printLock = ::open("/tmp/lamina-report-cups-pdf.lock", O_CREAT | O_RDWR, 0666);
    ASSERT_GE(printLock, 0);
    ASSERT_EQ(::flock(printLock, LOCK_EX), 0);
    std::set<std::string> before;
    for (const auto &entry : fs::directory_iterator(kAnonymousOutput))
        before.insert(entry.path().string());
    {
        ScopedEnvironment cupsServer("CUPS_SERVER", server.socket);
        ScopedEnvironment user("CUPS_USER", "lmreporttest");
        window->button(ReportKey::Drukuj)->trigger();
    }
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    // Ours is the new PDF whose text holds this run's header line.
    std::string text;
    auto printed = [&] {
        if (runTool(kLpstat, {"-o", server.queue}, server.environment()) != 0)
            return false;
        for (const auto &entry : fs::directory_iterator(kAnonymousOutput)) {
            const std::string pdf = entry.path().string();
            if (before.contains(pdf) || !pdf.ends_with(".pdf"))
                continue;
            if (runTool(kPdfToText, {pdf, pdf + ".txt"}) != 0)
                continue;
            auto bytes = platform::readFileBytes(pdf + ".txt");
            fs::remove(pdf + ".txt");
            if (bytes && bytes->find(d.ReportHeaderLine1) != std::string::npos) {
                outputs.push_back(pdf);
                fs::copy_file(pdf, f.root + "printed.pdf", fs::copy_options::overwrite_existing);
                text = *bytes;
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(waitFor(printed, std::chrono::seconds(300)))
        << "no PDF from cups-pdf; see " << server.folder << "/log/error_log";
    // The CUPS route keeps the text layer of the Latin letters only: headings without Polish
    // letters are read back.
    for (const char *heading : {"Dane elementu", "S350GD"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
}

} // namespace
} // namespace lm::report
