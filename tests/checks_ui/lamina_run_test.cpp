// A whole calculation run in lamina with the member checks' real windows, answered by the test
// through the main window's showModal as a user would fill and click them, against the scripted
// driver's stage "checks" given the same answers: the windows and the driver reach the checks
// through the same core, so every value the dialogs and the checks leave must be the same.

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/picture_box.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/design_data_fields.h"
#include "app/design/number_format.h"
#include "app/program/lamina_program.h"
#include "app/report/ui/report_window.h"
#include "checks_ui_fixture.h"
#include "platform/atomic_file.h"
#include "tests/deadline.h"
#include "tests/design_ui/main_window_fixture.h"
#include "tools/driver/json_writer.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <sstream>

namespace lm::checks::test {
namespace {

using design::test::ScratchFolder;

/// One showing of a window: its name and what the user does in it.
struct Showing
{
    // Matched against the dialog's objectName, which need not be its class name: "LM_CorMomSt"
    // below is answered through the LM_CorMom class.
    std::string window;
    // Has to end with the dialog closed, because the showModal hook checks that it is no longer
    // visible once this returns.
    std::function<void(QDialog &)> act;
};

// W must be the dialog's own class or a base of it, since the result is a reference made from the
// cast pointer. A mismatch is recorded as a failure that gives the dialog's object name.
template <typename W>
W &as(QDialog &dialog)
{
    auto *w = dynamic_cast<W *>(&dialog);
    EXPECT_NE(w, nullptr) << dialog.objectName().toStdString();
    return *w;
}

// Replaces the whole content in one step, so whatever the dialog had filled in beforehand does not
// mix with the answer.
void type(QLineEdit *box, const char *text)
{
    box->setText(QString::fromUtf8(text));
}

// Clicks near the left edge rather than in the centre. A radio button reacts only on its indicator
// and label, and in a wide widget with a short label the centre can lie outside both.
void press(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// One run described twice, as clicks for lamina and as text for the driver. The two must be
// changed together: a value typed in `showings` but missing from `answers` shows up as a
// difference in the dumps.
struct RunCase
{
    const char *name;
    // Keys count from 1, as in a text editor, and each value replaces its line completely.
    std::map<int, std::string> lines; ///< LM.cfg lines changed from the sample
    // Typed into the main window for lamina and passed as --schemes to the driver.
    int schemes;
    // In the order the run opens them. The closing report window is left out, because
    // throughLamina handles it and adds its name itself.
    std::vector<Showing> showings;
    // One "window.field = value" per line. Where a field repeats for two schemes, the lines stand
    // in scheme order, such as TransverseLoad 2.5 and then 4.
    const char *answers; ///< the same answers for lamina-driver
    /// What the answers must have left, checked on lamina's side (the driver's equals it).
    std::function<void(const QJsonObject &)> verify;
};

/// Element i of the array field `key`.
double at(const QJsonObject &dump, const char *key, int i)
{
    // A missing key or an index past the end reads as 0 instead of failing, so an expected 0 alone
    // does not prove that the field was dumped. The callers count schemes and support points from
    // 1.
    return dump.value(QString::fromUtf8(key)).toArray().at(i).toDouble();
}

/// The design data's fields as the driver's dump writes them.
QJsonObject dumpOf(const design::DesignData &d)
{
    // Goes through the driver's own JSON writer and back through the parser, so lamina's numbers
    // take the same text form as those read from the driver's output and can be compared exactly.
    std::ostringstream out;
    driver::JsonWriter json(out);
    json.object(d,
                [](const auto &data, auto &&visit) { design::visitDesignDataFields(data, visit); });
    return QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
}

// What the dialogs write and what the checks compute from it.
const char *const kCompared[] = {
    "TransverseLoad",
    "LoadEccentricity",
    "SchemeMomentZ",
    "LtbMethod",
    "CriticalMoment",
    "CorrectionFactorKc",
    "SlendernessY",
    "SlendernessZ1",
    "SlendernessLT",
    "ChiY",
    "ChiZ1",
    "ChiLT",
    "InteractionKyy",
    "InteractionKzz",
    "ShearResistance",
    "ShearUtilisation",
    "ShearReductionRho",
    "TopFlangeMomentLoad",
    "MomentZEnd1",
    "MomentZEnd2",
    "MomentZSpan",
    "Przeb_Mz",
    "Charobcz",
    "EndMomentRatioZ",
    "EquivalentMomentFactorZ",
    "DesignMomentZ",
    "SupportType",
    "SupportBearingLength",
    "SupportForce",
    "SupportShear",
    "SupportEndDistance",
    "SupportChecked",
    "SupportCategory",
    "SupportCripplingResistance",
    "SupportEffectiveBearingLength",
    "SupportSymbol",
};

// Each side works on a folder of its own and ends in a QJsonObject: lamina inside this process,
// the driver as a child process.
class LaminaRunTest : public ::testing::Test
{
protected:
    // Qt widgets cannot be created before the application object exists.
    void SetUp() override { design::test::ensureApplication(); }

    static std::vector<std::string> settingsFor(const RunCase &c)
    {
        // Works on a fresh list for each call, so one case's changes do not reach the next.
        std::vector<std::string> lines = design::test::sampleSettingsLines();
        // Key 11 replaces lines[10]. The index is not checked, so keys must lie between 1 and the
        // number of sample lines.
        for (const auto &[number, text] : c.lines)
            lines[static_cast<std::size_t>(number - 1)] = text;
        return lines;
    }

    /// lamina on `folder`: acceptance with the section window's OK, then the calculate button
    /// with the run's windows answered by `c.showings` in turn.
    QJsonObject throughLamina(const RunCase &c, const ScratchFolder &folder)
    {
        // Counterpart of LC_ALL=C on the driver's side, so both runs treat numbers with the same
        // decimal separator.
        const design::ScopedDecimalSeparator point('.');
        // The run leaves its results here and dumpOf reads them at the end. Declared before
        // `lamina`, so it also outlives it.
        design::DesignData d;
        design::RecordingMessageBoxes messages;
        program::LaminaProgram lamina(
            d,
            messages,
            design::ProgramFolders{folder.path(), std::string(LM_BIN_DIR) + "/", folder.path()});
        // Does nothing, so a request to end the program through this hook leaves the test process
        // running.
        lamina.window().hooks().endProgram = [] {
        };
        lamina.window().startUp();
        lamina.window()
            .findChild<QLineEdit *>(QStringLiteral("Text1"))
            ->setText(QString::number(c.schemes));
        // Has to be queued before the click below, which does not return while the section window
        // is open. The timer fires in that window's own event loop and presses its OK; showModal
        // is still the original at this point.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                if (auto *ok = modal->findChild<QPushButton *>(QStringLiteral("cmdOK")))
                    ok->click();
        });
        lamina.window().findChild<QPushButton *>(QStringLiteral("cmdAkcept"))->click();
        // The calculate button becomes the proof that acceptance went through; clicking it while
        // disabled would do nothing.
        EXPECT_TRUE(lamina.window().cmdOblicz()->isEnabled());

        // Copied into a queue whose front is the next window due; `shown` keeps what really came,
        // for the comparison after the run.
        std::deque<Showing> expected(c.showings.begin(), c.showings.end());
        std::vector<std::string> shown;
        // Stands in for the modal loop from here on: the program continues with the dialog's
        // values as soon as the lambda returns.
        lamina.window().hooks().showModal = [&](QDialog &dialog) {
            const std::string name = dialog.objectName().toStdString();
            // Recorded before any check, so an unexpected window also appears in the final
            // comparison of names.
            shown.push_back(name);
            // The run ends in the report window; back to the main window.
            if (auto *report = dynamic_cast<report::LME_Wyniki *>(&dialog)) {
                report->show();
                report->button(report::ReportKey::Powrot)->trigger();
                return;
            }
            // show() returns at once, unlike exec(), and gives the widgets a real size for the
            // mouse clicks.
            dialog.show();
            // The running number keeps repeated windows apart, as in "run_tube_2_LME_Podpar" and
            // "run_tube_3_LME_Podpar".
            saveGrab(dialog,
                     std::string("run_") + c.name + "_" + std::to_string(shown.size()) + "_"
                         + name);
            // A window out of turn gets no answer and the queue stays as it is, so later windows
            // are still measured against the same front entry.
            if (expected.empty() || expected.front().window != name) {
                ADD_FAILURE() << "unexpected window " << name;
                return;
            }
            // A dialog that refuses its input stays visible, which the check after the pop
            // reports.
            expected.front().act(dialog);
            expected.pop_front();
            EXPECT_FALSE(dialog.isVisible()) << name << " stayed open";
        };
        // The whole calculation, with all its windows, runs inside this click.
        lamina.window().cmdOblicz()->click();
        std::vector<std::string> names;
        for (const Showing &s : c.showings)
            names.push_back(s.window);
        names.push_back("LME_Wyniki");
        // Also catches windows that never opened, which the hook cannot notice. For the tube the
        // list is LM_MzRHS, four times LME_Podpar, then LME_Wyniki.
        EXPECT_EQ(shown, names);
        // None of the cases should raise a message, so each recorded one fails the run with its
        // text.
        for (const auto &m : messages.shown)
            ADD_FAILURE() << "message " << m.title << " | " << m.text;
        return dumpOf(d);
    }

