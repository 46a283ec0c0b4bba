#include "app/program/lamina_program.h"

#include "app/design/brochure.h"
#include "app/design/number_format.h"
#include "app/design/text_boxes.h"
#include "app/design/ui/user_steel_dialog.h"
#include "app/design/user_steel.h"
#include "app/report/ui/report_window.h"
#include "main_window_fixture.h"
#include "platform/atomic_file.h"
#include "tests/accessible_names.h"
#include "tests/trace_file_names.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace lm::design::test {
namespace {

using program::LaminaProgram;

// ---- The user-steel dialog

class UserSteelDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }

    std::unique_ptr<GM8> open()
    {
        return std::make_unique<GM8>(
            d, messages, folder.path(), std::string(LM_SOURCE_DIR) + "/data/");
    }

    ScratchFolder folder;
    DesignData d;
    RecordingMessageBoxes messages;
};

TEST_F(UserSteelDialogTest, HasATitleBarOfItsOwnAndNoCloseBox)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), q("Stal użytkownika"));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto *bar = dialog->findChild<QLabel *>(QStringLiteral("titleBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), q("Stal użytkownika"));
    dialog->show();
    QDir().mkpath(QStringLiteral(LM_TEST_OUTPUT_DIR));
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(LM_TEST_OUTPUT_DIR "/GM8.png")));
}

// Both picture buttons say what they do, in the tip and in the name a screen reader speaks.
TEST_F(UserSteelDialogTest, ThePictureButtonsSayWhatTheyDo)
{
    auto dialog = open();

    const struct
    {
        QPushButton *button;
        const char *says;
    } cases[] = {
        {dialog->cmdZapisz(), "Zapisz nazwę, fyb i fu w pliku Istal.txt"},
        {dialog->cmdOK(), "Kontynuacja.."},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        EXPECT_EQ(c.button->toolTip(), q(c.says));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), q(c.says));
    }
}

// Each box is spoken by the caption beside it, the strengths in plain words with their unit
// (their captions are marked up for the subscript).
TEST_F(UserSteelDialogTest, EveryBoxIsSpokenByItsCaption)
{
    auto dialog = open();
    lm::test::expectNoSharedSpokenNames(*dialog);

    const struct
    {
        const char *box;
        const char *spoken;
    } cases[] = {
        {"Text1", "Nazwa materiału"},
        {"Text2(0)", "fyb [N/mm²]"},
        {"Text2(1)", "fu [N/mm²]"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = dialog->findChild<QLineEdit *>(q(c.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(lm::test::spokenLabel(box), q(c.spoken));
        // The caption beside it labels it by relation too.
        EXPECT_EQ(lm::test::labelsByRelation(box).size(), 1);
    }
}

TEST_F(UserSteelDialogTest, RefusesYieldStrengthNotBelowUltimate)
{
    auto dialog = open();
    dialog->Text1()->setText(q("Stal własna"));
    dialog->Text2(0)->setText(QStringLiteral("300"));
    dialog->Text2(1)->setText(QStringLiteral("300"));
    dialog->cmdOK()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nie jest spełniony warunek fyb<fu");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    dialog->Text2(1)->setText(QStringLiteral("360,5"));
    dialog->cmdOK()->click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(d.SteelName, "Stal własna");
    EXPECT_FLOAT_EQ(d.YieldStrength, 300.0f);
    EXPECT_FLOAT_EQ(d.UltimateStrength, 360.5f);
}

// Enter in a box presses OK, which checks and takes the values, never the save button.
TEST_F(UserSteelDialogTest, EnterInABoxPressesOkNotSave)
{
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        auto dialog = open();
        dialog->show();
        dialog->Text1()->setText(q("Stal własna"));
        dialog->Text2(0)->setText(QStringLiteral("300"));
        dialog->Text2(1)->setText(QStringLiteral("360"));
        QLineEdit *target = box == 0 ? dialog->Text1() : dialog->Text2(box - 1);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FLOAT_EQ(d.YieldStrength, 300.0f);
        EXPECT_FALSE(std::filesystem::exists(folder.file("Istal.txt")));
    }
}

TEST_F(UserSteelDialogTest, TheNameIsAOneLineBoxOfItsLineInTheReport)
{
    auto dialog = open();
    QLineEdit *name = dialog->Text1();
    EXPECT_TRUE(name->toolTip().contains(QString::number(kSteelNameMaxLength)));
    name->clear();
    name->insert(QStringLiteral("S 235\r\nwg normy\t1"));
    EXPECT_EQ(name->text(), QStringLiteral("S 235 wg normy 1"));
    name->clear();
    name->insert(QString(40, QLatin1Char('W')));
    EXPECT_EQ(name->text().size(), kSteelNameMaxLength);
}

TEST_F(UserSteelDialogTest, SaveWritesIstalAndTheNextOpeningShowsIt)
{
    const ScopedDecimalSeparator point('.');
    {
        auto dialog = open();
        dialog->Text1()->setText(q("S 235, wg normy zakładowej"));
        dialog->Text2(0)->setText(QStringLiteral("235,6"));
        dialog->Text2(1)->setText(QStringLiteral("360"));
        dialog->cmdZapisz()->click();
        EXPECT_TRUE(messages.shown.empty());
    }
    auto lines = platform::readCp1250Lines(folder.file("Istal.txt"));
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(*lines, (std::vector<std::string>{"S 235, wg normy zakładowej", "236", "360"}));

    auto again = open();
    EXPECT_EQ(again->Text1()->text(), q("S 235, wg normy zakładowej"));
    EXPECT_EQ(again->Text2(0)->text(), QStringLiteral("236"));
    EXPECT_EQ(again->Text2(1)->text(), QStringLiteral("360"));
}

// "Zapisz" writes no strength that was not typed: with a box left empty the stored steel stays
// as it was, and the one message gives the strength's range, not a 0 taken.
TEST_F(UserSteelDialogTest, SaveWithAnEmptyStrengthBoxLeavesIstalAsItWas)
{
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file("Istal.txt"), {"S 300", "300", "420"}));
    const auto before = platform::readFileBytes(folder.file("Istal.txt"));
    ASSERT_TRUE(before.ok());
    for (int empty = 0; empty < 2; ++empty) {
        SCOPED_TRACE(empty == 0 ? "fyb" : "fu");
        auto dialog = open();
        dialog->Text1()->setText(q("Nowa"));
        dialog->Text2(empty)->clear();
        messages.shown.clear();
        dialog->cmdZapisz()->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  empty == 0
                      ? "Granica plastyczności fyb musi leżeć w przedziale od 100 do 1000 N/mm2."
                      : "Wytrzymałość na rozciąganie fu musi leżeć w przedziale od 100 do 1500 "
                        "N/mm2.");
        EXPECT_EQ(platform::readFileBytes(folder.file("Istal.txt")).value(), before.value());
    }
}

