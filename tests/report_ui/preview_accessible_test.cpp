// The preview as a reader is told it, for the report of a real member drawn by the real engine:
// the picture's texts row by row as printed, lines, words and characters and the attribute run
// covering the whole text, the screen in view told as the view turns, the keys that reach it,
// and where its characters stand for a review of the screen.

#include "app/design/language_tables.h"
#include "app/design/widgets/control_behaviour.h"
#include "app/report/compose_report.h"
#include "app/report/ui/header_dialog_window.h"
#include "app/report/ui/report_window.h"
#include "printengine/emf/emf_text_runs.h"
#include "printengine/emf/font_table.h"
#include "report_fixture.h"
#include "tests/reader_offsets.h"
#include "tests/report/report_fixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace lm::report {
namespace {

namespace fs = std::filesystem;

const std::string kEngineFolder = std::string(LM_BIN_DIR) + "/";

QString q(const std::u16string &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

QString trimmedRun(const print::EmfTextRun &run)
{
    return q(run.text).trimmed();
}

double middle(const print::UnitBox &box)
{
    return (box.top + box.bottom) / 2;
}

/// `line` with its superscript digits as the engine printed them, on the base line.
QString printed(QString line)
{
    const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    for (QChar &c : line)
        if (const qsizetype digit = raised.indexOf(c); digit >= 0)
            c = QChar(static_cast<char16_t>(u'0' + digit));
    return line;
}

/// The cells of the run's characters that show, its blanks left out.
print::UnitBox shownBox(const print::EmfTextRun &run)
{
    print::UnitBox box{1e300, 1e300, -1e300, -1e300};
    for (std::size_t i = 0; i < run.text.size(); ++i) {
        if (QChar(run.text[i]).isSpace())
            continue;
        box.left = std::min(box.left, run.cells[i].left);
        box.top = std::min(box.top, run.cells[i].top);
        box.right = std::max(box.right, run.cells[i].right);
        box.bottom = std::max(box.bottom, run.cells[i].bottom);
    }
    return box;
}

class PreviewReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kEngineFolder + "imprima"))
            GTEST_SKIP() << "imprima is not built";
        testing::application();
        f = testing::makeFolders("reader", kEngineFolder);
        // The report of a lipped channel C 200 x 70 x 20 x 2 of S350GD, 6000 mm long, in the
        // Polish tables.
        d = test::lippedChannelInCompression();
        ASSERT_TRUE(design::LoadResultLanguageTables(d, kEngineFolder, messages));
        d.ReportHeaderLine1 = "Hala magazynowa " + std::to_string(::getpid());
        d.ReportHeaderLine2 = "Płatew dachowa P-1";
        window = open();
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
        pane = window->Picture1();
        reader = QAccessible::queryAccessibleInterface(pane);
        ASSERT_NE(reader, nullptr);
        text = reader->textInterface();
        ASSERT_NE(text, nullptr);
        design::widgets::watchReaderEvents([this](const QAccessibleEvent &event) {
            if (event.object() == pane)
                told.push_back(event.type());
        });
    }

    void TearDown() override { design::widgets::watchReaderEvents({}); }

    std::unique_ptr<LME_Wyniki> open()
    {
        ReportEnvironment env{
            f.engine, reportComposer({f.engine.programFolder, kEngineFolder}, messages), {}};
        ReportWindowHooks hooks;
        hooks.showModal = [](QDialog &dialog) {
            auto &header = static_cast<BEX_Tytul &>(dialog);
            header.Text1(0)->setText(QStringLiteral("Magazyn wysokiego składowania"));
            header.show();
            header.cmdOK()->click();
        };
        auto opened = std::make_unique<LME_Wyniki>(d, env, messages, trace, hooks);
        opened->load();
        opened->show();
        opened->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opened.get()));
        return opened;
    }

    QString all() const { return text->text(0, text->characterCount()); }

    QStringList lines() const { return all().split(QLatin1Char('\n')); }

    /// Tab from the window until the preview has the focus.
    void tabToThePreview()
    {
        for (int i = 0; i < 10 && !pane->hasFocus(); ++i)
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(pane->hasFocus());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    testing::ReportFolders f;
    design::DesignData d;
    design::RecordingMessageBoxes messages;
    design::TraceFiles trace;
    std::unique_ptr<LME_Wyniki> window;
    PreviewPane *pane = nullptr;
    QAccessibleInterface *reader = nullptr;
    QAccessibleTextInterface *text = nullptr;
    std::vector<QAccessible::Event> told;
};

