// The whole road in lamina: accept, the section window's OK, the calculation with its dialogs
// answered, the report window with the preview of the composed report, "ZapiszEMF", the header
// dialog, "Powrot", and the program's exit; LM.cfg then holds the header typed in BEX_Tytul.

#include "app/checks/ui/tube_mz_window.h"
#include "app/design/number_format.h"
#include "app/program/lamina_program.h"
#include "app/report/ui/header_dialog_window.h"
#include "app/report/ui/report_window.h"
#include "platform/atomic_file.h"
#include "printengine/emf/emf_reader.h"
#include "printengine/qt/engine_dialogs.h"
#include "report_fixture.h"
#include "tests/deadline.h"
#include "tests/print_backends/svg_reader.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace lm::report {
namespace {

namespace fs = std::filesystem;

const std::string kBin = std::string(LM_BIN_DIR) + "/";

/// Whether a text record of the metafile holds `piece`.
bool metafileHolds(const std::string &emf, const std::string &piece)
{
    const std::vector<std::string> texts = testing::metafileTexts(emf);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string &t) {
        return t.find(piece) != std::string::npos;
    });
}

/// The member checks' windows go on with what they show; support points are skipped.
void goOn(QDialog &dialog)
{
    for (const char *go : {"cmdOK", "cmdPomin"})
        if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go))) {
            button->click();
            return;
        }
}

/// The installed contents in a program folder of the test's own, with its temporary folder.
class LaminaReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kBin + "imprima") || !fs::exists(kBin + "LM.cfg"))
            GTEST_SKIP() << "imprima and the installed contents are not built";
        testing::application();
        root = testing::outputFolder("lamina");
        program = root + "program/";
        tmp = root + "tmp/";
        fs::create_directories(program);
        fs::create_directories(tmp);
        fs::permissions(tmp, fs::perms::owner_all);
        fs::copy_file(kBin + "LM.cfg", program + "LM.cfg");
    }

    /// "cmdAkcept": the section window opens with exec(), its OK is clicked once it shows.
    static void acceptSection(program::LaminaProgram &lamina)
    {
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                    ok->click();
        });
        lamina.window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    }

    std::string root;
    std::string program;
    std::string tmp;
};

TEST_F(LaminaReport, FromTheCalculateButtonToThePreviewTheEmfPagesAndBack)
{
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
    bool ended = false;
    lamina.window().hooks().endProgram = [&] {
        ended = true;
    };
    lamina.window().startUp();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    std::vector<std::string> opened;
    bool previewShown = false, headerInPreview = false;
    std::vector<std::string> pages;
    const std::string emfName = root + "out/raport.emf";
    fs::create_directories(root + "out");
    lamina.window().hooks().showModal = [&](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        if (auto *header = dynamic_cast<BEX_Tytul *>(&dialog)) {
            header->Text1(0)->setText(QStringLiteral("Nagłówek wpisany w oknie"));
            header->Text1(1)->setText(QStringLiteral("Drugi wiersz"));
            header->Text2()->setText(QStringLiteral("3"));
            header->show();
            header->cmdOK()->click();
            return;
        }
        if (auto *report = dynamic_cast<LME_Wyniki *>(&dialog)) {
            report->show(); // its load: composition, engine, preview
            previewShown = !report->previewImage().isNull();
            report->grab().save(QString::fromStdString(root + "report-window.png"));
            ::setenv(print::kSaveDialogAnswerVariable, emfName.c_str(), 1);
            report->button(ReportKey::ZapiszEMF)->trigger();
            ::unsetenv(print::kSaveDialogAnswerVariable);
            for (const char *page : {"raport.emf", "raport_1.emf", "raport_2.emf"})
                if (fs::exists(root + "out/" + page))
                    pages.push_back(root + "out/" + page);
            report->button(ReportKey::Naglowek)->trigger();
            headerInPreview = metafileHolds(report->previewMetafile(), "Nagłówek wpisany w oknie");
            report->grab().save(QString::fromStdString(root + "report-window-after-header.png"));
            report->button(ReportKey::Powrot)->trigger();
            return;
        }
        goOn(dialog);
    };

    acceptSection(lamina);
    auto *calculate = lamina.window().findChild<QPushButton *>(QStringLiteral("cmdOblicz"));
    ASSERT_TRUE(calculate->isEnabled()) << "the section window's OK enables the calculation";
    calculate->click();

    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.title << " | " << m.text;
    // The report window after the run's dialogs, and the header dialog over it.
    ASSERT_GE(opened.size(), 2u);
    EXPECT_EQ(opened[opened.size() - 2], "LME_Wyniki");
    EXPECT_EQ(opened.back(), "BEX_Tytul");
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(headerInPreview) << "the preview after the header dialog shows the new header";
    ASSERT_FALSE(pages.empty()) << "ZapiszEMF wrote no page";
    if (print::testing::haveEmf2Svg()) {
        for (const std::string &page : pages)
            EXPECT_TRUE(print::testing::readWithEmf2Svg(page)) << page;
    }
    EXPECT_FALSE(ended) << "Powrot goes back to the main window";
    EXPECT_EQ(d.FirstPageNumber, 3);

    // "Powrot" saved LM.cfg, and so does the program's exit.
    auto saved = platform::readCp1250Lines(program + "LM.cfg");
    ASSERT_TRUE(saved);
    EXPECT_NE(std::find(saved->begin(), saved->end(), "Nagłówek wpisany w oknie"), saved->end());
    lamina.window().exitProgram();
    EXPECT_TRUE(ended);
    saved = platform::readCp1250Lines(program + "LM.cfg");
    ASSERT_TRUE(saved);
    EXPECT_NE(std::find(saved->begin(), saved->end(), "Nagłówek wpisany w oknie"), saved->end());
    EXPECT_NE(std::find(saved->begin(), saved->end(), "Drugi wiersz"), saved->end());
}

