/*
 * Joins the main window to the acceptance of a section and to the calculation run. The constructor
 * puts the program's own methods into the window's hooks; `accept` and `calculate` then work on
 * the one design data object shared with the window. `accept` copies the boxes as text, has them
 * checked and opens the section window, whose callback enables the calculate button. During a run
 * the adapter stands between the calculation and the widgets, reading inputs and saving sketches.
 */
#include "lamina_program.h"

#include "app/design/brochure.h"
#include "app/section/input_acceptance.h"
#include "app/section/ui/section_sketch.h"
#include "app/section/ui/section_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace lm::design {

namespace {

// The text goes on unparsed, as UTF-8; an empty box gives an empty string, so making numbers of it
// is left to the receiver.
std::string text(const QLineEdit *box)
{
    return box->text().toStdString();
}

// A picture box as the bitmap the report places: its picture on white.
bool savePicture(const QLabel *picture, const std::string &path)
{
    // The bitmap takes the size of the label, not of its picture. In a box of 150 by 100, a
    // picture of 100 by 60 is drawn at (25, 20); a larger one gets negative offsets and is cut on
    // both sides.
    QImage image(picture->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPixmap pixmap = picture->pixmap();
    // A label without a picture still gives a file: a plain white one.
    if (!pixmap.isNull())
        painter.drawPixmap(
            (image.width() - pixmap.width()) / 2, (image.height() - pixmap.height()) / 2, pixmap);
    // Painting has to be finished before the image is read for saving, and the painter would
    // otherwise live until the function returns.
    painter.end();
    return section::SaveSketchBmp(image, path);
}

} // namespace

void MainWindowRunAdapter::applyLayout(DesignData &)
{
    m_window.SetupProfileInputs();
    m_window.ApplyLoadSchemeLayout();
}

calc::MainWindowInputs MainWindowRunAdapter::readInputs()
{
    calc::MainWindowInputs in;
    for (int i = 0; i < 2; ++i) {
        in.txtNaz_proj[i] = text(m_window.txtNaz_proj(i));
        in.Text15[i] = text(m_window.Text15(i));
    }
    for (int r = 0; r < 6; ++r) {
        in.Text5[r] = text(m_window.Text5(r));
        in.Text7[r] = text(m_window.Text7(r));
        in.Text9[r] = text(m_window.Text9(r));
    }
    for (int i = 0; i < 18; ++i)
        in.Text6[i] = text(m_window.Text6(i));
    for (int i = 0; i < 12; ++i) {
        in.Text13[i] = text(m_window.Text13(i));
        // The enabled state travels beside the text, because a disabled box still returns whatever
        // it holds.
        in.Text13Enabled[i] = m_window.Text13(i)->isEnabled();
    }
    in.txtNr_strony = text(m_window.txtNr_strony());
    // One of the two options is enough: they share a group box, so the second is the opposite of
    // the first.
    in.optBezp0 = m_window.optBezp(0)->isChecked();
    in.chkStezenia = m_window.chkStezenia()->isChecked();
    in.chkSpraw_podpTicked = m_window.chkSpraw_podp()->isChecked();
    in.chkSpraw_podpEnabled = m_window.chkSpraw_podp()->isEnabled();
    return in;
}

void MainWindowRunAdapter::tickSheetingRestraint()
{
    m_window.chkUsztywPolki()->setChecked(true);
}

bool MainWindowRunAdapter::saveSupportSketch(const std::string &path)
{
    return savePicture(m_window.Picture5(), path);
}

bool MainWindowRunAdapter::saveProfileSketch(const std::string &path)
{
    return savePicture(m_window.Picture1(), path);
}

// Members are built in the order the class declares them. The adapter takes a reference to the
// window, so the window has to stay declared before it.
LaminaProgram::LaminaProgram(DesignData &data, MessageBoxes &messages, ProgramFolders folders)
    : m_d(data)
    , m_messages(messages)
    , m_window(data, messages, std::move(folders))
    , m_runWindow(m_window)
    , m_runDialogs(messages)
{
    m_window.hooks().accept = [this] {
        accept();
    };
    m_window.hooks().calculate = [this] {
        calculate();
    };
    m_window.hooks().brochure = [this] {
        openBrochure(
            m_window.folders().programFolder, m_window.folders().temporaryDirectory, m_messages);
    };
}

void LaminaProgram::accept()
{
    section::AcceptanceInput in;
    in.Text2 = text(m_window.Text2());
    for (int i = 0; i < 6; ++i)
        in.Text3[static_cast<std::size_t>(i)] = text(m_window.Text3(i));
    for (int i = 0; i < 7; ++i)
        in.Text4[static_cast<std::size_t>(i)] = text(m_window.Text4(i));
    in.Text14 = text(m_window.Text14());
    in.supportCheckTicked = m_window.chkSpraw_podp()->isChecked();
    // The list gives -1 while nothing is selected; `steelIndex` then stays unset instead of
    // carrying a false position.
    if (const int steel = m_window.cmbStal()->currentIndex(); steel >= 0)
        in.steelIndex = steel;

    const section::AcceptanceResult result = section::AcceptInput(m_d, in, m_messages);
    if (!result.goOn)
        return;
    // The user steel is asked for before the section window is loaded, since both work with the
    // same design data.
    if (result.steel == SteelGradeFollowUp::ShowUserSteelDialog)
        m_window.showUserSteelDialog();
    section::LoadSectionWindow(
        m_d,
        m_messages,
        m_window.folders().programFolder,
        [this] { m_window.enableCalculate(); },
        &m_window);
}

calc::RunResult LaminaProgram::calculate()
{
    calc::CalcContext c{m_d, m_passWork, m_window.traceFiles(), m_messages};
    calc::RunEnvironment env{
        m_runWindow, m_runDialogs, m_memberChecks, m_passes, m_window.folders().programFolder};
    const calc::RunResult result = calc::runCalculation(c, env);
    // The trace files are kept in memory until closed, so they are written before the program is
    // told to end.
    if (result.endProgram) {
        // The stop notice's end button leaves without saving the settings.
        m_window.traceFiles().closeAll();
        // The window's default hook just asks the event loop to stop and returns, so the result
        // still reaches the caller.
        if (m_window.hooks().endProgram)
            m_window.hooks().endProgram();
    }
    return result;
}

} // namespace lm::design
