// The keyboard alone reaches what a click does in the run's dialogs: under method 2 the Table 6.6
// sketches take the focus, show it, and Space picks one as a click does, and a screen reader
// presses them as buttons; Enter in LM_MzRHS presses OK wherever the focus is but on the back
// door, which it presses, after Tab has gone all the way round too.

#include "app/checks/ui/ltb_windows.h"
#include "app/checks/ui/picture_box.h"
#include "app/checks/ui/tube_mz_window.h"
#include "app/design/widgets/control_behaviour.h"
#include "checks_ui_fixture.h"
#include "tests/deadline.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lm::checks::test {
namespace {

/// The control that has the keyboard focus; an editable list stands for its own text box.
QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (w && qobject_cast<QComboBox *>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

/// A key pressed and released where the focus is, as the user types it.
void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    QTest::keyClick(at, key, modifiers);
}

/// Shows `window` as the active window, so that keys reach its focus.
void showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, deadline::kWindowActivationMs));
}

/// The controls Tab visits from the focus on, one whole round, the focus first.
std::vector<QWidget *> tabRound()
{
    std::vector<QWidget *> round{focused()};
    for (int i = 0; i < 200; ++i) {
        type(Qt::Key_Tab);
        if (focused() == round.front())
            break;
        round.push_back(focused());
    }
    return round;
}

/// Tab pressed until `target` has the focus; false when a whole round does not reach it.
bool tabTo(QWidget *target)
{
    const QWidget *start = focused();
    for (int i = 0; i < 200 && focused() != target; ++i) {
        type(Qt::Key_Tab);
        if (focused() == start)
            return false;
    }
    return focused() == target;
}

// ---- The Table 6.6 sketches

/// kc of each position as the table of sketches gives it for a diagram, and as the kc box shows
/// it ("#0.000").
struct SketchCase
{
    design::Int16 character;
    bool braced;
    std::array<float, 4> kc;
    std::array<const char *, 4> shown;
};

const SketchCase kSketchCases[] = {
    {1, false, {0.90f, 0.91f, 0.94f, 1.00f}, {"0.900", "0.910", "0.940", "1.000"}},
    {2, false, {0.77f, 0.82f, 0.86f, 1.00f}, {"0.770", "0.820", "0.860", "1.000"}},
    {2, true, {0.77f, 0.82f, 0.86f, 1.00f}, {"0.770", "0.820", "0.860", "1.000"}},
};

/// What a screen reader is told of `w` and can do with it.
QAccessibleActionInterface *readerActions(QWidget *w)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(w);
    return spoken ? spoken->actionInterface() : nullptr;
}

class SketchKeyboardTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Type B, M1 = -20, M2 = -10, Ms = 15 kNm: the sketches 3, 5, 2 and the uniform positive
        // moment.
        d.CurrentScheme = 1;
        d.SchemeCount = 1;
        d.Dlugosc = 6000;
        d.MomentYDiagram[1][1] = 1;
        d.MomentYEnd1[1] = -20;
        d.MomentYEnd2[1] = -10;
        d.MomentYSpan[1] = 15;
        d.ContinueCalculation = 0;
    }

    /// The sketch dialog for a distributed (1) or concentrated (2) load, shown and active.
    std::unique_ptr<LM_CorMom> open(design::Int16 character, bool braced)
    {
        d.LoadCharacterMy[0] = character;
        auto w = std::make_unique<LM_CorMom>(d, messages, kContent, braced);
        showActive(*w);
        return w;
    }

    /// The sketch dialog with method 2 chosen and sketch `p` picked by a click: what the keyboard
    /// and a reader must match.
    std::unique_ptr<LM_CorMom> pickedByMouse(design::Int16 character, bool braced, int p)
    {
        auto w = open(character, braced);
        click(w->optMCr(2));
        QTest::mouseClick(w->Picture2(p), Qt::LeftButton);
        return w;
    }

    /// For every sketch of every case: `pick` picks sketch p in its own way in a dialog opened
    /// from the fixture's start, and `after` checks more, once the pick was found to hold what
    /// the mouse's pick of the same sketch from the same start holds.
    void forEverySketch(const std::function<void(LM_CorMom &, const SketchCase &, int)> &pick,
                        const std::function<void(LM_CorMom &, LM_CorMom &byMouse, int)> &after)
    {
        const design::DesignData start = d;
        for (const SketchCase &c : kSketchCases) {
            for (int p = 0; p < 4; ++p) {
                SCOPED_TRACE("load " + std::to_string(c.character) + (c.braced ? " braced" : "")
                             + ", sketch " + std::to_string(p));
                d = start;
                auto byMouse = pickedByMouse(c.character, c.braced, p);
                const design::DesignData clicked = d;

                d = start;
                auto w = open(c.character, c.braced);
                pick(*w, c, p);
                expectPickedAsByMouse(*w, *byMouse, clicked, c, p);
                after(*w, *byMouse, p);
            }
        }
    }

    /// `w` holds sketch p picked, as `byMouse` and its data `clicked` do: the kc of the table,
    /// method 2, the border on that sketch alone, and a reader told that it alone is checked.
    void expectPickedAsByMouse(const LM_CorMom &w,
                               const LM_CorMom &byMouse,
                               const design::DesignData &clicked,
                               const SketchCase &c,
                               int p)
    {
        EXPECT_FLOAT_EQ(d.CorrectionFactorKc[1], c.kc[static_cast<std::size_t>(p)]);
        EXPECT_EQ(d.CorrectionFactorKc[1], clicked.CorrectionFactorKc[1]);
        EXPECT_EQ(d.LtbMethod[1], 2);
        EXPECT_EQ(d.LtbMethod[1], clicked.LtbMethod[1]);
        EXPECT_EQ(d.ContinueCalculation, clicked.ContinueCalculation);
        EXPECT_EQ(w.state().chosenSketch, p);
        EXPECT_EQ(w.state().chosenSketch, byMouse.state().chosenSketch);
        EXPECT_EQ(w.Text1(1)->text(), QString::fromLatin1(c.shown[static_cast<std::size_t>(p)]));
        EXPECT_EQ(w.Text1(1)->text(), byMouse.Text1(1)->text());
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(q);
            EXPECT_EQ(w.Picture2(q)->hasBorder(), q == p);
            const QAccessible::State told =
                QAccessible::queryAccessibleInterface(w.Picture2(q))->state();
            EXPECT_TRUE(told.checkable);
            EXPECT_EQ(static_cast<bool>(told.checked), q == p);
        }
    }
};

TEST_F(SketchKeyboardTest, TabReachesTheSketchesOnlyWhileTheirMethodIsChosen)
{
    for (bool braced : {false, true}) {
        SCOPED_TRACE(braced ? "LM_CorMomSt" : "LM_CorMom");
        auto w = open(braced ? 2 : 1, braced);
        const std::vector<QWidget *> sketches{
            w->Picture2(0), w->Picture2(1), w->Picture2(2), w->Picture2(3)};
        const auto reachesSketches = [&](const std::vector<QWidget *> &round) {
            return std::any_of(sketches.begin(), sketches.end(), [&](QWidget *s) {
                return std::find(round.begin(), round.end(), s) != round.end();
            });
        };

        w->cmdkc()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget *> round = tabRound();
        EXPECT_FALSE(reachesSketches(round)) << "method 1";
        ASSERT_GE(round.size(), 2u);
        EXPECT_EQ(round[1], w->cmdWroc()) << "method 1";

        click(w->optMCr(2));
        w->cmdkc()->setFocus(Qt::TabFocusReason);
        round = tabRound();
        ASSERT_GE(round.size(), 6u);
        const std::vector<QWidget *> afterKc(round.begin() + 1, round.begin() + 5);
        EXPECT_EQ(afterKc, sketches) << "method 2";
        EXPECT_EQ(round[5], w->cmdWroc()) << "method 2";

        click(w->optMCr(0));
        w->cmdkc()->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(reachesSketches(tabRound())) << "method 0";
    }
}

TEST_F(SketchKeyboardTest, SpacePicksASketchAsAClickDoesAndEnterGoesOn)
{
    const design::DesignData start = d;
    forEverySketch(
        [&](LM_CorMom &w, const SketchCase &, int p) {
            click(w.optMCr(2));
            ASSERT_TRUE(tabTo(w.Picture2(p)));
            EXPECT_EQ(d.CorrectionFactorKc[1], start.CorrectionFactorKc[1]) << "Tab picks nothing";
            type(Qt::Key_Space);
        },
        [&](LM_CorMom &w, LM_CorMom &, int p) {
            // Enter keeps its meaning: Dalej, with the kc picked.
            const float kc = d.CorrectionFactorKc[1];
            type(Qt::Key_Return);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(d.ContinueCalculation, design::kTrue);
            EXPECT_FLOAT_EQ(d.CorrectionFactorKc[1], kc) << p;
            EXPECT_EQ(d.LtbMethod[1], 2);
        });
}

