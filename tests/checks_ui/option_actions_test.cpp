// Every option of every dialog of the run, worked by a screen reader's Toggle (or Press, which
// Qt does not offer for an option but takes), does what a click does: the same data, the same
// enabled controls and shown values, and OK or Dalej after it goes on (or refuses) alike.

#include "tests/option_actions.h"

#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/support_window.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/trace_file.h"
#include "checks_ui_fixture.h"

#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lm::checks::test {
namespace {

using design::DesignData;

/// The fields the dialogs' option handlers and their forward buttons set, of the schemes and the
/// support the fixture uses, as text.
std::string handledFields(const DesignData &d)
{
    std::ostringstream out;
    out << "CheckOk " << d.CheckOk << ", ContinueCalculation " << d.ContinueCalculation;
    for (int s = 1; s <= 3; ++s)
        out << "; scheme " << s << ": LtbMethod " << d.LtbMethod[s] << ", kc "
            << d.CorrectionFactorKc[s] << ", Mcr " << d.CriticalMoment[s] << ", Przeb_Mz "
            << d.Przeb_Mz[s] << ", Charobcz " << d.Charobcz[s - 1] << ", Cmz "
            << d.EquivalentMomentFactorZ[s] << ", Mz " << d.DesignMomentZ[s];
    out << "; support 1: category " << d.SupportCategory[1] << ", symbol " << d.SupportSymbol[1]
        << ", checked " << d.SupportChecked[1] << ", k " << d.CripplingK[1] << ", k1 "
        << d.CripplingK1[1] << ", ss " << d.SupportBearingLength[1] << ", F " << d.SupportForce[1]
        << ", V " << d.SupportShear[1];
    return out.str();
}

/// A dialog of the run with options, opened on the fixture's data, and how it goes on.
struct OptionDialog
{
    const char *name;
    std::function<void(DesignData &)> adapt; ///< the data the dialog opens on
    std::function<std::unique_ptr<QDialog>(
        DesignData &, design::MessageBoxes &, design::TraceFiles &)>
        open;
    /// The options clicked before the one tried, naming a start of the dialog.
    std::vector<const char *> before;
    const char *forward;
};

const std::vector<OptionDialog> &optionDialogs()
{
    using D = DesignData;
    using M = design::MessageBoxes;
    using T = design::TraceFiles;
    const auto ltb = [](bool braced) {
        return [braced](D &d, M &m, T &) {
            return std::make_unique<LM_CorMom>(d, m, kContent, braced);
        };
    };
    const auto concentrated = [](D &d) {
        d.LoadCharacterMy[0] = 2;
    };
    const auto same = [](D &) {
    };
    const auto tube = [](D &d) {
        d.ProfileType = 12;
    };
    static const std::vector<OptionDialog> dialogs{
        {"LM_CorMom", same, ltb(false), {}, "cmdOK"},
        {"LM_CorMom", same, ltb(false), {"optMCr(2)"}, "cmdOK"},
        {"LM_CorMom", same, ltb(false), {"optMCr(0)"}, "cmdOK"},
        {"LM_CorMomSt", concentrated, ltb(true), {}, "cmdOK"},
        {"LM_CorMomSt", concentrated, ltb(true), {"optMCr(2)"}, "cmdOK"},
        {"LM_CorMSt",
         same,
         [](D &d, M &m, T &) { return std::make_unique<LM_CorMSt>(d, m, kContent); },
         {},
         "cmdOK"},
        {"LM_CorMSt",
         same,
         [](D &d, M &m, T &) { return std::make_unique<LM_CorMSt>(d, m, kContent); },
         {"optMCr(2)"},
         "cmdOK"},
        // Rows of types A, B and C, the B row with its end moments only.
        {"LM_MzRHS",
         tube,
         [](D &d, M &m, T &) { return std::make_unique<LM_MzRHS>(d, m, kContent); },
         {},
         "cmdOK"},
        {"LME_Podpar",
         tube,
         [](D &d, M &m, T &t) { return std::make_unique<LME_Podpar>(d, m, t, kContent); },
         {},
         "cmdDalej"},
        {"LME_Podpar",
         tube,
         [](D &d, M &m, T &t) { return std::make_unique<LME_Podpar>(d, m, t, kContent); },
         {"optKategoria(2)"},
         "cmdDalej"},
    };
    return dialogs;
}

/// What a dialog shows and holds after an option was worked, and after its forward button.
struct Outcome
{
    std::vector<std::string> shown;
    std::string fields;
    bool stillOpen = false;
    std::string forwardFields;
    std::vector<std::string> messages;
};

class OptionActionTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The run's member (the buckling and support dialogs), with three schemes of Mz typed
        // A, B and C (the tube's Mz dialog).
        fillRunMember(d, 3);
        for (int s = 1; s <= 3; ++s) {
            d.Przeb_Mz[s] = static_cast<design::Int16>(s - 1);
            d.Charobcz[s - 1] = 0;
            d.MomentZEnd1[s] = 2;
            d.MomentZEnd2[s] = 1;
            d.MomentZSpan[s] = 1.5f;
        }
    }

    enum class Way {
        Untouched,
        Click,
        Toggle,
        Press,
    };

    /// Opens `dialog` on `start`, clicks its `before` options, works `option` (or leaves it), and
    /// then presses its forward button.
    Outcome
    work(const OptionDialog &dialog, const DesignData &start, const QString &option, Way way)
    {
        d = start;
        messages.shown.clear();
        auto w = dialog.open(d, messages, trace);
        w->show();
        for (const char *name : dialog.before)
            click(w->findChild<QAbstractButton *>(QString::fromLatin1(name)));
        auto *target = w->findChild<QAbstractButton *>(option);
        EXPECT_NE(target, nullptr);
        if (!target)
            return {};
        if (way == Way::Click) {
            click(target);
        } else if (way != Way::Untouched) {
            EXPECT_TRUE(lm::test::doReaderAction(target,
                                                 way == Way::Toggle
                                                     ? QAccessibleActionInterface::toggleAction()
                                                     : QAccessibleActionInterface::pressAction()));
        }
        Outcome outcome{lm::test::shownState(*w), handledFields(d)};
        click(w->findChild<QPushButton *>(QString::fromLatin1(dialog.forward)));
        outcome.stillOpen = w->isVisible();
        outcome.forwardFields = handledFields(d);
        for (const auto &m : messages.shown)
            outcome.messages.push_back(m.text);
        return outcome;
    }

    design::TraceFiles trace;
};