// Every text the picture's records show stands in the line of its row, the row's texts in the
// order of their left edges, the rows from the top; nothing else stands in the text. The known
// values of the member are heard as the report prints them, in Polish.
TEST_F(PreviewReader, TellsThePicturesTextsRowByRowAsPrinted)
{
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_TRUE(reader->state().multiLine);
    EXPECT_TRUE(reader->state().focusable);
    EXPECT_EQ(reader->childCount(), 0) << "the picture is no control of its own";

    auto doc = print::EmfDocument::parse(window->previewMetafile());
    ASSERT_TRUE(doc);
    std::vector<print::EmfTextRun> runs;
    for (print::EmfTextRun &run : print::emfTextRuns(*doc)) {
        if (trimmedRun(run).isEmpty())
            continue;
        run.box = shownBox(run);
        runs.push_back(std::move(run));
    }
    ASSERT_GT(runs.size(), 50u);
    const QStringList said = lines();
    const std::vector<PreviewLine> &placed = pane->previewText().lines();
    ASSERT_EQ(static_cast<std::size_t>(said.size()), placed.size());

    // The line of each run: of the lines whose boxes hold it, the one whose middle is nearest
    // to the run's (the rows of a fraction overlap).
    std::vector<std::vector<const print::EmfTextRun *>> byLine(placed.size());
    for (const print::EmfTextRun &run : runs) {
        std::optional<std::size_t> nearest;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const print::UnitBox &box = placed[i].box;
            if (box.top > middle(run.box) || middle(run.box) > box.bottom || box.left > run.box.left
                || run.box.right > box.right)
                continue;
            if (!nearest
                || std::abs(middle(box) - middle(run.box))
                       < std::abs(middle(placed[*nearest].box) - middle(run.box)))
                nearest = i;
        }
        ASSERT_TRUE(nearest) << "a row holds " << trimmedRun(run).toStdString();
        byLine[*nearest].push_back(&run);
    }
    auto shownCharacters = [](const QString &t) {
        return std::count_if(t.begin(), t.end(), [](QChar c) { return !c.isSpace(); });
    };
    qsizetype shown = 0;
    double above = -1e300;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const QString line = printed(said[static_cast<qsizetype>(i)]);
        SCOPED_TRACE(line.toStdString());
        ASSERT_FALSE(byLine[i].empty()) << "a line of no text";
        std::sort(byLine[i].begin(), byLine[i].end(), [](auto *a, auto *b) {
            return a->box.left < b->box.left;
        });
        qsizetype from = 0;
        for (const print::EmfTextRun *run : byLine[i]) {
            const QString piece = trimmedRun(*run);
            const qsizetype at = line.indexOf(piece, from);
            ASSERT_GE(at, 0) << piece.toStdString() << " in its order";
            from = at + piece.size();
            shown += shownCharacters(piece);
        }
        const double top = middle(byLine[i].front()->box);
        EXPECT_GT(top, above) << "rows from the top";
        above = top;
    }
    EXPECT_EQ(shownCharacters(all()), shown) << "nothing but the runs' characters and blanks";

    // 736 mm² is 7.36 cm², I = 4.47e6 mm⁴ is 447.00 cm⁴ (its subscript and exponent in the row,
    // the exponent heard as a power), 6000 mm is printed with its thousands apart.
    const QString known[] = {
        QString::fromStdString(d.ReportHeaderLine1),
        QStringLiteral("Pole przekroju A = 7.36 cm²"),
        QStringLiteral("Moment bezwładności Iy =   447.00 cm⁴"),
        QStringLiteral("Dane elementu"),
    };
    for (const QString &line : known)
        EXPECT_TRUE(said.contains(line) || said.first().startsWith(line)) << line.toStdString();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("L =  6 000 mm"));
    }));
    EXPECT_TRUE(all().contains(QStringLiteral("Materiał: stal S350GD")));
}