/// True when the two pictures look the same: equal in size, every channel within a few levels.
/// Text's anti-aliased edges can differ by a level or two between two windows drawn alike.
bool looksAlike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    constexpr int kLevels = 8;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kLevels || std::abs(qGreen(p) - qGreen(q)) > kLevels
                || std::abs(qBlue(p) - qBlue(q)) > kLevels)
                return false;
        }
    return true;
}

bool offersPick(QWidget *w)
{
    QAccessibleActionInterface *actions = readerActions(w);
    return actions && actions->actionNames().contains(QAccessibleActionInterface::toggleAction());
}

/// A reader's Toggle of sketch `w`, and the events it leaves to the event loop.
void readerPicks(QWidget *w)
{
    readerActions(w)->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
}

// A screen reader is told that each sketch is one option of four; its Toggle picks the sketch as
// a click does, with the same kc and design data, and takes no focus. The scheme's own sketch
// beside them is a picture only.
TEST_F(SketchKeyboardTest, AReadersTogglePicksASketchAsAClickDoes)
{
    const design::DesignData start = d;
    QWidget *focusBefore = nullptr;
    forEverySketch(
        [&](LM_CorMom &w, const SketchCase &c, int p) {
            PictureBox *sketch = w.Picture2(p);
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(sketch);
            ASSERT_NE(spoken, nullptr);
            EXPECT_EQ(spoken->role(), QAccessible::RadioButton);
            // Its name and description are what the sketch shows, as before.
            EXPECT_EQ(spoken->text(QAccessible::Name), sketch->accessibleName());
            const double kc = c.kc[static_cast<std::size_t>(p)];
            EXPECT_TRUE(sketch->accessibleName().endsWith(QStringLiteral("; kc = ")
                                                          + QString::number(kc, 'f', 2)))
                << sketch->accessibleName().toStdString();
            // Described by its tip, which says no more than its name: not said twice.
            EXPECT_EQ(sketch->toolTip(), sketch->accessibleName());
            EXPECT_EQ(spoken->text(QAccessible::Description), QString());

            // Under method 1 the frame is disabled: no Toggle, as no click picks a sketch.
            EXPECT_FALSE(offersPick(sketch));
            readerPicks(sketch);
            EXPECT_EQ(w.state().chosenSketch, -1);
            EXPECT_EQ(d.CorrectionFactorKc[1], start.CorrectionFactorKc[1]);

            click(w.optMCr(2));
            focusBefore = focused();
            ASSERT_TRUE(offersPick(sketch));
            readerPicks(sketch);
        },
        [&](LM_CorMom &w, LM_CorMom &byMouse, int p) {
            EXPECT_EQ(focused(), focusBefore) << "a press takes no focus, as a click does not";
            EXPECT_TRUE(
                looksAlike(w.Picture2(p)->grab().toImage(), byMouse.Picture2(p)->grab().toImage()));

            QAccessibleInterface *scheme = QAccessible::queryAccessibleInterface(w.Picture1());
            ASSERT_NE(scheme, nullptr);
            EXPECT_NE(scheme->role(), QAccessible::RadioButton);
            EXPECT_NE(scheme->role(), QAccessible::Button);
            EXPECT_FALSE(offersPick(w.Picture1()));
            EXPECT_FALSE(scheme->state().checkable);
        });
}

/// The sketches of `w` a reader is told are checked, and whether all four are told checkable.
std::vector<int> toldChecked(LM_CorMom &w, bool &allCheckable)
{
    std::vector<int> checked;
    allCheckable = true;
    for (int q = 0; q < 4; ++q) {
        const QAccessible::State told =
            QAccessible::queryAccessibleInterface(w.Picture2(q))->state();
        allCheckable = allCheckable && told.checkable;
        if (told.checked)
            checked.push_back(q);
    }
    return checked;
}

