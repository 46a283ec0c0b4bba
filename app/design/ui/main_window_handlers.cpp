// The input handlers of the main window and its four buttons.

#include "app/design/main_window_rules.h"
#include "app/design/main_window_tables.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/widgets/widget_helpers.h"
#include "main_window.h"
#include "picture_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lm::design {

using widgets::u8;

void LM1::onProfileFocusLost() noexcept
{
    const int item = m_icbProfil->currentIndex();
    if (item >= 0 && item < static_cast<int>(kProfileItems.size()))
        m_d.ProfileType = kProfileItems[item].code;
    SetupProfileInputs();
    ApplyLoadSchemeLayout();
}

void LM1::onSchemeCountFocusLost() noexcept
{
    const UserAction action(*this);
    LayoutControls controls = layoutControls();
    RecordingMessageBoxes said;
    SchemeCountRule(m_d, controls, said);
    sayBoxRule(MemberBox::SchemeCount,
               m_Text1->text(),
               controls.Text1 == m_Text1->text().toStdString(),
               said.shown);
    showLayoutControls(controls);
}

void LM1::onBracingSpacingFocusLost() noexcept
{
    const UserAction action(*this);
    LayoutControls controls = layoutControls();
    RecordingMessageBoxes said;
    if (!BracingSpacingRule(m_d, controls, said)) {
        m_Text12->setEnabled(false);
        return;
    }
    sayBoxRule(MemberBox::Spacing,
               m_Text12->text(),
               controls.Text12 == m_Text12->text().toStdString(),
               said.shown);
    showLayoutControls(controls);
}

void LM1::onBracingClicked() noexcept
{
    if (isTubeCode(m_d.ProfileType))
        return;
    const bool braced = m_chkStezenia->isChecked();
    BracingClickRule(m_d, braced);
    showBracingChoice(braced);
}

void LM1::showBracingChoice(bool braced)
{
    m_Label25->setText(braced ? u8("(dotyczy odcinka między stężeniami)")
                              : u8("(dotyczy elementu)"));
    m_Label7[4]->setEnabled(braced);
    m_Text12->setEnabled(braced);
    m_Label8_3->setEnabled(braced);
    for (int s = 1; s <= m_d.SchemeCount && s <= 6; ++s) {
        const bool on = braced && m_d.MomentYDiagram[s][1] == 0;
        m_Text13[s - 1]->setEnabled(on);
        m_Text13[s + 5]->setEnabled(on);
    }
    for (QLabel *l : m_Label17)
        l->setEnabled(braced);
    if (braced) {
        drawBracingSpacing();
        m_icbSchemat->hide();
        m_icbSchemat->setEnabled(false);
        m_cmbSchemat->show();
        m_cmbSchemat->setEnabled(true);
    } else {
        m_icbSchemat->show();
        m_icbSchemat->setEnabled(true);
        m_cmbSchemat->hide();
        m_cmbSchemat->setEnabled(false);
        {
            const QSignalBlocker block(m_icbSchemat);
            m_icbSchemat->setCurrentIndex(0);
        }
    }
    labelShownFlangeSupportList();
    showCoefficients();
    UpdateLengthScopeCaption();
}

void LM1::onSingleSpanSchemeClicked() noexcept
{
    const int i = m_icbSchemat->currentIndex();
    if (i < 0 || i > 2)
        return;
    SingleSpanSchemeRule(m_d, i);
    showCoefficients();
}

void LM1::onMultiSpanSchemeClicked() noexcept
{
    const int p = m_cmbSchemat->currentIndex();
    if (p < 0 || p > 6)
        return;
    MultiSpanSchemeRule(m_d, p);
    showCoefficients();
}

void LM1::onSupportClicked(int k) noexcept
{
    m_d.Kod_podparcia = static_cast<Int16>(k);
    showPicture(m_Picture5, supportPictureName(m_d.Kod_podparcia, m_d.ProfileType));
    m_chkSpraw_podp->setEnabled(k == 0);
    m_optPodparcie[0]->setEnabled(!isSigmaCode(m_d.ProfileType));
}

void LM1::onLanguageClicked(int k) noexcept
{
    m_d.ResultLanguage = static_cast<Int16>(k);
    if (k != m_d.LoadedLanguage)
        loadLanguageTables();
    // A table that could not be read leaves the report in another language: its option is
    // the one selected.
    const int kept = m_d.ResultLanguage;
    if (kept != k && kept >= 0 && kept < static_cast<int>(std::size(m_Jezyk)) && m_Jezyk[kept])
        m_Jezyk[kept]->setChecked(true);
}

void LM1::onLoadCharacterClicked(int k) noexcept
{
    m_d.LoadCharacterMy[k / 3] = static_cast<Int16>(k % 3);
}

void LM1::onDiagramTypeClicked(int k) noexcept
{
    const int position = m_cmbRMx[k]->currentIndex();
    if (position >= 0)
        m_d.MomentYDiagram[k + 1][1] = static_cast<Int16>(position);
    LayoutMomentInputs(k);
    ShowMomentDiagramCombos();
}

void LM1::onCoefficientsPictureClicked() noexcept
{
    LME_mi window(m_folders.contentFolder, this);
    showModal(window);
}

void LM1::onAcceptClicked() noexcept
{
    const UserAction action(*this, clickContinues(m_cmdAkcept));
    // A calculation must follow the section of this acceptance, never one of an earlier one:
    // only the section window's OK enables the button again.
    disableCalculate();
    if (m_hooks.accept)
        m_hooks.accept();
}

void LM1::onCalculateClicked() noexcept
{
    const UserAction action(*this, clickContinues(m_cmdOblicz));
    if (m_hooks.calculate)
        m_hooks.calculate();
}

void LM1::onBrochureClicked() noexcept
{
    if (m_hooks.brochure)
        m_hooks.brochure();
}

namespace {

constexpr const char *kCalculateDoes = "Oblicz: sprawdzenie nośności elementu dla schematów "
                                       "obciążenia";

} // namespace

void LM1::enableCalculate()
{
    m_cmdOblicz->setEnabled(true);
    widgets::describePictureButton(m_cmdOblicz, kCalculateDoes);
}

void LM1::disableCalculate()
{
    // Disabled under the keyboard (by the run's layout pass), the button would hand the focus
    // to the next control, the sign picture, and the report window's "Powrót" would come back
    // there; the next step is a new acceptance.
    if (focusWidget() == m_cmdOblicz)
        m_cmdAkcept->setFocus(Qt::OtherFocusReason);
    m_cmdOblicz->setEnabled(false);
    // The spoken name stays what the button does; a reader tells that it is unavailable, and
    // speaks the tip as its description.
    m_cmdOblicz->setAccessibleName(u8(kCalculateDoes));
    // A grey button says nothing of why: every calculation follows a fresh acceptance.
    m_cmdOblicz->setToolTip(u8("Oblicz: niedostępne, najpierw zaakceptuj dane przekroju "
                               "przyciskiem akceptacji"));
}

void LM1::exitProgram(SaveTelling telling)
{
    if (m_exiting)
        return;
    // SaveSettings tells its own failure, with the reason.
    RecordingMessageBoxes untold;
    (void)saveSettings(telling == SaveTelling::AlreadyTold ? &untold : nullptr);
    (void)m_traceFiles.closeAll();
    showUnwrittenTraceFiles(m_traceFiles, m_messages);
    m_exiting = true;
    hide();
    if (m_hooks.endProgram)
        m_hooks.endProgram();
}

} // namespace lm::design