// Every exponent the report prints is heard as a power: the powers of ten of the stress
// formulas and the units' powers, none of them as digits run on after their base.
TEST_F(PreviewReader, EveryPowerThePictureShowsIsHeardAsAPower)
{
    const QString heard = all();
    for (const char *power : {"* 10³ /", "* 10⁶ /", " cm²", " cm⁴", " cm⁶"})
        EXPECT_TRUE(heard.contains(QString::fromUtf8(power))) << power;
    const QRegularExpression flattened(QStringLiteral("\\* 10[0-9]|\\bcm[0-9]"));
    EXPECT_FALSE(heard.contains(flattened)) << heard.toStdString();
    // One stress line as printed, "= |-50.00 * 10³ / …", its powers of ten in their places.
    const QRegularExpression stress(
        QStringLiteral("^= \\|-?[0-9.]+ \\* 10³ / [0-9.]+ [+-] [0-9.]+ \\* 10⁶ / [0-9]+\\|"),
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(heard.contains(stress)) << heard.toStdString();
}

// What a reader asks at any offset: the line, the word and the character there, each kind
// covering the text end to end, the one before and after it next to it, and one attribute run
// from the first character to past the last.
TEST_F(PreviewReader, LinesWordsCharactersAndTheAttributeRunCoverTheWholeText)
{
    const int count = text->characterCount();
    ASSERT_GT(count, 1000);
    const QString whole = all();
    const QStringList rows = lines();
    for (auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        SCOPED_TRACE(boundary);
        int expectedStart = 0;
        qsizetype line = 0;
        while (expectedStart < count) {
            int start = -1, end = -1;
            const QString unit = text->textAtOffset(expectedStart, boundary, &start, &end);
            ASSERT_EQ(start, expectedStart) << "no gap, no overlap";
            ASSERT_GT(end, start);
            EXPECT_EQ(unit, whole.mid(start, end - start));
            for (int at = start; at < end; ++at) {
                int s = -1, e = -1;
                text->textAtOffset(at, boundary, &s, &e);
                ASSERT_EQ(s, start);
                ASSERT_EQ(e, end);
            }
            if (boundary == QAccessible::CharBoundary) {
                EXPECT_EQ(end - start, 1);
            }
            if (boundary == QAccessible::WordBoundary) {
                // A word and the blanks after it; a line break only at its end.
                EXPECT_FALSE(unit.trimmed().contains(QLatin1Char(' '))) << unit.toStdString();
                EXPECT_FALSE(unit.chopped(1).contains(QLatin1Char('\n')));
            }
            if (boundary == QAccessible::LineBoundary) {
                const bool last = line + 1 == rows.size();
                EXPECT_EQ(unit, last ? rows[line] : rows[line] + u'\n');
                ++line;
            }
            int s = -1, e = -1;
            if (start > 0) {
                text->textBeforeOffset(start, boundary, &s, &e);
                EXPECT_EQ(e, start) << "the unit before ends where this one starts";
            }
            text->textAfterOffset(start, boundary, &s, &e);
            EXPECT_EQ(end < count ? s : -1, end < count ? end : -1);
            expectedStart = end;
        }
        EXPECT_EQ(expectedStart, count);
    }
    // At the end: the last line and word, no character.
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(count, QAccessible::LineBoundary, &start, &end), lines().last());
    EXPECT_EQ(end, count);
    EXPECT_TRUE(text->textAtOffset(count, QAccessible::CharBoundary, &start, &end).isEmpty());
    for (int at = 0; at <= count; ++at) {
        int s = -1, e = -1;
        EXPECT_TRUE(text->attributes(at, &s, &e).isEmpty());
        ASSERT_EQ(s, 0);
        ASSERT_EQ(e, count) << "the run at " << at << " ends past the last character";
    }
}

