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

// The shear check rewrites its file for each scheme: a file whose every close fails is listed
// once, with the cause of its last close; one that a later close writes is not listed at all.
TEST(TraceFiles, AFileClosedForEachSchemeIsListedOnceWithTheCauseOfItsLastClose)
{
    ScratchFolder folder;
    const std::string dir = folder.path();
    const std::string shear = dir + "Scinanie.lmx";
    ASSERT_TRUE(std::filesystem::create_directory(dir + "Wyniki.txt"));
    TraceFiles files;
    const auto scheme = [&](int s) {
        files[7].open(shear);
        files[7].line("Schemat nr " + std::to_string(s));
        return files.close(7);
    };

    // A folder where the file should be, then a read-only file in its place.
    ASSERT_TRUE(std::filesystem::create_directory(shear));
    for (int s = 1; s <= 2; ++s)
        EXPECT_FALSE(scheme(s).ok());
    std::filesystem::remove(shear);
    ASSERT_TRUE(platform::writeFileAtomically(shear, "old").ok());
    ASSERT_EQ(::chmod(shear.c_str(), 0444), 0);
    EXPECT_FALSE(scheme(3).ok());
    files[9].open(dir + "Wyniki.txt");
    EXPECT_FALSE(files.closeAll().ok());

    RecordingMessageBoxes boxes;
    EXPECT_TRUE(showUnwrittenTraceFiles(files, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można zapisać pliku " + shear
                  + " (plik jest tylko do odczytu)\r\nNie można zapisać pliku " + dir
                  + "Wyniki.txt (w miejscu pliku jest folder)");

    // Scheme 1 fails, scheme 2 writes the file: it stands as a whole run leaves it.
    EXPECT_FALSE(scheme(1).ok());
    ASSERT_EQ(::chmod(shear.c_str(), 0644), 0);
    EXPECT_TRUE(scheme(2).ok());
    EXPECT_FALSE(showUnwrittenTraceFiles(files, boxes));
    EXPECT_EQ(*platform::readFileBytes(shear), "Schemat nr 2\r\n");
    std::filesystem::remove(dir + "Wyniki.txt");
}

// A trace file that is a symbolic link to itself says why, and its path once.
TEST(TraceFiles, AFileLinkedToItselfIsToldWithItsPathOnce)
{
    ScratchFolder folder;
    const std::string path = folder.file("Scinanie.lmx");
    std::filesystem::create_symlink("Scinanie.lmx", path);
    TraceFiles files;
    files[7].open(path);
    files[7].line("wiersz");
    EXPECT_FALSE(files.close(7).ok());
    RecordingMessageBoxes boxes;
    EXPECT_TRUE(showUnwrittenTraceFiles(files, boxes));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Nie można zapisać pliku " + path + " (zbyt wiele poziomów dowiązań symbolicznych)");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

} // namespace
} // namespace lm::design
