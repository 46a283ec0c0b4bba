#include "app/design/trace_file.h"

#include "platform/atomic_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace lm::design {
namespace {

using test::ScratchFolder;

// The files that fail at one moment are one message: each with its path and its cause, once.
TEST(TraceFiles, TheFilesThatCannotBeWrittenAreOneMessageEachPathAndCauseOnce)
{
    ScratchFolder folder;
    const std::string dir = folder.path();
    ASSERT_TRUE(std::filesystem::create_directory(dir + "Wyniki.txt"));
    ASSERT_TRUE(platform::writeFileAtomically(dir + "Scinanie.lmx", "old").ok());
    ASSERT_EQ(::chmod((dir + "Scinanie.lmx").c_str(), 0444), 0);

    TraceFiles files;
    files[1].open(dir + "Iteracje.lmx");
    files[7].open(dir + "Scinanie.lmx");
    files[9].open(dir + "Wyniki.txt");
    for (int n : {1, 7, 9})
        files[n].line("wiersz");
    EXPECT_FALSE(files.closeAll().ok());

    RecordingMessageBoxes boxes;
    EXPECT_TRUE(showUnwrittenTraceFiles(files, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "UWAGA!");
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można zapisać pliku " + dir
                  + "Scinanie.lmx (plik jest tylko do odczytu)\r\nNie można zapisać pliku " + dir
                  + "Wyniki.txt (w miejscu pliku jest folder)");
    EXPECT_TRUE(platform::fileExists(dir + "Iteracje.lmx"));
    // Told once: the next close has nothing more to say.
    EXPECT_FALSE(showUnwrittenTraceFiles(files, boxes));
    ::chmod((dir + "Scinanie.lmx").c_str(), 0644);
    std::filesystem::remove(dir + "Wyniki.txt");
}

} // namespace
} // namespace lm::design
