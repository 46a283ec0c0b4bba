// A reader counts a page tab's place among the tabs ("2 of 6"), and the scroll buttons of the bar
// only while they are shown; each tab is told as Qt tells it, and a page's instruction is told
// with its tab, once: the main window's "Geometria przekroju", "Momenty zginające" and
// "Momenty My pomiędzy stężeniami".

#include "app/design/widgets/control_behaviour.h"
#include "main_window_fixture.h"
#include "tests/accessible_tree.h"

#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace lm::design::test {
namespace {

using lm::test::placeAsReaderSays;
using lm::test::PlaceInSet;

/// Every interface under `root`, `root` too.
void visitTold(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *c = root->child(i))
            visitTold(c, visit);
}

TEST_F(MainWindowTest, EachPageTabIsCountedAmongTheSixTabs)
{
    start();
    window->show();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(bar->text(QAccessible::Name), tabs->tabText(tabs->currentIndex()));
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        QAccessibleInterface *tab = bar->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), tabs->tabText(i));
        EXPECT_EQ(static_cast<bool>(tab->state().focused), i == tabs->currentIndex());
        EXPECT_EQ(tab->rect(),
                  tabs->tabBar()->tabRect(i).translated(tabs->tabBar()->mapToGlobal(QPoint())));
        EXPECT_EQ(placeAsReaderSays(tab), (PlaceInSet{i, 6}));
        lm::test::expectToldWhereItStands(tab);
    }
    EXPECT_EQ(bar->focusChild(), bar->child(tabs->currentIndex()));
    // A reader's Press chooses the tab's page, but not under a modal window, as no click does.
    readerPressesTab(tabs, 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(bar->text(QAccessible::Name), tabs->tabText(1));
    {
        QDialog modal(window.get());
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        readerPressesTab(tabs, 2);
        EXPECT_EQ(tabs->currentIndex(), 1) << "under a modal window";
    }
    readerPressesTab(tabs, 2);
    EXPECT_EQ(tabs->currentIndex(), 2);
}

// The instruction a page shows is its tab's description, which a reader says as the tab is
// chosen; nothing else in the window is told with it, so it is heard once.
TEST_F(MainWindowTest, APagesInstructionIsToldWithItsTabOnce)
{
    start();
    window->show();
    auto *tabs = child<QTabWidget>("LM1Zakl");
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    const std::vector<std::string> instructions{
        "",
        "Proszę wpisywać wymiary zewnętrzne (gabarytowe), a nie osiowe.",
        "",
        "Dla każdego z wyświetlonych schematów obciążenia wybierz z rozwijanej listy oznaczenie "
        "szkicu odwzorowującego przebieg momentów zginających My na długości elementu.",
        "Dla każdego z wyświetlonych schematów obciążenia podaj momenty zginające wzgl. mocnej osi "
        "(My) na końcach odcinka pomiędzy stężeniami.",
        ""};
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        const QString instruction = q(instructions[static_cast<std::size_t>(i)].c_str());
        EXPECT_EQ(bar->child(i)->text(QAccessible::Description), instruction);
        if (instruction.isEmpty())
            continue;
        // The page shows it as a caption.
        bool shown = false;
        for (const QLabel *caption : tabs->widget(i)->findChildren<QLabel *>())
            shown = shown || caption->text() == instruction;
        EXPECT_TRUE(shown);
        // The page holds it as its description, but a reader passes over a part with no name
        // as it enters the page: nothing else tells it.
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(tabs->widget(i));
        EXPECT_EQ(page->role(), QAccessible::Client);
        EXPECT_TRUE(page->text(QAccessible::Name).isEmpty());
        std::vector<QAccessibleInterface *> toldWith;
        visitTold(QAccessible::queryAccessibleInterface(window.get()),
                  [&](QAccessibleInterface *t) {
                      if (t != page
                          && (t->text(QAccessible::Description) == instruction
                              || t->text(QAccessible::Name) == instruction))
                          toldWith.push_back(t);
                  });
        ASSERT_EQ(toldWith.size(), 2u);
        EXPECT_EQ(toldWith[0]->role(), QAccessible::StaticText); // the caption, read on the page
        EXPECT_EQ(toldWith[1], bar->child(i));
    }
}

// A bar too narrow for its tabs shows its scroll buttons: they are counted with the tabs then,
// and told where they stand.
TEST(TabBarAccessible, TheScrollButtonsAreCountedWhileShown)
{
    ensureApplication();
    widgets::installControlBehaviour();
    for (const int width : {900, 160}) {
        SCOPED_TRACE(width);
        QTabWidget tabs;
        for (const char *title : {"Dane ogólne", "Geometria przekroju", "Geometria elementu"})
            tabs.addTab(new QWidget, q(title));
        tabs.tabBar()->setUsesScrollButtons(true);
        tabs.resize(width, 200);
        tabs.show();
        QCoreApplication::processEvents();
        int shownButtons = 0;
        for (QToolButton *b : tabs.tabBar()->findChildren<QToolButton *>())
            shownButtons += b->isVisible() ? 1 : 0;
        EXPECT_EQ(shownButtons, width < 300 ? 2 : 0);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs.tabBar());
        EXPECT_EQ(bar->childCount(), 3 + shownButtons);
        for (int i = 0; i < bar->childCount(); ++i) {
            EXPECT_EQ(placeAsReaderSays(bar->child(i)), (PlaceInSet{i, 3 + shownButtons}));
            lm::test::expectToldWhereItStands(bar->child(i));
        }
    }
}

} // namespace
} // namespace lm::design::test
