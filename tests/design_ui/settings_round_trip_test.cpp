// The settings round trip on both roads: lamina started and closed (and run once) and the
// scripted driver on the same LM.cfg write back the same bytes, because both run the main
// window's own data rules; and a run leaves the same files on both, because both call the one
// assembly of the run.

#include "app/design/number_format.h"
#include "app/program/lamina_program.h"
#include "main_window_fixture.h"
#include "platform/atomic_file.h"
#include "platform/text_file.h"
#include "tests/guarded_run.h"
#include "tests/trace_file_names.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

struct RoundTripCase
{
    const char *name;
    std::map<int, std::string> lines; ///< changed lines of the sample file, by number
    std::map<int, std::string> saved; ///< lines both roads must write back
};

const RoundTripCase kCases[] = {
    {"sample as saved", {}, {{41, " 6000          6000 Dlugosc"}}},
    // The layout pass takes the limit from the length: the saved 6000 does not survive.
    {"bracing limit longer than the member",
     {{41, " 5000          6000 Dlugosc"}, {47, " 1             3000         Stezenia"}},
     {{41, " 5000          5000 Dlugosc"}, {47, " 1             3000         Stezenia"}}},
    {"spacing longer than the member is cut to it",
     {{41, " 5000          5000 Dlugosc"}, {47, " 1             7000         Stezenia"}},
     {{41, " 5000          5000 Dlugosc"}, {47, " 1             5000         Stezenia"}}},
    {"not braced keeps its spacing and the saved limit",
     {{41, " 5000          6000 Dlugosc"}, {47, " 0             7000         Stezenia"}},
     {{41, " 5000          5000 Dlugosc"}, {47, " 0             7000         Stezenia"}}},
    {"tube is never braced",
     {{9, " 12 "}, {7, "1500   1000   0   0   0   0   0"}, {47, " 1             2000 Stezenia"}},
     {{47, " 0             2000         Stezenia"}}},
    {"Sigma bears through the web", {{9, " 8 "}}, {{46, " 11           Kod_podparcia"}}},
    {"values without a control are put right",
     {{4, " 1            0=PL 1=P2 2=GB 3=FR 4=DE"},
      {5, " 7            optBezp"},
      {9, " 9 "},
      {44, " 5            Nr_znaku"}},
     {{4, " 0            0=PL 1=P2 2=GB 3=FR 4=DE"},
      {5, " 1            optBezp"},
      {9, " 6 "},
      {44, " 0            Nr_znaku"}}},
    // Their buttons are hidden, yet they are selected: the code stays.
    {"French results stay",
     {{4, " 3            0=PL 1=P2 2=GB 3=FR 4=DE"}},
     {{4, " 3            0=PL 1=P2 2=GB 3=FR 4=DE"}}},
    {"German results stay",
     {{4, " 4            0=PL 1=P2 2=GB 3=FR 4=DE"}},
     {{4, " 4            0=PL 1=P2 2=GB 3=FR 4=DE"}}},
    {"a factor goes through its box of three decimals", {{39, "0.7555"}}, {{39, "0.756"}}},
    {"a type A row carries end moments only",
     {{34, " 0             1             0             0             0             0 "},
      {36, " 2             2             0             0             0             0 "}},
     {{36, " 0             2             0             0             0             0 "}}},
};

class SettingsRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }

    static std::vector<std::string> fileFor(const RoundTripCase &c)
    {
        std::vector<std::string> lines = sampleSettingsLines();
        for (const auto &[number, text] : c.lines)
            lines[static_cast<std::size_t>(number - 1)] = text;
        return lines;
    }

    /// lamina on `folder`: start-up, then (when `run`) acceptance with the section window's OK
    /// and the calculate button, then the exit button. The installed contents are the driver's.
    std::string throughLamina(const ScratchFolder &folder, bool run)
    {
        const ScopedDecimalSeparator point('.');
        DesignData d;
        RecordingMessageBoxes messages;
        program::LaminaProgram lamina(
            d,
            messages,
            ProgramFolders{folder.path(), std::string(LM_BIN_DIR) + "/", folder.path()});
        lamina.window().hooks().endProgram = [] {
        };
        lamina.window().startUp();
        if (run) {
            QTimer::singleShot(0, [] {
                if (QWidget *modal = QApplication::activeModalWidget())
                    if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                        ok->click();
            });
            lamina.window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
            EXPECT_TRUE(lamina.window().cmdOblicz()->isEnabled());
            // The run's windows go on with what they show; support points are skipped.
            lamina.window().hooks().showModal = [](QDialog &dialog) {
                for (const char *go : {"cmdOK", "cmdPomin"})
                    if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go)))
                        button->click();
            };
            lamina.window().cmdOblicz()->click();
        }
        lamina.window().exitProgram();
        return savedBytes(folder);
    }

    std::string throughDriver(const ScratchFolder &folder, const char *until)
    {
        // lamina's test skips the support points; the driver's answers do the same.
        EXPECT_TRUE(platform::writeFileAtomically(
            folder.file("answers.txt"), "LME_Podpar0.button = skip\nLME_Podpar0.button = skip\n"));
        // The sanitizer build's leak detection, when on, covers the driver too. Its output goes
        // to a folder of its own: the program folder's files are compared whole.
        const ScratchFolder output;
        const deadline::GuardedRun r = deadline::runGuarded(
            std::string(LM_BIN_DIR) + "/lamina-driver",
            {"--until", until, "--answers", folder.file("answers.txt"), folder.path()},
            output.path(),
            {{"LC_ALL", "C"}});
        EXPECT_EQ(r.status, 0) << until << ": " << r.err;
        return savedBytes(folder);
    }

    /// `bytes` with every mention of `folder` written as "DIR/".
    static std::string withFolder(std::string bytes, const std::string &folder)
    {
        for (std::size_t at = bytes.find(folder); at != std::string::npos;
             at = bytes.find(folder, at))
            bytes.replace(at, folder.size(), "DIR/");
        return bytes;
    }

    /// `bytes` with the report's date and time ("16/12/26  17:53") written as "DATE": the two
    /// roads run one after the other and may straddle a minute.
    static std::string withoutClock(const std::string &bytes)
    {
        static const std::regex clock(R"(\d\d/\d\d/\d\d  \d\d:\d\d)");
        return std::regex_replace(bytes, clock, "DATE");
    }

    static std::string savedBytes(const ScratchFolder &folder)
    {
        auto bytes = platform::readFileBytes(folder.file("LM.cfg"));
        return bytes.ok() ? bytes.value() : std::string();
    }

    static std::vector<std::string> lines(const ScratchFolder &folder)
    {
        auto l = platform::readCp1250Lines(folder.file("LM.cfg"));
        return l.ok() ? l.value() : std::vector<std::string>{};
    }
};

TEST_F(SettingsRoundTripTest, AHeaderLinePastedWithALineBreakIsSavedAsOneLineAndReadNextStart)
{
    ScratchFolder folder;
    // A hand-written first header line longer than its box takes.
    std::vector<std::string> file = sampleSettingsLines();
    const std::string handWritten(60, 'W');
    file[0] = handWritten;
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file("LM.cfg"), file));
    {
        const ScopedDecimalSeparator point('.');
        DesignData d;
        RecordingMessageBoxes messages;
        program::LaminaProgram lamina(
            d,
            messages,
            ProgramFolders{folder.path(), std::string(LM_BIN_DIR) + "/", folder.path()});
        lamina.window().hooks().endProgram = [] {
        };
        lamina.window().startUp();
        EXPECT_EQ(lamina.window().findChild<QLineEdit *>(QStringLiteral("txtNaz_proj(0)"))->text(),
                  QString::fromStdString(handWritten));
        {
            auto *box = lamina.window().findChild<QLineEdit *>(QStringLiteral("txtNaz_proj(1)"));
            ASSERT_NE(box, nullptr);
            box->clear();
            // What a paste does: an insert at the cursor.
            box->insert(QStringLiteral("Hala\r\n9,500\tB"));
            EXPECT_EQ(box->text(), QStringLiteral("Hala 9,500 B"));
            EXPECT_FALSE(box->toolTip().isEmpty());
        }
        lamina.window().exitProgram();
    }
    const std::vector<std::string> saved = lines(folder);
    ASSERT_EQ(saved.size(), 65u);
    EXPECT_EQ(saved[0], handWritten) << "kept whole";
    EXPECT_EQ(saved[1], "Hala 9,500 B");
    DesignData next;
    RecordingMessageBoxes messages;
    const LoadedSettings loaded =
        LoadSettings(next, folder.path(), std::string(LM_BIN_DIR) + "/", messages);
    EXPECT_EQ(loaded.source, SettingsSource::File);
    EXPECT_EQ(next.ReportHeaderLine2, "Hala 9,500 B");
}

