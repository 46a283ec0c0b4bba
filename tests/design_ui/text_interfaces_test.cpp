// What a screen reader reads of the program's boxes, lists and captions: a box's text whole,
// whatever a reader asks of it, a list's chosen item, a box's name with its unit at its caption;
// everything else as Qt tells it.

#include "app/design/widgets/text_interfaces.h"

#include "app/design/ui/user_steel_dialog.h"
#include "app/design/widgets/control_behaviour.h"
#include "app/design/widgets/list_accessible.h"
#include "app/design/widgets/widget_helpers.h"
#include "app/report/ui/header_dialog_window.h"
#include "main_window_fixture.h"
#include "tests/accessible_names.h"
#include "tests/reader_offsets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWheelEvent>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lm::design::test {
namespace {

using widgets::textInterfaceFactory;

/// Whether `ask` returns within `ms`, asked in a child process so that a question that never
/// ends fails the test instead of stopping it.
bool answersWithin(int ms, const std::function<void()> &ask)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ask();
        ::_exit(0);
    }
    for (int waited = 0; waited < ms; waited += 5) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(5000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return false;
}

/// Qt's own interface for `w`, asked while ours is out. Qt keeps the interface it made first for
/// a widget (one told already as the window showed, say): that one is dropped.
QAccessibleInterface *toldByQt(QWidget *w)
{
    if (QAccessibleInterface *kept = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
    QAccessible::removeFactory(textInterfaceFactory);
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(w);
    QAccessible::installFactory(textInterfaceFactory);
    return told;
}

/// The states a reader is told, by name.
std::string stateNames(QAccessible::State s)
{
    const struct
    {
        quint64 set;
        const char *name;
    } states[] = {
        {s.disabled, "disabled"},
        {s.selected, "selected"},
        {s.focusable, "focusable"},
        {s.focused, "focused"},
        {s.pressed, "pressed"},
        {s.checkable, "checkable"},
        {s.checked, "checked"},
        {s.readOnly, "readOnly"},
        {s.invisible, "invisible"},
        {s.offscreen, "offscreen"},
        {s.expandable, "expandable"},
        {s.expanded, "expanded"},
        {s.collapsed, "collapsed"},
        {s.editable, "editable"},
        {s.passwordEdit, "passwordEdit"},
        {s.selectableText, "selectableText"},
        {s.multiLine, "multiLine"},
        {s.hasPopup, "hasPopup"},
        {s.active, "active"},
    };

    std::string names;
    for (const auto &state : states) {
        if (state.set)
            names += std::string(state.name) + " ";
    }
    return names;
}

/// The relations a reader is told: each one's kind and the class of what it relates to.
std::vector<std::string> relationsOf(QAccessibleInterface *told)
{
    std::vector<std::string> relations;
    for (const auto &[other, relation] : told->relations())
        relations.push_back(std::to_string(static_cast<int>(relation)) + " "
                            + (other->object() ? other->object()->metaObject()->className() : ""));
    return relations;
}

/// `ours` tells what `qt` tells: the role, the texts (`name` aside when it may differ), the
/// states (but `ownState`, told by ours alone, where one is given), the actions, the relations,
/// the children and which interfaces it offers.
void expectToldAlike(QAccessibleInterface *ours,
                     QAccessibleInterface *qt,
                     bool sameName = true,
                     const std::string &ownState = {})
{
    ASSERT_TRUE(ours && qt);
    EXPECT_NE(ours, qt);
    EXPECT_EQ(ours->role(), qt->role());
    for (const QAccessible::Text t : {QAccessible::Name,
                                      QAccessible::Description,
                                      QAccessible::Value,
                                      QAccessible::Help,
                                      QAccessible::Accelerator}) {
        if (t != QAccessible::Name || sameName) {
            EXPECT_EQ(ours->text(t).toStdString(), qt->text(t).toStdString()) << "text " << t;
        }
    }
    std::string oursStates = stateNames(ours->state());
    if (!ownState.empty()) {
        const std::size_t at = oursStates.find(ownState + " ");
        ASSERT_NE(at, std::string::npos) << oursStates;
        oursStates.erase(at, ownState.size() + 1);
    }
    EXPECT_EQ(oursStates, stateNames(qt->state()));
    ASSERT_EQ(ours->actionInterface() != nullptr, qt->actionInterface() != nullptr);
    if (ours->actionInterface()) {
        EXPECT_EQ(ours->actionInterface()->actionNames(), qt->actionInterface()->actionNames());
    }
    EXPECT_EQ(relationsOf(ours), relationsOf(qt));
    // The children, each a part of its own control: told alike, part for part.
    const auto partOf = [](QAccessibleInterface *control, QAccessibleInterface *part) {
        if (!part)
            return std::string("none");
        std::string name = std::to_string(static_cast<int>(part->role()));
        for (QObject *o = part->object(); o && o != control->object(); o = o->parent())
            name += std::string(" ") + o->metaObject()->className();
        return name;
    };
    ASSERT_EQ(ours->childCount(), qt->childCount());
    for (int i = 0; i < ours->childCount(); ++i)
        EXPECT_EQ(partOf(ours, ours->child(i)), partOf(qt, qt->child(i))) << "child " << i;
    EXPECT_EQ(partOf(ours, ours->focusChild()), partOf(qt, qt->focusChild()));
    EXPECT_EQ(ours->editableTextInterface() != nullptr, qt->editableTextInterface() != nullptr);
    EXPECT_EQ(ours->imageInterface() != nullptr, qt->imageInterface() != nullptr);
    EXPECT_EQ(ours->valueInterface() != nullptr, qt->valueInterface() != nullptr);
}

class TextInterfacesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        widgets::installControlBehaviour();
        window = std::make_unique<QWidget>();
        m_grid = new QGridLayout(window.get());
    }

    /// A box in the window's grid, captioned, with the unit beside it; `twin` is made alike.
    QLineEdit *addBox(const QString &text, const std::function<void(QLineEdit *)> &shape = {})
    {
        auto *box = widgets::numberBox(QStringLiteral("box%1").arg(m_rows));
        auto *caption = new QLabel(QStringLiteral("Długość elementu"));
        caption->setBuddy(box);
        box->setText(text);
        if (shape)
            shape(box);
        m_grid->addWidget(caption, m_rows, 0);
        m_grid->addWidget(box, m_rows, 1);
        m_grid->addWidget(new QLabel(QStringLiteral("mm")), m_rows++, 2);
        return box;
    }

    /// Shows the window with the focus nowhere, so that no control is told focused.
    void showUnfocused()
    {
        window->show();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
    }

    std::unique_ptr<QWidget> window;
    QGridLayout *m_grid = nullptr;
    int m_rows = 0;
};