// No strength can be 0: an empty strength box gets its range's one refusal at OK as at "Zapisz",
// not first the warning that 0 is taken. Nothing is taken and the dialog stays open.
TEST_F(UserSteelDialogTest, AnEmptyStrengthBoxGetsOnlyItsRangeAtOkAsAtSave)
{
    const char *ranges[] = {kFybRangeText, kFuRangeText};
    for (const bool ok : {true, false}) {
        for (int empty = 0; empty < 2; ++empty) {
            SCOPED_TRACE(std::string(ok ? "OK, " : "Zapisz, ") + (empty == 0 ? "fyb" : "fu"));
            d.SteelName = "S350GD";
            d.YieldStrength = 350;
            d.UltimateStrength = 420;
            auto dialog = open();
            dialog->show();
            dialog->Text1()->setText(q("Nowa"));
            dialog->Text2(0)->setText(QStringLiteral("300"));
            dialog->Text2(1)->setText(QStringLiteral("400"));
            dialog->Text2(empty)->setText(empty == 0 ? QString() : QStringLiteral(" "));
            messages.shown.clear();
            (ok ? dialog->cmdOK() : dialog->cmdZapisz())->click();
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, ranges[empty]);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_NE(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(d.SteelName, "S350GD");
            EXPECT_EQ(d.YieldStrength, 350.0f);
            EXPECT_FALSE(std::filesystem::exists(folder.file("Istal.txt")));
        }
    }
}

// The unit after each strength box is shown whole, inside the dialog, whatever the font, also
// when the font changes after the dialog was built (a desktop that sets its font late).
TEST_F(UserSteelDialogTest, TheUnitsLieWholeInsideTheDialogInAnyFont)
{
    const QFont original = QApplication::font();

    struct Case
    {
        const char *family;
        int points;
        bool setLate;
    };

    const Case cases[] = {
        {"DejaVu Sans", 8, false},
        {"DejaVu Sans", 12, false},
        {"Liberation Serif", 20, false},
        {"DejaVu Sans Mono", 16, false},
        {"DejaVu Sans", 14, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.points)
                     + (c.setLate ? " set late" : ""));
        if (!c.setLate)
            QApplication::setFont(QFont(QString::fromLatin1(c.family), c.points));
        auto dialog = open();
        if (c.setLate)
            QApplication::setFont(QFont(QString::fromLatin1(c.family), c.points));
        dialog->show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        int units = 0;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->text().startsWith(QStringLiteral("N/mm")))
                continue;
            ++units;
            const QRect inDialog(label->mapTo(dialog.get(), QPoint(0, 0)), label->size());
            EXPECT_TRUE(dialog->rect().contains(inDialog))
                << inDialog.right() << " beyond " << dialog->width();
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), label->sizeHint().height());
        }
        EXPECT_EQ(units, 2);
        QApplication::setFont(original);
    }
}

TEST_F(UserSteelDialogTest, NumberBoxesDropLettersAndKeepDigitsSignsAndSeparators)
{
    auto dialog = open();
    QLineEdit *box = dialog->Text2(0);
    box->clear();
    box->setFocus();
    for (const char *key : {"2", "a", ",", "5", "x", "-", " "}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, q(key));
        QCoreApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("2,5-"));
    // Editing keys carry no text of their own and pass.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &backspace);
    EXPECT_EQ(box->text(), QStringLiteral("2,5"));
}

