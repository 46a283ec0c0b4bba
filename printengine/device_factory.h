#pragma once

// The back ends the engine's program opens for each output mode. They are implemented with Qt
// (printer, dialogs, message box) and libUEMF (EMF pages, metafile clipboard) in the library
// lm_print_backends; the renderer itself only sees Device.

#include "printengine/device.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lm::print {

/// Why an output could not be opened. Each maps to its own result code in W_X.TXT.
enum class OpenFailure {
    None,
    Cancelled,    ///< the user cancelled a dialog
    DialogFailed, ///< the print dialog itself failed
    NoPrinter,    ///< no default printer configured, or it cannot be opened
    CannotCreate, ///< the EMF file (or the clipboard metafile) cannot be created
};

struct DeviceOpening
{
    std::unique_ptr<Device> device; ///< set on success
    OpenFailure failure = OpenFailure::None;
    std::string reason; ///< for the trace
    /// What the opening found, as lines of the engine's trace in their order (the printer's
    /// device context, the default printer's name, its opening and its document settings).
    std::vector<std::string> trace;
};

enum class Orientation {
    LeaveAsSet = -1,
    Portrait = 1,
    Landscape = 2
};

/// Duplex code as the job passes it: -1 leaves the printer's setting as it is.
constexpr int kDuplexLeaveAsSet = -1;

/// Must be called once before any other function of the back ends (it creates the Qt application
/// object the dialogs and printers need). Returns an object that keeps it alive.
class BackendSession
{
public:
    virtual ~BackendSession() = default;
};

std::unique_ptr<BackendSession> startBackends(int &argc, char **argv);

/// EMF pages: the first page goes to `firstPagePath`, page k to emfPagePath(firstPagePath, k).
/// The first file is created here, so a name that cannot be written fails at once.
DeviceOpening openEmfPages(const std::string &firstPagePath);

/// The default printer, no dialog; orientation and duplex applied when the driver knows them.
DeviceOpening openDefaultPrinter(Orientation orientation, int duplex);

/// The printer the user chooses in the print dialog (no page ranges, no selection); the dialog's
/// own choice of orientation stands.
DeviceOpening openPrinterWithDialog();

/// The metafile clipboard: one picture in memory, written whole into `temporaryFolder` (ending
/// in "/") at endDocument(), replacing the previous one atomically.
DeviceOpening openMetafileClipboard(const std::string &temporaryFolder);

/// The file the metafile clipboard lives in, inside `temporaryFolder` (ending in "/").
std::string metafileClipboardPath(const std::string &temporaryFolder);

/// The save dialog for the EMF name ("DRUKUJ", "Emf Files (*.emf)", "All  Files (*.*)", default
/// extension "emf", overwrite confirmed, empty name field). Empty optional when cancelled.
struct EmfNameChoice
{
    std::optional<std::string> path;
    OpenFailure failure = OpenFailure::None; ///< Cancelled or DialogFailed when no path
};

EmfNameChoice askEmfFileName();

/// The engine's one message box: "Cannot read DIB header", titled "DIB information header", OK.
void showDibHeaderMessage();

} // namespace lm::print
