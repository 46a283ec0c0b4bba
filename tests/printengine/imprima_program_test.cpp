// The program imprima run as the report window runs it: a job file's path as its one argument.
// EMF pages are checked with an independent reader (emf2svg-conv) when it is installed.

#include "platform/atomic_file.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "tests/deadline.h"
#include "tests/stand_in_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

namespace lm::print {
namespace {

const std::string kImprima = std::string(LM_BIN_DIR) + "/imprima";
const std::string kEmf2Svg = "/usr/bin/emf2svg-conv";

// Gives every test a folder of its own, named after the test, with the job's files in one branch
// and the program's temporary files in the other. Both are plain siblings, so a test can count
// what lands in tmp without meeting its own input.
class ImprimaProgram : public ::testing::Test
{
protected:
    std::string folder; ///< holds "." and "_", which page names must leave alone
    std::string tmp;

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test has to cope with paths
        // that were not set.
        if (!platform::fileExists(kImprima))
            GTEST_SKIP() << "imprima is not built";
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string root = std::string(LM_TEST_OUTPUT_DIR) + "/imprima/" + info->name();
        // Pages left by an earlier run would satisfy the existence checks below, so the whole tree
        // goes first.
        std::filesystem::remove_all(root);
        folder = root + "/Lamina.v1_dane/";
        tmp = root + "/tmp/";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(tmp);
    }

    // Takes UTF-8 and stores code page 1250, which is what the program reads. The ASSERT leaves
    // only this helper: after a failed write the test goes on, already marked as failed.
    void write(const std::string &name, const std::vector<std::string> &utf8Lines)
    {
        ASSERT_TRUE(platform::writeCp1250Lines(folder + name, utf8Lines).ok());
    }

    // Returns the exit status, or -1 when the program could not be run to its end. That -1 would
    // pass a "not 0" check, so the EXPECT inside is what fails the test then.
    int run(const std::vector<std::string> &arguments)
    {
        platform::ProcessRequest request;
        request.program = kImprima;
        request.arguments = arguments;
        // TMPDIR brings the preview's metafile into tmp, where the test can look for it; the
        // offscreen platform lets Qt run without a display.
        request.environment = {{"TMPDIR", tmp}, {"QT_QPA_PLATFORM", "offscreen"}};
        request.workingDirectory = folder;
        const auto status = deadline::runWithin(request);
        EXPECT_TRUE(status.ok()) << status.error();
        return status.ok() ? *status : -1;
    }

    std::string read(const std::string &path)
    {
        const auto bytes = platform::readFileBytes(path);
        return bytes ? *bytes : std::string("<missing>");
    }

