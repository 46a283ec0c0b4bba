// Every option and check box of the main window, worked by a screen reader's Toggle (or Press),
// does what a click does: the same data, and the same enabled controls and shown values.

#include "tests/option_actions.h"

#include "main_window_fixture.h"

#include <QAccessibleActionInterface>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

/// The fields the main window's option handlers set, as text.
std::string handledFields(const DesignData &d)
{
    std::ostringstream out;
    out << "Technologia " << d.Technologia << ", optBezp " << d.optBezp << ", Kod_podparcia "
        << d.Kod_podparcia << ", ResultLanguage " << d.ResultLanguage << ", LoadedLanguage "
        << d.LoadedLanguage << ", text 1 " << d.ReportTexts[1] << ", AllRadiiEqual "
        << d.AllRadiiEqual << ", TopFlangeRestrained " << d.TopFlangeRestrained << ", Stezenia "
        << d.Stezenia << ", spacing limit " << d.BracingSpacingLimit << ", coefficients "
        << d.FreeFlangeCoefDistributed << " " << d.FreeFlangeCoefConcentrated << " "
        << d.FlangeSupportScheme[1] << ", load characters";
    for (int s = 0; s < 6; ++s)
        out << ' ' << d.LoadCharacterMy[s];
    return out.str();
}

/// The page of the tabs that holds `w`, made the one shown.
void showPageOf(QTabWidget &tabs, QWidget *w)
{
    for (QWidget *at = w; at && at != &tabs; at = at->parentWidget())
        if (qobject_cast<QStackedWidget *>(at->parentWidget())) {
            tabs.setCurrentWidget(at);
            return;
        }
}

class MainWindowOptionActionTest : public MainWindowTest
{
protected:
    enum class Way {
        Untouched,
        Click,
        Toggle,
        Press,
    };

    /// What a main window started on the settings file shows and holds after `option` was
    /// worked (or left).
    std::pair<std::vector<std::string>, std::string> work(const QString &option, Way way)
    {
        DesignData data;
        RecordingMessageBoxes boxes;
        LM1 w(data, boxes, ProgramFolders{folder.path(), folder.path(), folder.path()});
        w.hooks().endProgram = [] {
        };
        w.startUp();
        w.show();
        auto *target = w.findChild<QAbstractButton *>(option);
        EXPECT_NE(target, nullptr);
        if (!target)
            return {};
        showPageOf(*w.LM1Zakl(), target);
        if (way == Way::Click) {
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
        } else if (way != Way::Untouched) {
            EXPECT_TRUE(lm::test::doReaderAction(target,
                                                 way == Way::Toggle
                                                     ? QAccessibleActionInterface::toggleAction()
                                                     : QAccessibleActionInterface::pressAction()));
        }
        return {lm::test::shownState(w), handledFields(data)};
    }

    /// Every option of the window started on the sample with `changedLines`, clicked and
    /// toggled by a reader from the same start; `expected` are options whose click changes
    /// something, which a reader's Toggle used to leave without effect.
    void tryEveryOption(const std::map<int, std::string> &changedLines,
                        const std::vector<const char *> &expected)
    {
        start(changedLines);
        std::vector<QString> options;
        for (QAbstractButton *b : lm::test::optionsOf(*window))
            options.push_back(b->objectName());
        window.reset();
        ASSERT_GE(options.size(), 20u);
        std::set<std::string> changedByClick;
        for (const QString &option : options) {
            SCOPED_TRACE(option.toStdString());
            const auto untouched = work(option, Way::Untouched);
            const auto clicked = work(option, Way::Click);
            for (const Way way : {Way::Toggle, Way::Press}) {
                SCOPED_TRACE(way == Way::Toggle ? "Toggle" : "Press");
                const auto byReader = work(option, way);
                EXPECT_EQ(byReader.first, clicked.first);
                EXPECT_EQ(byReader.second, clicked.second);
            }
            if (clicked != untouched)
                changedByClick.insert(option.toStdString());
        }
        for (const char *option : expected)
            EXPECT_TRUE(changedByClick.count(option)) << option;
    }
};

TEST_F(MainWindowOptionActionTest, AReadersToggleOfAnyOptionDoesWhatAClickDoes)
{
    // Pressed through the flange: "Poprzez środnik" enables the support check's box.
    tryEveryOption({}, {"optTechno(0)", "Jezyk(0)", "optPodparcie(1)", "chkStezenia", "optObc(2)"});
}

TEST_F(MainWindowOptionActionTest, AReadersToggleOfAnyOptionTurnedTheOtherWayDoesWhatAClickDoes)
{
    // The sample's options turned the other way: radii apart, Polish, σmax = fyb, other load
    // characters, rolled, bearing through the web, not braced, the flange free.
    tryEveryOption(
        {
            {3, " 1            0 "},
            {4, " 0            0=PL 1=P2 2=GB 3=FR 4=DE"},
            {5, " 1            optBezp"},
            {34, " 0             1             2             0             0             0 "},
            {42, " 7            Technologia"},
            {46, " 1            Kod_podparcia"},
            {47, " 0             2000         Stezenia"},
            {51, " 0            1_jest_usztyw_polki_tarczą"},
        },
        {"optTechno(1)", "Jezyk(2)", "optPodparcie(0)", "chkStezenia", "optObc(3)"});
}

} // namespace
} // namespace lm::design::test