// Calculate pressed by the keyboard is disabled again by the run's layout pass: back from the
// report window by "Powrot", the keyboard is on the accept button, the next step, never on the
// control after the disabled button.
TEST_F(LaminaReport, PowrotLeavesTheKeyboardOnTheAcceptButton)
{
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
    lamina.window().startUp();
    bool reportShown = false;
    lamina.window().hooks().showModal = [&](QDialog &dialog) {
        if (auto *report = dynamic_cast<LME_Wyniki *>(&dialog)) {
            reportShown = true;
            report->show();
            report->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(report, deadline::kWindowActivationMs));
            report->button(ReportKey::Powrot)->trigger();
            return;
        }
        goOn(dialog);
    };
    design::LM1 &window = lamina.window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, deadline::kWindowActivationMs));
    acceptSection(lamina);
    auto *accept = window.findChild<QPushButton *>(QStringLiteral("cmdAkcept"));
    auto *calculate = window.findChild<QPushButton *>(QStringLiteral("cmdOblicz"));
    ASSERT_TRUE(calculate->isEnabled());

    calculate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calculate, Qt::Key_Space);
    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.title << " | " << m.text;
    ASSERT_TRUE(reportShown);
    EXPECT_FALSE(calculate->isEnabled());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, deadline::kWindowActivationMs));
    QWidget *focus = QApplication::focusWidget();
    EXPECT_EQ(focus, accept) << (focus ? focus->objectName().toStdString() : "no focus");
    window.hide();
}

TEST_F(LaminaReport, ExitInTheReportWindowSavesLmCfgAndEndsTheProgram)
{
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
    int ends = 0;
    lamina.window().hooks().endProgram = [&] {
        ++ends;
    };
    lamina.window().startUp();
    lamina.window().hooks().showModal = [&](QDialog &dialog) {
        if (auto *report = dynamic_cast<LME_Wyniki *>(&dialog)) {
            report->show();
            d.ReportHeaderLine2 = "Wiersz przed wyjściem";
            report->button(ReportKey::Exit)->trigger();
            return;
        }
        goOn(dialog);
    };
    acceptSection(lamina);
    const calc::RunResult result = lamina.calculate();
    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.title << " | " << m.text;
    EXPECT_TRUE(result.endProgram);
    EXPECT_EQ(ends, 1);
    auto saved = platform::readCp1250Lines(program + "LM.cfg");
    ASSERT_TRUE(saved);
    EXPECT_NE(std::find(saved->begin(), saved->end(), "Wiersz przed wyjściem"), saved->end());
    EXPECT_TRUE(platform::fileExists(program + "Wyniki.txt")) << "every file of the run closed";
}