struct BoxKind
{
    const char *kind;
    const char *text;
    std::function<void(QLineEdit *)> shape;
};

const std::vector<BoxKind> &boxKinds()
{
    static const std::vector<BoxKind> kinds{
        {"a number", "6000", {}},
        {"a number with a point, validated",
         "200.0",
         [](QLineEdit *b) {
             b->setValidator(new QDoubleValidator(b));
         }},
        {"a support symbol with a leading blank", " 1A", {}},
        {"a header line",
         "Obiekt: hala magazynowa, płatew P1. Element: płatew",
         [](QLineEdit *b) {
             widgets::oneLineBox(b, 60, "Nagłówek");
         }},
        {"a word ending in blanks", "Stal  ", {}},
        {"one character", "5", {}},
        {"an empty box", "", {}},
    };
    return kinds;
}

// Whatever a reader asks of a box's text, the answer holds the whole of it. Orca reads a box's
// value by its attribute runs, which Qt told as ending where they start: "6000" was read "600",
// " 1A" read " 1". And Qt's search for the word or the sentence at the end of a text, or for the
// word at a leading blank, never ended.
TEST_F(TextInterfacesTest, EveryBoxTellsItsWholeTextToEveryQuestion)
{
    std::vector<QLineEdit *> boxes;
    for (const BoxKind &k : boxKinds())
        boxes.push_back(addBox(QString::fromUtf8(k.text), k.shape));
    window->show();
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        SCOPED_TRACE(boxKinds()[b].kind);
        QLineEdit *box = boxes[b];
        const QString text = box->text();
        const int length = static_cast<int>(text.size());
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(told, nullptr);
        QAccessibleTextInterface *reader = told->textInterface();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->characterCount(), length);
        EXPECT_EQ(reader->text(0, length), text);

        // One run, without attributes, over the whole text, asked anywhere in it, as Orca asks.
        for (int offset = 0; offset <= length; ++offset) {
            int start = -1, end = -1;
            EXPECT_TRUE(reader->attributes(offset, &start, &end).isEmpty());
            EXPECT_EQ(start, 0) << "run at " << offset;
            EXPECT_EQ(end, length) << "run at " << offset;
        }

        const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary,
                                                            QAccessible::WordBoundary,
                                                            QAccessible::SentenceBoundary,
                                                            QAccessible::LineBoundary};
        ASSERT_TRUE(answersWithin(5000, [&] {
            for (const QAccessible::TextBoundaryType boundary : boundaries) {
                for (int offset = 0; offset <= length; ++offset) {
                    int start = 0, end = 0;
                    reader->textAtOffset(offset, boundary, &start, &end);
                    reader->textBeforeOffset(offset, boundary, &start, &end);
                    reader->textAfterOffset(offset, boundary, &start, &end);
                }
            }
        })) << "a question about the text never ends";

        for (const QAccessible::TextBoundaryType boundary : boundaries) {
            SCOPED_TRACE("boundary " + std::to_string(boundary));
            for (int offset = 0; offset <= length; ++offset) {
                SCOPED_TRACE("offset " + std::to_string(offset));
                int start = -1, end = -1;
                const QString piece = reader->textAtOffset(offset, boundary, &start, &end);
                ASSERT_TRUE(0 <= start && start <= end && end <= length) << start << "-" << end;
                EXPECT_EQ(piece, text.mid(start, end - start));
                if (boundary == QAccessible::LineBoundary) {
                    // The line is the whole text, up to and at its end.
                    EXPECT_EQ(piece, text);
                } else if (offset < length) {
                    EXPECT_TRUE(start <= offset && offset < end) << start << "-" << end;
                } else {
                    EXPECT_EQ(end, length);
                }
                // Before and after meet the piece at its edges.
                int beforeStart = -1, beforeEnd = -1, afterStart = -1, afterEnd = -1;
                const QString before =
                    reader->textBeforeOffset(offset, boundary, &beforeStart, &beforeEnd);
                const QString after =
                    reader->textAfterOffset(offset, boundary, &afterStart, &afterEnd);
                EXPECT_EQ(beforeEnd, start);
                EXPECT_EQ(before, text.mid(beforeStart, beforeEnd - beforeStart));
                EXPECT_EQ(afterStart, end);
                EXPECT_EQ(after, text.mid(afterStart, afterEnd - afterStart));
            }
            // Piece by piece from the start, the pieces make up the text, each once.
            QString read;
            for (int offset = 0; offset < length;) {
                int start = -1, end = -1;
                read += reader->textAtOffset(offset, boundary, &start, &end);
                ASSERT_GT(end, offset);
                offset = end;
            }
            EXPECT_EQ(read, text);
        }
    }
}

