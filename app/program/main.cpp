// lamina: the windowed main program. It reads no command line.

#include "app/design/design_data.h"
#include "app/design/number_format.h"
#include "app/design/ui/main_window.h"
#include "app/design/widgets/qt_message_boxes.h"
#include "app/program/lamina_program.h"
#include "platform/folders.h"
#include "printengine/qt/qt_translations.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The screen, the report and the trace files follow the system locale's decimal separator.
char localeDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons in Polish, as every text of the program; a system without
    // the translations keeps them in English and starts all the same.
    lm::print::installPolishQtTranslations();
    lm::design::setSystemDecimalSeparator(localeDecimalSeparator());

    // One private temporary folder per session, handed to the child programs in TMPDIR, so no
    // other user can plant the files they exchange with us.
    const auto temporary = lm::platform::createPrivateTemporaryDirectory("lamina");
    if (!temporary) {
        std::fprintf(stderr, "lamina: %s\n", temporary.error().c_str());
        QMessageBox::critical(nullptr,
                              QStringLiteral("UWAGA!"),
                              QString::fromUtf8("Nie można utworzyć folderu tymczasowego: ")
                                  + QString::fromStdString(temporary.error()));
        return 1;
    }
    ::setenv("TMPDIR", temporary->c_str(), 1);
    // Ended from outside (logout, kill, Ctrl+C in a terminal), the program leaves no folder
    // behind; its settings are written only by its own exit.
    lm::platform::removeFolderOnTerminationSignals(*temporary);

    const std::string programFolder = lm::platform::executableFolder();
    lm::design::ProgramFolders folders{programFolder, programFolder, *temporary};
    auto data = std::make_unique<lm::design::DesignData>();
    lm::design::QtMessageBoxes messages;
    lm::program::LaminaProgram program(*data, messages, folders);
    lm::design::LM1 &window = program.window();
    messages.setParent(&window);

    window.startUp();
    window.show();
    const int status = app.exec();
    lm::platform::removeFolderShallow(*temporary);
    return status;
}