// Escape and a close forced by the window manager do what OK does, its check of fyb < fu too.
TEST_F(UserSteelDialogTest, EscapeAndWindowCloseDoNotBypassTheCheck)
{
    auto dialog = open();
    dialog->Text2(0)->setText(QStringLiteral("400"));
    dialog->Text2(1)->setText(QStringLiteral("300"));
    dialog->show();
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.shown.size(), 2u);
    dialog->Text2(1)->setText(QStringLiteral("500"));
    dialog->reject();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(messages.shown.size(), 2u);
}

// ---- Acceptance through to the section window

class AcceptanceTest : public MainWindowTest
{
protected:
    void startProgram(const std::map<int, std::string> &changedLines = {})
    {
        for (const auto &[number, text] : changedLines)
            settings[static_cast<std::size_t>(number - 1)] = text;
        ASSERT_TRUE(platform::writeCp1250Lines(folder.file("LM.cfg"), settings));
        ASSERT_EQ(::symlink(LM_SOURCE_DIR "/data/pictures", folder.file("pictures").c_str()), 0);
        // The report's logo, installed beside the programs.
        for (const char *logo : {"LMlogo.cfg", "LMlogo.bmp"})
            ASSERT_EQ(::symlink((std::string(LM_SOURCE_DIR "/data/") + logo).c_str(),
                                folder.file(logo).c_str()),
                      0);
        writeLanguageTable("LMpl.txt", "PL");
        writeLanguageTable("Lmgb.txt", "GB");
        // The report's bracing pictures, installed beside the programs as its logo is.
        for (const auto &entry : std::filesystem::directory_iterator(LM_SOURCE_DIR "/data"))
            if (entry.path().filename().string().ends_with("d.bmp"))
                std::filesystem::create_symlink(entry.path(),
                                                folder.file(entry.path().filename().string()));
        program = std::make_unique<LaminaProgram>(
            d, messages, ProgramFolders{folder.path(), folder.path(), folder.path()});
        program->window().hooks().endProgram = [this] {
            ended = true;
        };
        program->window().startUp();
    }

    /// Clicks the OK of the modal window that the next event loop shows, and records its name.
    void clickOkOfNextModalWindow()
    {
        QTimer::singleShot(0, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            opened.push_back(modal->objectName().toStdString());
            if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                ok->click();
        });
    }

    QPushButton *calculate()
    {
        return program->window().findChild<QPushButton *>(QStringLiteral("cmdOblicz"));
    }

    std::unique_ptr<LaminaProgram> program;
    std::vector<std::string> opened;
};

TEST_F(AcceptanceTest, SectionWindowsOkEnablesCalculate)
{
    startProgram();
    program->window().enableCalculate();
    clickOkOfNextModalWindow();
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"LM2"}));
    EXPECT_TRUE(calculate()->isEnabled());
    EXPECT_GT(d.GrossArea, 0.0f);
    EXPECT_TRUE(platform::fileExists(folder.file("LMrysrob.bmp")));
    // Grade 33: 315 and 430 N/mm2.
    EXPECT_FLOAT_EQ(d.YieldStrength, 315.0f);
    EXPECT_FLOAT_EQ(d.UltimateStrength, 430.0f);
}

TEST_F(AcceptanceTest, ViolatedLimitLeavesCalculateDisabledEvenAfterAnEarlierAcceptance)
{
    startProgram();
    program->window().enableCalculate();
    takeMessages();
    // c/b = 10/70 below 0.2
    program->window().findChild<QLineEdit *>(QStringLiteral("Text4(6)"))->setText(q("10"));
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Przekroczony warunek 5.2.a");
    EXPECT_EQ(shown[0].title, "UWAGA:");
    EXPECT_FALSE(calculate()->isEnabled());
}

TEST_F(AcceptanceTest, UserSteelOpensBeforeTheSectionWindow)
{
    startProgram();
    program->window().findChild<QComboBox *>(QStringLiteral("cmbStal"))->setCurrentIndex(35);
    program->window().hooks().showModal = [this](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        auto *gm8 = dynamic_cast<GM8 *>(&dialog);
        ASSERT_NE(gm8, nullptr);
        gm8->Text1()->setText(q("Stal próbna"));
        gm8->Text2(0)->setText(QStringLiteral("250"));
        gm8->Text2(1)->setText(QStringLiteral("340"));
        gm8->cmdOK()->click();
        clickOkOfNextModalWindow();
    };
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"GM8", "LM2"}));
    EXPECT_EQ(d.Nrstali, 36);
    EXPECT_EQ(d.SteelName, "Stal próbna");
    EXPECT_FLOAT_EQ(d.YieldStrength, 250.0f);
    EXPECT_TRUE(calculate()->isEnabled());
}

