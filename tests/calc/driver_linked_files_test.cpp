// The driver on a program folder where a file of each family the program writes cannot be
// written: a file that is a link onto a disk elsewhere is said with where the link leads, the
// way the report's files say it; the same file standing in the folder itself reads as it did.

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"
#include "tests/link_chain.h"
#include "tests/own_mount_namespace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lm::calc {
namespace {

const std::string kDriver = std::string(LM_BIN_DIR) + "/lamina-driver";

/// A family of files the program writes: one of them, the first stage that writes it and the
/// message that says it could not be written.
struct WrittenFile
{
    const char *file;
    const char *until;
    /// The message for the program folder `folder`, from the writer's whole `reason` and its
    /// `cause` alone, each with where the link leads when the file is `linked`.
    std::function<std::string(const std::string &folder,
                              const std::string &reason,
                              const std::string &cause,
                              bool linked)>
        message;
};

/// A message that names the file itself and tells the cause after it.
WrittenFile withCause(const char *file, const char *until, std::string opening, std::string end)
{
    return {file,
            until,
            [=](const std::string &folder, const std::string &, const std::string &cause, bool) {
                return opening + folder + file + " (" + cause + ")" + end;
            }};
}

/// A message that carries the writer's whole reason after its opening.
WrittenFile withReason(const char *file, const char *until, std::string opening)
{
    return {file,
            until,
            [=](const std::string &, const std::string &reason, const std::string &, bool) {
                return opening + reason;
            }};
}

/// Every family, each by one of its files. The run's own sketches are not among them: the run
/// removes an old sketch before it draws a new one, so a link there is gone before the write.
const std::vector<WrittenFile> &writtenFiles()
{
    static const std::vector<WrittenFile> files = {
        withCause("Geom1.lmx", "section", "UWAGA! | Nie można zapisać pliku ", ""),
        withCause("Opis.lmx", "section", "UWAGA: | Nie można zapisać pliku opisu przekroju ", "."),
        withCause("LMrysrob.bmp", "section", "UWAGA: | Nie można zapisać szkicu przekroju ", "."),
        withCause("Wyniki.txt", "effective", "UWAGA! | Nie można zapisać pliku ", ""),
        withCause("Scinanie.lmx", "checks", "UWAGA! | Nie można zapisać pliku ", ""),
        withReason("LME.wyd", "report", "Lamina E | Raport nie został utworzony: "),
        {"W_KK.txt",
         "report",
         [](const std::string &folder, const std::string &, const std::string &cause, bool linked) {
             // The job file's own message blames the program folder, unless the file is a link.
             return linked ? "Lamina E | Nie można zapisać pliku zadania W_KK.txt:\\n" + folder
                                 + "W_KK.txt (" + cause + ")"
                           : "Lamina E | Nie można zapisać pliku zadania W_KK.txt w folderze "
                             "programu:\\n"
                                 + folder + " (" + cause + ")";
         }},
        withReason("LM.cfg", "settings", "UWAGA! | Nie zapisano ustawień w pliku LM.cfg:\\n"),
    };
    return files;
}

/// Runs the driver up to `until` on `folder`; its messages, one a line, those that name the
/// folder (the job file's names the folder alone).
std::vector<std::string>
messagesNaming(const std::string &folder, const std::string &until, const std::string &scratch)
{
    const deadline::GuardedRun r = deadline::runGuarded(
        kDriver, {"--until", until, folder}, scratch, {{"ASAN_OPTIONS", "detect_leaks=0"}});
    std::vector<std::string> found;
    for (const std::string &m : platform::splitLines(r.err))
        if (m.find(folder) != std::string::npos)
            found.push_back(m);
    return found;
}

/// What stands in a file's way: made at a path, and told in the writer's words.
struct StandIn
{
    const char *what;
    void (*make)(const std::string &path, const std::string &settings);
    std::string (*why)(const std::string &path);
    const char *cause;
};

const StandIn kFolder = {
    "a folder",
    [](const std::string &path, const std::string &) { std::filesystem::create_directories(path); },
    [](const std::string &path) { return "w miejscu pliku " + path + " jest folder"; },
    "w miejscu pliku jest folder",
};

/// Holds the installed settings, so that the start-up reads it as a settings file.
const StandIn kReadOnly = {
    "a read-only file",
    [](const std::string &path, const std::string &settings) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(platform::writeFileAtomically(path, settings).ok());
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    },
    [](const std::string &path) { return "plik " + path + " jest tylko do odczytu"; },
    "plik jest tylko do odczytu",
};

