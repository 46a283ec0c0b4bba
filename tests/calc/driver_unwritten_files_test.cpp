// The driver on a program folder where some of the run's files cannot be written: each is said
// once, with its cause, the run goes on as the program does, and the driver ends with status 1.

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"
#include "tests/trace_file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lm::calc {
namespace {

class DriverUnwrittenFilesTest : public ::testing::Test
{
protected:
    const std::string driver = std::string(LM_BIN_DIR) + "/lamina-driver";
    std::string folder;  ///< the program folder the driver works in
    std::string scratch; ///< its standard error
    std::vector<std::string> messages;

    void SetUp() override
    {
        ASSERT_TRUE(platform::fileExists(driver)) << driver;
        makeFolders();
    }

    void TearDown() override { removeFolders(); }

    /// A program folder with the installed LM.cfg and nothing else.
    void makeFolders()
    {
        auto dir = platform::createPrivateTemporaryDirectory("lm-driver-unwritten");
        ASSERT_TRUE(dir.ok());
        folder = *dir;
        auto other = platform::createPrivateTemporaryDirectory("lm-driver-unwritten-io");
        ASSERT_TRUE(other.ok());
        scratch = *other;
        ASSERT_TRUE(platform::writeFileAtomically(
            folder + "LM.cfg",
            platform::readFileBytes(std::string(LM_BIN_DIR) + "/LM.cfg").value()));
    }

    void removeFolders()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove_all(scratch, ec);
    }

    /// A folder in place of each of these files of the program folder.
    void folderInPlaceOf(const std::vector<const char *> &names)
    {
        for (const char *name : names)
            ASSERT_TRUE(std::filesystem::create_directory(folder + name)) << name;
    }

    /// Runs the driver; its messages, one a line, are kept in `messages`.
    int run(std::vector<std::string> args)
    {
        args.push_back(folder);
        const deadline::GuardedRun r = deadline::runGuarded(
            driver, std::move(args), scratch, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        messages = platform::splitLines(r.err);
        return r.status;
    }

    /// The messages that name `text`.
    std::vector<std::string> naming(const std::string &text) const
    {
        std::vector<std::string> found;
        std::copy_if(messages.begin(),
                     messages.end(),
                     std::back_inserter(found),
                     [&](const std::string &m) { return m.find(text) != std::string::npos; });
        return found;
    }

    /// How often `text` stands in the messages.
    int count(const std::string &text) const
    {
        int n = 0;
        for (const std::string &m : messages)
            for (auto at = m.find(text); at != std::string::npos; at = m.find(text, at + 1))
                ++n;
        return n;
    }

    /// The message of the trace files, each with its path and cause, joined as the driver
    /// writes a line break.
    std::string traceMessage(const std::vector<const char *> &names) const
    {
        std::string text = "UWAGA! | ";
        for (std::size_t i = 0; i < names.size(); ++i)
            text += std::string(i ? "\\n" : "") + "Nie można zapisać pliku " + folder + names[i]
                    + " (w miejscu pliku jest folder)";
        return text;
    }
};

// A trace file and the report's command file that cannot be written: the run's end says the
// one, the report's composition the other, and neither hides the other.
TEST_F(DriverUnwrittenFilesTest, ATraceFileAndTheReportThatCannotBeWrittenAreBothSaid)
{
    const std::string settings = platform::readFileBytes(folder + "LM.cfg").value();
    folderInPlaceOf({"Wyniki.txt", "LME.wyd"});
    EXPECT_EQ(run({"--until", "report"}), 1);
    EXPECT_EQ(naming(traceMessage({"Wyniki.txt"})).size(), 1u)
        << ::testing::PrintToString(messages);
    const auto report = naming("Lamina E | Raport nie został utworzony: ");
    ASSERT_EQ(report.size(), 1u) << ::testing::PrintToString(messages);
    EXPECT_NE(report[0].find(folder + "LME.wyd"), std::string::npos) << report[0];
    EXPECT_NE(report[0].find("folder"), std::string::npos) << report[0];
    // The report was not made: no job for the preview, and the settings as they were.
    EXPECT_FALSE(platform::fileExists(folder + "W_KK.txt"));
    EXPECT_EQ(platform::readFileBytes(folder + "LM.cfg").value(), settings);
}

// The same on a device that takes no byte, as on a full disk.
TEST_F(DriverUnwrittenFilesTest, ATraceFileAndTheReportOnAFullDeviceAreBothSaid)
{
    for (const char *name : {"Wyniki.txt", "LME.wyd"})
        std::filesystem::create_symlink("/dev/full", folder + name);
    EXPECT_EQ(run({"--until", "report", "--schemes", "6"}), 1);
    EXPECT_EQ(naming("UWAGA! | Nie można zapisać pliku ").size(), 1u)
        << ::testing::PrintToString(messages);
    EXPECT_EQ(naming("Lamina E | Raport nie został utworzony: ").size(), 1u)
        << ::testing::PrintToString(messages);
}

// Every trace file of a run that cannot be written, the shear check's own rewritten for each
// scheme among them, is said in one message, each once; the report is made all the same.
TEST_F(DriverUnwrittenFilesTest, EveryTraceFileOfARunIsSaidOnceInOneMessage)
{
    const std::vector<const char *> &traces = testfiles::kRunTraceFiles;
    folderInPlaceOf(traces);
    EXPECT_EQ(run({"--until", "report", "--schemes", "3"}), 1);
    EXPECT_EQ(naming("Nie można zapisać pliku ").size(), 1u) << ::testing::PrintToString(messages);
    for (const char *name : traces)
        EXPECT_EQ(count(folder + name + " (w miejscu pliku jest folder)"), 1) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "LME.wyd"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "W_KK.txt"));
}

// The gross section's trace files are said as the run's are: in one message, each with its
// cause; the section window's files and the later stages are written all the same.
TEST_F(DriverUnwrittenFilesTest, TheGrossSectionsTraceFilesAreSaidWithTheirCause)
{
    const struct
    {
        const char *what;
        std::vector<const char *> names;
        const char *until;
    } cases[] = {
        {"every one", testfiles::kGrossSectionTraceFiles, "section"},
        {"one, before the calculation", {"Rxry.lmx"}, "effective"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        removeFolders();
        makeFolders();
        folderInPlaceOf(c.names);
        EXPECT_EQ(run({"--until", c.until}), 1);
        // Every message box, and nothing else than the toolkit's own notes.
        EXPECT_EQ(naming(" | "), std::vector<std::string>{traceMessage(c.names)});
        for (const char *name : {"Opis.lmx", "Geom.lmx", "LMrysrob.bmp"})
            EXPECT_TRUE(std::filesystem::is_regular_file(folder + name)) << name;
        EXPECT_EQ(std::filesystem::is_regular_file(folder + "Wyniki.txt"),
                  std::string(c.until) == "effective");
    }
}

} // namespace
} // namespace lm::calc