// A reader's -1 stands for the end of the report's text, -2 for the caret, as in every text of
// the program.
TEST_F(PreviewReader, ReadsTheEndAndTheCaretOffsetsAsEveryTextDoes)
{
    pane->setCaret(40);
    ASSERT_EQ(text->cursorPosition(), 40);
    lm::test::expectEndAndCaretOffsetsRead(text);
}

// PgDn turns the view a screen on and the name tells it; End tells the last screen, Home the
// first. With the preview's focus the caret goes to the first line in view, which a reader reads.
TEST_F(PreviewReader, TheScreenInViewIsToldAsTheViewTurns)
{
    QScrollBar *bar = window->VScroll1();
    ASSERT_TRUE(bar->isEnabled()) << "the report is taller than the viewport";
    tabToThePreview();
    const QString first = QStringLiteral("Podgląd raportu, ekran 1 z ");
    ASSERT_TRUE(reader->text(QAccessible::Name).startsWith(first));
    const int screens = reader->text(QAccessible::Name).mid(first.size()).toInt();
    int presses = 0;
    while (bar->value() < bar->maximum() && presses < 50) {
        told.clear();
        press(Qt::Key_PageDown);
        ++presses;
        EXPECT_EQ(reader->text(QAccessible::Name),
                  QStringLiteral("Podgląd raportu, ekran %1 z %2").arg(presses + 1).arg(screens));
        EXPECT_NE(std::find(told.begin(), told.end(), QAccessible::NameChanged), told.end());
        ASSERT_NE(std::find(told.begin(), told.end(), QAccessible::TextCaretMoved), told.end());
        // The caret's line is the first whose top the viewport shows.
        const QRect caret = text->characterRect(text->cursorPosition());
        const QRect view(pane->mapToGlobal(QPoint(0, 0)), pane->size());
        EXPECT_TRUE(view.contains(caret.topLeft())) << presses;
        int s = -1, e = -1;
        if (text->cursorPosition() > 0) {
            text->textBeforeOffset(text->cursorPosition(), QAccessible::LineBoundary, &s, &e);
            QRect above;
            for (int at = s; at < e; ++at)
                above |= text->characterRect(at);
            EXPECT_LT(above.top(), view.top()) << "the line above begins out of view";
        }
    }
    EXPECT_EQ(presses + 1, screens) << "one screen for each PgDn from the top to the end";
    press(Qt::Key_Home);
    EXPECT_EQ(reader->text(QAccessible::Name),
              QStringLiteral("Podgląd raportu, ekran 1 z %1").arg(screens));
    EXPECT_EQ(text->cursorPosition(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(reader->text(QAccessible::Name),
              QStringLiteral("Podgląd raportu, ekran %1 z %1").arg(screens));
    int s = -1, e = -1;
    text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &s, &e);
    EXPECT_EQ(e, text->characterCount()) << "End: the last line";

    // A reader reading on (Say All moves the caret) brings the lines it reads into view.
    press(Qt::Key_Home);
    told.clear();
    text->setCursorPosition(text->characterCount() - 1);
    EXPECT_TRUE(QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size())
                    .contains(text->characterRect(text->characterCount() - 1)));
    EXPECT_NE(reader->text(QAccessible::Name), first + QString::number(screens));
    EXPECT_EQ(
        told,
        (std::vector<QAccessible::Event>{QAccessible::TextCaretMoved, QAccessible::NameChanged}));
}