// The pieces are the words and blanks a reader expects, as Qt finds them.
TEST_F(TextInterfacesTest, AWordIsTheWordTheOffsetStandsIn)
{
    QLineEdit *box = addBox(QStringLiteral(" 1A  Stal S350"));
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(box)->textInterface();

    const struct
    {
        int offset;
        const char *word;
        int start;
    } cases[] = {{0, " ", 0},
                 {1, "1A", 1},
                 {2, "1A", 1},
                 {3, "  ", 3},
                 {5, "Stal", 5},
                 {9, " ", 9},
                 {10, "S350", 10},
                 {13, "S350", 10},
                 {14, "", 14}};

    // Asked first where a question that never ends fails the test in seconds.
    ASSERT_TRUE(answersWithin(5000, [&] {
        for (const auto &c : cases) {
            int start = -1, end = -1;
            reader->textAtOffset(c.offset, QAccessible::WordBoundary, &start, &end);
        }
    })) << "a question about a word never ends";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        int start = -1, end = -1;
        EXPECT_EQ(reader->textAtOffset(c.offset, QAccessible::WordBoundary, &start, &end),
                  QString::fromUtf8(c.word));
        EXPECT_EQ(start, c.start);
    }
    int start = -1, end = -1;
    EXPECT_EQ(reader->textAtOffset(14, QAccessible::CharBoundary, &start, &end), QString());
    EXPECT_EQ(start, 14);
    EXPECT_EQ(reader->textAtOffset(-2, QAccessible::LineBoundary, &start, &end), box->text());
    EXPECT_EQ(reader->textAtOffset(15, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
}

// A reader's -1 stands for the end of a box's or a list's text, -2 for the caret, as Qt reads
// them.
TEST_F(TextInterfacesTest, ReadTheEndAndTheCaretOffsetsAsQtDoes)
{
    QLineEdit *box = addBox(QStringLiteral("Stal S350 blacha"));
    auto *list = new QComboBox;
    list->addItems({QStringLiteral("Ceownik gięty")});
    m_grid->addWidget(list, m_rows++, 1);
    window->show();
    box->setCursorPosition(6);
    ASSERT_TRUE(answersWithin(5000, [&] {
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(list)})
            for (const int offset : {-2, -1})
                lm::test::answersAt(QAccessible::queryAccessibleInterface(w)->textInterface(),
                                    offset);
    })) << "a question about the text never ends";
    lm::test::expectEndAndCaretOffsetsRead(
        QAccessible::queryAccessibleInterface(box)->textInterface());
    lm::test::expectEndAndCaretOffsetsRead(
        QAccessible::queryAccessibleInterface(list)->textInterface());
}

