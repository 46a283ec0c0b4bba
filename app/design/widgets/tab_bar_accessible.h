#pragma once

namespace lm::design::widgets {

// A screen reader tells a page tab's place ("2 of 6") among the children of its tab bar. Qt
// tells the bar's two scroll buttons as children after the tabs, shown or not, so six tabs were
// counted "of 8". A tab bar is told here as Qt tells it (its role, its name the current tab's,
// each tab with its name, state, area and its Press), but with the scroll buttons among its
// children only while they are shown. A tab's description is its tooltip as in Qt or, where it
// has none, the description of the page it shows: a reader says it as the tab is chosen.

/// Tells every tab bar as above, those made before too. Called once Qt's own interfaces are
/// installed (installControlBehaviour does).
void installTabBarInterface();

} // namespace lm::design::widgets