// Tab onto the preview tells the focus alone, the view turned elsewhere before or not: the caret
// goes to the first line in view untold, and the focus tells a reader that line; a move told
// first would be presented in the focus's place. The arrows go on from there, told.
TEST_F(PreviewReader, ATabOntoThePreviewTellsTheFocusAloneWhereverTheViewWasTurned)
{
    const QRect view(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "after PgDn elsewhere" : "the view as it was");
        press(Qt::Key_Home);
        tabToThePreview();
        press(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_FALSE(pane->hasFocus());
        if (turned) {
            press(Qt::Key_PageDown);
            ASSERT_GT(window->VScroll1()->value(), 0);
        }
        told.clear();
        press(Qt::Key_Tab);
        ASSERT_TRUE(pane->hasFocus());
        EXPECT_TRUE(told.empty()) << "told " << told.size() << " events with the focus";
        const QRect caret = text->characterRect(text->cursorPosition());
        EXPECT_TRUE(view.contains(caret.topLeft())) << "the caret's line in view";
        EXPECT_EQ(text->cursorPosition() > 0, turned);
        const int at = text->cursorPosition();
        press(Qt::Key_Down);
        EXPECT_GT(text->cursorPosition(), at);
        EXPECT_EQ(told, (std::vector<QAccessible::Event>{QAccessible::TextCaretMoved}));
        press(Qt::Key_Tab, Qt::ShiftModifier);
    }
}

// Focused, the preview shows a frame round itself and one round the caret's row with the caret,
// over the picture as it is: nothing filled. Without the focus its pixels are the picture's.
TEST_F(PreviewReader, TheFocusShowsAFrameAndTheCaretsRowOverThePictureAsItIs)
{
    const QImage unfocused = pane->grab().toImage();
    const QPoint at = window->Picture2()->pos();
    const QImage picture = window->Picture2()->grab().toImage();
    const QRect shown = QRect(at, picture.size()) & pane->rect();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(unfocused.copy(shown), picture.copy(shown.translated(-at)))
        << "without the focus the picture alone";

    const QColor mark = pane->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect inside = pane->rect().adjusted(2, 2, -2, -2);
    // The pixels the focus changes, and whether any of them lies outside the frame, the row's
    // frame and the caret.
    auto changed = [&](const QImage &focused, QRect row) {
        const QRect rowMark = row.adjusted(-4, -2, 3, 1);
        int inRow = 0, elsewhere = 0, frame = 0;
        for (int y = 0; y < unfocused.height(); ++y)
            for (int x = 0; x < unfocused.width(); ++x) {
                const QPoint p(x, y);
                if (!inside.contains(p)) {
                    frame += focused.pixelColor(p) == mark;
                    continue;
                }
                if (focused.pixel(p) == unfocused.pixel(p))
                    continue;
                if (rowMark.contains(p))
                    ++inRow;
                else
                    ++elsewhere;
            }
        EXPECT_EQ(frame, unfocused.width() * unfocused.height() - inside.width() * inside.height())
            << "the frame all round";
        EXPECT_EQ(elsewhere, 0) << "nothing but the frames and the caret";
        EXPECT_GT(inRow, 2 * row.width()) << "the row framed";
    };
    // What the screen shows of the pane once the window has painted what it was asked to.
    auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint origin = pane->mapTo(window.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), pane->width(), pane->height())
            .toImage()
            .convertToFormat(unfocused.format());
    };
    ASSERT_EQ(onScreen(), unfocused);
    tabToThePreview();
    const QRect first = pane->caretLineRect();
    ASSERT_FALSE(first.isEmpty());
    changed(onScreen(), first);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    const QRect third = pane->caretLineRect();
    ASSERT_GT(third.top(), first.bottom());
    changed(onScreen(), third);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_FALSE(pane->hasFocus());
    EXPECT_EQ(onScreen(), unfocused) << "the focus gone, nothing left of it";
}