// Each character is placed where the box shows it, a right-aligned number at the box's right,
// and the point a reader asks of falls on that character.
TEST_F(TextInterfacesTest, EachCharacterIsPlacedWhereTheBoxShowsIt)
{
    QLineEdit *box = addBox(QStringLiteral("6000"));
    box->setFixedWidth(140);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(box)->textInterface();
    const QRect shown(box->mapToGlobal(QPoint(0, 0)), box->size());
    int right = shown.left();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QRect character = reader->characterRect(k);
        ASSERT_FALSE(character.isEmpty());
        EXPECT_TRUE(shown.contains(character));
        EXPECT_GE(character.left(), right - 1);
        right = character.right() + 1;
        EXPECT_EQ(reader->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), k);
    }
    // Right-aligned: the text ends near the box's right edge, not its left.
    EXPECT_GT(right, shown.center().x());
    EXPECT_TRUE(reader->characterRect(4).isNull());
}

// A box is told as Qt tells it, its text whole: the role, name, description (a placeholder's
// where it has none), value, states (read-only, a password), relations, actions; the cursor and
// the selection; and a reader's edits, which set the box's text as Qt's do (a value the
// validator refuses is not set; what the editing text interface gives is taken as it comes).
TEST_F(TextInterfacesTest, ABoxIsToldAsQtTellsIt)
{
    const std::vector<std::pair<const char *, std::function<void(QLineEdit *)>>> kinds{
        {"named, with a tip",
         [](QLineEdit *b) {
             b->setAccessibleName(QStringLiteral("Długość elementu [mm]"));
             b->setToolTip(QStringLiteral("L"));
         }},
        {"read-only",
         [](QLineEdit *b) {
             b->setReadOnly(true);
         }},
        {"empty, with a placeholder",
         [](QLineEdit *b) {
             b->clear();
             b->setPlaceholderText(QStringLiteral("mm"));
         }},
        {"a password",
         [](QLineEdit *b) {
             b->setEchoMode(QLineEdit::Password);
         }},
        {"disabled",
         [](QLineEdit *b) {
             b->setEnabled(false);
         }},
        {"validated",
         [](QLineEdit *b) {
             b->setValidator(new QIntValidator(0, 9999, b));
         }},
    };
    std::vector<std::pair<QLineEdit *, QLineEdit *>> pairs;
    for (const auto &[kind, shape] : kinds)
        pairs.emplace_back(addBox(QStringLiteral("6000"), shape),
                           addBox(QStringLiteral("6000"), shape));
    showUnfocused();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(kinds[i].first);
        auto [oursBox, qtBox] = pairs[i];
        oursBox->setSelection(1, 2);
        qtBox->setSelection(1, 2);
        QAccessibleInterface *qt = toldByQt(qtBox);
        QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(oursBox);
        expectToldAlike(ours, qt);
        QAccessibleTextInterface *oursText = ours->textInterface();
        QAccessibleTextInterface *qtText = qt->textInterface();
        ASSERT_TRUE(oursText && qtText);
        EXPECT_EQ(oursText->characterCount(), qtText->characterCount());
        EXPECT_EQ(oursText->cursorPosition(), qtText->cursorPosition());
        EXPECT_EQ(oursText->selectionCount(), qtText->selectionCount());
        int a = 0, b = 0, c = 0, d = 0;
        oursText->selection(0, &a, &b);
        qtText->selection(0, &c, &d);
        EXPECT_EQ(std::pair(a, b), std::pair(c, d));
        EXPECT_EQ(oursText->text(0, 4), qtText->text(0, 4));
        for (int offset = 0; offset < 4; ++offset) {
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::LineBoundary}) {
                oursText->textAtOffset(offset, boundary, &a, &b);
                qtText->textAtOffset(offset, boundary, &c, &d);
                // Where Qt tells no piece within the text, ours tells the empty one there.
                const bool noPiece = std::pair(c, d) == std::pair(-1, -1)
                                     && offset <= oursText->characterCount()
                                     && qtBox->echoMode() == QLineEdit::Normal;
                EXPECT_EQ(std::pair(a, b), noPiece ? std::pair(offset, offset) : std::pair(c, d))
                    << offset << " " << boundary;
            }
        }

        // A reader's edits, the same on both.
        const auto edit = [](QAccessibleInterface *told) {
            told->setText(QAccessible::Value, QStringLiteral("12a"));
            QStringList texts{qobject_cast<QLineEdit *>(told->object())->text()};
            told->setText(QAccessible::Value, QStringLiteral("120"));
            texts << qobject_cast<QLineEdit *>(told->object())->text();
            told->editableTextInterface()->insertText(1, QStringLiteral("5"));
            texts << qobject_cast<QLineEdit *>(told->object())->text();
            told->editableTextInterface()->deleteText(0, 1);
            texts << qobject_cast<QLineEdit *>(told->object())->text();
            told->editableTextInterface()->replaceText(0, 2, QStringLiteral("abc"));
            texts << qobject_cast<QLineEdit *>(told->object())->text();
            told->textInterface()->setCursorPosition(1);
            told->textInterface()->setSelection(0, 1, 3);
            texts << QString::number(told->textInterface()->cursorPosition())
                  << qobject_cast<QLineEdit *>(told->object())->selectedText();
            return texts;
        };
        EXPECT_EQ(edit(ours), edit(qt));
    }
}