    /// The texts of an EMF page as emf2svg-conv reads them.
    std::vector<std::string> svgTexts(const std::string &emf)
    {
        const std::string svg = emf + ".svg";
        platform::ProcessRequest request;
        request.program = kEmf2Svg;
        request.arguments = {"-i", emf, "-o", svg};
        const auto status = platform::runProcess(request);
        EXPECT_TRUE(status.ok() && *status == 0) << emf;
        const std::string text = read(svg);
        std::vector<std::string> texts;
        // Takes each CDATA section whose text holds no closing bracket; a page text with "]" in it
        // would not be found.
        const std::regex cdata(R"(<!\[CDATA\[([^\]]*)\]\]>)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), cdata);
             it != std::sregex_iterator();
             ++it)
            texts.push_back((*it)[1]);
        return texts;
    }
};

TEST_F(ImprimaProgram, EmfPagesWithHeaderReplayAndResultFile)
{
    std::vector<std::string> body = {
        "9,10", "3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Zażółć gęślą jaźń"};
    // Twelve pages: the pages past the ninth get their whole number.
    for (int page = 1; page < 12; ++page) {
        body.push_back("10");
        body.push_back("3,5.,30.,1,1.45,3.0,1.,0.,0,0,0,400,5");
        body.push_back("Treść strony " + std::to_string(page + 1));
    }
    write("LME.wyd", body);
    write("LME1.wyd", {"13,5.,10.,1,1.45,3.0,1.,0.,0,0,0,400,5", "Strona 1"});
    // Parameter line, then the main command file, then the header file that is replayed on each
    // page after the first.
    write("W_KK.txt", {"-2, 1.0, 0.5, 0.9", folder + "LME.wyd", folder + "LME1.wyd"});

    EXPECT_EQ(run({folder + "W_KK.txt"}), 0);
    // Eleven replays of the header numbered pages 1 to 11: the counter ends at 12.
    EXPECT_EQ(read(folder + "W_X.TXT"), "           1          12\r\n");
    EXPECT_TRUE(platform::fileExists(folder + "$a1.emf"));
    EXPECT_TRUE(platform::fileExists(folder + "$a1_9.emf"));
    EXPECT_TRUE(platform::fileExists(folder + "$a1_11.emf"));
    // Twelve pages are $a1 and $a1_1 to $a1_11, so $a1_12 would be a thirteenth.
    EXPECT_FALSE(platform::fileExists(folder + "$a1_12.emf"));

    if (!platform::fileExists(kEmf2Svg))
        GTEST_SKIP() << "emf2svg-conv is not installed";
    EXPECT_EQ(svgTexts(folder + "$a1.emf"), (std::vector<std::string>{"Zażółć gęślą jaźń"}));
    // The header is drawn before the body. It says 11 on the twelfth page because the first page
    // has no replay and so uses up no number.
    EXPECT_EQ(svgTexts(folder + "$a1_11.emf"),
              (std::vector<std::string>{"Strona 11", "Treść strony 12"}));
}

TEST_F(ImprimaProgram, FailureGivesANonZeroExitStatus)
{
    // The job names no command file, so it is too short to run; the reason is told by the code in
    // the result file, not by the exit status.
    write("W_KK.txt", {"-2, 1.0, 0.5, 0.9"});
    EXPECT_NE(run({folder + "W_KK.txt"}), 0);
    EXPECT_EQ(read(folder + "W_X.TXT"), "         -12           0\r\n");
}

TEST_F(ImprimaProgram, WithoutArgumentReadsTheJobFileOfTheCurrentFolder)
{
    write("LME.wyd", {"3,5.,28.,1", "x"});
    // The name is in capitals here, unlike in the other tests: it is the one looked for when no
    // argument is given, in the working directory that run() sets.
    write("W_KK.TXT", {"-20", folder + "LME.wyd"});
    EXPECT_EQ(run({}), 0);
    // Code -20 writes $a2.emf where -2 writes $a1.emf.
    EXPECT_TRUE(platform::fileExists(folder + "$a2.emf"));
    EXPECT_EQ(read(folder + "W_X.TXT"), "           1           1\r\n");
}

TEST_F(ImprimaProgram, PreviewGoesToTheMetafileClipboardInTheTemporaryFolder)
{
    write("LME.wyd",
          {"14,0.,0.,0",
           "14,$0.,0.,1",
           "14,$0.,$0.,1",
           "9,10",
           "3,5.,28.,1,1.45,3.0,1.,0.,0,0,0,400,5",
           "Podgląd",
           "3,$-30.,$-2.,1",
           "stopka"});
    write("W_KK.txt", {"3, 1.0, 0.5, 0.9", folder + "LME.wyd"});
    EXPECT_EQ(run({folder + "W_KK.txt"}), 0);
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(tmp))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename().string());
    // Must be an ASSERT, as files[0] is read below.
    ASSERT_EQ(files.size(), 1u) << "one metafile and no scratch file";
    EXPECT_EQ(std::filesystem::path(files[0]).extension(), ".emf");
    if (!platform::fileExists(kEmf2Svg))
        GTEST_SKIP() << "emf2svg-conv is not installed";
    // The footer's "$" position counts from the far edge of the drawn picture, so it is drawn
    // after the body text.
    EXPECT_EQ(svgTexts(tmp + files[0]), (std::vector<std::string>{"Podgląd", "stopka"}));
}

// A path of the job may lead to what is no file: an endless device, a FIFO nobody writes to, a
// folder. Each reads, at once, as the missing file it stands for, and is left as it was.
TEST_F(ImprimaProgram, WhatIsNoRegularFileReadsAsAMissingFile)
{
    namespace fs = std::filesystem;

    // A missing file first: what every stand-in must give.
    std::vector<testfiles::StandInFile> standIns = {
        {"missing", [](const std::string &) {}, fs::file_type::not_found}};
    standIns.insert(
        standIns.end(), testfiles::kStandInFiles.begin(), testfiles::kStandInFiles.end());

    // The job file and the main command file are required, so their absence ends the run with
    // status 1 and a code of its own. The header and the picture are optional: the run succeeds
    // without them.
    const struct
    {
        const char *file;
        int status;             ///< the exit status a missing file gives
        const char *resultLine; ///< and its result file
    } roles[] = {
        {"W_KK.txt", 1, "         -11           0\r\n"},
        {"LME.wyd", 1, "         -13           0\r\n"},
        {"LME1.wyd", 0, "           1           1\r\n"},
        {"pic.bmp", 0, "           1           1\r\n"},
    };

    for (const auto &role : roles) {
        std::string pageWithoutTheFile;
        for (const auto &standIn : standIns) {
            SCOPED_TRACE(std::string(role.file) + " is " + standIn.name);
            fs::remove_all(folder);
            fs::create_directories(folder);
            write("W_KK.txt", {"-2, 1.0, 0.5, 0.9", folder + "LME.wyd", folder + "LME1.wyd"});
            write("LME.wyd", {"5,10.,40.,20.,20.", folder + "pic.bmp", "3,5.,28.,1", "Treść"});
            write("LME1.wyd", {"13,5.,10.,1", "Nagłówek"});
            fs::remove(folder + role.file);
            standIn.make(folder + role.file);

            EXPECT_EQ(run({folder + "W_KK.txt"}), role.status);
            EXPECT_EQ(read(folder + "W_X.TXT"), role.resultLine);
            const std::string page = read(folder + "$a1.emf");
            if (standIn.left == fs::file_type::not_found)
                pageWithoutTheFile = page;
            EXPECT_EQ(page, pageWithoutTheFile) << "the page a missing file gives, byte for byte";
            EXPECT_EQ(fs::symlink_status(folder + role.file).type(), standIn.left);
        }
    }
}

} // namespace
} // namespace lm::print
