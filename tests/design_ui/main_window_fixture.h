#pragma once

#include "app/design/design_data.h"
#include "app/design/message_box.h"
#include "app/design/ui/main_window.h"
#include "platform/text_file.h"
#include "tests/deadline.h"
#include "tests/design/scratch_folder.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace lm::design::test {

/// `text`, UTF-8 as the test sources are, as a QString.
inline QString q(const char *text)
{
    return QString::fromUtf8(text);
}

/// The object name of element `i` of the control array `name`, as "name(i)".
inline QString indexed(const char *name, int i)
{
    return q(name) + QStringLiteral("(%1)").arg(i);
}

/// The settings file a test starts from, written line by line as the format lays it out: a
/// braced lipped channel 200 x 70 x 20 x 1.5 with two load schemes, English results, grade 33,
/// the support check ticked with bearing through the flange, and free-flange coefficients
/// typed over the list's values.
inline std::vector<std::string> sampleSettingsLines()
{
    std::vector<std::string> lines = {
        "Hala magazynowa, płatew P1",             // 1
        "  Obliczenia sprawdzające",              // 2
        " 1            1 ",                       // 3 FirstPageNumber, AllRadiiEqual
        " 2            0=PL 1=P2 2=GB 3=FR 4=DE", // 4
        " 2            optBezp",                  // 5
        "150   30   0",                           // 6 t 1.5, r 3.0, alpha 0
        "2000   700   200   0   0   0   0",       // 7 h, b, c, D, E, F, spare
        "30    35    0    0    0    promienie",   // 8
        " 6 ",                                    // 9
    };
    // 10-15: N, My end 1, Mz, Vy, Vz of schemes 1..6, tenths.
    lines.push_back("-125   84   5   0   62");
    lines.push_back("-50   -30   0   0   10");
    for (int s = 3; s <= 6; ++s)
        lines.push_back("0   0   0   0   0");
    // 16-21: My end 2, My span.
    lines.push_back("-42   65      ");
    lines.push_back("12   -7      ");
    for (int s = 3; s <= 6; ++s)
        lines.push_back("0   0      ");
    // 22-27: braced-segment moments A and B.
    lines.push_back("10   -20");
    for (int s = 2; s <= 6; ++s)
        lines.push_back("0   0");
    for (int s = 1; s <= 6; ++s) // 28-33
        lines.push_back(" 0             0             0             0 ");
    lines.push_back(" 1             2             0             0             0             0 ");
    lines.push_back(" 0  0  0  0  0  0             Przeb_Mz");
    lines.push_back(" 1             2             0             0             0             0 ");
    lines.push_back(" 0  0  0  0  0  0             Charobcz");
    lines.push_back(" 0             0 ");
    lines.push_back("1.000"); // 39
    lines.push_back("0.800"); // 40
    lines.push_back(" 6000          6000 Dlugosc");
    lines.push_back(" 5            Technologia");
    lines.push_back(" 33           Nrstali");
    lines.push_back(" 1            Nr_znaku");
    lines.push_back(" 0             0             0            Pokaz");
    lines.push_back(" 10           Kod_podparcia");
    lines.push_back(" 1             2000         Stezenia");
    lines.push_back(" 0  0  0  0  0  0     e");
    lines.push_back(" 0  0  0  0  0  0            qx");
    lines.push_back(" 0            PokazWyndod");
    lines.push_back(" 1            1_jest_usztyw_polki_tarczą");
    lines.push_back(" 0            0_waski_pas_Z_U_góry");
    lines.push_back(" 5             2            -0.1100       0.2000       Podp_pasa");
    for (int s = 1; s <= 6; ++s) // 54-59
        lines.push_back("0.00          0.00          Mz");
    for (int s = 1; s <= 6; ++s) // 60-65
        lines.push_back(" 1            100.0         0.00          0.00          0.00        "
                        "  0.0           podp");
    return lines;
}

