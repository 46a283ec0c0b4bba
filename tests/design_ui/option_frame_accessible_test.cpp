// A reader counts an option's place among the options its frame shows ("1 of 2"), not among the
// captions beside them or the options the window hides; the frame is told otherwise as Qt tells
// it, and the tree a reader walks down from the window is the one it walks up from an option.
// (The run's dialogs: tests/checks_ui/modal_windows_test.cpp.)

#include "app/design/widgets/control_behaviour.h"
#include "main_window_fixture.h"
#include "tests/accessible_tree.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

using lm::test::placeAsReaderSays;
using lm::test::PlaceInSet;

/// The radio buttons of `frame` that it shows.
std::vector<QRadioButton *> shownOptions(QGroupBox &frame)
{
    std::vector<QRadioButton *> shown;
    for (QRadioButton *o : frame.findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (o->isVisibleTo(&frame))
            shown.push_back(o);
    return shown;
}

/// Every option `frame` shows stands at its place among them, told where it stands.
void expectPlacesAmongTheShownOptions(QGroupBox &frame)
{
    const std::vector<QRadioButton *> shown = shownOptions(frame);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(frame.title().toStdString() + ": " + shown[i]->text().toStdString());
        EXPECT_EQ(placeAsReaderSays(shown[i]),
                  (PlaceInSet{static_cast<int>(i), static_cast<int>(shown.size())}));
        lm::test::expectToldWhereItStands(QAccessible::queryAccessibleInterface(shown[i]));
    }
}

class OptionFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        widgets::installControlBehaviour();
        window = std::make_unique<QWidget>();
    }

    /// A frame of `options` options, each with a caption beside it when `captions`, the options
    /// auto-exclusive or in a button group; shown.
    QGroupBox *frameOf(int options, bool captions, bool buttonGroup = false)
    {
        auto *frame = new QGroupBox(QStringLiteral("Stateczność miejscowa"), window.get());
        auto *grid = new QGridLayout(frame);
        auto *group = buttonGroup ? new QButtonGroup(frame) : nullptr;
        for (int i = 0; i < options; ++i) {
            auto *option = new QRadioButton(QStringLiteral("Opcja %1").arg(i), frame);
            grid->addWidget(option, i, 0);
            if (group)
                group->addButton(option);
            if (captions)
                grid->addWidget(
                    new QLabel(QStringLiteral("(objaśnienie opcji %1)").arg(i), frame), i, 1);
        }
        static_cast<QRadioButton *>(grid->itemAtPosition(0, 0)->widget())->setChecked(true);
        window->show();
        return frame;
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(OptionFrameTest, AnOptionIsCountedAmongTheOptionsNotTheCaptionsBesideThem)
{
    for (bool buttonGroup : {false, true}) {
        SCOPED_TRACE(buttonGroup ? "button group" : "auto-exclusive");
        QGroupBox *frame = frameOf(2, true, buttonGroup);
        expectPlacesAmongTheShownOptions(*frame);
        // The captions stay the frame's children, where a reader reads them.
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(frame);
        for (QLabel *caption : frame->findChildren<QLabel *>()) {
            QAccessibleInterface *captionTold = QAccessible::queryAccessibleInterface(caption);
            EXPECT_EQ(captionTold->parent(), told);
            lm::test::expectToldWhereItStands(captionTold);
        }
        delete frame;
    }
}

TEST_F(OptionFrameTest, OptionsTheFrameHidesAreNotCounted)
{
    QGroupBox *frame = frameOf(4, false);
    const QList<QRadioButton *> options = frame->findChildren<QRadioButton *>();
    options[1]->hide();
    options[3]->hide();
    options[3]->setEnabled(false);
    expectPlacesAmongTheShownOptions(*frame);
    EXPECT_EQ(placeAsReaderSays(options[2]), (PlaceInSet{1, 2}));
    options[1]->show();
    EXPECT_EQ(placeAsReaderSays(options[2]), (PlaceInSet{2, 3}));
}

// The frame keeps its role, title, relations and place; its options keep their names, their
// labelling by the frame's title and, where the frame holds its options only, their parent.
TEST_F(OptionFrameTest, TheFrameAndItsOptionsAreToldAsQtTellsThem)
{
    QGroupBox *mixed = frameOf(2, true);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(mixed);
    EXPECT_EQ(told->role(), QAccessible::Grouping);
    EXPECT_EQ(told->text(QAccessible::Name), QStringLiteral("Stateczność miejscowa"));
    lm::test::expectToldWhereItStands(told);
    // What a reader passes over as it says where the focus is: no name, no words, no role of note.
    QAccessibleInterface *part =
        QAccessible::queryAccessibleInterface(shownOptions(*mixed)[0])->parent();
    ASSERT_NE(part, told);
    EXPECT_EQ(part->parent(), told);
    EXPECT_EQ(part->role(), QAccessible::Client);
    EXPECT_TRUE(part->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(part->state().invisible);
    EXPECT_TRUE(part->rect().contains(
        QAccessible::queryAccessibleInterface(shownOptions(*mixed)[1])->rect()));
    // Two options and two captions were four children; the options are now one of three.
    EXPECT_EQ(told->childCount(), 3);

    std::vector<QAccessibleInterface *> labelled;
    for (const auto &[target, relation] : told->relations(QAccessible::Labelled))
        labelled.push_back(target);
    for (QRadioButton *option : shownOptions(*mixed)) {
        QAccessibleInterface *optionTold = QAccessible::queryAccessibleInterface(option);
        EXPECT_EQ(optionTold->text(QAccessible::Name), option->text());
        EXPECT_NE(std::find(labelled.begin(), labelled.end(), optionTold), labelled.end());
        bool labelledByFrame = false;
        for (const auto &[label, relation] : optionTold->relations(QAccessible::Label))
            labelledByFrame = labelledByFrame || label == told;
        EXPECT_TRUE(labelledByFrame);
    }

    QGroupBox *plain = frameOf(3, false);
    QAccessibleInterface *plainTold = QAccessible::queryAccessibleInterface(plain);
    for (QRadioButton *option : shownOptions(*plain))
        EXPECT_EQ(QAccessible::queryAccessibleInterface(option)->parent(), plainTold);
    expectPlacesAmongTheShownOptions(*plain);

    auto *box = new QCheckBox(QStringLiteral("Sprawdź"), mixed);
    box->show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->parent(), told);
    expectPlacesAmongTheShownOptions(*mixed);
}

// The main window's frames: "σmax = fyb" is the first of two though two captions stand beside the
// options, "Polski" the first of two though two languages stay hidden in the frame.
TEST_F(MainWindowTest, EveryOptionIsCountedAmongTheOptionsItsFrameShows)
{
    start();
    window->show();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    std::map<std::string, PlaceInSet> places;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        for (QGroupBox *frame : tabs->widget(page)->findChildren<QGroupBox *>())
            if (frame->isVisible())
                expectPlacesAmongTheShownOptions(*frame);
    }
    for (const char *name : {"optBezp(0)", "Jezyk(0)", "Jezyk(2)", "optTechno(1)"})
        places[name] = placeAsReaderSays(child<QRadioButton>(name));
    EXPECT_EQ(places["optBezp(0)"], (PlaceInSet{0, 2}));
    EXPECT_EQ(places["Jezyk(0)"], (PlaceInSet{0, 2}));
    EXPECT_EQ(places["Jezyk(2)"], (PlaceInSet{1, 2}));
    EXPECT_EQ(places["optTechno(1)"], (PlaceInSet{1, 2}));
}

} // namespace
} // namespace lm::design::test