TEST_F(OptionActionTest, AReadersToggleOfAnyOptionDoesWhatAClickDoes)
{
    std::set<std::string> changedByClick;
    for (const OptionDialog &dialog : optionDialogs()) {
        DesignData start = d;
        dialog.adapt(start);
        std::vector<QString> options;
        {
            DesignData shown = start;
            auto w = dialog.open(shown, messages, trace);
            for (QAbstractButton *b : lm::test::optionsOf(*w))
                options.push_back(b->objectName());
        }
        ASSERT_FALSE(options.empty()) << dialog.name;
        std::string startName = dialog.name;
        for (const char *name : dialog.before)
            startName += std::string(" after ") + name;
        for (const QString &option : options) {
            SCOPED_TRACE(startName + ": " + option.toStdString());
            const Outcome untouched = work(dialog, start, option, Way::Untouched);
            const Outcome clicked = work(dialog, start, option, Way::Click);
            for (const Way way : {Way::Toggle, Way::Press}) {
                SCOPED_TRACE(way == Way::Toggle ? "Toggle" : "Press");
                const Outcome byReader = work(dialog, start, option, way);
                EXPECT_EQ(byReader.shown, clicked.shown);
                EXPECT_EQ(byReader.fields, clicked.fields);
                EXPECT_EQ(byReader.stillOpen, clicked.stillOpen);
                EXPECT_EQ(byReader.forwardFields, clicked.forwardFields);
                EXPECT_EQ(byReader.messages, clicked.messages);
            }
            if (clicked.shown != untouched.shown || clicked.fields != untouched.fields
                || clicked.forwardFields != untouched.forwardFields)
                changedByClick.insert(startName + ": " + option.toStdString());
        }
    }
    // The table does try the options whose click changes something, those a reader's Toggle
    // used to leave without effect among them.
    for (const char *expected : {
             "LM_CorMom: optMCr(0)",
             "LM_CorMom: optMCr(2)",
             "LM_CorMomSt: optMCr(0)",
             "LM_CorMomSt: optMCr(2)",
             "LM_CorMSt: optMCr(0)",
             "LM_CorMSt: optMCr(2)",
             "LM_CorMSt after optMCr(2): optkcRG(1)",
             "LM_MzRHS: optObc(4)",
             "LM_MzRHS: optObc(5)",
             "LME_Podpar: optKategoria(2)",
             "LME_Podpar after optKategoria(2): optKategoria(1)",
         })
        EXPECT_TRUE(changedByClick.count(expected)) << expected;
}

// A dialog makes its options before its title bar, where the program's windows take their
// behaviour: in the program's first window (as ctest runs this test alone, this dialog is one)
// the options made before are told anew, and a reader's Toggle clicks them too.
TEST_F(OptionActionTest, AReadersToggleClicksTheOptionsOfTheProgramsFirstWindow)
{
    LM_CorMSt w(d, messages, kContent);
    w.show();
    ASSERT_TRUE(w.Text1(1)->isEnabled());
    ASSERT_FALSE(w.Text1(0)->isEnabled());
    EXPECT_TRUE(lm::test::doReaderAction(w.optMCr(0), QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(w.Text1(0)->isEnabled()) << "the Mcr box";
    EXPECT_FALSE(w.Text1(1)->isEnabled()) << "the kc box";
    EXPECT_EQ(d.LtbMethod[1], 0);
}

// A disabled option is no more changed by a reader than by a click.
TEST_F(OptionActionTest, AReadersToggleOfADisabledOptionDoesNothing)
{
    LM_CorMom w(d, messages, kContent, false);
    w.show();
    click(w.optMCr(1));
    w.findChild<QGroupBox *>(u"Frame1"_qs)->setEnabled(false);
    const std::vector<std::string> shown = lm::test::shownState(w);
    const std::string fields = handledFields(d);
    EXPECT_TRUE(lm::test::doReaderAction(w.optMCr(0), QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(lm::test::doReaderAction(w.optMCr(2), QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(lm::test::shownState(w), shown);
    EXPECT_EQ(handledFields(d), fields);
}

} // namespace
} // namespace lm::checks::test