// A list is told as Qt tells it (its name is its value on Linux; an editable list is typed in
// its line edit, its focus child), and a list that is no editable one tells its chosen item as
// its text: Orca heard "Profil: combo box." without the item.
TEST_F(TextInterfacesTest, AListIsToldAsQtTellsItWithItsChosenItemAsItsText)
{
    const auto makeList = [this](bool editable) {
        auto *list = new QComboBox;
        list->addItems({QStringLiteral("Ceownik"), QStringLiteral("Zetownik")});
        list->setEditable(editable);
        list->setToolTip(QStringLiteral("Wybór kształtu profilu"));
        auto *caption = new QLabel(QStringLiteral("Profil:"));
        caption->setBuddy(list);
        m_grid->addWidget(caption, m_rows, 0);
        m_grid->addWidget(list, m_rows++, 1);
        return list;
    };
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "closed");
        QComboBox *oursList = makeList(editable);
        QComboBox *qtList = makeList(editable);
        showUnfocused();
        for (QComboBox *list : {oursList, qtList})
            list->setCurrentIndex(1);
        QAccessibleInterface *qt = toldByQt(qtList);
        QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(oursList);
        // An editable list is told editable, as later Qt tells it.
        expectToldAlike(ours, qt, true, editable ? "editable" : "");
        EXPECT_EQ(ours->child(0)->object(), static_cast<QObject *>(oursList->view()));
        EXPECT_EQ(ours->text(QAccessible::Value), QStringLiteral("Zetownik"));
        if (editable) {
            EXPECT_EQ(ours->child(1)->object(), oursList->lineEdit());
            EXPECT_EQ(ours->focusChild()->object(), oursList->lineEdit());
            EXPECT_EQ(ours->textInterface(), nullptr);
            continue;
        }
        QAccessibleTextInterface *reader = ours->textInterface();
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(0, reader->characterCount()), QStringLiteral("Zetownik"));
        int start = -1, end = -1;
        reader->attributes(3, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 8));
        oursList->setCurrentIndex(0);
        EXPECT_EQ(reader->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
                  QStringLiteral("Ceownik"));
        oursList->setCurrentIndex(-1);
        EXPECT_EQ(reader->characterCount(), 0);
    }
}