class DriverLinkedFilesTest : public ::testing::Test
{
protected:
    std::string folder;    ///< the program folder the driver works in
    std::string elsewhere; ///< a folder outside it, where the links lead
    std::string scratch;   ///< the driver's standard error
    std::string settings;  ///< the installed LM.cfg

    void SetUp() override
    {
        ASSERT_TRUE(platform::fileExists(kDriver)) << kDriver;
        settings = platform::readFileBytes(std::string(LM_BIN_DIR) + "/LM.cfg").value();
        for (std::string *dir : {&folder, &elsewhere, &scratch}) {
            auto made = platform::createPrivateTemporaryDirectory("lm-driver-linked");
            ASSERT_TRUE(made.ok()) << made.error();
            *dir = *made;
        }
    }

    void TearDown() override
    {
        std::error_code ec;
        for (const std::string &dir : {folder, elsewhere, scratch})
            std::filesystem::remove_all(dir, ec);
    }

    /// The program folder with the installed LM.cfg and nothing else, and nothing elsewhere.
    void startAfresh()
    {
        for (const std::string &dir : {folder, elsewhere}) {
            std::error_code ec;
            for (const auto &entry : std::filesystem::directory_iterator(dir, ec))
                std::filesystem::remove_all(entry.path(), ec);
        }
        ASSERT_TRUE(platform::writeFileAtomically(folder + "LM.cfg", settings).ok());
    }

    /// `path` a link to `end`, in place of what stood there.
    static void linkTo(const std::string &path, const std::string &end)
    {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(end, path);
    }
};

// Each family's file with something in its way in the program folder itself, then the same
// through a link to a folder elsewhere: the message is the same but for where the link leads.
TEST_F(DriverLinkedFilesTest, EveryFamilyTellsALinkAndAFileThatIsNoLinkReadsAsItDid)
{
    for (const StandIn *standIn : {&kFolder, &kReadOnly}) {
        for (const WrittenFile &f : writtenFiles()) {
            // A folder in the place of the settings is no settings file to start from.
            if (standIn == &kFolder && std::string(f.file) == "LM.cfg")
                continue;
            SCOPED_TRACE(std::string(f.file) + ", " + standIn->what);
            const std::string path = folder + f.file;

            startAfresh();
            std::filesystem::remove(path);
            standIn->make(path, settings);
            EXPECT_EQ(messagesNaming(folder, f.until, scratch),
                      std::vector<std::string>{
                          f.message(folder, standIn->why(path), standIn->cause, false)});

            startAfresh();
            const std::string end = elsewhere + "sub/" + f.file;
            standIn->make(end, settings);
            linkTo(path, end);
            const std::string note = "dowiązanie do " + end;
            EXPECT_EQ(messagesNaming(folder, f.until, scratch),
                      std::vector<std::string>{f.message(folder,
                                                         standIn->why(path) + " (" + note + ")",
                                                         standIn->cause + ("; " + note),
                                                         true)});
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link stays a link";
        }
    }
}

// A link onto a device that takes no byte, as a full disk takes none: the device is told where
// the link leads, never as the program folder's.
TEST_F(DriverLinkedFilesTest, EveryFamilyLinkedToADeviceTellsWhereTheLinkLeads)
{
    for (const WrittenFile &f : writtenFiles()) {
        // A device in the place of the settings is no settings file to start from.
        if (std::string(f.file) == "LM.cfg")
            continue;
        SCOPED_TRACE(f.file);
        const std::string path = folder + f.file;
        startAfresh();
        linkTo(path, "/dev/full");
        EXPECT_EQ(messagesNaming(folder, f.until, scratch),
                  std::vector<std::string>{f.message(
                      folder,
                      "w miejscu pliku " + path + " jest urządzenie (dowiązanie do /dev/full)",
                      "w miejscu pliku jest urządzenie; dowiązanie do /dev/full",
                      true)});
    }
}

