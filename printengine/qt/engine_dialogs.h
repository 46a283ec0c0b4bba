#pragma once

#include <QString>

class QFileDialog;

namespace lm::print {

/// Sets up the save dialog for the EMF name: title "DRUKUJ", the filters "Emf Files (*.emf)"
/// (selected) and "All  Files (*.*)", default suffix "emf", overwrite confirmed, no initial folder,
/// an empty name field.
void configureEmfSaveDialog(QFileDialog &dialog);

/// The environment variable that answers the EMF save dialog in advance: its value is the name
/// chosen, an empty value cancels.
inline constexpr const char *kSaveDialogAnswerVariable = "LM_SAVE_DIALOG_ANSWER";

/// Whether a person can answer a modal window here. Under the offscreen platform (tests, a run
/// without a desktop) no window can be seen, so none is shown: the dialogs count as failed and the
/// DIB message goes to the standard error stream instead of blocking the run.
bool canShowModalWindows();

/// The DIB message's title and text.
QString dibHeaderMessageTitle();
QString dibHeaderMessageText();

/// How many times the DIB message was asked for in this process (shown or, without a screen,
/// written to standard error).
int dibHeaderMessageCount();

} // namespace lm::print
