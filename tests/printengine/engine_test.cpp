/*
 * Runs whole print jobs through runEngine and checks the result code, the W_X.TXT line, the
 * outputs asked for and the texts drawn. Each test works in a folder of its own, where it writes
 * job and command files before calling the engine with a fake output provider. The provider logs
 * the requests for an output and returns a forwarding device, so the recording can be read after
 * the engine has finished with its device. The provider lives as long as the test, so logs and
 * recordings of one run stay until the test clears them.
 */
#include "printengine/engine.h"

#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "printengine/job_file.h"
#include "printengine/testing/recording_device.h"
#include "tests/bounded_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lm::print {
namespace {

using testing::RecordingDevice;

/// Lets the engine own and destroy its device while the test keeps the recording.
class ForwardingDevice : public Device
{
public:
    explicit ForwardingDevice(RecordingDevice &target)
        : d(target)
    {}

    DeviceCaps caps() const override { return d.caps(); }

    platform::Result<int> beginDocument(const std::string &name) override
    {
        return d.beginDocument(name);
    }

    platform::Status beginPage() override { return d.beginPage(); }

    platform::Status endPage() override { return d.endPage(); }

    platform::Status endDocument() override { return d.endDocument(); }

    void selectPen(const PenSpec &pen) override { d.selectPen(pen); }

    void selectBrush(Brush brush) override { d.selectBrush(brush); }

    void setTextColour(Colour colour) override { d.setTextColour(colour); }

    void setTextAlign(TextAlign align) override { d.setTextAlign(align); }

    bool selectFont(const FontSpec &font) override { return d.selectFont(font); }

    Size textExtent(std::string_view text) override { return d.textExtent(text); }

    std::size_t fitCharacters(std::string_view text, int maxExtent) override
    {
        return d.fitCharacters(text, maxExtent);
    }

    void moveTo(Point p) override { d.moveTo(p); }

    Point currentPosition() const override { return d.currentPosition(); }

    void textOut(std::string_view text) override { d.textOut(text); }

    void polyline(std::span<const Point> points) override { d.polyline(points); }

    void ellipse(const Rect &box) override { d.ellipse(box); }

    void rectangle(const Rect &box) override { d.rectangle(box); }

    void stretchBitmap(const Rect &box, const DibImage &image) override
    {
        d.stretchBitmap(box, image);
    }

private:
    // Not owned: the target sits in FakeOutputs::devices and must outlive this wrapper.
    RecordingDevice &d;
};

/// Outputs that record what the engine asked for and hand out recording devices.
class FakeOutputs : public OutputProvider
{
public:
    // One entry per request, in call order, with its arguments in the text. Runs add to it, so a
    // test that counts entries over several runs clears it first.
    std::vector<std::string> asked;
    EmfNameChoice emfChoice;
    // Applies to the four openings, not to the save dialog, whose outcome comes from emfChoice.
    OpenFailure failOpening = OpenFailure::None;
    std::vector<std::string> openingTrace; ///< what the opening reports for the trace
    std::vector<std::unique_ptr<RecordingDevice>> devices;
    RecordingDevice *device = nullptr; ///< the recording of the last device handed out
    int dibMessages = 0;

    DeviceOpening openEmfPages(const std::string &firstPagePath) override
    {
        return open("emf " + firstPagePath);
    }

    DeviceOpening openDefaultPrinter(Orientation orientation, int duplex) override
    {
        // The orientation is logged as its enumerator's number, so the entry reads like "default
        // printer 1 -1", with the duplex value last.
        return open("default printer " + std::to_string(static_cast<int>(orientation)) + " "
                    + std::to_string(duplex));
    }

    DeviceOpening openPrinterWithDialog() override { return open("print dialog"); }

    DeviceOpening openMetafileClipboard(const std::string &temporaryFolder) override
    {
        return open("clipboard " + temporaryFolder);
    }

    EmfNameChoice askEmfFileName() override
    {
        asked.push_back("save dialog");
        return emfChoice;
    }