// Each family's file through links that lead nowhere, a link to itself or one more in a row than
// the system follows, is named by itself with why, as through a link that has an end; a relative
// link that goes up out of the program folder is told by where it ends, tidied.
TEST_F(DriverLinkedFilesTest, EveryFamilyThroughLinksThatLeadNowhereOrUpIsNamedByItself)
{
    const std::string loop = "zbyt wiele poziomów dowiązań symbolicznych";
    const std::string elsewhereName = std::filesystem::path(elsewhere).parent_path().filename();
    enum class Links {
        ToItself,
        OneTooMany,
        UpAndOut
    };

    const struct
    {
        const char *what;
        Links links;
    } cases[] = {
        {"a link to itself", Links::ToItself},
        {"one link more than the system follows", Links::OneTooMany},
        {"a relative link up and out of the folder", Links::UpAndOut},
    };

    for (const auto &c : cases) {
        for (const WrittenFile &f : writtenFiles()) {
            SCOPED_TRACE(std::string(f.file) + ", " + c.what);
            const std::string path = folder + f.file;
            startAfresh();
            std::filesystem::remove(path);
            std::string expected;
            if (c.links == Links::UpAndOut) {
                const std::string end = elsewhere + "sub/" + f.file;
                kReadOnly.make(end, settings);
                std::filesystem::create_symlink("../" + elsewhereName + "/sub/" + f.file, path);
                const std::string note = "dowiązanie do " + end;
                expected = f.message(folder,
                                     kReadOnly.why(path) + " (" + note + ")",
                                     kReadOnly.cause + ("; " + note),
                                     true);
            } else {
                if (c.links == Links::ToItself)
                    std::filesystem::create_symlink(f.file, path);
                else
                    testfiles::makeLinkChain(path, testfiles::kLinksFollowed + 1, "nowhere");
                expected = f.message(folder, loop + ": " + path, loop, true);
            }
            EXPECT_EQ(messagesNaming(folder, f.until, scratch), std::vector<std::string>{expected});
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link stays a link";
        }
    }
}

/// Fills the file system that holds `folder` until it takes no more.
bool fill(const std::string &folder)
{
    const int fd = ::open((folder + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// Each family's file a link onto a full disk elsewhere (a small file system of the test's own),
// the settings file already there: the message says the disk is full and where the link leads.
// Where the test may not mount one it is skipped; the device above stands for it.
TEST_F(DriverLinkedFilesTest, EveryFamilyLinkedOntoAFullDiskElsewhereSaysWhereTheLinkLeads)
{
    const std::string full = elsewhere + "full/";
    std::filesystem::create_directory(full);
    const auto told = testfiles::inOwnMountNamespace(
        [&] {
            return ::mount("lm-test", full.c_str(), "tmpfs", 0, "size=256k") == 0
                   && platform::writeFileAtomically(full + "LM.cfg", settings).ok() && fill(full);
        },
        [&] {
            std::string differences;
            for (const WrittenFile &f : writtenFiles()) {
                const std::string path = folder + f.file;
                std::error_code ec;
                std::filesystem::remove(path, ec);
                if (std::string(f.file) != "LM.cfg"
                    && !platform::writeFileAtomically(folder + "LM.cfg", settings).ok())
                    return std::string("the settings could not be written");
                const std::string end = full + f.file;
                std::filesystem::create_symlink(end, path);
                const auto found = messagesNaming(folder, f.until, scratch);
                const std::string note = "dowiązanie do " + end;
                const std::string expected = f.message(
                    folder,
                    "nie można zapisać pliku " + path + " (brak miejsca na dysku; " + note + ")",
                    "brak miejsca na dysku; " + note,
                    true);
                if (found != std::vector<std::string>{expected})
                    differences += std::string(f.file) + ": " + ::testing::PrintToString(found)
                                   + "\n  expected " + expected + "\n";
                std::filesystem::remove(path, ec);
            }
            return differences;
        });
    if (!told)
        GTEST_SKIP() << "no mount namespace of our own here";
    EXPECT_EQ(*told, "");
}

} // namespace
} // namespace lm::calc