/// What a reader is told of one control, as `tellReader` tells it: each event's kind, and the
/// text it brings in, at which offset.
class ToldOf
{
public:
    struct Told
    {
        QAccessible::Event type;
        QString inserted;
        int at;

        bool operator==(const Told &) const = default;

        friend void PrintTo(const Told &told, std::ostream *out)
        {
            *out << "event 0x" << std::hex << told.type << std::dec << " \""
                 << told.inserted.toStdString() << "\" at " << told.at;
        }
    };

    explicit ToldOf(QObject *control)
    {
        widgets::watchReaderEvents([this, control](const QAccessibleEvent &event) {
            if (event.object() != control)
                return;
            Told told{event.type(), QString(), -1};
            if (event.type() == QAccessible::TextInserted) {
                const auto &inserted = static_cast<const QAccessibleTextInsertEvent &>(event);
                told.inserted = inserted.textInserted();
                told.at = inserted.changePosition();
            }
            m_told.push_back(told);
        });
    }

    ~ToldOf() { widgets::watchReaderEvents({}); }

    ToldOf(const ToldOf &) = delete;
    ToldOf &operator=(const ToldOf &) = delete;

    /// What was told since the last call.
    std::vector<Told> take() { return std::exchange(m_told, {}); }

private:
    std::vector<Told> m_told;
};