    void showDibHeaderMessage() override { ++dibMessages; }

private:
    // Shared by the four openings. The request is logged before the failure check, so a refused
    // opening is in the list too, and the trace lines go out with success and failure alike.
    DeviceOpening open(std::string what)
    {
        asked.push_back(std::move(what));
        DeviceOpening o;
        o.trace = openingTrace;
        if (failOpening != OpenFailure::None) {
            o.failure = failOpening;
            o.reason = "refused by the test";
            return o;
        }
        // Held by pointer, so when the vector grows the recordings stay where they are and the
        // references in earlier forwarding devices remain valid.
        devices.push_back(std::make_unique<RecordingDevice>());
        device = devices.back().get();
        o.device = std::make_unique<ForwardingDevice>(*device);
        return o;
    }
};

class Engine : public ::testing::Test
{
protected:
    std::string root;
    std::string work; ///< the engine's current folder
    std::string jobs; ///< where the job files of a test lie
    FakeOutputs outputs;

    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the path, so tests do not see each other's files.
        root = std::string(LM_TEST_OUTPUT_DIR) + "/engine/" + info->name() + "/";
        // Clears what an earlier run left. An old fort.91 would switch the trace on, and an old
        // W_X.TXT could pass for a new result.
        std::filesystem::remove_all(root);
        work = root + "work/";
        // The dot and underscore are deliberate test data: page naming must change the file name
        // and leave such a folder as it is.
        jobs = root + "job.folder_1/";
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(jobs);
        // Default body and header files. A command line is followed by a line with its text; tests
        // that need other content overwrite these.
        write(jobs + "LME.wyd", "3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5\r\nTekst\r\n");
        write(jobs + "LME1.wyd", "3,5.,10.,1\r\nNaglowek\r\n");
    }

    void write(const std::string &path, const std::string &bytes)
    {
        // A failed ASSERT leaves this helper, not the test that called it. The path is printed to
        // show which file was meant.
        ASSERT_TRUE(platform::writeFileAtomically(path, bytes).ok()) << path;
    }

    std::string read(const std::string &path)
    {
        const auto bytes = platform::readFileBytes(path);
        // A missing file gives a text that no expected content equals, so the comparison fails
        // with a readable message.
        return bytes ? *bytes : std::string("<missing>");
    }

    EngineOutcome run(std::vector<std::string> arguments)
    {
        // The job runs with work as the current folder and tmp/ under the root as the temporary
        // one. The same outputs object serves each run of a test.
        return runEngine({std::move(arguments), work, root + "tmp/"}, outputs);
    }

    // Writes W_KK.txt over any earlier one and returns its path for run(). Its lines are the
    // parameters, the body file and, unless header is false, the page-header file.
    std::string job(const std::string &line1, bool header = true)
    {
        std::string text = line1 + "\r\n" + jobs + "LME.wyd\r\n";
        if (header)
            text += jobs + "LME1.wyd\r\n";
        write(jobs + "W_KK.txt", text);
        return jobs + "W_KK.txt";
    }
};

TEST_F(Engine, ResultFileBesideTheJobFileByteForByte)
{
    const EngineOutcome out = run({job("-2, 1.0, 0.5, 0.9")});
    EXPECT_EQ(out.i_ret, 7) << "the recording device's document number";
    EXPECT_EQ(read(jobs + "W_X.TXT"), "           7           1\r\n");
    // The EMF pages go to the job file's folder; its "." and "_" stay untouched.
    ASSERT_EQ(outputs.asked.size(), 1u);
    EXPECT_EQ(outputs.asked[0], "emf " + jobs + "$a1.emf");
    EXPECT_EQ(exitStatusFor(out.i_ret), 0);
}