// An LM.cfg that cannot be written: each press that saves says so once, with the reason. "Koniec"
// saves in the report and again at the program's end, one press; "Powrot" is one press and the
// exit a second. The shear notice's "Koniec" ends the program without the report: its one press
// saves once, at the program's end.
TEST_F(LaminaReport, AnLmCfgThatCannotBeWrittenIsToldOnceForEachPressThatSaves)
{
    const std::string refusal =
        "Nie zapisano ustawień w pliku LM.cfg:\nplik " + program + "LM.cfg jest tylko do odczytu";

    const struct
    {
        const char *presses;
        std::optional<ReportKey> leave; ///< none: the exit button with no run
        bool shearNotice;               ///< a shear force the web cannot take: the notice's end
        std::size_t afterRun;
        std::size_t afterExit;
    } cases[] = {
        {"Koniec", ReportKey::Exit, false, 1, 1},
        {"Powrot, then the exit button", ReportKey::Powrot, false, 1, 2},
        {"the exit button", std::nullopt, false, 0, 1},
        {"Koniec of the shear notice", std::nullopt, true, 1, 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.presses);
        fs::permissions(program + "LM.cfg", fs::perms::owner_all);
        fs::copy_file(kBin + "LM.cfg", program + "LM.cfg", fs::copy_options::overwrite_existing);
        design::DesignData d;
        design::RecordingMessageBoxes messages;
        program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
        bool ended = false;
        lamina.window().hooks().endProgram = [&] {
            ended = true;
        };
        lamina.window().startUp();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        ::chmod((program + "LM.cfg").c_str(), 0444);
        bool noticeShown = false;
        if (c.leave || c.shearNotice) {
            lamina.window().hooks().showModal = [&](QDialog &dialog) {
                if (auto *report = dynamic_cast<LME_Wyniki *>(&dialog)) {
                    report->show();
                    report->button(*c.leave)->trigger();
                    return;
                }
                if (dialog.objectName() == QStringLiteral("LME_DuzeV")) {
                    noticeShown = true;
                    dialog.findChild<QPushButton *>(QStringLiteral("cmdKoniec"))->click();
                    return;
                }
                goOn(dialog);
            };
            // 10 000 kN across a thin-walled web: far beyond its shear resistance.
            if (c.shearNotice)
                lamina.window().Text9(0)->setText(QStringLiteral("10000"));
            acceptSection(lamina);
            (void)lamina.calculate();
        }
        EXPECT_EQ(noticeShown, c.shearNotice);
        EXPECT_EQ(messages.shown.size(), c.afterRun);
        if (!ended)
            lamina.window().exitProgram();
        EXPECT_TRUE(ended);
        ASSERT_EQ(messages.shown.size(), c.afterExit);
        for (const design::Message &m : messages.shown) {
            EXPECT_EQ(m.title, "UWAGA!");
            EXPECT_EQ(m.text, refusal);
        }
    }
    fs::permissions(program + "LM.cfg", fs::perms::owner_all);
}

/// LM.cfg of a 200 x 100 tube with Mz.1 = 2.0 kNm stored for scheme 1.
void writeTubeSettings(const std::string &path)
{
    auto read = platform::readCp1250Lines(path);
    ASSERT_TRUE(read);
    std::vector<std::string> lines = *read;
    lines[6] = "2000   1000   0   0   0   0   0";
    lines[8] = " 12 ";
    lines[9] = "0   0   20   0   0";
    ASSERT_TRUE(platform::writeCp1250Lines(path, lines));
}

/// The tube's run: LM_MzRHS, which offers the stored 2.00, takes Mz.1 = 3 and Mz.2 = 4; the
/// report window is left by "Powrot"; the other dialogs go on. Says which of the two showed.
struct TubeRun
{
    bool mzShown = false;
    bool reportShown = false;
    QString mzOffered;

