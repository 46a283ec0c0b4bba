// Escape does in every dialog of the program what its close box does, or where it shows none, what
// a close the window manager forces does: the window stays or closes alike, with the same result,
// the same design data and the same messages. Only LM_MzRHS and the message boxes have a close
// box; GM8 takes a forced close as its OK. LM_MzRHS alone keeps Escape from its close box, which
// stops the run: Escape there does nothing, so that the moments typed for every scheme stay.

#include "app/checks/ui/governing_load_window.h"
#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/shear_notice_window.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/design_data_fields.h"
#include "app/design/number_format.h"
#include "app/design/settings_file.h"
#include "app/design/trace_file.h"
#include "app/design/ui/picture_window.h"
#include "app/design/ui/user_steel_dialog.h"
#include "app/design/widgets/qt_message_boxes.h"
#include "app/report/ui/header_dialog_window.h"
#include "app/report/ui/report_window.h"
#include "app/section/gross_section.h"
#include "app/section/ui/section_window.h"
#include "report_fixture.h"
#include "tests/checks_ui/checks_ui_fixture.h"
#include "tests/section/section_fixtures.h"
#include "tools/driver/json_writer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lm::report {
namespace {

namespace fs = std::filesystem;

/// What a window shows and leaves after a key or a close.
struct Outcome
{
    bool open = false;
    int result = 0;
    std::string answer; ///< how the run's notice or support dialog was left
    std::string data;   ///< every field of the design data
    std::vector<std::string> messages;

    bool operator==(const Outcome &) const = default;
};

std::string dumpOf(const design::DesignData &d)
{
    std::ostringstream out;
    driver::JsonWriter json(out);
    json.object(
        d, [](const auto &fields, auto &&visit) { design::visitDesignDataFields(fields, visit); });
    return out.str();
}

/// Escape, pressed where the keyboard stands in the window.
void pressEscape(QWidget &window)
{
    QWidget *focus = window.focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
}

/// A close the way a window manager asks it: by the close box, or by its keys where the window
/// shows none.
void closeBox(QWidget &window)
{
    window.close();
}

/// The state every dialog opens on: the run's member, its section computed, its support point.
class EscapeKeyTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        testing::application();
        root = testing::outputFolder("escape");
        design::SetFirstSettings(d);
        checks::test::fillRunMember(d, 1);
        d.MomentZEnd1[1] = 10;
        d.DesignMomentZ[1] = 10;
    }

    struct Window
    {
        const char *name;
        std::function<std::unique_ptr<QDialog>(EscapeKeyTest &)> open;
        std::function<std::string(QDialog &)> answer = [](QDialog &) {
            return std::string();
        };
    };

    /// Opens `window` afresh on the fixture's state, lets `act` work it, and tells what came of
    /// it.
    Outcome work(const Window &window, const std::function<void(QDialog &)> &act)
    {
        const design::DesignData start = d;
        messages.shown.clear();
        auto w = window.open(*this);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), 5000));
        act(*w);
        QCoreApplication::processEvents();
        Outcome outcome{w->isVisible(), w->result(), window.answer(*w), dumpOf(d), {}};
        for (const auto &m : messages.shown)
            outcome.messages.push_back(m.title + ": " + m.text);
        w.reset();
        d = start;
        return outcome;
    }

    std::string root;
    design::ScopedDecimalSeparator point{'.'};
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    design::TraceFiles trace;
    testing::ReportFolders folders;
    testing::CountingComposer composer;
    section::GrossSectionResult section;
};

const std::vector<EscapeKeyTest::Window> &windows()
{
    using checks::test::kContent;
    using T = EscapeKeyTest;
    static const auto supportAnswer = [](QDialog &w) {
        return std::to_string(static_cast<int>(static_cast<checks::SupportDialog &>(w).answer()));
    };
    static const std::vector<T::Window> all{
        {"GM8 refusing fyb >= fu",
         [](T &t) {
             auto w = std::make_unique<design::GM8>(t.d, t.messages, t.root, kContent);
             w->Text2(0)->setText(QStringLiteral("400"));
             w->Text2(1)->setText(QStringLiteral("300"));
             return w;
         }},
        {"GM8 taking fyb < fu",
         [](T &t) {
             auto w = std::make_unique<design::GM8>(t.d, t.messages, t.root, kContent);
             w->Text1()->setText(QStringLiteral("Stal S300"));
             w->Text2(0)->setText(QStringLiteral("300"));
             w->Text2(1)->setText(QStringLiteral("360"));
             return w;
         }},
        {"LM2",
         [](T &t) -> std::unique_ptr<QDialog> {
             auto dd = section::testing::MakeSection(
                 {.code = 6, .h = 200, .b = 70, .c = 20, .t = 2, .r = 3});
             t.d = *dd;
             t.section = section::RunGrossSection(t.d, t.messages, t.root);
             return std::make_unique<section::SectionWindow>(
                 t.d, t.section, t.root, t.messages, [] {});
         }},
        {"LM_SkrB",
         [](T &t) {
             return std::make_unique<checks::LM_SkrB>(t.d, t.messages, kContent);
         }},
        {"LM_MzRHS",
         [](T &t) {
             t.d.ProfileType = 12;
             auto w = std::make_unique<checks::LM_MzRHS>(t.d, t.messages, kContent);
             w->Text1(0)->setText(QStringLiteral("7"));
             return w;
         }},
        {"LM_CorMom",
         [](T &t) {
             return std::make_unique<checks::LM_CorMom>(t.d, t.messages, kContent, false);
         }},
        {"LM_CorMomSt",
         [](T &t) {
             return std::make_unique<checks::LM_CorMom>(t.d, t.messages, kContent, true);
         }},
        {"LM_CorMSt",
         [](T &t) {
             return std::make_unique<checks::LM_CorMSt>(t.d, t.messages, kContent);
         }},
        {"LME_Podpar0",
         [](T &t) {
             return std::make_unique<checks::LME_Podpar0>(t.d, t.messages, t.trace, kContent);
         },
         supportAnswer},
        {"LME_Podpar",
         [](T &t) {
             t.d.ProfileType = 12;
             return std::make_unique<checks::LME_Podpar>(t.d, t.messages, t.trace, kContent);
         },
         supportAnswer},
        {"LME_DuzeV",
         [](T &t) { return std::make_unique<checks::LME_DuzeV>(t.d, t.trace, kContent); },
         [](QDialog &w) {
             return std::to_string(static_cast<int>(static_cast<checks::LME_DuzeV &>(w).answer()));
         }},
        {"LME_mi",
         [](T &) {
             return std::make_unique<design::LME_mi>(kContent);
         }},
        {"BEX_Tytul",
         [](T &t) {
             return std::make_unique<BEX_Tytul>(t.d, t.messages);
         }},
        {"LME_Wyniki",
         [](T &t) {
             t.folders = testing::makeFolders("escape_report");
             t.composer.programFolder = t.folders.engine.programFolder;
             testing::setFakePreview(t.folders, 210, 80);
             ReportEnvironment env{t.folders.engine, t.composer.function(), {}};
             auto w = std::make_unique<LME_Wyniki>(t.d, env, t.messages, t.trace);
             w->load();
             return w;
         }},
    };
    return all;
}

