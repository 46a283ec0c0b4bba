#pragma once

#include <QIcon>

namespace lm::report {

/// The pictures of the report window's toolbar and of the header dialog's buttons, drawn here.
enum class ReportIcon {
    Printer,       ///< "Drukuj": the default printer
    PrinterDialog, ///< "Drukujw": a printer with its dialog
    SaveEmf,       ///< "ZapiszEMF"
    Back,          ///< "Powrot"
    Header,        ///< "Naglowek"
    Exit,          ///< "Exit"
    ClearLine,     ///< the header dialog's clear buttons
    Confirm,       ///< the header dialog's OK
};

QIcon reportIcon(ReportIcon which);

} // namespace lm::report