    static QJsonObject throughDriver(const RunCase &c, const ScratchFolder &folder)
    {
        EXPECT_TRUE(platform::writeFileAtomically(folder.file("answers.txt"), c.answers));
        QProcess driver;
        // Keeps the inherited environment and overrides two entries: the C locale for decimal
        // points, and leak detection off, since a leak report would change the exit code checked
        // below.
        driver.setProcessEnvironment([] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            return env;
        }());
        driver.start(QStringLiteral(LM_BIN_DIR "/lamina-driver"),
                     {QStringLiteral("--until"),
                      QStringLiteral("checks"),
                      QStringLiteral("--schemes"),
                      QString::number(c.schemes),
                      QStringLiteral("--answers"),
                      QString::fromStdString(folder.file("answers.txt")),
                      QStringLiteral("--dump"),
                      QString::fromStdString(folder.path())});
        // waitForFinished takes plain int milliseconds, hence the conversion. The exit code and
        // the output are read only after it.
        EXPECT_TRUE(driver.waitForFinished(
            static_cast<int>(std::chrono::milliseconds(deadline::kWallLimit).count())));
        EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
        // Output that is not a JSON object parses to an empty one, which the test rejects before
        // comparing.
        return QJsonDocument::fromJson(driver.readAllStandardOutput()).object();
    }
};