/// Whether Escape does nothing in `window`, whatever its close box does.
bool escapeDoesNothing(const EscapeKeyTest::Window &window)
{
    return std::string(window.name) == "LM_MzRHS";
}

TEST_F(EscapeKeyTest, EscapeDoesWhatTheCloseBoxDoesInEveryDialog)
{
    for (const Window &window : windows()) {
        SCOPED_TRACE(window.name);
        const Outcome escaped = work(window, pressEscape);
        const Outcome closed =
            escapeDoesNothing(window) ? work(window, [](QDialog &) {}) : work(window, closeBox);
        EXPECT_EQ(escaped.open, closed.open);
        EXPECT_EQ(escaped.result, closed.result);
        EXPECT_EQ(escaped.answer, closed.answer);
        EXPECT_EQ(escaped.messages, closed.messages);
        EXPECT_TRUE(escaped.data == closed.data) << "the design data differ";
    }
}

// What each does, so that the table above compares real ends: GM8 closes once fyb < fu, the
// picture window closes; every other stays open, the tube's Mz dialog with the run going on,
// though its close box closes it and stops the run.
TEST_F(EscapeKeyTest, EscapeClosesOnlyWhereTheCloseBoxDoes)
{
    for (const Window &window : windows()) {
        SCOPED_TRACE(window.name);
        const std::string name = window.name;
        const Outcome escaped = work(window, pressEscape);
        const bool closes = name == "GM8 taking fyb < fu" || name == "LME_mi";
        EXPECT_EQ(escaped.open, !closes);
        if (name == "LM_MzRHS") {
            EXPECT_EQ(escaped.data.find("\"CheckOk\":0"), std::string::npos);
            const Outcome closed = work(window, closeBox);
            EXPECT_FALSE(closed.open);
            EXPECT_NE(closed.data.find("\"CheckOk\":0"), std::string::npos);
        }
        if (name == "GM8 refusing fyb >= fu") {
            EXPECT_EQ(escaped.messages.size(), 1u);
        }
        if (name == "GM8 taking fyb < fu") {
            EXPECT_EQ(escaped.result, QDialog::Accepted);
        }
    }
}

// A message box: Escape answers as its close box does, for every set of buttons, with Help or
// without: neither leaves the box waiting for a button.
TEST_F(EscapeKeyTest, EscapeAnswersAMessageBoxAsItsCloseBoxDoes)
{
    using design::MessageButtons;
    using design::MessageResult;

    const struct
    {
        MessageButtons buttons;
        bool help;
    } cases[] = {
        {MessageButtons::Ok, false},
        {MessageButtons::OkCancel, false},
        {MessageButtons::YesNo, false},
        {MessageButtons::YesNoCancel, false},
        {MessageButtons::RetryCancel, false},
        {MessageButtons::AbortRetryIgnore, false},
        {MessageButtons::Ok, true},
        {MessageButtons::YesNo, true},
    };

    design::QtMessageBoxes boxes;
    const auto answered = [&](const auto &c, const std::function<void(QMessageBox &)> &act) {
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            act(*box);
            // Still open: its first button answers, as the user would.
            if (box->isVisible()) {
                stayed = true;
                box->buttons().front()->click();
            }
        });
        const MessageResult result = boxes.show({.title = "Lamina E",
                                                 .text = "Pytanie?",
                                                 .icon = design::MessageIcon::Question,
                                                 .buttons = c.buttons,
                                                 .help = c.help ? "Wyjaśnienie" : ""});
        return std::pair{stayed, result};
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + (c.help ? 1 : 0));
        const auto escaped = answered(c, [](QMessageBox &box) {
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
        });
        const auto closed = answered(c, [](QMessageBox &box) { box.close(); });
        EXPECT_EQ(escaped, closed);
        EXPECT_FALSE(escaped.first) << "the box waited for a button";
    }
}

} // namespace
} // namespace lm::report
