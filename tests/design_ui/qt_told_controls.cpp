// Writes what Qt's own accessible interfaces tell a reader of the options, check boxes and push
// buttons of told_controls.h, for the tests to compare the program's with. It links Qt alone, so
// nothing of the program's can take their place.

#include "told_controls.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    lm::test::buildToldControls(window);
    QApplication::processEvents();
    const std::string told = lm::test::describeToldControls(window);
    std::fwrite(told.data(), 1, told.size(), stdout);
    return 0;
}