void turnWheel(QWidget *w, int notches)
{
    const QPointF at(w->rect().center());
    QWheelEvent wheel(at,
                      w->mapToGlobal(at),
                      QPoint(),
                      QPoint(0, 120 * notches),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(w, &wheel);
}

// As the keys change a closed list that has the keyboard, a reader is told the chosen item as
// the list's new text, once, at its start, and the whole text as selected: Orca speaks a text
// inserted in place of a selected one at once, where the item told focused made it present the
// hidden pop-up list first, 5 s late. Nothing is told where nothing changed, where the program
// changed it, where the list has no keyboard, where the open list chose (it is told there), or
// for an editable list (read in its line edit).
TEST_F(TextInterfacesTest, AClosedListTellsTheItemItsKeysChoseAsItsNewText)
{
    auto *list = new QComboBox;
    list->addItems(
        {QStringLiteral("Ceownik"), QStringLiteral("Zetownik"), QStringLiteral("Sigma")});
    list->setCurrentIndex(-1);
    auto *editable = new QComboBox;
    editable->addItems({QStringLiteral("S235"), QStringLiteral("S355")});
    editable->setEditable(true);
    m_grid->addWidget(list, 0, 0);
    m_grid->addWidget(new QLineEdit, 1, 0);
    m_grid->addWidget(editable, 2, 0);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    {
        SCOPED_TRACE("an editable list");
        ASSERT_NE(QAccessible::queryAccessibleInterface(editable), nullptr);
        ToldOf toldOfEditable(editable);
        editable->setFocus();
        ASSERT_TRUE(editable->hasFocus());
        QTest::keyClick(editable, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(editable->currentText(), QStringLiteral("S355"));
        EXPECT_EQ(toldOfEditable.take(), std::vector<ToldOf::Told>{});
    }
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(list)->textInterface();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->selectionCount(), 0);
    ToldOf told(list);

    const auto key = [list](int k) {
        return [list, k] {
            QTest::keyClick(list, Qt::Key(k));
        };
    };

    const struct
    {
        const char *what;
        std::function<void()> change;
        const char *chosen;
        bool toldNew;
    } steps[] = {
        {"Down onto the first item", key(Qt::Key_Down), "Ceownik", true},
        {"Down", key(Qt::Key_Down), "Zetownik", true},
        {"End", key(Qt::Key_End), "Sigma", true},
        {"Down on the last item", key(Qt::Key_Down), "Sigma", false},
        {"Up", key(Qt::Key_Up), "Zetownik", true},
        {"Home", key(Qt::Key_Home), "Ceownik", true},
        {"a letter", [list] { QTest::keyClick(list, 's'); }, "Sigma", true},
        {"the wheel", [list] { turnWheel(list, 1); }, "Zetownik", true},
        {"the program", [list] { list->setCurrentIndex(0); }, "Ceownik", false},
        {"the open list",
         [list] {
             list->showPopup();
             QTest::keyClick(list->view(), Qt::Key_Down);
             QTest::keyClick(list->view(), Qt::Key_Return);
         },
         "Zetownik",
         false},
        {"the wheel on a list without the keyboard",
         [this, list] {
             m_grid->itemAtPosition(1, 0)->widget()->setFocus();
             turnWheel(list, -1);
         },
         "Sigma",
         false},
    };

    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Told once the change is over.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(list->currentText(), QString::fromUtf8(step.chosen));
        ASSERT_FALSE(list->view()->isVisible());
        std::vector<ToldOf::Told> expected;
        if (step.toldNew)
            expected.push_back({QAccessible::TextInserted, list->currentText(), 0});
        EXPECT_EQ(told.take(), expected);
        int start = -1, end = -1;
        reader->selection(0, &start, &end);
        EXPECT_EQ(reader->selectionCount(), 1);
        EXPECT_EQ(std::pair(start, end), std::pair(0, int(list->currentText().size())));
    }
}