    void operator()(QDialog &dialog)
    {
        if (auto *mz = dynamic_cast<checks::LM_MzRHS *>(&dialog)) {
            mzShown = true;
            mz->show();
            mzOffered = mz->Text1(0)->text();
            mz->Text1(0)->setText(QStringLiteral("3"));
            mz->Text2(0)->setText(QStringLiteral("4"));
            mz->cmdOK()->click();
            return;
        }
        if (auto *report = dynamic_cast<LME_Wyniki *>(&dialog)) {
            reportShown = true;
            report->show();
            report->button(ReportKey::Powrot)->trigger();
            return;
        }
        goOn(dialog);
    }
};

/// LM.cfg's line 10 holds Mz.1 = 3 kNm in tenths, and line 54 Mz.2 = 4.
void expectTubeMzKept(const std::string &path, const char *when)
{
    SCOPED_TRACE(when);
    auto saved = platform::readCp1250Lines(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 65u);
    EXPECT_EQ((*saved)[9], "0   0   30   0   0") << "Mz.1 in tenths";
    EXPECT_EQ((*saved)[53].substr(0, 4), "4.00") << (*saved)[53];
}

// The tube takes Mz from its own dialog, not from the main window's hidden Mz box: what was
// typed there is what "Powrot" and the exit keep in LM.cfg.
TEST_F(LaminaReport, TheTubesMzTypedInItsDialogSurvivesPowrotAndTheExit)
{
    const design::ScopedDecimalSeparator point('.');
    writeTubeSettings(program + "LM.cfg");
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
    bool ended = false;
    lamina.window().hooks().endProgram = [&] {
        ended = true;
    };
    lamina.window().startUp();
    TubeRun tube;
    lamina.window().hooks().showModal = [&](QDialog &dialog) {
        tube(dialog);
    };
    acceptSection(lamina);
    lamina.window().cmdOblicz()->click();
    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.title << " | " << m.text;
    ASSERT_TRUE(tube.mzShown);
    ASSERT_TRUE(tube.reportShown);
    EXPECT_EQ(tube.mzOffered, QStringLiteral("2.00"));
    EXPECT_FLOAT_EQ(d.MomentZEnd1[1], 3.0f);

    expectTubeMzKept(program + "LM.cfg", "after Powrot");
    EXPECT_FALSE(ended);
    lamina.window().exitProgram();
    EXPECT_TRUE(ended);
    expectTubeMzKept(program + "LM.cfg", "after the exit");
}

// The main window's Mz box, hidden for the tube, shows what the tube's dialog stored: once the
// profile is a channel, whose run and exit read the box, the box shows 3.00 and the exit keeps
// 3, not the 2.00 start-up filled the box with.
TEST_F(LaminaReport, TheMzBoxShowsTheTubesStoredMzAfterTheProfileChanges)
{
    const design::ScopedDecimalSeparator point('.');
    writeTubeSettings(program + "LM.cfg");
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    program::LaminaProgram lamina(d, messages, design::ProgramFolders{program, kBin, tmp});
    lamina.window().hooks().endProgram = [] {
    };
    lamina.window().startUp();
    TubeRun tube;
    lamina.window().hooks().showModal = [&](QDialog &dialog) {
        tube(dialog);
    };
    acceptSection(lamina);
    lamina.window().cmdOblicz()->click();
    ASSERT_TRUE(tube.reportShown);
    expectTubeMzKept(program + "LM.cfg", "after Powrot");

    auto *profile = lamina.window().findChild<QComboBox *>(QStringLiteral("icbProfil"));
    ASSERT_NE(profile, nullptr);
    profile->setCurrentIndex(0);
    ASSERT_EQ(profile->currentText(), QString::fromUtf8("Ceownik 4-gięty"));
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(profile, &left);
    EXPECT_EQ(d.ProfileType, 6);
    EXPECT_FALSE(lamina.window().Text7(0)->isHidden());
    EXPECT_EQ(lamina.window().Text7(0)->text(), QStringLiteral("3.00"));

    lamina.window().exitProgram();
    expectTubeMzKept(program + "LM.cfg", "after the exit on the channel");
    for (const auto &m : messages.shown)
        ADD_FAILURE() << m.title << " | " << m.text;
}

} // namespace
} // namespace lm::report
