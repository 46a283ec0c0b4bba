// Writes what Qt's own accessible interfaces tell a reader of the options, check boxes and push
// buttons of told_controls.h or, asked for "texts", of its boxes, lists, captions, tab bar and
// frames, for the tests to compare the program's with. It links Qt alone, so nothing of the
// program's can take their place.

#include "told_controls.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const bool texts = argc > 1 && std::strcmp(argv[1], "texts") == 0;
    QWidget window;
    if (texts)
        lm::test::buildToldTexts(window);
    else
        lm::test::buildToldControls(window);
    QApplication::processEvents();
    const std::string told =
        texts ? lm::test::describeToldTexts(window) : lm::test::describeToldControls(window);
    std::fwrite(told.data(), 1, told.size(), stdout);
    return 0;
}