// A caption is told as Qt tells it (a picture, a caption with markup spoken as it reads, one that
// marks its box's key without the marker), but the caption of a box with a name of its own tells
// that name, which a reader speaks for the box: "Mcr" named the box "Moment krytyczny Mcr [kNm]".
// Its picture is placed where it shows.
TEST_F(TextInterfacesTest, ACaptionTellsTheNameOfItsBox)
{
    struct Caption
    {
        const char *kind;
        const char *text;
        const char *boxName; ///< the box's own name, or none
        bool picture;
    };

    const Caption captions[] = {
        {"a box's caption", "Mcr", "Moment krytyczny Mcr [kNm]", false},
        {"a caption with markup", "f<sub>yb</sub> =", "fyb [N/mm²]", false},
        {"the caption of a box without a name", "Długość elementu", nullptr, false},
        {"a caption marking its box's key", "&Długość && szerokość", nullptr, false},
        {"a picture", "", nullptr, true},
    };
    for (const Caption &c : captions) {
        SCOPED_TRACE(c.kind);
        std::vector<QLabel *> labels;
        for (int twin = 0; twin < 2; ++twin) {
            auto *label = new QLabel(QString::fromUtf8(c.text));
            label->setToolTip(QStringLiteral("podpis"));
            if (c.picture) {
                QPixmap picture(20, 10);
                picture.fill(Qt::red);
                label->setPixmap(picture);
            }
            auto *box = new QLineEdit;
            if (c.boxName)
                box->setAccessibleName(QString::fromUtf8(c.boxName));
            label->setBuddy(box);
            m_grid->addWidget(label, m_rows, 0);
            m_grid->addWidget(box, m_rows++, 1);
            labels.push_back(label);
        }
        showUnfocused();
        QAccessibleInterface *qt = toldByQt(labels[1]);
        QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(labels[0]);
        expectToldAlike(ours, qt, !c.boxName);
        EXPECT_EQ(ours->text(QAccessible::Name).toStdString(),
                  c.boxName ? c.boxName : qt->text(QAccessible::Name).toStdString());
        ASSERT_TRUE(ours->imageInterface() && qt->imageInterface());
        EXPECT_EQ(ours->imageInterface()->imageDescription(),
                  qt->imageInterface()->imageDescription());
        EXPECT_EQ(ours->imageInterface()->imageSize(), qt->imageInterface()->imageSize());
        // The picture stands at the label's corner on the screen, wherever the label stands in
        // its window.
        QApplication::processEvents();
        m_grid->activate();
        ASSERT_NE(labels[0]->pos(), QPoint());
        EXPECT_EQ(ours->imageInterface()->imagePosition(),
                  c.picture ? labels[0]->mapToGlobal(QPoint(0, 0)) : QPoint());
        // The box is heard by its own name where it has one, as its caption reads otherwise.
        auto *box = qobject_cast<QLineEdit *>(labels[0]->buddy());
        EXPECT_EQ(lm::test::heardName(box).toStdString(),
                  c.boxName ? c.boxName : qt->text(QAccessible::Name).toStdString());
    }
}

// GM8's boxes are heard with their unit, "fyb [N/mm²]", not "fyb =" as its caption shows; the
// header dialog's boxes by their captions.
TEST_F(TextInterfacesTest, TheDialogsBoxesAreHeardWithTheirUnits)
{
    ScratchFolder folder;
    DesignData d;
    RecordingMessageBoxes messages;
    GM8 steel(d, messages, folder.path(), std::string(LM_SOURCE_DIR) + "/data/");
    EXPECT_EQ(lm::test::expectBoxesHeardWithTheirUnits(steel), 2);
    EXPECT_EQ(lm::test::heardName(steel.Text2(0)), QString::fromUtf8("fyb [N/mm²]"));
    EXPECT_EQ(lm::test::heardName(steel.Text2(1)), QString::fromUtf8("fu [N/mm²]"));
    EXPECT_EQ(lm::test::heardName(steel.Text1()), QString::fromUtf8("Nazwa materiału"));

    report::BEX_Tytul header(d, messages);
    EXPECT_EQ(lm::test::expectBoxesHeardWithTheirUnits(header), 0);
    EXPECT_EQ(lm::test::heardName(header.Text2()), QString::fromUtf8("Numer strony"));
    EXPECT_EQ(lm::test::heardName(header.Text1(1)), QString::fromUtf8("Nagłówek 2:"));
}

} // namespace
} // namespace lm::design::test