// The arrow keys move the caret through the text, each move told; the window's keys scroll
// exactly as they do with a button's focus.
TEST_F(PreviewReader, TheArrowsMoveTheCaretAndThePageKeysScrollAsEverywhere)
{
    tabToThePreview();
    const QStringList rows = lines();
    EXPECT_EQ(text->cursorPosition(), 0);
    told.clear();
    press(Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), rows[0].size() + 1);
    EXPECT_EQ(told, (std::vector<QAccessible::Event>{QAccessible::TextCaretMoved}));
    int s = -1, e = -1;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &s, &e),
              rows[1] + u'\n');
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    const int column = text->cursorPosition() - s;
    EXPECT_EQ(column, 2);
    press(Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(),
              s + static_cast<int>(rows[1].size()) + 1 + std::min<int>(2, rows[2].size()))
        << "the same column on the next line";
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(text->cursorPosition(), std::min<int>(2, rows[0].size()));
    press(Qt::Key_Up);
    EXPECT_EQ(text->cursorPosition(), std::min<int>(2, rows[0].size())) << "no line above";
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(text->cursorPosition(), 0);
    press(Qt::Key_Right, Qt::ControlModifier);
    text->textAtOffset(0, QAccessible::WordBoundary, &s, &e);
    EXPECT_EQ(text->cursorPosition(), e) << "Ctrl+Right: the next word";
    press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_TRUE(pane->hasFocus()) << "no arrow leaves the preview";

    QScrollBar *bar = window->VScroll1();
    const int page = pane->height() - 10;
    press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), page);
    EXPECT_EQ(window->Picture2()->y(), -page);
    press(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    press(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), bar->maximum() - page);
    press(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(pane->hasFocus());
}

// A review of the screen finds each character where the picture shows it: inside the viewport
// while its line is in view, moved up by the pixels the view turns, and found again at its place.
TEST_F(PreviewReader, EachCharacterStandsWhereThePictureShowsIt)
{
    const QRect view(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    const int firstLine = static_cast<int>(lines().first().size());
    for (int at = 0; at < firstLine; ++at) {
        const QRect cell = text->characterRect(at);
        ASSERT_FALSE(cell.isEmpty()) << at;
        EXPECT_TRUE(view.intersects(cell)) << at;
        if (all()[at] != u' ') {
            EXPECT_EQ(text->offsetAtPoint(cell.center()), at);
        }
    }
    const QRect before = text->characterRect(firstLine + 3);
    press(Qt::Key_PageDown);
    const int turned = window->VScroll1()->value();
    ASSERT_GT(turned, 0);
    EXPECT_EQ(text->characterRect(firstLine + 3), before.translated(0, -turned));
    // Above the viewport, where the lines turned out of view would stand, is no text.
    EXPECT_EQ(text->offsetAtPoint(view.topLeft() + QPoint(40, -8)), -1);
}

// The header dialog draws the picture anew: the reader's text is the new picture's, its caret at
// the start, and the change is told.
TEST_F(PreviewReader, TheTextFollowsThePictureTheHeaderDialogDrawsAnew)
{
    const QString before = all();
    ASSERT_TRUE(before.startsWith(QString::fromStdString(d.ReportHeaderLine1)));
    tabToThePreview();
    press(Qt::Key_Down);
    told.clear();
    window->buttonClick("Naglowek");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_TRUE(all().startsWith(QStringLiteral("Magazyn wysokiego składowania")));
    EXPECT_EQ(all().mid(all().indexOf(u'\n')), before.mid(before.indexOf(u'\n')))
        << "the rest of the report as it was";
    EXPECT_EQ(text->cursorPosition(), 0);
    EXPECT_NE(std::find(told.begin(), told.end(), QAccessible::TextUpdated), told.end());
}

} // namespace
} // namespace lm::report