/// The controls a reader was told of as their checked state changed, while it is made.
class CheckedChangesTold
{
public:
    CheckedChangesTold()
    {
        design::widgets::watchReaderEvents([this](const QAccessibleEvent &event) {
            if (event.type() == QAccessible::StateChanged
                && static_cast<const QAccessibleStateChangeEvent &>(event).changedStates().checked)
                m_seen.insert(event.object());
        });
    }

    ~CheckedChangesTold() { design::widgets::watchReaderEvents({}); }

    /// The controls told since the last call, each once.
    std::set<QObject *> take() { return std::exchange(m_seen, {}); }

private:
    std::set<QObject *> m_seen;
};

// A reader is told which sketch is picked, as the border shows it: all four are checkable, the
// picked one alone checked, however it was picked (a click, Space, a reader's Toggle); and it is
// told of the change, on the sketch picked and on the one that was picked before.
TEST_F(SketchKeyboardTest, AReaderIsToldWhichSketchIsPicked)
{
    auto w = open(1, false);
    CheckedChangesTold told;
    bool allCheckable = false;
    EXPECT_EQ(toldChecked(*w, allCheckable), std::vector<int>{});
    EXPECT_TRUE(allCheckable);
    click(w->optMCr(2));
    EXPECT_EQ(toldChecked(*w, allCheckable), std::vector<int>{});

    enum class Way {
        Click,
        Space,
        Toggle
    };

    const struct
    {
        Way way;
        int p;
    } picks[] = {
        {Way::Click, 1},
        {Way::Space, 3},
        {Way::Toggle, 0},
        {Way::Toggle, 0},
        {Way::Click, 2},
        {Way::Space, 1},
    };

    int before = -1;
    told.take();
    for (const auto &pick : picks) {
        SCOPED_TRACE(pick.p);
        PictureBox *sketch = w->Picture2(pick.p);
        switch (pick.way) {
        case Way::Click:
            QTest::mouseClick(sketch, Qt::LeftButton);
            break;
        case Way::Space:
            ASSERT_TRUE(tabTo(sketch));
            type(Qt::Key_Space);
            break;
        case Way::Toggle:
            readerPicks(sketch);
            break;
        }
        EXPECT_EQ(w->state().chosenSketch, pick.p);
        EXPECT_EQ(toldChecked(*w, allCheckable), std::vector<int>{pick.p});
        EXPECT_TRUE(allCheckable);
        std::set<QObject *> changed;
        if (pick.p != before)
            changed.insert(sketch);
        if (before >= 0 && pick.p != before)
            changed.insert(w->Picture2(before));
        EXPECT_EQ(told.take(), changed);
        before = pick.p;
    }
}

TEST_F(SketchKeyboardTest, ArrowKeysMoveAmongTheSketchesWithoutPicking)
{
    auto w = open(1, false);
    click(w->optMCr(2));
    ASSERT_TRUE(tabTo(w->Picture2(0)));

    const struct
    {
        Qt::Key key;
        int then;
    } steps[] = {
        {Qt::Key_Right, 1},
        {Qt::Key_Right, 2},
        {Qt::Key_Down, 3},
        {Qt::Key_Right, 3}, // the last stays
        {Qt::Key_Left, 2},
        {Qt::Key_Up, 1},
        {Qt::Key_Left, 0},
        {Qt::Key_Left, 0}, // the first stays
    };

    for (const auto &step : steps) {
        type(step.key);
        EXPECT_EQ(focused(), w->Picture2(step.then)) << step.then;
    }
    EXPECT_EQ(w->state().chosenSketch, -1);
    for (int q = 0; q < 4; ++q)
        EXPECT_FALSE(w->Picture2(q)->hasBorder()) << q;
}

// A mouse user never gives a sketch the focus, so never sees its focus frame.
TEST_F(SketchKeyboardTest, OnlyTheSketchWithTheFocusShowsAFrame)
{
    auto w = open(1, false);
    click(w->optMCr(2));
    PictureBox *sketch = w->Picture2(1);
    const QImage plain = sketch->grab().toImage();

    w->optMCr(2)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(sketch, Qt::LeftButton);
    EXPECT_EQ(focused(), w->optMCr(2)) << "a click takes no focus";
    EXPECT_TRUE(sketch->hasBorder());
    const QImage picked = sketch->grab().toImage();
    EXPECT_NE(picked, plain);

    ASSERT_TRUE(tabTo(sketch));
    const QImage focusedPicked = sketch->grab().toImage();
    EXPECT_NE(focusedPicked, picked);
    type(Qt::Key_Tab);
    EXPECT_NE(focused(), sketch);
    EXPECT_EQ(sketch->grab().toImage(), picked);
}