TEST_F(Engine, ResultLineFormat)
{
    // Both numbers are right-aligned in 12 columns: -12 gets nine spaces before it. The longest
    // value here, -2147483647, takes 11 characters, so a space still parts the two fields.
    EXPECT_EQ(resultFileLine(-12, 0), "         -12           0\r\n");
    EXPECT_EQ(resultFileLine(2147483647, -2147483647), "  2147483647 -2147483647\r\n");
    // A negative result gives exit status 1, zero gives 0, and so does a positive document number
    // such as the 7 above.
    EXPECT_EQ(exitStatusFor(-12), 1);
    EXPECT_EQ(exitStatusFor(0), 0);
}

TEST_F(Engine, OutputModes)
{
    struct Case
    {
        const char *line;
        const char *asked;
    };

    const std::string tmp = root + "tmp/";
    // The first number of the line picks the output: -1 and 0 the default printer, 1 and 7 the
    // print dialog, -3 the clipboard, -20 EMF pages. Both printer rows expect duplex -1, but the
    // longer line gives orientation 2 instead of 1.
    const Case cases[] = {
        {"-1, 1.0, 0.5, 0.9", "default printer 1 -1"},
        {"0, 1.0, 0.5, 0.9, 1, -2, 1", "default printer 2 -1"},
        {"1, 1.0, 0.5, 0.9", "print dialog"},
        {"7, 1.0, 0.5, 0.9", "print dialog"},
        {"-3, 1.0, 0.5, 0.9", "clipboard "},
        {"-20", "emf "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        outputs.asked.clear();
        run({job(c.line)});
        ASSERT_EQ(outputs.asked.size(), 1u);
        // Compares just the start, because the EMF and clipboard entries go on with a path. The
        // full entries are checked after the loop.
        EXPECT_EQ(outputs.asked[0].substr(0, std::string(c.asked).size()), c.asked);
    }
    outputs.asked.clear();
    run({job("-20")});
    // The mode -20 starts its pages at $a2.emf, whereas -2 starts them at $a1.emf.
    EXPECT_EQ(outputs.asked[0], "emf " + jobs + "$a2.emf");
    outputs.asked.clear();
    run({job("3, 1.0, 0.5, 0.9")});
    EXPECT_EQ(outputs.asked[0], "clipboard " + tmp);
}

TEST_F(Engine, FailuresHaveTheirOwnCodes)
{
    // The opening field makes the provider refuse the output, while emfName and dialog are what
    // the save dialog answers. The dialog is asked in mode 2, so the other rows leave those two
    // fields empty.
    struct Case
    {
        const char *name;
        std::string line;
        OpenFailure opening;
        std::optional<std::string> emfName;
        OpenFailure dialog;
        int code;
    };

    const Case cases[] = {
        {"save dialog cancelled",
         "2, 1.0, 0.5, 0.9",
         OpenFailure::None,
         std::nullopt,
         OpenFailure::Cancelled,
         result::kCancelled},
        {"save dialog failed",
         "2, 1.0, 0.5, 0.9",
         OpenFailure::None,
         std::nullopt,
         OpenFailure::DialogFailed,
         result::kSaveDialogFailed},
        {"emf cannot be created",
         "-2",
         OpenFailure::CannotCreate,
         {},
         {},
         result::kCannotCreateOutput},
        {"print dialog cancelled",
         "1, 1.0, 0.5, 0.9",
         OpenFailure::Cancelled,
         {},
         {},
         result::kCancelled},
        {"print dialog failed",
         "1, 1.0, 0.5, 0.9",
         OpenFailure::DialogFailed,
         {},
         {},
         result::kPrintDialogFailed},
        {"no printer",
         "-1, 1.0, 0.5, 0.9",
         OpenFailure::NoPrinter,
         {},
         {},
         result::kNoDefaultPrinter},
        {"clipboard cannot be written",
         "3, 1.0, 0.5, 0.9",
         OpenFailure::CannotCreate,
         {},
         {},
         result::kCannotCreateOutput},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        outputs.failOpening = c.opening;
        outputs.emfChoice = {c.emfName, c.dialog};
        const EngineOutcome out = run({job(c.line)});
        EXPECT_EQ(out.i_ret, c.code);
        // The second number is 0 because each of these jobs ends before a page is started.
        EXPECT_EQ(read(jobs + "W_X.TXT"), resultFileLine(c.code, 0));
    }
    EXPECT_FALSE(platform::fileExists(jobs + "$a1.emf"));
}

TEST_F(Engine, SaveDialogNameIsUsed)
{
    // Mode 2 asks for the name first and then opens exactly that path, hence two entries in this
    // order.
    outputs.emfChoice = {root + "raport.emf", OpenFailure::None};
    EXPECT_GT(run({job("2, 1.0, 0.5, 0.9")}).i_ret, 0);
    ASSERT_EQ(outputs.asked.size(), 2u);
    EXPECT_EQ(outputs.asked[0], "save dialog");
    EXPECT_EQ(outputs.asked[1], "emf " + root + "raport.emf");
}

TEST_F(Engine, JobFileProblems)
{
    // A parameter line with no command file after it is a bad job file, and so is a first line
    // without a number below. Both end with the same code.
    write(jobs + "one.txt", "3, 1.0, 0.5, 0.9\r\n");
    EXPECT_EQ(run({jobs + "one.txt"}).i_ret, result::kBadJobFile);
    EXPECT_EQ(read(jobs + "W_X.TXT"), "         -12           0\r\n");

    write(jobs + "nokod.txt", "x y\r\n" + jobs + "LME.wyd\r\n");
    EXPECT_EQ(run({jobs + "nokod.txt"}).i_ret, result::kBadJobFile);

    // The job file itself is sound here, so the code names the command file and the result still
    // goes beside the job file.
    write(jobs + "nofile.txt", "3, 1.0, 0.5, 0.9\r\n" + jobs + "missing.wyd\r\n");
    EXPECT_EQ(run({jobs + "nofile.txt"}).i_ret, result::kCannotOpenCommandFile);
    EXPECT_EQ(read(jobs + "W_X.TXT"), "         -13           0\r\n");

    // A missing job file and no W_KK.TXT in the current folder: -11, written there.
    EXPECT_EQ(run({jobs + "missing.txt"}).i_ret, result::kNoJobFile);
    EXPECT_EQ(read(work + "W_X.TXT"), "         -11           0\r\n");
    // With no argument at all the engine looks in the current folder as well and ends with the
    // same code.
    EXPECT_EQ(run({}).i_ret, result::kNoJobFile);
}

TEST_F(Engine, JobLineOutOfRangeAndTheLargestFirstPageNumber)
{
    // Characters per line beyond any line: the job fails before anything is opened.
    EXPECT_EQ(run({job("-2, 1.0, 0.5, 0.9, 1, 2147483647, 0")}).i_ret, result::kBadJobFile);
    EXPECT_EQ(read(jobs + "W_X.TXT"), "         -12           0\r\n");
    EXPECT_TRUE(outputs.asked.empty());

    // The largest first page number, in either form, starts the pages at 32767.
    write(jobs + "LME.wyd", "13,5.,28.,1\r\nStrona 1\r\n");
    // The fifth number is the first page number, given once with commas and once with spaces
    // between the values.
    for (const char *line : {"-2, 1.0, 0.5, 0.9, 2147483647", "-2 1.0 0.5 0.9 2147483647"}) {
        SCOPED_TRACE(line);
        // Without the header file the body's text is the sole one drawn, which the count below
        // relies on.
        const EngineOutcome out = run({job(line, false)});
        EXPECT_GT(out.i_ret, 0);
        ASSERT_NE(outputs.device, nullptr);
        const auto texts = outputs.device->ofKind(testing::Recorded::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        // Command 13 puts the current page number in place of the one in its text, so "Strona 1"
        // is drawn as "Strona 32767".
        EXPECT_EQ(texts[0].text, "Strona 32767");
        // The second number is the page number after the last page: 32767 + 1 = 32768.
        EXPECT_EQ(read(jobs + "W_X.TXT"), "           7       32768\r\n");
    }
}

TEST_F(Engine, FallsBackToTheJobFileInTheCurrentFolder)
{
    // The argument names a missing file, so this one is used. The EMF pages and W_X.TXT then go to
    // its folder, not to the one named in the argument.
    write(work + "W_KK.TXT", "-2, 1.0, 0.5, 0.9\r\n" + jobs + "LME.wyd\r\n");
    EXPECT_GT(run({jobs + "missing.txt"}).i_ret, 0);
    EXPECT_EQ(outputs.asked[0], "emf " + work + "$a1.emf")
        << "the output folder is the current one";
    EXPECT_EQ(read(work + "W_X.TXT"), "           7           1\r\n");
    outputs.asked.clear();
    EXPECT_GT(run({}).i_ret, 0);
    EXPECT_EQ(outputs.asked[0], "emf " + work + "$a1.emf");
}

TEST_F(Engine, QuotedArgumentAndLongPaths)
{
    // A program folder far longer than 80 characters still finds both command files.
    const std::string deep = jobs + std::string(90, 'd') + "/";
    std::filesystem::create_directories(deep);
    write(deep + "LME.wyd", "13,5.,28.,1\r\nStrona 1\r\n10\r\n");
    write(deep + "LME1.wyd", "13,5.,10.,1\r\nStrona 1\r\n");
    write(deep + "W_KK.txt",
          "-2, 1.0, 0.5, 0.9\r\n" + deep + "LME.wyd\r\n" + deep + "LME1.wyd\r\n");
    // The quotes around the argument must be removed before the path is opened.
    const EngineOutcome out = run({"\"" + deep + "W_KK.txt\""});
    EXPECT_GT(out.i_ret, 0);
    ASSERT_NE(outputs.device, nullptr);
    const auto texts = outputs.device->ofKind(testing::Recorded::Kind::Text);
    // Command 10 starts a second page. The body's text is on page 1, then the header is drawn on
    // page 2 with its number changed to 2.
    ASSERT_EQ(texts.size(), 2u) << "the header was replayed on page 2";
    EXPECT_EQ(texts[1].text, "Strona 2");
    // Pages 1 and 2 were printed, so the next number is 3.
    EXPECT_EQ(read(deep + "W_X.TXT"), "           7           3\r\n");
}

TEST_F(Engine, CommandFilesNamedInCodePage1250OrByTheFileSystemsOwnBytes)
{
    struct Case
    {
        const char *name;
        std::string folder; ///< UTF-8, as the file system names it
        bool cp1250;        ///< the job file names it in code page 1250, as today's files do
    };

    // The last name is split into two literals because a hex escape takes as many hex digits as
    // follow: the letter a would otherwise become part of the escape.
    const Case cases[] = {
        {"Polish letters in code page 1250", "Obliczenia łukowe", true},
        {"Cyrillic, no code page 1250 form", "Программа", false},
        {"a letter outside code page 1250 among Polish ones", "Łódź ñ 中", false},
        {"a name in an 8-bit code, not UTF-8",
         "Espa\xF1"
         "a",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = jobs + c.folder + "/";
        std::filesystem::create_directories(folder);
        write(folder + "LME.wyd", "13,5.,28.,1\r\nStrona 1\r\n10\r\n");
        write(folder + "LME1.wyd", "13,5.,10.,1\r\nStrona 1\r\n");
        std::string bytes;
        if (c.cp1250) {
            bytes = "-2, 1.0, 0.5, 0.9\r\n" + platform::utf8ToCp1250(folder + "LME.wyd") + "\r\n"
                    + platform::utf8ToCp1250(folder + "LME1.wyd") + "\r\n";
            // A question mark here would be a letter lost in the conversion, and the job would
            // name another folder.
            ASSERT_EQ(bytes.find('?'), std::string::npos);
        } else {
            // Names without a code page 1250 form go through encodeJobFile, and the engine must
            // read back what it wrote. The result is checked before value() is taken.
            const auto encoded = encodeJobFile(
                {.kod = -2}, folder + "LME.wyd", std::string_view(folder + "LME1.wyd"));
            ASSERT_TRUE(encoded.ok()) << encoded.error();
            bytes = encoded.value();
        }
        write(folder + "W_KK.txt", bytes);
        const EngineOutcome out = run({folder + "W_KK.txt"});
        EXPECT_GT(out.i_ret, 0);
        ASSERT_NE(outputs.device, nullptr);
        const auto texts = outputs.device->ofKind(testing::Recorded::Kind::Text);
        ASSERT_EQ(texts.size(), 2u) << "both command files were read";
        EXPECT_EQ(texts[1].text, "Strona 2");
        // The list is not cleared between cases, so the last entry belongs to this run. The folder
        // must come back in the file system's own bytes.
        EXPECT_EQ(outputs.asked.back(), "emf " + folder + "$a1.emf");
    }
}

TEST_F(Engine, ACommandWithANumberOutOfRangeEndsTheJobWithItsCode)
{
    // Three texts, the second with 1e30 as its fifth value. The first is drawn, the second stops
    // the run, and the third is never reached.
    write(jobs + "LME.wyd",
          "3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5\r\nPrzed\r\n"
          "3,5.,32.,1,1e30,3.0,1.,0.,0,0,0,400,5\r\nZa szeroki\r\n"
          "3,5.,36.,1\r\nPo\r\n");
    const EngineOutcome out = run({job("-2, 1.0, 0.5, 0.9", false)});
    EXPECT_EQ(out.i_ret, result::kCommandOutOfRange);
    // The second number is 1, not 0, because the output was already open and a page had begun.
    EXPECT_EQ(read(jobs + "W_X.TXT"), resultFileLine(result::kCommandOutOfRange, 1));
    ASSERT_NE(outputs.device, nullptr);
    const auto texts = outputs.device->ofKind(testing::Recorded::Kind::Text);
    ASSERT_EQ(texts.size(), 1u) << "the run ends at the refused command";
    EXPECT_EQ(texts[0].text, "Przed");
    EXPECT_EQ(exitStatusFor(out.i_ret), 1);
}

TEST_F(Engine, HeaderFileMissingDoesNotFailTheJob)
{
    // The third line names a file that does not exist. A page header is optional, unlike the body
    // file, whose absence gives kCannotOpenCommandFile.
    write(jobs + "h.txt", "-2, 1.0, 0.5, 0.9\r\n" + jobs + "LME.wyd\r\n" + jobs + "none.wyd\r\n");
    EXPECT_GT(run({jobs + "h.txt"}).i_ret, 0);
}

// Each file within its bounds is read; beyond either it is one that cannot be read: a job file
// is missing (none in the current folder either), a command file cannot be opened, a page-header
// file is left out.
TEST_F(Engine, EachFileIsReadUpToItsBoundsAndBeyondThemAsUnreadable)
{
    // The page header is replayed from the second page on.
    const std::string body = "3,5.,28.,1\r\nTekst\r\n10\r\n3,5.,28.,1\r\nDalej\r\n";
    const std::string header = "3,5.,10.,1\r\nNaglowek\r\n";
    const std::string jobText =
        "-2, 1.0, 0.5, 0.9\r\n" + jobs + "LME.wyd\r\n" + jobs + "LME1.wyd\r\n";

    const struct
    {
        const char *file;
        platform::TextBounds bounds;
        const std::string &base;
        int failure; ///< the result beyond the bounds; 0: the job runs without the file
    } files[] = {
        // Only the job file's size is bounded: the lines after its third are never made.
        {"W_KK.txt", {kMaxJobFileSize, kMaxJobFileSize / 2}, jobText, result::kNoJobFile},
        {"LME.wyd", kCommandFileBounds, body, result::kCannotOpenCommandFile},
        {"LME1.wyd", kHeaderFileBounds, header, 0},
    };

    for (const auto &f : files) {
        for (const auto &c : testfiles::boundCases(f.bounds, f.base)) {
            SCOPED_TRACE(std::string(f.file) + " " + c.name);
            // The job file's row is recognised by its base text. A case with too many lines would
            // expect a failure that its reading does not give.
            if (f.base == jobText && c.lines > f.bounds.maxLines)
                continue;
            // All three files are rewritten because the previous case padded one of them. The
            // padded file is written last, over its plain version.
            write(jobs + "W_KK.txt", jobText);
            write(jobs + "LME.wyd", body);
            write(jobs + "LME1.wyd", header);
            write(jobs + f.file, testfiles::paddedFile(f.base, c.lines, c.bytes));
            // Reset so that a run which opens nothing cannot be judged by the recording of an
            // earlier case.
            outputs.device = nullptr;
            const EngineOutcome out = run({jobs + "W_KK.txt"});
            // A body or job file beyond its bounds ends the job, so there is no drawing to
            // compare.
            if (!c.reads && f.failure != 0) {
                EXPECT_EQ(out.i_ret, f.failure);
                continue;
            }
            EXPECT_GT(out.i_ret, 0);
            ASSERT_NE(outputs.device, nullptr);
            std::vector<std::string> drawn;
            for (const auto &t : outputs.device->ofKind(testing::Recorded::Kind::Text))
                drawn.push_back(t.text);
            // After the check above, a file that was not read can only be the page header, so the
            // header's text is missing in exactly that case.
            const bool headerDrawn = c.reads || f.failure != 0;
            // The header comes between the two body texts because it is drawn at the start of page
            // 2, before the body goes on.
            const std::vector<std::string> expected =
                headerDrawn ? std::vector<std::string>{"Tekst", "Naglowek", "Dalej"}
                            : std::vector<std::string>{"Tekst", "Dalej"};
            EXPECT_EQ(drawn, expected);
        }
    }
}

TEST_F(Engine, TraceOnlyWhenFort91Exists)
{
    run({job("-2, 1.0, 0.5, 0.9")});
    EXPECT_FALSE(platform::fileExists(work + "fort.91"));
    // The file's presence switches the trace on; the run before did not create it. Its old content
    // is replaced, not added to.
    write(work + "fort.91", "old content");
    run({job("-2, 1.0, 0.5, 0.9")});
    const std::string trace = read(work + "fort.91");
    // rfind with position 0 tests whether the trace starts with this line.
    EXPECT_EQ(trace.rfind("wersja: 20151214-1\r\n", 0), 0u);
    EXPECT_NE(trace.find(" isok po Print unit= 7"), std::string::npos);
    EXPECT_EQ(trace.find("old content"), std::string::npos);
}

TEST_F(Engine, TraceHasTheOutputsSetUpLines)
{
    // An empty file is enough to switch the trace on.
    write(work + "fort.91", "");
    // What the printer's opening found comes before the renderer's device values.
    outputs.openingTrace = {" po PRINTDLG_Struct%hDC   hDC= 1", "Drukarka"};
    run({job("-1, 1.0, 0.5, 0.9")});
    std::string trace = read(work + "fort.91");
    const std::size_t dc = trace.find(" po PRINTDLG_Struct%hDC   hDC= 1\r\nDrukarka\r\n");
    EXPECT_NE(dc, std::string::npos) << trace;
    EXPECT_LT(dc, trace.find(" physical offsets")) << trace;

    // An EMF that cannot be created: its name, then the code.
    outputs.openingTrace.clear();
    outputs.failOpening = OpenFailure::CannotCreate;
    run({job("-2, 1.0, 0.5, 0.9")});
    trace = read(work + "fort.91");
    // The trace gives the path that was asked for, then the code and the reason text set by the
    // fake's open().
    EXPECT_NE(trace.find("niemozliwe odtwarcie do zapisu pliku emf (FileName " + jobs
                         + "$a1.emf\r\n Blad otwarcia= -3 refused by the test\r\n"),
              std::string::npos)
        << trace;
}

} // namespace
} // namespace lm::print