TEST_F(AcceptanceTest, RunReadsTheBoxesAfterItsLayoutPass)
{
    const ScopedDecimalSeparator point('.');
    startProgram();
    program->window().enableCalculate();
    program->window().findChild<QLineEdit *>(QStringLiteral("Text10(0)"))->setText(q("4500"));
    calc::RunWindow &run = program->runWindow();
    run.applyLayout(d);
    EXPECT_EQ(d.Dlugosc, 4500);
    EXPECT_FALSE(calculate()->isEnabled());
    const calc::MainWindowInputs in = run.readInputs();
    EXPECT_EQ(in.txtNaz_proj[0], "Hala magazynowa, płatew P1");
    EXPECT_EQ(in.Text5[0], "-12.50");
    EXPECT_TRUE(in.chkStezenia);
    EXPECT_TRUE(in.chkSpraw_podpTicked);
    EXPECT_TRUE(in.chkSpraw_podpEnabled);
    EXPECT_FALSE(in.optBezp0);
    EXPECT_TRUE(run.saveProfileSketch(folder.file("LMrob2.bmp")));
    EXPECT_TRUE(run.saveSupportSketch(folder.file("LMrysro3.bmp")));

    // Each sketch has its box's proportions in the report (35 x 50 mm, 5.6 x 6.9 mm), so the
    // engine stretching it into the box draws it undistorted: the window's picture on white.
    const struct
    {
        const char *file;
        int width, height;
    } sketches[] = {{"LMrob2.bmp", 300, 429}, {"LMrysro3.bmp", 150, 185}};

    for (const auto &s : sketches) {
        const QImage image(QString::fromStdString(folder.file(s.file)));
        EXPECT_EQ(image.size(), QSize(s.width, s.height)) << s.file;
    }
}

TEST_F(AcceptanceTest, CalculateRunsEverySchemeAndWritesItsTraceFiles)
{
    startProgram();
    clickOkOfNextModalWindow();
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    takeMessages();
    // The run's windows go on with what they show; the support points are skipped (the
    // settings give them no end distance, which their Next would refuse).
    program->window().hooks().showModal = [this](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        for (const char *go : {"cmdOK", "cmdPomin"})
            if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go)))
                button->click();
    };
    calculate()->click();
    // The run computed the effective section of the scheme: compression or bending reduces it.
    EXPECT_GT(d.EffectiveArea[1][0], 0.0f);
    EXPECT_LE(d.EffectiveArea[1][0], d.GrossArea);
    EXPECT_TRUE(platform::fileExists(folder.file("Wyniki.txt")));
    EXPECT_TRUE(platform::fileExists(folder.file("Iteracje.lmx")));
    // Every run follows a fresh acceptance.
    EXPECT_FALSE(calculate()->isEnabled());
    EXPECT_FALSE(ended);
    for (const auto &m : takeMessages())
        ADD_FAILURE() << m.title << " | " << m.text;
}

/// A run of the sample member whose windows go on with what they show (the support points
/// skipped); the report window is shown and left with "Powrot" when `showReport`, else it is not
/// loaded (no engine is installed in the test's folder).
class UnwrittenFilesTest : public AcceptanceTest
{
protected:
    void runThroughTheReport(bool showReport)
    {
        startProgram();
        clickOkOfNextModalWindow();
        program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
        ASSERT_TRUE(calculate()->isEnabled());
        takeMessages();
        program->window().hooks().showModal = [this, showReport](QDialog &dialog) {
            opened.push_back(dialog.objectName().toStdString());
            if (auto *report = dynamic_cast<report::LME_Wyniki *>(&dialog)) {
                if (showReport) {
                    report->show();
                    report->button(report::ReportKey::Powrot)->trigger();
                }
                return;
            }
            for (const char *go : {"cmdOK", "cmdPomin"})
                if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go)))
                    button->click();
        };
        calculate()->click();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), "LME_Wyniki");
    }

    void folderInPlaceOf(const std::vector<const char *> &names)
    {
        for (const char *name : names) {
            ASSERT_TRUE(std::filesystem::create_directory(folder.file(name))) << name;
            made.push_back(folder.file(name));
        }
    }

    // The scratch folder removes its files only.
    void TearDown() override
    {
        for (const std::string &path : made)
            ::rmdir(path.c_str());
    }

    std::vector<std::string> made;
};

// Every trace file of the run that cannot be written, the shear check's own among them, is
// said in one message, each once with its cause, whether the run or the report writes it.
TEST_F(UnwrittenFilesTest, EveryTraceFileOfARunIsSaidOnceInOneMessage)
{
    const std::vector<const char *> &traces = testfiles::kRunTraceFiles;
    folderInPlaceOf(traces);
    runThroughTheReport(false);
    const std::vector<Message> shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u) << (shown.size() > 1 ? shown[1].text : "");
    EXPECT_EQ(shown[0].title, "UWAGA!");
    EXPECT_EQ(shown[0].icon, MessageIcon::Exclamation);
    for (const char *name : traces) {
        const std::string line =
            "Nie można zapisać pliku " + folder.file(name) + " (w miejscu pliku jest folder)";
        const std::string &text = shown[0].text;
        const auto at = text.find(line);
        EXPECT_NE(at, std::string::npos) << name;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << name << " twice";
    }
    EXPECT_FALSE(ended);
}