const RunCase kCases[] = {
    // The sample: a braced lipped channel, scheme 1 type B under a distributed load, scheme 2
    // type C under a concentrated load, the support check ticked.
    {"braced_channel",
     {{11, "-50   -10   0   0   10"}, {17, "5   -30      "}},
     2,
     {{"LM_SkrB",
       [](QDialog &w) {
           // Index 0 is scheme 1 and index 1 scheme 2. Text17 takes the load and Text16 its
           // eccentricity.
           auto &s = as<LM_SkrB>(w);
           type(s.Text17(0), "2.5");
           type(s.Text16(0), "15");
           type(s.Text17(1), "4");
           type(s.Text16(1), "-10");
           press(s.cmdOK());
       }},
      {"LM_CorMSt",
       [](QDialog &w) {
           // optMCr counts like the answers' method, but optkcRG counts from 0 where the answers
           // count from 1: button 1 is "option = 2".
           auto &s = as<LM_CorMSt>(w);
           press(s.optMCr(2));
           press(s.optkcRG(1));
           press(s.cmdOK());
       }},
      {"LME_Podpar0",
       [](QDialog &w) {
           auto &s = as<LME_Podpar0>(w);
           type(s.Text1(), "50");
           type(s.Text5(), "60");
           type(s.Text3(), "5");
           press(s.cmdDalej());
       }},
      {"LME_Podpar0",
       [](QDialog &w) {
           // The matching answers still list the three fields, as zeros, after "button = skip".
           press(as<LME_Podpar0>(w).cmdPomin());
       }},
      {"LM_CorMomSt",
       [](QDialog &w) {
           auto &s = as<LM_CorMom>(w);
           press(s.optMCr(2));
           // Picture 1 is "sketch = 2" in the answers, which count sketches from 1.
           QTest::mouseClick(s.Picture2(1), Qt::LeftButton);
           press(s.cmdOK());
       }},
      {"LME_Podpar0",
       [](QDialog &w) {
           auto &s = as<LME_Podpar0>(w);
           type(s.Text1(), "30");
           type(s.Text5(), "45");
           type(s.Text3(), "3");
           press(s.cmdDalej());
       }},
      {"LME_Podpar0",
       [](QDialog &w) {
           auto &s = as<LME_Podpar0>(w);
           type(s.Text1(), "80");
           type(s.Text5(), "100");
           type(s.Text3(), "7");
           press(s.cmdDalej());
       }}},
     "LM_SkrB.TransverseLoad = 2.5\n"
     "LM_SkrB.TransverseLoad = 4\n"
     "LM_SkrB.LoadEccentricity = 15\n"
     "LM_SkrB.LoadEccentricity = -10\n"
     "LM_CorMSt.method = 2\n"
     "LM_CorMSt.option = 2\n"
     "LME_Podpar0.button = next\n"
     "LME_Podpar0.SupportBearingLength = 50\n"
     "LME_Podpar0.SupportEndDistance = 60\n"
     "LME_Podpar0.SupportForce = 5\n"
     "LME_Podpar0.button = skip\n"
     "LME_Podpar0.SupportBearingLength = 0\n"
     "LME_Podpar0.SupportEndDistance = 0\n"
     "LME_Podpar0.SupportForce = 0\n"
     "LM_CorMomSt.method = 2\n"
     "LM_CorMomSt.sketch = 2\n"
     "LME_Podpar0.button = next\n"
     "LME_Podpar0.SupportBearingLength = 30\n"
     "LME_Podpar0.SupportEndDistance = 45\n"
     "LME_Podpar0.SupportForce = 3\n"
     "LME_Podpar0.button = next\n"
     "LME_Podpar0.SupportBearingLength = 80\n"
     "LME_Podpar0.SupportEndDistance = 100\n"
     "LME_Podpar0.SupportForce = 7\n",
     [](const QJsonObject &dump) {
         EXPECT_FLOAT_EQ(at(dump, "TransverseLoad", 1), 2.5);
         EXPECT_FLOAT_EQ(at(dump, "LoadEccentricity", 2), -10);
         EXPECT_EQ(at(dump, "LtbMethod", 1), 2);
         EXPECT_FLOAT_EQ(at(dump, "CorrectionFactorKc", 1), 0.902f);
         // type C, span moment negative, |M2| < |M1|: position 1 is sketch 8 of the
         // concentrated-load list, kc 0.82
         EXPECT_EQ(at(dump, "LtbMethod", 2), 2);
         EXPECT_FLOAT_EQ(at(dump, "CorrectionFactorKc", 2), 0.82f);
         EXPECT_GT(at(dump, "ChiLT", 1), 0);
         EXPECT_LE(at(dump, "ChiLT", 1), 1);
         // Indexed by support point, so element 0 is only padding. -1 is the ticked state; point 2
         // is the one skipped above.
         const int checked[] = {0, -1, 0, -1, -1};
         for (int p = 1; p <= 4; ++p) {
             SCOPED_TRACE(p);
             EXPECT_EQ(at(dump, "SupportChecked", p), checked[p]);
             // A positive resistance must appear exactly at the checked points, so a skipped point
             // may not keep a computed value.
             EXPECT_EQ(at(dump, "SupportCripplingResistance", p) > 0, checked[p] != 0);
         }
     }},
    // Not braced, scheme 1 type B under a concentrated load (a Table 6.6 sketch picked),
    // scheme 2 type C under a distributed load (Mcr typed with a decimal comma); no supports.
    {"unbraced_channel",
     {{11, "-50   -10   0   0   10"},
      {17, "5   -30      "},
      {36, " 2             1             0             0             0             0 "},
      {46, " 0           Kod_podparcia"},
      {47, " 0             2000         Stezenia"}},
     2,
     {{"LM_SkrB",
       [](QDialog &w) {
           // Confirmed untouched, and the answers have no LM_SkrB lines either.
           press(as<LM_SkrB>(w).cmdOK());
       }},
      {"LM_CorMom",
       [](QDialog &w) {
           auto &s = as<LM_CorMom>(w);
           press(s.optMCr(2));
           QTest::mouseClick(s.Picture2(0), Qt::LeftButton);
           press(s.cmdOK());
       }},
      {"LM_CorMom",
       [](QDialog &w) {
           auto &s = as<LM_CorMom>(w);
           press(s.optMCr(0));
           // The comma is typed although the separator in force is a point; verify expects 12.5
           // from it.
           type(s.Text1(0), "12,5");
           press(s.cmdOK());
       }}},
     "LM_CorMom.method = 2\n"
     "LM_CorMom.sketch = 1\n"
     "LM_CorMom.CriticalMoment = 0.0\n"
     "LM_CorMom.method = 0\n"
     "LM_CorMom.CriticalMoment = 12,5\n",
     [](const QJsonObject &dump) {
         // type B, M1 > 0: position 0 is sketch 4 of the concentrated-load list, kc 0.77
         EXPECT_EQ(at(dump, "LtbMethod", 1), 2);
         EXPECT_FLOAT_EQ(at(dump, "CorrectionFactorKc", 1), 0.77f);
         EXPECT_EQ(at(dump, "LtbMethod", 2), 0);
         EXPECT_FLOAT_EQ(at(dump, "CriticalMoment", 2), 12.5f);
         EXPECT_EQ(at(dump, "SupportChecked", 1), 0);
     }},
    // The tube: its Mz diagrams (scheme 2 switched to type C under a concentrated load), an end
    // and an intermediate support, a skipped point.
    {"tube",
     {{7, "2000   1000   0   0   0   0   0"},
      {9, " 12 "},
      {11, "-50   -10   0   0   10"},
      {17, "5   -30      "}},
     2,
     {{"LM_MzRHS",
       [](QDialog &w) {
           // The first end moment of scheme 1 is not typed: the 0.50 in the answers is the value
           // the window already holds. optObc(5) belongs to scheme 2 and matches its "Charobcz =
           // 2".
           auto &s = as<LM_MzRHS>(w);
           type(s.Text2(0), "-0.25");
           s.cmbRMz(1)->setCurrentIndex(2);
           type(s.Texts(1), "1.5");
           press(s.optObc(5));
           press(s.cmdOK());
       }},
      {"LME_Podpar",
       [](QDialog &w) {
           // Category 1 is given an end distance in Text5; the category 2 points below get a shear
           // force in Text4 instead.
           auto &s = as<LME_Podpar>(w);
           press(s.optKategoria(1));
           type(s.Text1(), "50");
           type(s.Text5(), "60");
           type(s.Text3(), "10");
           press(s.cmdDalej());
       }},
      {"LME_Podpar",
       [](QDialog &w) {
           auto &s = as<LME_Podpar>(w);
           press(s.optKategoria(2));
           type(s.Text1(), "60");
           type(s.Text3(), "20");
           type(s.Text4(), "12.5");
           press(s.cmdDalej());
       }},
      {"LME_Podpar",
       [](QDialog &w) {
           press(as<LME_Podpar>(w).cmdPomin());
       }},
      {"LME_Podpar",
       [](QDialog &w) {
           auto &s = as<LME_Podpar>(w);
           press(s.optKategoria(2));
           type(s.Text1(), "40");
           type(s.Text3(), "8");
           type(s.Text4(), "5");
           press(s.cmdDalej());
       }}},
     "LM_MzRHS.Przeb_Mz = 0\n"
     "LM_MzRHS.Przeb_Mz = 2\n"
     "LM_MzRHS.MomentZEnd1 = 0.50\n"
     "LM_MzRHS.MomentZEnd1 = 0.00\n"
     "LM_MzRHS.MomentZEnd2 = -0.25\n"
     "LM_MzRHS.MomentZEnd2 = 0.00\n"
     "LM_MzRHS.MomentZSpan = 0.00\n"
     "LM_MzRHS.MomentZSpan = 1.5\n"
     "LM_MzRHS.Charobcz = 0\n"
     "LM_MzRHS.Charobcz = 2\n"
     "LME_Podpar.button = next\n"
     "LME_Podpar.SupportType = 1\n"
     "LME_Podpar.SupportBearingLength = 50\n"
     "LME_Podpar.SupportEndDistance = 60\n"
     "LME_Podpar.SupportForce = 10\n"
     "LME_Podpar.SupportShear = 0.00\n"
     "LME_Podpar.button = next\n"
     "LME_Podpar.SupportType = 2\n"
     "LME_Podpar.SupportBearingLength = 60\n"
     "LME_Podpar.SupportEndDistance = 0.0\n"
     "LME_Podpar.SupportForce = 20\n"
     "LME_Podpar.SupportShear = 12.5\n"
     "LME_Podpar.button = skip\n"
     "LME_Podpar.SupportType = 1\n"
     "LME_Podpar.SupportBearingLength = 100.0\n"
     "LME_Podpar.SupportEndDistance = 0.0\n"
     "LME_Podpar.SupportForce = 0.00\n"
     "LME_Podpar.SupportShear = 0.00\n"
     "LME_Podpar.button = next\n"
     "LME_Podpar.SupportType = 2\n"
     "LME_Podpar.SupportBearingLength = 40\n"
     "LME_Podpar.SupportEndDistance = 0.0\n"
     "LME_Podpar.SupportForce = 8\n"
     "LME_Podpar.SupportShear = 5\n",
     [](const QJsonObject &dump) {
         // type A, 0.5 / -0.25: psi -0.5, Cm at its floor 0.4; type C, no end moments,
         // concentrated: Cm 0.9, Mz,Ed the span moment
         EXPECT_FLOAT_EQ(at(dump, "EquivalentMomentFactorZ", 1), 0.4f);
         EXPECT_FLOAT_EQ(at(dump, "DesignMomentZ", 1), 0.5f);
         EXPECT_FLOAT_EQ(at(dump, "EquivalentMomentFactorZ", 2), 0.9f);
         EXPECT_FLOAT_EQ(at(dump, "DesignMomentZ", 2), 1.5f);
         EXPECT_EQ(at(dump, "SupportType", 1), 1);
         EXPECT_EQ(at(dump, "SupportType", 2), 2);
         EXPECT_EQ(at(dump, "SupportCategory", 2), 2);
         // beta_V = |12.5 - |20 - 12.5|| / 20 = 0.25: la = 60 - 50 * 0.5
         EXPECT_FLOAT_EQ(at(dump, "SupportEffectiveBearingLength", 2), 35.0f);
         // Point 3 was skipped; the other three must be marked as checked.
         const int checked[] = {0, -1, -1, 0, -1};
         for (int p = 1; p <= 4; ++p) {
             SCOPED_TRACE(p);
             EXPECT_EQ(at(dump, "SupportChecked", p), checked[p]);
         }
     }},
};

