// The main window's load step and the wiring of its controls to their handlers.

#include "app/design/exit_hand_over.h"
#include "app/design/gui/pictures.h"
#include "app/design/main_window_rules.h"
#include "app/design/main_window_tables.h"
#include "app/design/number_format.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/widget_helpers.h"
#include "main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace lm::design {

using widgets::u8;

// Takes a digit pattern such as "####0.00". formatPattern returns a std::string, so the result is
// converted to QString here, once for all the boxes that startUp and its helpers fill.
QString LM1::format(float value, const char *pattern) const
{
    return QString::fromStdString(formatPattern(value, pattern));
}

// startUp uses this to leave both technology options empty, since an auto-exclusive button that is
// checked ignores a plain setChecked(false). The previous exclusivity is put back, so a button
// that had none stays without it.
void LM1::setChecked(QRadioButton *button, bool checked)
{
    // An option of a frame can be cleared only with the frame's exclusivity lifted for a moment.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

// Must run before any saved choice is selected: startUp turns saved codes into list positions and
// checks the steel number against the length of the list filled here.
void LM1::fillLists()
{
    const QSize iconSize = m_icbProfil->iconSize();
    for (const ProfileItem &item : kProfileItems)
        m_icbProfil->addItem(
            loadPictureIcon(m_folders.contentFolder, profilePictureName(item.code), iconSize),
            u8(item.text));
    // Qt selects the first item added to an empty combo box by itself; -1 undoes that, here and
    // for the lists below, so a list without a valid saved code stays blank.
    m_icbProfil->setCurrentIndex(-1);
    fillSteelList();
    m_cmbStal->setCurrentIndex(-1);
    // Scheme i lands at index i - 1, the shift showFlangeSupportList relies on.
    for (int i = 1; i <= 3; ++i)
        m_icbSchemat->addItem(loadPictureIcon(m_folders.contentFolder,
                                              flangeSchemePictureName(i),
                                              m_icbSchemat->iconSize()),
                              QString::number(i));
    m_icbSchemat->setCurrentIndex(-1);
    for (const MultiSpanScheme &s : kMultiSpanSchemes)
        m_cmbSchemat->addItem(u8(s.text));
    m_cmbSchemat->setCurrentIndex(-1);
    for (QComboBox *combo : m_cmbRMx) {
        combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        combo->setCurrentIndex(-1);
    }
}

// The order matters: lists are filled, settings loaded and normalised, and only then are controls
// set from m_d. Controls are set by program calls, which emit neither clicked nor activated, so
// handlers that must run are called by hand, as in selectLanguage and selectSupport.
void LM1::startUp()
{
    // Held to the end of the function; showCoefficients, showMomentZ, selectLanguage and
    // selectSupport open their own inside it, so these scopes have to nest.
    const ProgramWrite own(*this);
    CentreForm(this);
    fillLists();
    showPicture(m_Picture6, "Picture6");
    showPicture(m_Picture2, "Picture2");
    showPicture(m_Picture8, "Picture8");
    loadSettingsFile();
    NormaliseLoadedValues(m_d);

    showCoefficients();
    showFlangeSupportList(m_d.Stezenia != 0);
    showSignConvention();

    m_txtNaz_proj[0]->setText(QString::fromStdString(m_d.ReportHeaderLine1));
    m_txtNaz_proj[1]->setText(QString::fromStdString(m_d.ReportHeaderLine2));
    m_txtNr_strony->setText(QString::fromStdString(formatGeneral(m_d.FirstPageNumber)));
    selectLanguage(m_d.ResultLanguage);
    m_Label4[0]->setText(u8("Wysokość h "));

    m_Text2->setText(format(m_d.Thickness, kThicknessPattern));
    m_Text3[0]->setText(format(m_d.BendRadius, kRadiusPattern));
    m_Text4[0]->setText(format(m_d.SectionHeight, kSizePattern));
    m_Text4[1]->setText(format(m_d.FlangeWidth, kSizePattern));
    m_Text4[6]->setText(format(m_d.LipLength, kDimensionPattern));
    m_Text4[2]->setText(format(m_d.DimensionD, kDimensionPattern));
    m_Text4[3]->setText(format(m_d.DimensionE, kDimensionPattern));
    m_Text4[4]->setText(format(m_d.DimensionF, kDimensionPattern));
    m_Text4[5]->setText(format(m_d.SpareDimension, kDimensionPattern));
    m_Text14->setText(format(m_d.LipAngle, kDimensionPattern));

    // The stored code counts from 1: code 1 checks button 0, code 2 button 1, the reverse of the k
    // + 1 in connectHandlers. The index needs the code to be 1 or 2 by now.
    m_optBezp[m_d.optBezp - 1]->setChecked(true);

    m_icbProfil->setCurrentIndex(profileItemIndex(m_d.ProfileType));

    // Rows count from 0, the load arrays from 1. m_Text6 holds three blocks of six boxes: first
    // end, second end, span. Row 2, for example, reads element 3 and fills boxes 2, 8 and 14.
    for (int r = 0; r < 6; ++r) {
        const int s = r + 1;
        m_Text5[r]->setText(format(m_d.AxialForce[s], kLoadPattern));
        m_Text6[r]->setText(format(m_d.MomentYEnd1[s], "####0.00"));
        showMomentZ(r);
        m_Text9[r]->setText(format(m_d.ShearForceZ[s], kLoadPattern));
        m_Text6[r + 6]->setText(format(m_d.MomentYEnd2[s], "####0.00"));
        m_Text6[r + 12]->setText(format(m_d.MomentYSpan[s], "####0.00"));
    }
    m_chkPromienie->setChecked(m_d.AllRadiiEqual != 0);
    SetupProfileInputs();

    // The same layout in two blocks: boxes 0 to 5 take SegmentMomentA, 6 to 11 SegmentMomentB.
    for (int r = 0; r < 6; ++r) {
        m_Text13[r]->setText(format(m_d.SegmentMomentA[r + 1], "####0.00"));
        m_Text13[r + 6]->setText(format(m_d.SegmentMomentB[r + 1], "####0.00"));
    }
    m_chkPokaz->setChecked(m_d.ShowIntermediateResults != 0);
    m_Text10->setText(format(m_d.Dlugosc, kLengthPattern));
    m_Text11[0]->setText(format(m_d.BucklingLengthFactorY, kFactorPattern));
    m_Text11[1]->setText(format(m_d.BucklingLengthFactorZ, kFactorPattern));

    m_chkStezenia->setEnabled(true);
    // Stays ahead of the test below, which picks the caption and the segment boxes from
    // m_d.Stezenia.
    StartUpBracingRule(m_d, m_chkStezenia->isChecked());
    if (m_d.Stezenia != 0) {
        enableSegmentMoments(true);
        m_Label25->setText(u8("(dotyczy odcinka między stężeniami)"));
    } else {
        enableSegmentMoments(false);
        m_Label25->setText(u8("dotyczy elementu"));
    }
    ShowMomentDiagramCombos();

    m_Text12->setText(QString::fromStdString(formatGeneral(m_d.BracingSpacing)));
    m_Text12->setEnabled(true);
    m_Label7[4]->setEnabled(true);
    m_Label8_3->setEnabled(true);

    // Code 5 belongs to button 1 and code 7 to button 0, matching what the click handlers store.
    // With another code neither is checked.
    if (m_d.Technologia == 5)
        m_optTechno[1]->setChecked(true);
    else if (m_d.Technologia == 7)
        m_optTechno[0]->setChecked(true);
    else
        for (QRadioButton *b : m_optTechno)
            setChecked(b, false);

    // Steel numbers count from 1: number 3 selects index 2. Zero, a negative number or one beyond
    // the filled list selects nothing.
    m_cmbStal->setCurrentIndex(
        m_d.Nrstali >= 1 && m_d.Nrstali <= m_cmbStal->count() ? m_d.Nrstali - 1 : -1);
    m_chkSpraw_podp->setEnabled(m_d.Kod_podparcia == 0);
    selectSupport(m_d.Kod_podparcia);

    // Types 0, 1 and 2 are the entries A, B and C; another value leaves the list blank. The type
    // stays in m_d as loaded.
    for (int r = 0; r < 6; ++r) {
        const Int16 type = m_d.MomentYDiagram[r + 1][1];
        m_cmbRMx[r]->setCurrentIndex(type >= 0 && type <= 2 ? type : -1);
        m_cmbRMx[r]->show();
    }
    // No shift here: box 0 already shows BendRadius, and boxes 1 to 5 match BendRadii[1] to [5].
    for (int i = 1; i <= 5; ++i)
        m_Text3[i]->setText(format(m_d.BendRadii[i], kRadiiPattern));
    // Runs the language handler again only if the button has lost its check since the call above.
    selectLanguage(m_d.ResultLanguage);

    // For a tube the bracing flag is cleared in the data whatever was loaded, before
    // ApplyLoadSchemeLayout runs.
    const bool tube = isTubeCode(m_d.ProfileType);
    m_Label15[4]->setVisible(!tube);
    m_Label16->setVisible(!tube);
    setTubeControlsEnabled(!tube);
    if (tube)
        m_d.Stezenia = 0;

    loadLanguageTables();
    ApplyLoadSchemeLayout();
    m_chkUsztywPolki->setChecked(m_d.TopFlangeRestrained != 0);
}

void LM1::showCoefficients()
{
    const ProgramWrite own(*this);
    m_Text15[0]->setText(format(m_d.FreeFlangeCoefDistributed, kCoefficientPattern));
    m_Text15[1]->setText(format(m_d.FreeFlangeCoefConcentrated, kCoefficientPattern));
}

// r is the row from 0, so row 0 shows MomentZEnd1[1]. A row outside 0 to kMaxSchemes - 1 is
// ignored.
void LM1::showMomentZ(int r)
{
    const ProgramWrite own(*this);
    if (r >= 0 && r < kMaxSchemes)
        m_Text7[r]->setText(format(m_d.MomentZEnd1[r + 1], kLoadPattern));
}

void LM1::showFlangeSupportList(bool braced)
{
    // Selecting the saved entry here must not recompute the coefficients: the boxes keep the
    // values the user may have typed over the list's.
    const QSignalBlocker blockSingle(m_icbSchemat);
    const QSignalBlocker blockMulti(m_cmbSchemat);
    m_icbSchemat->setVisible(!braced);
    m_icbSchemat->setEnabled(!braced);
    m_cmbSchemat->setVisible(braced);
    m_cmbSchemat->setEnabled(braced);
    // Must follow the setVisible calls, because the caption's target is chosen from which list is
    // hidden.
    labelShownFlangeSupportList();
    if (braced) {
        // Element 0 keeps the multi-span choice and element 1 the single-span one, both counted
        // from 1. A saved 4 selects index 3; 0 or 8 selects nothing.
        const int p = m_d.FlangeSupportScheme[0];
        m_cmbSchemat->setCurrentIndex(p >= 1 && p <= 7 ? p - 1 : -1);
    } else {
        const int i = m_d.FlangeSupportScheme[1];
        m_icbSchemat->setCurrentIndex(i >= 1 && i <= 3 ? i - 1 : -1);
    }
}

// isHidden reports an explicit hide, so the choice is right even before the window is on screen,
// when isVisible would be false for both lists.
void LM1::labelShownFlangeSupportList()
{
    // The two lists stand in one place, one of them shown: the caption above labels that one.
    m_Label20_2->setBuddy(m_cmbSchemat->isHidden() ? m_icbSchemat : m_cmbSchemat);
}

void LM1::enableSegmentMoments(bool braced)
{
    for (int r = 0; r < 6; ++r) {
        // A row's two boxes open only with bracing and diagram type 0, the entry A. With type 1 in
        // row 2, boxes 2 and 8 stay disabled even when braced, while the captions follow bracing
        // alone.
        const bool on = braced && m_d.MomentYDiagram[r + 1][1] == 0;
        m_Text13[r]->setEnabled(on);
        m_Text13[r + 6]->setEnabled(on);
    }
    for (QLabel *l : m_Label17)
        l->setEnabled(braced);
}

void LM1::selectLanguage(int k)
{
    // A saved code without a button falls back to Polish; a hidden button is selected too.
    const ProgramWrite own(*this);
    k = ShownResultLanguage(k);
    m_d.ResultLanguage = static_cast<Int16>(k);
    // setChecked emits no clicked, hence the direct call. A button already checked skips the
    // handler, but the code in m_d has been updated by then.
    if (!m_Jezyk[k]->isChecked()) {
        m_Jezyk[k]->setChecked(true);
        onLanguageClicked(k);
    }
}

// A code other than 0 or 1 leaves the buttons as they are and keeps the index in range.
void LM1::selectSupport(int k)
{
    if (k != 0 && k != 1)
        return;
    const ProgramWrite own(*this);
    if (!m_optPodparcie[k]->isChecked()) {
        m_optPodparcie[k]->setChecked(true);
        onSupportClicked(k);
    }
}

// Buttons are wired through clicked and lists through activated, signals Qt sends for the user's
// actions and not for setChecked or setCurrentIndex.
void LM1::connectHandlers()
{
    watchUserEdits();
    connect(m_chkStezenia, &QCheckBox::clicked, this, [this] { onBracingClicked(); });
    connect(m_icbSchemat, &QComboBox::activated, this, [this] { onSingleSpanSchemeClicked(); });
    connect(m_cmbSchemat, &QComboBox::activated, this, [this] { onMultiSpanSchemeClicked(); });
    connect(m_chkPromienie, &QCheckBox::clicked, this, [this] {
        m_d.AllRadiiEqual = m_chkPromienie->isChecked() ? 1 : 0;
    });
    connect(m_chkUsztywPolki, &QCheckBox::clicked, this, [this] {
        m_d.TopFlangeRestrained = m_chkUsztywPolki->isChecked() ? 1 : 0;
    });
    for (int k = 0; k < 2; ++k) {
        connect(m_optTechno[k], &QRadioButton::clicked, this, [this, k] {
            m_d.Technologia = k == 0 ? 7 : 5;
        });
        connect(m_optBezp[k], &QRadioButton::clicked, this, [this, k] {
            m_d.optBezp = static_cast<Int16>(k + 1);
        });
        connect(
            m_optPodparcie[k], &QRadioButton::clicked, this, [this, k] { onSupportClicked(k); });
    }
    // A language slot may hold no button; such a slot is skipped.
    for (int k = 0; k < 5; ++k)
        if (m_Jezyk[k])
            connect(m_Jezyk[k], &QRadioButton::clicked, this, [this, k] { onLanguageClicked(k); });
    for (int k = 0; k < 18; ++k)
        connect(
            m_optObc[k], &QRadioButton::clicked, this, [this, k] { onLoadCharacterClicked(k); });
    for (int k = 0; k < 6; ++k)
        connect(m_cmbRMx[k], &QComboBox::activated, this, [this, k] { onDiagramTypeClicked(k); });
    connect(m_cmdWspolmi, &QPushButton::clicked, this, [this] { onCoefficientsPictureClicked(); });
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { exitProgram(); });
    connect(m_cmdAkcept, &QPushButton::clicked, this, [this] { onAcceptClicked(); });
    connect(m_Command1, &QPushButton::clicked, this, [this] { onBrochureClicked(); });
    connect(m_cmdOblicz, &QPushButton::clicked, this, [this] { onCalculateClicked(); });
    // The line edits are watched for focus changes, the two buttons for the presses that
    // followPress tracks.
    m_Text1->installEventFilter(this);
    m_Text12->installEventFilter(this);
    m_cmdAkcept->installEventFilter(this);
    m_cmdOblicz->installEventFilter(this);
}

bool LM1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_cmdAkcept || watched == m_cmdOblicz) {
        followPress(static_cast<QWidget *>(watched), event);
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Focus that moves because a window (a message box, a list's popup) opened or closed is
        // not the user entering or leaving the control.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool byUser = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (byUser) {
            // Lives until notePressOnto has stored its number. If leaving a box opens action 7,
            // the button's click can continue 7, and a refusal already told in it is not repeated.
            const UserAction action(*this);
            if (watched == m_LM1Zakl->tabBar())
                ApplyLoadSchemeLayout();
            if (type == QEvent::FocusOut)
                onControlLeft(watched);
            // A press of the mouse on the accept or calculate button moves the focus first; its
            // click, at the release, is the same action.
            if (reason == Qt::MouseFocusReason && type == QEvent::FocusOut)
                notePressOnto();
        }
    }
    // Watched events are passed on, never swallowed, so the controls still handle them.
    return QWidget::eventFilter(watched, event);
}

} // namespace lm::design