// A trace file and the report's command file that cannot be written: the run says the one
// before the report window opens, and the window's load says the other, naming LME.wyd.
TEST_F(UnwrittenFilesTest, TheReportWindowSaysItsFileBesideTheRunsTraceFile)
{
    folderInPlaceOf({"Wyniki.txt", "LME.wyd"});
    runThroughTheReport(true);
    const std::vector<Message> shown = takeMessages();
    std::string all;
    for (const Message &m : shown)
        all += m.title + " | " + m.text + "\n";
    ASSERT_EQ(shown.size(), 2u) << all;
    EXPECT_EQ(shown[0].title, "UWAGA!");
    EXPECT_EQ(shown[0].text,
              "Nie można zapisać pliku " + folder.file("Wyniki.txt")
                  + " (w miejscu pliku jest folder)");
    EXPECT_EQ(shown[1].title, report::kReportMessageTitle);
    EXPECT_EQ(shown[1].icon, MessageIcon::Critical);
    EXPECT_EQ(shown[1].text.rfind("Raport nie został utworzony: ", 0), 0u) << shown[1].text;
    EXPECT_NE(shown[1].text.find(folder.file("LME.wyd")), std::string::npos) << shown[1].text;
    EXPECT_FALSE(ended);
}

class ProgramWritesTest : public AcceptanceTest,
                          public ::testing::WithParamInterface<std::map<int, std::string>>
{};

// What the program writes into the main window's boxes itself is no user's edit: over the
// start-up, the coefficients that a choice of the user fills in, an acceptance, a run (the
// tube's shows the Mz it stored), the report's "Powrót" and the exit, no box change is taken
// as a reader's.
TEST_P(ProgramWritesTest, AreTakenAsNoReadersEdit)
{
    startProgram(GetParam());
    LM1 &main = program->window();
    EXPECT_EQ(main.readerEditsTaken(), 0) << "the start-up";

    // Unbraced and braced again, then a multi-span scheme: the coefficients' boxes refilled.
    // (The tube's bracing and lists are disabled.)
    main.chkStezenia()->click();
    main.chkStezenia()->click();
    auto *schemes = main.findChild<QComboBox *>(QStringLiteral("cmbSchemat"));
    ASSERT_NE(schemes, nullptr);
    QTest::keyClick(schemes, Qt::Key_Down);
    EXPECT_EQ(main.readerEditsTaken(), 0) << "the coefficients";

    clickOkOfNextModalWindow();
    main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    EXPECT_EQ(main.readerEditsTaken(), 0) << "the acceptance";

    main.hooks().showModal = [this, &main](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        if (auto *report = dynamic_cast<report::LME_Wyniki *>(&dialog)) {
            EXPECT_EQ(main.readerEditsTaken(), 0) << "the run";
            report->show();
            report->button(report::ReportKey::Powrot)->trigger();
            return;
        }
        // The tube's Mz.1 of scheme 1 given anew: the main window shows what the dialog stored.
        if (dialog.objectName() == QStringLiteral("LM_MzRHS"))
            dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"))->setText(q("-0.25"));
        for (const char *go : {"cmdOK", "cmdPomin"})
            if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go)))
                button->click();
    };
    calculate()->click();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "LME_Wyniki");
    if (!GetParam().empty()) {
        EXPECT_EQ(main.Text7(0)->text(), q("-0.25"));
    }
    EXPECT_EQ(main.readerEditsTaken(), 0) << "Powrót";

    main.findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(ended);
    EXPECT_EQ(main.readerEditsTaken(), 0) << "the exit";
}

INSTANTIATE_TEST_SUITE_P(Members,
                         ProgramWritesTest,
                         ::testing::Values(std::map<int, std::string>{},
                                           std::map<int, std::string>{{9, " 12 "}}),
                         [](const ::testing::TestParamInfo<std::map<int, std::string>> &p) {
                             return p.param.empty() ? "LippedChannel" : "Tube";
                         });

/// A value a member cannot have, typed into a box of the main window.
/// Which reading refuses a box.
enum class RefusedBy {
    MemberBoxes, ///< the accept button's and the run's layout pass: the box takes the focus
    LayoutPass,  ///< the run's layout pass only: the box takes the focus
    Run,         ///< the run's reading of the load schemes
};

struct RefusedBox
{
    const char *name;
    const char *box;
    const char *text;
    std::string message;
    RefusedBy by;
};

