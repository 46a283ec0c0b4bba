/*
 * Qt's side of the engine's outputs: it starts the application, asks for an EMF name, shows the
 * DIB message and opens printers. startBackends must run first, since it picks the platform and
 * creates the application that the dialogs need. Whatever would open a window asks
 * canShowModalWindows beforehand and otherwise reports a failure or writes to stderr. The printer
 * functions return a DeviceOpening that carries either a device or a failure, along with the trace
 * lines gathered on the way.
 */
#include "engine_dialogs.h"
#include "printengine/device_factory.h"
#include "printengine/qt/qt_translations.h"
#include "printer_device.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace lm::print {

namespace {

int g_dibMessages = 0;

// Owns the application only if it created it: when one already exists m_app stays empty, and
// ending the session leaves that application alone. QApplication keeps the reference to argc, so
// the caller's variable must outlive the session.
class QtSession final : public BackendSession
{
public:
    QtSession(int &argc, char **argv)
    {
        if (!QCoreApplication::instance()) {
            m_app = std::make_unique<QApplication>(argc, argv);
            // The print and save dialogs speak the report's language; without the translations
            // they stay in English.
            installPolishQtTranslations();
        }
    }

private:
    std::unique_ptr<QApplication> m_app;
};

// Treats a variable that is set but empty like one that is not set.
bool environmentEmpty(const char *name)
{
    const char *v = std::getenv(name);
    return !v || !*v;
}

// GDI's duplex codes (DMDUP_SIMPLEX 1, DMDUP_VERTICAL 2, DMDUP_HORIZONTAL 3) in Qt's terms.
std::optional<QPrinter::DuplexMode> duplexFromCode(int code)
{
    // Any other code gives no mode, and the caller then leaves the printer's own setting alone.
    switch (code) {
    case 1:
        return QPrinter::DuplexNone;
    case 2:
        return QPrinter::DuplexLongSide;
    case 3:
        return QPrinter::DuplexShortSide;
    default:
        return std::nullopt;
    }
}

// The reverse of duplexFromCode, used for the trace. DuplexAuto has no code of its own there and
// comes out as 0.
int gdiDuplexCode(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone:
        return 1;
    case QPrinter::DuplexLongSide:
        return 2;
    case QPrinter::DuplexShortSide:
        return 3;
    case QPrinter::DuplexAuto:
        break;
    }
    return 0;
}

/// A trace line as the engine writes its own: the label, then each value after a blank.
std::string traceLine(const std::string &label, std::initializer_list<int> values)
{
    std::string line = label;
    for (const int v : values)
        line += ' ' + std::to_string(v);
    return line;
}

const std::string kPrinterDcLine = " po PRINTDLG_Struct%hDC   hDC=";

} // namespace

std::unique_ptr<BackendSession> startBackends(int &argc, char **argv)
{
    // Without a reachable desktop the engine still writes EMF pages, the preview and default-
    // printer jobs; only the dialogs need a screen. Qt tries the platforms in turn, so a desktop
    // that cannot be reached falls back to offscreen instead of ending the program.
    if (environmentEmpty("QT_QPA_PLATFORM")) {
        // Builds the list in order of preference: with both displays set it is
        // "wayland;xcb;offscreen", with neither just "offscreen".
        std::string platforms;
        if (!environmentEmpty("WAYLAND_DISPLAY"))
            platforms += "wayland;";
        if (!environmentEmpty("DISPLAY"))
            platforms += "xcb;";
        platforms += "offscreen";
        // Overwriting must be on, because the variable may exist with an empty value, which would
        // otherwise stay. It has to be set before the QApplication below is constructed, as Qt
        // chooses its platform there.
        setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);
    }
    return std::make_unique<QtSession>(argc, argv);
}

// The instance is tested first, so without an application the answer is false. The two named
// platforms draw no visible window, and a modal dialog on them would wait for an answer nobody can
// give.
bool canShowModalWindows()
{
    return QGuiApplication::instance()
           && QGuiApplication::platformName() != QStringLiteral("offscreen")
           && QGuiApplication::platformName() != QStringLiteral("minimal");
}

