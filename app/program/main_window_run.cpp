#include "app/program/main_window_run.h"

#include "app/design/gui/picture_file.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

namespace lm::program {

namespace {

std::string text(const QLineEdit *box)
{
    return box->text().toStdString();
}

// A picture box as the bitmap the report places: its picture on white.
/// The picture as the window shows it, on white to the proportions of its box in the report.
platform::Status savePicture(const QLabel *picture, QSizeF boxMm, const std::string &path)
{
    return design::SavePictureBmp(
        design::PictureForBox(design::PictureOnWhite(picture->pixmap(), picture->size()), boxMm),
        path);
}

} // namespace

bool MainWindowRun::applyLayout(design::DesignData &)
{
    return m_window.applyLayoutForRun();
}

calc::MainWindowInputs MainWindowRun::readInputs()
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
        in.Text13Enabled[i] = m_window.Text13(i)->isEnabled();
    }
    in.txtNr_strony = text(m_window.txtNr_strony());
    in.optBezp0 = m_window.optBezp(0)->isChecked();
    in.chkStezenia = m_window.chkStezenia()->isChecked();
    in.chkSpraw_podpTicked = m_window.chkSpraw_podp()->isChecked();
    in.chkSpraw_podpEnabled = m_window.chkSpraw_podp()->isEnabled();
    return in;
}

void MainWindowRun::tickSheetingRestraint()
{
    m_window.chkUsztywPolki()->setChecked(true);
}

void MainWindowRun::showStoredMomentZ(const design::DesignData &, int scheme)
{
    // The window shows the design data it was built on, which is the run's.
    m_window.showMomentZ(scheme - 1);
}

platform::Status MainWindowRun::saveSupportSketch(const std::string &path)
{
    return savePicture(m_window.Picture5(), design::kSupportSketchBoxMm, path);
}

platform::Status MainWindowRun::saveProfileSketch(const std::string &path)
{
    return savePicture(m_window.Picture1(), design::kProfileSketchBoxMm, path);
}

} // namespace lm::program