const RefusedBox kRefusedBoxes[] = {
    {"length 0",
     "Text10(0)",
     "0",
     "Długość elementu musi być liczbą całkowitą od 1 do 32767.",
     RefusedBy::MemberBoxes},
    {"letters in the length",
     "Text10(0)",
     "sześć",
     "Długość elementu: podany ciąg znaków nie tworzy liczby.",
     RefusedBy::MemberBoxes},
    {"a length beyond a real",
     "Text10(0)",
     "1e40",
     "Długość elementu musi być liczbą całkowitą od 1 do 32767.",
     RefusedBy::MemberBoxes},
    {"length 40000",
     "Text10(0)",
     "40000",
     "Długość elementu musi być liczbą całkowitą od 1 do 32767.",
     RefusedBy::MemberBoxes},
    {"mu 0",
     "Text11(0)",
     "0",
     "Współczynnik długości wyboczeniowej μy (w płaszczyźnie xz) musi być liczbą większą od 0 "
     "i nie większą od 20.",
     RefusedBy::MemberBoxes},
    {"mu -1",
     "Text11(1)",
     "-1",
     "Współczynnik długości wyboczeniowej μz (w płaszczyźnie xy) musi być liczbą większą od 0 "
     "i nie większą od 20.",
     RefusedBy::MemberBoxes},
    {"bracing spacing 0",
     "Text12",
     "0",
     "Rozstaw stężeń musi być liczbą całkowitą od 1 do 32767.",
     RefusedBy::MemberBoxes},
    {"a huge My",
     "Text6(0)",
     "1e9",
     "Moment My.1 schematu 1 musi być liczbą od -100000 do 100000 kNm.",
     RefusedBy::Run},
    {"letters in N",
     "Text5(0)",
     "abc",
     "Siła osiowa N schematu 1: podany ciąg znaków nie tworzy liczby.",
     RefusedBy::Run},
    {"a scheme count beyond a real",
     "Text1",
     "1e40",
     "Liczba przypadków obciążenia musi być liczbą całkowitą od 1 do 6.",
     RefusedBy::LayoutPass},
};

TEST_F(AcceptanceTest, ARefusedValueStopsTheRunAndKeepsWhatWasTyped)
{
    startProgram();
    LM1 &main = program->window();
    program->window().hooks().showModal = [this](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
    };
    const std::map<std::string, QString> good = {{"Text1", q("1")},
                                                 {"Text10(0)", q("6000")},
                                                 {"Text11(0)", q("1.000")},
                                                 {"Text11(1)", q("0.800")},
                                                 {"Text12", q("2000")},
                                                 {"Text5(0)", q("-12.50")},
                                                 {"Text6(0)", q("8.40")}};
    for (const RefusedBox &k : kRefusedBoxes) {
        SCOPED_TRACE(k.name);
        for (const auto &[name, text] : good)
            main.findChild<QLineEdit *>(QString::fromStdString(name))->setText(text);
        auto *box = main.findChild<QLineEdit *>(QString::fromUtf8(k.box));
        ASSERT_NE(box, nullptr);
        // The refusal is the one message of the click.
        const auto said = [&] {
            const auto shown = takeMessages();
            return shown.size() == 1 && shown[0].text == k.message
                   && shown[0].icon == MessageIcon::Critical;
        };

        // The calculate button: nothing is computed, the box keeps the text, with the focus.
        clickOkOfNextModalWindow();
        main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
        ASSERT_TRUE(calculate()->isEnabled());
        platform::removeFile(folder.file("Iteracje.lmx"));
        platform::removeFile(folder.file("Wyniki.txt"));
        takeMessages();
        opened.clear();
        typeOver(box, q(k.text));
        calculate()->click();
        EXPECT_TRUE(said());
        EXPECT_TRUE(opened.empty()) << ::testing::PrintToString(opened);
        EXPECT_FALSE(platform::fileExists(folder.file("Iteracje.lmx")));
        EXPECT_FALSE(platform::fileExists(folder.file("Wyniki.txt")));
        EXPECT_EQ(box->text(), q(k.text));
        if (k.by != RefusedBy::Run) {
            EXPECT_EQ(main.focusWidget(), box);
            EXPECT_TRUE(main.LM1Zakl()->currentWidget()->isAncestorOf(box));
        }

        // The accept button refuses the member boxes before any section.
        if (k.by == RefusedBy::MemberBoxes) {
            opened.clear();
            main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
            EXPECT_TRUE(said());
            EXPECT_TRUE(opened.empty()) << ::testing::PrintToString(opened);
            EXPECT_EQ(box->text(), q(k.text));
            EXPECT_EQ(main.focusWidget(), box);
        }
    }
}

TEST_F(AcceptanceTest, AWebTooSlenderForTheSupportCheckIsRefusedAtAcceptance)
{
    startProgram();
    takeMessages();
    // C 300x70x20 t1.2: hw/t = (300 - 1.2) / 1.2 = 249; the settings tick the support check.
    program->window().findChild<QLineEdit *>(QStringLiteral("Text4(0)"))->setText(q("300"));
    program->window().findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(q("1.2"));
    program->window().findChild<QLineEdit *>(QStringLiteral("Text3(0)"))->setText(q("1.2"));
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Przekroczona smukłość środnika hw/t > 200: nośność środnika na podporze nie może "
              "być sprawdzona (EN 1993-1-3, 6.1.7)");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(calculate()->isEnabled());
}