void configureEmfSaveDialog(QFileDialog &dialog)
{
    dialog.setWindowTitle(QStringLiteral("DRUKUJ"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = {QStringLiteral("Emf Files (*.emf)"),
                                 QStringLiteral("All  Files (*.*)")};
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    // Added by the dialog to a name typed without a suffix, so "page" becomes "page.emf".
    dialog.setDefaultSuffix(QStringLiteral("emf"));
    // The option is a negative one: false keeps the question before an existing file is
    // overwritten.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.selectFile(QString());
}

EmfNameChoice askEmfFileName()
{
    EmfNameChoice choice;
    // The scripted answer of a test or a run without a desktop: the name typed, or cancel when
    // it is empty. The dialog is then not shown.
    if (const char *answer = std::getenv(kSaveDialogAnswerVariable)) {
        if (*answer)
            choice.path = answer;
        else
            choice.failure = OpenFailure::Cancelled;
        return choice;
    }
    if (!canShowModalWindows()) {
        choice.failure = OpenFailure::DialogFailed;
        return choice;
    }
    QFileDialog dialog;
    configureEmfSaveDialog(dialog);
    // The engine's own windows come up above the report window that started it and waits.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // An accepted dialog with no file counts as cancelled too, which keeps front() below from
    // being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        choice.failure = OpenFailure::Cancelled;
        return choice;
    }
    // The name as the file system spells it, whatever letters the folder's name holds.
    choice.path = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return choice;
}

QString dibHeaderMessageTitle()
{
    return QStringLiteral("DIB information header");
}

QString dibHeaderMessageText()
{
    return QStringLiteral("Cannot read DIB header");
}

int dibHeaderMessageCount()
{
    return g_dibMessages;
}

void showDibHeaderMessage()
{
    // Counted before the screen is checked, so messages sent to stderr are included.
    ++g_dibMessages;
    if (!canShowModalWindows()) {
        std::fprintf(stderr,
                     "%s: %s\n",
                     dibHeaderMessageTitle().toUtf8().constData(),
                     dibHeaderMessageText().toUtf8().constData());
        return;
    }
    QMessageBox box(
        QMessageBox::NoIcon, dibHeaderMessageTitle(), dibHeaderMessageText(), QMessageBox::Ok);
    box.exec();
}

DeviceOpening openDefaultPrinter(Orientation orientation, int duplex)
{
    DeviceOpening opening;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) {
        opening.failure = OpenFailure::NoPrinter;
        opening.reason = "no default printer is configured";
        return opening;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    const bool valid = printer->isValid();
    // Traced before the validity check, so a printer that fails to open still leaves these lines
    // in the opening.
    opening.trace.push_back(traceLine(kPrinterDcLine, {valid ? 1 : 0}));
    opening.trace.push_back(info.printerName().toStdString());
    // Qt gives no printer handle or error number here, so validity fills both places. A valid
    // printer asked for duplex 2, with simplex as its default, ends the line with "1 0 2 1".
    opening.trace.push_back(
        traceLine(" hPrinter, Last_Error, DuplexMode, FWP_DUPLEXMODE_DEFAULT",
                  {valid ? 1 : 0, valid ? 0 : 1, duplex, gdiDuplexCode(info.defaultDuplexMode())}));
    if (!valid) {
        opening.failure = OpenFailure::NoPrinter;
        opening.reason =
            "the default printer " + info.printerName().toStdString() + " cannot be opened";
        return opening;
    }
    // Any other orientation value leaves the page as the printer has it.
    if (orientation == Orientation::Portrait)
        printer->setPageOrientation(QPageLayout::Portrait);
    else if (orientation == Orientation::Landscape)
        printer->setPageOrientation(QPageLayout::Landscape);
    // A code that is unknown, or a mode the printer does not list as supported, is passed over
    // without failing the job.
    if (duplex != kDuplexLeaveAsSet) {
        std::optional<QPrinter::DuplexMode> mode = duplexFromCode(duplex);
        if (mode && info.supportedDuplexModes().contains(*mode))
            printer->setDuplex(*mode);
    }
    opening.trace.push_back(traceLine(" Last_Error po DocumentProperties ", {0}));
    opening.device = std::make_unique<PrinterDevice>(std::move(printer));
    return opening;
}

DeviceOpening openPrinterWithDialog()
{
    DeviceOpening opening;
    if (!canShowModalWindows()) {
        opening.failure = OpenFailure::DialogFailed;
        opening.reason = "no screen to show the print dialog on";
        return opening;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The dialog writes the user's choices straight into this printer and keeps a plain pointer to
    // it. Being declared after the printer, it is destroyed first on the early returns; on success
    // the printer lives on in the returned device.
    QPrintDialog dialog(printer.get());
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) {
        opening.failure = OpenFailure::Cancelled;
        return opening;
    }
    opening.trace.push_back(traceLine(kPrinterDcLine, {printer->isValid() ? 1 : 0}));
    // Checked only after the dialog, since the user may have chosen a different printer from the
    // one the object began with.
    if (!printer->isValid()) {
        opening.failure = OpenFailure::NoPrinter;
        opening.reason = "the chosen printer cannot be opened";
        return opening;
    }
    opening.device = std::make_unique<PrinterDevice>(std::move(printer));
    return opening;
}

} // namespace lm::print