// Guards the table itself: a case without showings would expect nothing but the report window.
TEST(LaminaRunCases, AreNamed)
{
    for (const RunCase &c : kCases)
        EXPECT_FALSE(c.showings.empty()) << c.name;
}

TEST_F(LaminaRunTest, WindowsLeaveWhatTheDriverLeavesForTheSameAnswers)
{
    for (const RunCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // Separate folders, so neither run can pick up files the other has written.
        ScratchFolder lamina, driver;
        ASSERT_TRUE(platform::writeCp1250Lines(lamina.file("LM.cfg"), settingsFor(c)));
        ASSERT_TRUE(platform::writeCp1250Lines(driver.file("LM.cfg"), settingsFor(c)));
        const QJsonObject fromLamina = throughLamina(c, lamina);
        const QJsonObject fromDriver = throughDriver(c, driver);
        ASSERT_FALSE(fromDriver.isEmpty());
        // Fixed numbers come first, because the comparison below would also pass if both sides
        // were wrong in the same way.
        c.verify(fromLamina);
        for (const char *key : kCompared) {
            SCOPED_TRACE(key);
            const QString k = QString::fromUtf8(key);
            // Without these two checks a key missing on both sides would compare as equal.
            ASSERT_TRUE(fromLamina.contains(k));
            ASSERT_TRUE(fromDriver.contains(k));
            // Compares whole arrays without tolerance. On a mismatch the message prints both,
            // lamina's first.
            EXPECT_EQ(fromLamina.value(k), fromDriver.value(k))
                << QJsonDocument(QJsonArray{fromLamina.value(k), fromDriver.value(k)})
                       .toJson(QJsonDocument::Compact)
                       .toStdString();
        }
    }
}

} // namespace
} // namespace lm::checks::test