TEST_F(SettingsRoundTripTest, StartAndExitWriteTheSameBytesOnBothRoads)
{
    for (const RoundTripCase &c : kCases) {
        SCOPED_TRACE(c.name);
        ScratchFolder lamina, driver;
        ASSERT_TRUE(platform::writeCp1250Lines(lamina.file("LM.cfg"), fileFor(c)));
        ASSERT_TRUE(platform::writeCp1250Lines(driver.file("LM.cfg"), fileFor(c)));
        const std::string fromLamina = throughLamina(lamina, false);
        const std::string fromDriver = throughDriver(driver, "settings");
        ASSERT_FALSE(fromLamina.empty());
        EXPECT_EQ(fromLamina, fromDriver);
        const std::vector<std::string> saved = lines(lamina);
        ASSERT_EQ(saved.size(), 65u);
        for (const auto &[number, text] : c.saved)
            EXPECT_EQ(saved[static_cast<std::size_t>(number - 1)], text) << "line " << number;
    }
}

TEST_F(SettingsRoundTripTest, ARunBetweenWritesTheSameBytesAndFilesOnBothRoads)
{
    for (const RoundTripCase &c : kCases) {
        // Only the sections the acceptance lets through reach the run.
        if (c.lines.count(9) != 0)
            continue;
        SCOPED_TRACE(c.name);
        ScratchFolder lamina, driver;
        ASSERT_TRUE(platform::writeCp1250Lines(lamina.file("LM.cfg"), fileFor(c)));
        ASSERT_TRUE(platform::writeCp1250Lines(driver.file("LM.cfg"), fileFor(c)));
        const std::string fromLamina = throughLamina(lamina, true);
        EXPECT_EQ(fromLamina, throughDriver(driver, "report"));
        // One assembly of the run: the same trace files, sketches and report command files,
        // which name the pictures by their place in each road's own folder.
        std::vector<const char *> names = {
            "Opis.lmx", "Geom.lmx", "LMrysrob.bmp", "LMrob2.bmp", "LMrysro3.bmp"};
        names.insert(
            names.end(), testfiles::kRunTraceFiles.begin(), testfiles::kRunTraceFiles.end());
        names.insert(names.end(), {"LME1.wyd", "LME.wyd"});
        for (const char *name : names) {
            SCOPED_TRACE(name);
            auto fromLaminaRun = platform::readFileBytes(lamina.file(name));
            auto fromDriverRun = platform::readFileBytes(driver.file(name));
            ASSERT_TRUE(fromLaminaRun.ok());
            ASSERT_TRUE(fromDriverRun.ok());
            EXPECT_EQ(withoutClock(withFolder(fromLaminaRun.value(), lamina.path())),
                      withoutClock(withFolder(fromDriverRun.value(), driver.path())));
        }
        const std::vector<std::string> saved = lines(lamina);
        ASSERT_EQ(saved.size(), 65u);
        if (c.saved.count(41) != 0) {
            EXPECT_EQ(saved[40], c.saved.at(41));
        }
    }
}

} // namespace
} // namespace lm::design::test