// ---- LM_MzRHS

class TubeMzKeyboardTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        d.ProfileType = 12;
        d.CheckOk = design::kTrue;
        // Type A in every scheme, moments that OK accepts.
        for (int s = 1; s <= 6; ++s) {
            d.Przeb_Mz[s] = 0;
            d.MomentZEnd1[s] = 2;
            d.MomentZEnd2[s] = 1;
        }
    }
};

TEST_F(TubeMzKeyboardTest, EnterPressesOkWhereverTheFocusIsButOnTheBackDoor)
{
    for (int schemes : {1, 3, 6}) {
        d.SchemeCount = static_cast<design::Int16>(schemes);
        const design::DesignData start = d;
        std::size_t roundSize = 0;
        {
            LM_MzRHS w(d, messages, kContent);
            showActive(w);
            ASSERT_EQ(focused(), w.cmbRMz(0));
            roundSize = tabRound().size();
        }
        // Type A: per row the list and the two end boxes (the span box is hidden and the
        // options are disabled), then the two buttons.
        EXPECT_EQ(roundSize, 3u * static_cast<std::size_t>(schemes) + 2u);
        // Every position of one round, and the first list again after it.
        for (std::size_t tabs = 0; tabs <= roundSize; ++tabs) {
            for (const bool keypad : {false, true}) {
                SCOPED_TRACE(std::to_string(schemes) + " schemes, " + std::to_string(tabs) + " Tabs"
                             + (keypad ? ", keypad Enter" : ""));
                d = start;
                messages.shown.clear();
                LM_MzRHS w(d, messages, kContent);
                showActive(w);
                for (std::size_t i = 0; i < tabs; ++i)
                    type(Qt::Key_Tab);
                const QString at = focused()->objectName();
                const bool back = focused() == w.cmdWroc();
                if (keypad)
                    type(Qt::Key_Enter, Qt::KeypadModifier);
                else
                    type(Qt::Key_Return);
                EXPECT_FALSE(w.isVisible()) << at.toStdString();
                if (back) {
                    // On the back door Enter presses that door, as Space does.
                    EXPECT_EQ(w.result(), QDialog::Rejected);
                    EXPECT_EQ(d.CheckOk, design::kFalse);
                    continue;
                }
                EXPECT_EQ(w.result(), QDialog::Accepted) << at.toStdString();
                EXPECT_EQ(d.CheckOk, design::kTrue);
                EXPECT_FLOAT_EQ(d.EquivalentMomentFactorZ[1], 0.8f); // 0.6 + 0.4 * 1/2
            }
        }
    }
}

// In an open drop-down Enter takes the item under the cursor and closes the drop-down only.
TEST_F(TubeMzKeyboardTest, EnterInAnOpenListTakesTheItemAndLeavesTheDialogOpen)
{
    d.SchemeCount = 1;
    LM_MzRHS w(d, messages, kContent);
    showActive(w);
    QComboBox *list = w.cmbRMz(0);
    list->showPopup();
    QAbstractItemView *items = list->view();
    ASSERT_TRUE(items->isVisible());
    QTest::keyClick(items, Qt::Key_Down);
    QTest::keyClick(items, Qt::Key_Return);
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(list->currentText(), u"B"_qs);
    EXPECT_EQ(d.Przeb_Mz[1], 1);
}

/// What a row of LM_MzRHS shows and stores, and, once OK is pressed, what it computed.
struct TubeRowState
{
    QString listText;
    int listIndex;
    design::Int16 type;
    design::Int16 character;
    bool spanShown;
    std::array<bool, 3> optionChecked;
    std::array<bool, 3> optionEnabled;

    bool operator==(const TubeRowState &) const = default;
};