/// `text` typed key by key over the whole text of `box`, as the user types it; the focus stays
/// where it is. (A text set by code from outside the window is taken as a reader's, at once.)
inline void typeOver(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    // A letter beyond ASCII comes as the text of a key that has no code of its own.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/// `text` typed key by key over `count` characters of `box` from `from` (none: typed at
/// `from`), as the user puts the cursor into a text and types there.
inline void typeAt(QLineEdit *box, int from, int count, const QString &text)
{
    if (count > 0)
        box->setSelection(from, count);
    else
        box->setCursorPosition(from);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/// How a screen reader puts a text into a box through Qt's accessible interface, with no
/// keystroke and no move of the focus.
enum class ReaderWay {
    ReplaceText, ///< the editable text interface (AT-SPI's SetTextContents)
    SetValue     ///< the interface's value
};

inline void readerSets(QLineEdit *box, const QString &text, ReaderWay way)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(spoken, nullptr);
    if (way == ReaderWay::SetValue) {
        spoken->setText(QAccessible::Value, text);
        return;
    }
    ASSERT_NE(spoken->editableTextInterface(), nullptr);
    spoken->editableTextInterface()->replaceText(0, static_cast<int>(box->text().size()), text);
}

/// A screen reader's Press on the tab of page `index`.
inline void readerPressesTab(QTabWidget *tabs, int index)
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface *tab = bar->child(index);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->text(QAccessible::Name), tabs->tabText(index));
    ASSERT_NE(tab->actionInterface(), nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

/// Starts QApplication once for the whole test program (offscreen platform).
inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "design_ui_tests";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

/// A table of 7 headings and 73 texts in `folder`, each line naming its language and number.
inline void
writeLanguageTable(const ScratchFolder &folder, const char *file, const std::string &language)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 80; ++i)
        lines.push_back(language + " " + std::to_string(i));
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file(file), lines));
}

/// `settings` as the LM.cfg of `folder`, which holds the installed contents too, as the
/// installed program's folder does: the pictures of the source tree and two language tables of
/// the test's own.
inline void writeProgramFolder(const ScratchFolder &folder,
                               const std::vector<std::string> &settings)
{
    ASSERT_TRUE(platform::writeCp1250Lines(folder.file("LM.cfg"), settings));
    ASSERT_EQ(::symlink(LM_SOURCE_DIR "/data/pictures", folder.file("pictures").c_str()), 0);
    writeLanguageTable(folder, "LMpl.txt", "PL");
    writeLanguageTable(folder, "Lmgb.txt", "GB");
}

/// A main window over a scratch program folder holding an LM.cfg, the installed pictures and
/// language tables read from the source tree, and recording message boxes.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        settings = sampleSettingsLines();
    }

    /// Writes LM.cfg with the lines a test changed, and starts the window.
    void start(const std::map<int, std::string> &changedLines = {})
    {
        for (const auto &[number, text] : changedLines)
            settings[static_cast<std::size_t>(number - 1)] = text;
        writeProgramFolder(folder, settings);
        window = std::make_unique<LM1>(
            d, messages, ProgramFolders{folder.path(), folder.path(), folder.path()});
        window->hooks().endProgram = [this] {
            ended = true;
        };
        window->startUp();
    }

    void writeLanguageTable(const char *file, const std::string &language)
    {
        test::writeLanguageTable(folder, file, language);
    }

    template <typename T>
    T *child(const QString &name)
    {
        T *w = window->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    template <typename T>
    T *child(const char *name)
    {
        return child<T>(q(name));
    }

    static void
    sendFocus(QWidget *w, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent event(type, reason);
        QCoreApplication::sendEvent(w, &event);
    }

    /// Messages shown since the last call, and forgets them.
    std::vector<Message> takeMessages()
    {
        std::vector<Message> shown = std::move(messages.shown);
        messages.shown.clear();
        return shown;
    }

    ScratchFolder folder;
    std::vector<std::string> settings;
    DesignData d;
    RecordingMessageBoxes messages;
    std::unique_ptr<LM1> window;
    bool ended = false;
};

/// The main window shown and active, so that the focus moves as the keys move it.
class ShownMainWindowTest : public MainWindowTest
{
protected:
    void startShown()
    {
        start();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), deadline::kWindowActivationMs));
        tabs = child<QTabWidget>("LM1Zakl");
    }

    void TearDown() override
    {
        if (window)
            window->hide();
    }

    QTabWidget *tabs = nullptr;
};

} // namespace lm::design::test