TEST_F(AcceptanceTest, TickingTheSupportCheckAfterAnAcceptanceAsksForANewOne)
{
    startProgram();
    takeMessages();
    auto &main = program->window();
    auto *support = main.findChild<QCheckBox *>(QStringLiteral("chkSpraw_podp"));
    ASSERT_TRUE(support && support->isEnabled());
    // The slender web of the test above, accepted while the support check is not ticked.
    support->setChecked(false);
    main.findChild<QLineEdit *>(QStringLiteral("Text4(0)"))->setText(q("300"));
    main.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(q("1.2"));
    main.findChild<QLineEdit *>(QStringLiteral("Text3(0)"))->setText(q("1.2"));
    clickOkOfNextModalWindow();
    main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    takeMessages();

    // Ticked now, the check would run on that web without the acceptance's refusal.
    support->click();
    ASSERT_TRUE(support->isChecked());
    EXPECT_FALSE(calculate()->isEnabled());
    opened.clear();
    main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Przekroczona smukłość środnika hw/t > 200: nośność środnika na podporze nie może "
              "być sprawdzona (EN 1993-1-3, 6.1.7)");
    EXPECT_FALSE(calculate()->isEnabled());

    // Unticked, the web is accepted again; ticking the check once more asks for a new acceptance.
    support->click();
    clickOkOfNextModalWindow();
    main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    support->click();
    EXPECT_FALSE(calculate()->isEnabled());
}

// ---- What an acceptance takes over, changed after it

/// A screen reader's action on an option or a check box: its Toggle, or its Press where it
/// offers that instead.
void readerToggles(QAbstractButton *button)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(spoken, nullptr);
    QAccessibleActionInterface *actions = spoken->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QStringList names = actions->actionNames();
    ASSERT_TRUE(names.contains(QAccessibleActionInterface::toggleAction())
                || names.contains(QAccessibleActionInterface::pressAction()))
        << names.join(u',').toStdString();
    actions->doAction(names.contains(QAccessibleActionInterface::toggleAction())
                          ? QAccessibleActionInterface::toggleAction()
                          : QAccessibleActionInterface::pressAction());
    // The click comes from the event loop.
    QCoreApplication::processEvents();
}

/// An input of the main window changed after an acceptance, one way.
struct InputEdit
{
    std::string name;
    std::function<void(LM1 &)> edit;
    /// Whether the acceptance takes the input over, so that the change asks for a new one.
    bool accepted;
};