TubeRowState rowState(const LM_MzRHS &w, const design::DesignData &d, int row)
{
    TubeRowState s{w.cmbRMz(row)->currentText(),
                   w.cmbRMz(row)->currentIndex(),
                   d.Przeb_Mz[row + 1],
                   d.Charobcz[row],
                   w.Texts(row)->isVisibleTo(&w),
                   {},
                   {}};
    for (int k = 0; k < 3; ++k) {
        s.optionChecked[k] = w.optObc(3 * row + k)->isChecked();
        s.optionEnabled[k] = w.optObc(3 * row + k)->isEnabled();
    }
    return s;
}

std::ostream &operator<<(std::ostream &out, const TubeRowState &s)
{
    out << '"' << s.listText.toStdString() << "\" item " << s.listIndex << ", type " << s.type
        << ", character " << s.character << (s.spanShown ? ", span" : ", no span") << ", options";
    for (int k = 0; k < 3; ++k)
        out << ' ' << (s.optionChecked[k] ? 'x' : '-') << (s.optionEnabled[k] ? 'e' : 'd');
    return out;
}

/// The text of the focused line edit replaced by `text`, key by key, as the user types it.
void typeOver(const QString &text)
{
    type(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        type(Qt::Key_Backspace);
    else
        QTest::keyClicks(QApplication::focusWidget(), text);
}

// A letter typed into a list in either case picks the type it names, exactly as the drop-down
// does: the list shows that item, the same type and load character are stored, the row shows
// the same span box and options, and OK computes the same. The list was left with "b" in it
// and the scheme kept type A.
TEST_F(TubeMzKeyboardTest, ALetterTypedInAListPicksItsTypeAsTheDropDownDoes)
{
    d.SchemeCount = 1;
    d.MomentZSpan[1] = 1.5f; // B: alpha_s = 0.75; C: refused, the end moment is larger

    const struct
    {
        design::Int16 from; ///< the stored type as the dialog opens
        design::Int16 character;
        const char *typed;
        int picked; ///< the item the drop-down picks instead
    } cases[] = {
        {0, 0, "b", 1},
        {0, 0, "B", 1},
        {0, 0, "c", 2},
        {1, 2, "a", 0},
        {1, 1, "c", 2},
        {2, 1, "b", 1},
        {2, 2, "c", 2},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over type " + std::to_string(c.from));
        d.Przeb_Mz[1] = c.from;
        d.Charobcz[0] = c.character;
        const design::DesignData start = d;

        messages.shown.clear();
        LM_MzRHS typed(d, messages, kContent);
        showActive(typed);
        ASSERT_EQ(focused(), typed.cmbRMz(0));
        typeOver(QString::fromLatin1(c.typed));
        type(Qt::Key_Tab);
        EXPECT_EQ(focused(), typed.Text1(0));
        const TubeRowState byTyping = rowState(typed, d, 0);
        click(typed.cmdOK());
        const std::vector<design::Message> typedMessages = messages.shown;
        const design::DesignData afterTyping = d;

        d = start;
        messages.shown.clear();
        LM_MzRHS dropped(d, messages, kContent);
        showActive(dropped);
        QComboBox *list = dropped.cmbRMz(0);
        list->showPopup();
        QAbstractItemView *items = list->view();
        ASSERT_TRUE(items->isVisible());
        items->setCurrentIndex(items->model()->index(c.picked, 0));
        QTest::keyClick(items, Qt::Key_Return);
        ASSERT_FALSE(items->isVisible());
        type(Qt::Key_Tab);
        const TubeRowState byDropDown = rowState(dropped, d, 0);
        click(dropped.cmdOK());

        EXPECT_EQ(byTyping, byDropDown);
        EXPECT_EQ(byTyping.type, c.picked);
        EXPECT_EQ(byTyping.listText, QString::fromLatin1(c.typed).toUpper());
        EXPECT_EQ(typed.isVisible(), dropped.isVisible());
        ASSERT_EQ(typedMessages.size(), messages.shown.size());
        for (std::size_t i = 0; i < typedMessages.size(); ++i)
            EXPECT_EQ(typedMessages[i].text, messages.shown[i].text);
        EXPECT_EQ(afterTyping.Przeb_Mz, d.Przeb_Mz);
        EXPECT_EQ(afterTyping.Charobcz, d.Charobcz);
        EXPECT_EQ(afterTyping.CheckOk, d.CheckOk);
        EXPECT_FLOAT_EQ(afterTyping.EquivalentMomentFactorZ[1], d.EquivalentMomentFactorZ[1]);
        EXPECT_FLOAT_EQ(afterTyping.DesignMomentZ[1], d.DesignMomentZ[1]);
        EXPECT_FLOAT_EQ(afterTyping.MomentZEnd2[1], d.MomentZEnd2[1]);
    }
}

// A text that names no type stands only while it is typed: as the list is left, by Tab, by
// Shift+Tab, by a click in another box or by Enter, it shows the type in effect again, the one
// the scheme keeps and OK computes with. The list never shows one type while another is stored.
TEST_F(TubeMzKeyboardTest, ATextThatNamesNoTypeGoesBackToTheTypeInEffectAsTheListIsLeft)
{
    d.SchemeCount = 2;
    d.MomentZSpan[1] = 1.5f;
    d.MomentZSpan[2] = 1.5f;
    enum class Leave {
        Tab,
        Backtab,
        Click,
        Enter
    };

    const struct
    {
        const char *name;
        int row;
        const char *typed; ///< typed key by key over the list's whole text
        Leave leave;
        const char *shown; ///< the list's text, left
        design::Int16 type;
    } cases[] = {
        {"x over A, Tab", 0, "x", Leave::Tab, "A", 0},
        {"x over A, Shift+Tab", 0, "x", Leave::Backtab, "A", 0},
        {"x over A, click", 0, "x", Leave::Click, "A", 0},
        {"x over A, Enter", 0, "x", Leave::Enter, "A", 0},
        {"nothing over A, Tab", 0, "", Leave::Tab, "A", 0},
        {"nothing over B, Enter", 1, "", Leave::Enter, "B", 1},
        {"D over B, Tab", 1, "D", Leave::Tab, "B", 1},
        // "a" picks A at once; the "b" after it makes "Ab", which names none.
        {"ab over B, Tab", 1, "ab", Leave::Tab, "A", 0},
        {"cx over A, click", 0, "cx", Leave::Click, "C", 2},
        {"b over A, Enter", 0, "b", Leave::Enter, "B", 1},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        d.Przeb_Mz[1] = 0;
        d.Przeb_Mz[2] = 1;
        d.Charobcz[1] = 1;
        d.CheckOk = design::kTrue;
        messages.shown.clear();
        LM_MzRHS w(d, messages, kContent);
        showActive(w);
        ASSERT_TRUE(tabTo(w.cmbRMz(c.row)));
        typeOver(QString::fromLatin1(c.typed));
        switch (c.leave) {
        case Leave::Tab:
            type(Qt::Key_Tab);
            break;
        case Leave::Backtab:
            type(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Leave::Click:
            QTest::mouseClick(w.Text2(c.row), Qt::LeftButton);
            EXPECT_EQ(focused(), w.Text2(c.row));
            break;
        case Leave::Enter:
            type(Qt::Key_Return);
            EXPECT_FALSE(w.isVisible()) << messageTexts();
            EXPECT_EQ(w.result(), QDialog::Accepted);
            break;
        }
        EXPECT_NE(focused(), w.cmbRMz(c.row));
        EXPECT_EQ(w.cmbRMz(c.row)->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w.cmbRMz(c.row)->currentIndex(), c.type);
        EXPECT_EQ(d.Przeb_Mz[c.row + 1], c.type);
        // The row shows the options of the type in effect.
        const TubeRowState shown = rowState(w, d, c.row);
        EXPECT_EQ(shown.spanShown, c.type != 0);
        EXPECT_EQ(shown.optionEnabled[1], c.type != 0);
        if (c.leave == Leave::Enter) {
            // OK computed with the type the list shows: 2 / 1 kNm at the ends give A
            // psi = 0.5, Cmz = 0.6 + 0.4 psi = 0.8; with 1.5 in the span B gives alpha_s = 0.75,
            // Cmz = 0.2 + 0.8 alpha_s = 0.8. Both take the larger end moment as Mz,Ed.
            EXPECT_EQ(d.CheckOk, design::kTrue);
            EXPECT_NEAR(d.EquivalentMomentFactorZ[c.row + 1], 0.8f, 1e-6f);
            EXPECT_FLOAT_EQ(d.DesignMomentZ[c.row + 1], 2.0f);
        }
    }
}

} // namespace
} // namespace lm::checks::test