template <typename W>
W *control(LM1 &window, const std::string &name)
{
    W *w = window.findChild<W *>(QString::fromStdString(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::vector<InputEdit> inputEdits()
{
    std::vector<InputEdit> edits;
    const auto boxEdits = [&edits](const std::string &box, bool accepted) {
        edits.push_back({box + " typed",
                         [box](LM1 &w) { typeOver(control<QLineEdit>(w, box), q("9")); },
                         accepted});
        edits.push_back({box + " replaced by a reader",
                         [box](LM1 &w) {
                             readerSets(control<QLineEdit>(w, box), q("9"), ReaderWay::ReplaceText);
                         },
                         accepted});
        edits.push_back(
            {box + " valued by a reader",
             [box](LM1 &w) { readerSets(control<QLineEdit>(w, box), q("9"), ReaderWay::SetValue); },
             accepted});
    };
    // The section's dimensions, radii and lip angle.
    for (const char *box : {"Text2",
                            "Text3(0)",
                            "Text3(1)",
                            "Text3(2)",
                            "Text3(3)",
                            "Text3(4)",
                            "Text3(5)",
                            "Text4(0)",
                            "Text4(1)",
                            "Text4(2)",
                            "Text4(3)",
                            "Text4(4)",
                            "Text4(5)",
                            "Text4(6)",
                            "Text14"})
        boxEdits(box, true);
    // What the run reads at its start, and the header.
    for (const char *box : {"Text1",
                            "Text5(0)",
                            "Text6(0)",
                            "Text7(0)",
                            "Text9(0)",
                            "Text10(0)",
                            "Text11(0)",
                            "Text11(1)",
                            "Text12",
                            "Text13(0)",
                            "Text15(0)",
                            "txtNaz_proj(0)"})
        boxEdits(box, false);

    const auto listEdit = [&edits](const std::string &list, bool accepted) {
        edits.push_back(
            {list + " chosen with the keys",
             [list](LM1 &w) { QTest::keyClick(control<QComboBox>(w, list), Qt::Key_Down); },
             accepted});
    };
    listEdit("icbProfil", true);
    listEdit("cmbStal", true);
    listEdit("cmbRMx(0)", false);

    const auto tickEdits = [&edits](const std::string &button, bool accepted) {
        edits.push_back({button + " clicked",
                         [button](LM1 &w) { control<QAbstractButton>(w, button)->click(); },
                         accepted});
        edits.push_back({button + " toggled by a reader",
                         [button](LM1 &w) { readerToggles(control<QAbstractButton>(w, button)); },
                         accepted});
    };
    // All radii equal, and the forming of the steel, which its average yield strength follows.
    tickEdits("chkPromienie", true);
    tickEdits("optTechno(0)", true);
    // The support check unticked: the acceptance held the section to more than is asked now.
    tickEdits("chkSpraw_podp", false);
    tickEdits("chkStezenia", false);
    tickEdits("optBezp(0)", false);
    // The bearing of an open profile, which no limit of the acceptance reads.
    tickEdits("optPodparcie(1)", false);
    return edits;
}

class AcceptedInputTest : public AcceptanceTest, public ::testing::WithParamInterface<InputEdit>
{};

// After an acceptance, an edit of an input that the acceptance takes over, however made, asks
// for a new acceptance before the next calculation; an edit of what the run reads itself does
// not.
TEST_P(AcceptedInputTest, AChangeAsksForANewAcceptanceOnlyOfWhatTheAcceptanceTakesOver)
{
    const ScopedDecimalSeparator point('.');
    startProgram();
    clickOkOfNextModalWindow();
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    GetParam().edit(program->window());
    EXPECT_EQ(calculate()->isEnabled(), !GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Inputs,
                         AcceptedInputTest,
                         ::testing::ValuesIn(inputEdits()),
                         [](const ::testing::TestParamInfo<InputEdit> &p) {
                             std::string name;
                             bool upper = true;
                             for (const char c : p.param.name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(c)) : c;
                                 upper = false;
                             }
                             return name;
                         });

// The tube's wall limit depends on its bearing: a change of the bearing asks for a new acceptance.
TEST_F(AcceptanceTest, TheTubesBearingChangedAfterAnAcceptanceAsksForANewOne)
{
    const ScopedDecimalSeparator point('.');
    startProgram({{9, " 12 "}});
    clickOkOfNextModalWindow();
    program->window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
    ASSERT_TRUE(calculate()->isEnabled());
    auto *web = program->window().findChild<QRadioButton *>(QStringLiteral("optPodparcie(1)"));
    ASSERT_FALSE(web->isChecked());
    web->click();
    EXPECT_FALSE(calculate()->isEnabled());
}

// "3.0" typed over the accepted thickness of 1.5 mm: the calculation waits for the acceptance of
// what the box shows, and the run after it computes that thickness.
TEST_F(AcceptanceTest, ARunAfterTheThicknessIsTypedOverComputesTheThicknessShown)
{
    const ScopedDecimalSeparator point('.');
    startProgram();
    LM1 &main = program->window();
    auto *accept = main.findChild<QPushButton *>(QStringLiteral("cmdAkcept"));
    clickOkOfNextModalWindow();
    accept->click();
    ASSERT_TRUE(calculate()->isEnabled());
    // The run's windows go on with what they show; the support points are skipped.
    main.hooks().showModal = [this](QDialog &dialog) {
        opened.push_back(dialog.objectName().toStdString());
        for (const char *go : {"cmdOK", "cmdPomin"})
            if (auto *button = dialog.findChild<QPushButton *>(QString::fromUtf8(go)))
                button->click();
    };
    typeOver(main.Text2(), q("3.0"));
    EXPECT_FALSE(calculate()->isEnabled());
    opened.clear();
    calculate()->click();
    EXPECT_TRUE(opened.empty()) << "no run of the section accepted before";

    clickOkOfNextModalWindow();
    accept->click();
    ASSERT_TRUE(calculate()->isEnabled());
    takeMessages();
    opened.clear();
    calculate()->click();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "LME_Wyniki");
    EXPECT_FLOAT_EQ(d.Thickness, 3.0f);
    const auto report = platform::readCp1250Lines(folder.file("LME.wyd"));
    ASSERT_TRUE(report.ok());
    std::string thickness;
    for (std::size_t i = 0; i + 1 < report->size(); ++i)
        if ((*report)[i].find("t   = ") != std::string::npos)
            thickness = (*report)[i] + " | " + (*report)[i + 1];
    EXPECT_NE(thickness.find("3.00 mm"), std::string::npos) << thickness;
}

TEST_F(AcceptanceTest, BrochureButtonWithoutItsFilesSaysSoAndNamesThePath)
{
    startProgram();
    takeMessages();
    program->window().findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kBrochureMessageTitle);
    EXPECT_NE(shown[0].text.find(kBrochureRelativePath), std::string::npos) << shown[0].text;
    EXPECT_FALSE(ended);
}

TEST_F(AcceptanceTest, BrochureReaderThatFailsIsTold)
{
    startProgram();
    takeMessages();
    // The installed brochure and locator, and a reader (a desktop opener without a PDF
    // handler) that ends with a failure status.
    std::filesystem::create_directory(folder.file("Opis"));
    ASSERT_TRUE(platform::writeFileAtomically(folder.file(kBrochureRelativePath), "%PDF-1.4\n"));
    std::filesystem::copy_file(std::string(LM_BIN_DIR) + "/seekview", folder.file("seekview"));
    ASSERT_TRUE(platform::writeFileAtomically(
        folder.file("opener"), "#!/bin/sh\necho 'no method available' >&2\nexit 3\n"));
    ::chmod(folder.file("opener").c_str(), 0755);
    ASSERT_TRUE(
        platform::writeFileAtomically(folder.file("seekview.cfg"), folder.file("opener") + "\r\n"));

    program->window().findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    const auto shown = takeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, kBrochureMessageTitle);
    EXPECT_NE(shown[0].text.find("zakończyła pracę z błędem (kod 3)"), std::string::npos)
        << shown[0].text;
    EXPECT_NE(shown[0].text.find(folder.file(kBrochureRelativePath)), std::string::npos)
        << shown[0].text;
    std::filesystem::remove_all(folder.file("Opis"));
}

} // namespace
} // namespace lm::design::test
