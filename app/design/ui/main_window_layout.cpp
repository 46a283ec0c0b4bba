// The layout procedures of the main window: they keep the shown, enabled and captioned state of
// the controls in line with the design data.

#include "app/design/gui/pictures.h"
#include "app/design/main_window_rules.h"
#include "app/design/main_window_tables.h"
#include "app/design/number_format.h"
#include "app/design/widgets/widget_helpers.h"
#include "main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lm::design {

using widgets::u8;

LayoutControls LM1::layoutControls() const
{
    LayoutControls c;
    c.Text1 = m_Text1->text().toStdString();
    c.Text10 = m_Text10->text().toStdString();
    c.Text11 = {m_Text11[0]->text().toStdString(), m_Text11[1]->text().toStdString()};
    c.Text12 = m_Text12->text().toStdString();
    c.chkPromienie = m_chkPromienie->isChecked();
    c.chkStezenia = m_chkStezenia->isChecked();
    return c;
}

void LM1::showLayoutControls(const LayoutControls &c)
{
    const ProgramWrite own(*this);
    const auto show = [](QLineEdit *box, const std::string &text) {
        const QString shown = QString::fromStdString(text);
        if (box->text() != shown)
            box->setText(shown);
    };
    show(m_Text1, c.Text1);
    show(m_Text10, c.Text10);
    show(m_Text11[0], c.Text11[0]);
    show(m_Text11[1], c.Text11[1]);
    show(m_Text12, c.Text12);
    // Ticks set by code run no click handler: the rules have done their work already.
    m_chkPromienie->setChecked(c.chkPromienie);
    m_chkStezenia->setChecked(c.chkStezenia);
}

QLineEdit *LM1::memberBox(MemberBox box) const
{
    switch (box) {
    case MemberBox::SchemeCount:
        return m_Text1;
    case MemberBox::Length:
        return m_Text10;
    case MemberBox::FactorY:
        return m_Text11[0];
    case MemberBox::FactorZ:
        return m_Text11[1];
    case MemberBox::Spacing:
        return m_Text12;
    case MemberBox::None:
        break;
    }
    return nullptr;
}

void LM1::focusMemberBox(MemberBox box)
{
    QLineEdit *refused = memberBox(box);
    if (!refused)
        return;
    // The tab first, so the box can take the focus. The refusal was said: this change of page
    // is no layout pass of its own.
    {
        const ProgramWrite own(*this);
        for (int i = 0; i < m_LM1Zakl->count(); ++i)
            if (m_LM1Zakl->widget(i)->isAncestorOf(refused))
                m_LM1Zakl->setCurrentIndex(i);
    }
    refused->setFocus(Qt::OtherFocusReason);
    refused->selectAll();
}

bool LM1::applyLayoutForRun()
{
    // The pass and the focus it leaves on a refused box are one action.
    const UserAction action(*this);
    m_sayRefusals = true;
    SetupProfileInputs();
    ApplyLoadSchemeLayout();
    m_sayRefusals = false;
    if (m_refusedBox == MemberBox::None)
        return true;
    focusMemberBox(m_refusedBox);
    return false;
}

bool LM1::acceptMemberBoxes()
{
    // Every acceptance says the refusals again, but once in its action: not those said as its
    // click moved the focus out of a box or the tab bar.
    const UserAction action(*this);
    const bool braced = !isTubeCode(m_d.ProfileType) && m_chkStezenia->isChecked();
    LayoutControls controls = layoutControls();
    controls.saidBefore = saidRefusals(false);
    MemberBoxFlags refusedBoxes{};
    RecordingMessageBoxes said;
    const MemberBox refused = CheckMemberBoxes(controls, braced, said, &refusedBoxes);
    MemberBoxFlags read{};
    for (const MemberBox box :
         {MemberBox::Length, MemberBox::FactorY, MemberBox::FactorZ, MemberBox::Spacing})
        flag(read, box) = true;
    rememberRefusals(read, refusedBoxes, controls.saidBefore);
    for (const Message &m : said.shown)
        m_messages.show(m);
    if (refused == MemberBox::None)
        return true;
    focusMemberBox(refused);
    return false;
}

void LM1::SetupProfileInputs()
{
    m_chkPromienie->setEnabled(true);
    LayoutControls controls = layoutControls();
    const bool bracingTicked = SetupProfileRules(m_d, controls);
    showLayoutControls(controls);

    const ProfileInputs &p = profileInputs(m_d.ProfileType);
    for (int i = 1; i <= 4; ++i)
        m_Label4[i]->setText(u8(p.captions[i - 1]));
    m_Label4[6]->setText(u8(p.lipCaption));
    for (int i = 0; i <= 6; ++i)
        widgets::labelBox(m_Text4[i], m_Label4[i], m_unit4[i]);

    for (int i = 0; i <= 5; ++i) {
        const bool shown = i <= p.rows;
        m_Label4[i]->setVisible(shown);
        m_Text4[i]->setVisible(shown);
        m_unit4[i]->setVisible(shown);
    }
    for (QWidget *w : {static_cast<QWidget *>(m_Label4[6]),
                       static_cast<QWidget *>(m_Text4[6]),
                       static_cast<QWidget *>(m_unit4[6])})
        w->setVisible(m_d.HasEdgeStiffener);
    m_Text14->setVisible(m_d.HasLipAngle == kTrue);
    for (QLabel *l : m_angleLabels)
        l->setVisible(m_d.HasLipAngle == kTrue);

    m_chkStezenia->setEnabled(true);
    const bool tube = isTubeCode(m_d.ProfileType);
    if (bracingTicked && !tube)
        showBracingChoice(controls.chkStezenia);

    m_Label15[4]->setVisible(!tube);
    m_Label16->setVisible(!tube);
    setTubeControlsEnabled(!tube);

    if (isSigmaCode(m_d.ProfileType)) {
        selectSupport(m_d.Kod_podparcia);
        m_optPodparcie[0]->setEnabled(false);
    } else {
        m_optPodparcie[0]->setEnabled(true);
    }
}

void LM1::setTubeControlsEnabled(bool enabled)
{
    const std::array<QWidget *, 12> controls{m_chkStezenia,
                                             m_icbSchemat,
                                             m_cmbSchemat,
                                             m_Text12,
                                             m_Text15[0],
                                             m_Text15[1],
                                             m_Label1[1],
                                             m_Label1[2],
                                             m_Label7[4],
                                             m_Label20_2,
                                             m_Label21[2],
                                             m_Label21[3]};
    for (QWidget *w : controls)
        w->setEnabled(enabled);
    if (enabled) {
        // Of the two flange-support lists only the one that fits the bracing is shown.
        const bool braced = m_d.Stezenia != 0;
        m_icbSchemat->setVisible(!braced);
        m_icbSchemat->setEnabled(!braced);
        m_cmbSchemat->setVisible(braced);
        m_cmbSchemat->setEnabled(braced);
        labelShownFlangeSupportList();
    }
}

void LM1::ApplyLoadSchemeLayout()
{
    if (m_inLayout)
        return;
    const UserAction action(*this);
    m_inLayout = true;
    LayoutControls controls = layoutControls();
    // The layout runs on every tab change: a factor box's warning is shown once for a text, and
    // again only after the box was edited, so it does not keep a clicked tab from opening.
    for (std::size_t k = 0; k < 2; ++k)
        controls.Text11Quiet[k] = m_Text11WarnedText[k] == m_Text11[k]->text();
    // A refused box keeps its text, so the next pass would refuse it again: a page change says
    // its refusal once for a text (whichever check said it), again only once the text changed;
    // the run's pass says it again, but once in its action.
    controls.saidBefore = saidRefusals(!m_sayRefusals);
    RecordingMessageBoxes said;
    LoadSchemeLayoutRules(m_d, controls, said);
    for (std::size_t k = 0; k < 2; ++k)
        if (controls.Text11Warned[k])
            m_Text11WarnedText[k] = m_Text11[k]->text();
    MemberBoxFlags read{};
    read.fill(true);
    rememberRefusals(read, controls.refusedBoxes, controls.saidBefore);
    for (const Message &m : said.shown)
        m_messages.show(m);
    m_refusedBox = controls.refused;

    const bool tube = isTubeCode(m_d.ProfileType);
    for (int r = 0; r < 6; ++r) {
        const bool shown = r < m_d.SchemeCount;
        for (QWidget *w : {static_cast<QWidget *>(m_Text5[r]),
                           static_cast<QWidget *>(m_Text6[r]),
                           static_cast<QWidget *>(m_Text9[r]),
                           static_cast<QWidget *>(m_Text13[r]),
                           static_cast<QWidget *>(m_Text13[r + 6]),
                           static_cast<QWidget *>(m_Label6[r]),
                           static_cast<QWidget *>(m_Label6[r + 12]),
                           static_cast<QWidget *>(m_Label6[r + 18]),
                           static_cast<QWidget *>(m_frmCharObcy[r])})
            w->setVisible(shown);
        m_Text7[r]->setVisible(shown && !tube);
        if (!shown) {
            m_cmbRMx[r]->hide();
            m_Text6[r + 6]->hide();
            m_Text6[r + 12]->hide();
        }
    }

    ShowMomentDiagramCombos();
    UpdateLengthScopeCaption();
    ShowRadiusInputs();

    if (m_d.Kod_podparcia == 0 || m_d.Kod_podparcia == 1) {
        m_Picture5->show();
        showPicture(m_Picture5, supportPictureName(m_d.Kod_podparcia, m_d.ProfileType));
    } else {
        m_Picture5->hide();
    }

    m_Label7[0]->setText(u8("Długość elementu"));
    m_Label10[0]->setText(QStringLiteral("y"));
    m_Label10[1]->setText(QStringLiteral("z"));

    if (!tube) {
        if (m_chkStezenia->isChecked()) {
            m_Label7[4]->setEnabled(true);
            m_Text12->setEnabled(true);
            m_Label8_3->setEnabled(true);
            for (int r = 0; r < 6; ++r) {
                const bool typeA = m_d.MomentYDiagram[r + 1][1] == 0;
                m_Text13[r]->setEnabled(typeA);
                m_Text13[r + 6]->setEnabled(typeA);
            }
            drawBracingSpacing();
        } else {
            m_Label7[4]->setEnabled(false);
            m_Text12->setEnabled(false);
            m_Label8_3->setEnabled(false);
            for (QLineEdit *box : m_Text13)
                box->setEnabled(false);
        }
    }

    showPicture(m_Picture1, sketchPictureName(m_d.AllRadiiEqual == 1, m_d.ProfileType));
    // The boxes the rules refused or cut show their values after the bracing sketch has printed
    // the spacing as typed.
    showLayoutControls(controls);

    disableCalculate();
    m_inLayout = false;
}

void LM1::ShowMomentDiagramCombos()
{
    for (int r = 0; r < m_d.SchemeCount && r < 6; ++r) {
        m_cmbRMx[r]->show();
        LayoutMomentInputs(r);
    }
}

void LM1::LayoutMomentInputs(int r)
{
    if (r < 0 || r > 5)
        return;
    const Int16 type = m_d.MomentYDiagram[r + 1][1];
    QRadioButton *endMoments = m_optObc[3 * r];
    QRadioButton *distributed = m_optObc[3 * r + 1];
    QRadioButton *concentrated = m_optObc[3 * r + 2];
    if (type == 0) {
        m_Text6[r + 6]->show();
        m_Text6[r + 12]->hide();
        setChecked(endMoments, true);
        setChecked(distributed, false);
        setChecked(concentrated, false);
        for (QRadioButton *b : {endMoments, distributed, concentrated})
            b->setEnabled(false);
        MomentRowRule(m_d, r);
    } else if (type == 1 || type == 2) {
        m_Text6[r + 6]->show();
        m_Text6[r + 12]->show();
        setChecked(endMoments, false);
        setChecked(distributed, m_d.LoadCharacterMy[r] == 1);
        setChecked(concentrated, m_d.LoadCharacterMy[r] == 2);
        endMoments->setEnabled(false);
        distributed->setEnabled(true);
        concentrated->setEnabled(true);
    }
}

void LM1::UpdateLengthScopeCaption()
{
    m_Label16->setText(m_d.Stezenia != 0 ? u8("dla odc. między stężeniami") : u8("dla elementu"));
    m_Label16->setVisible(!isTubeCode(m_d.ProfileType));
}

void LM1::ShowRadiusInputs()
{
    for (int i = 1; i <= 5; ++i) {
        const bool shown = m_d.AllRadiiEqual == 0 && i <= m_d.BendRadiusCount;
        m_Label3[i]->setVisible(shown);
        m_Text3[i]->setVisible(shown);
        m_unit3[i]->setVisible(shown);
    }
    m_Label3[0]->show();
    m_Text3[0]->show();
    m_unit3[0]->show();
}

void LM1::CycleSignConvention()
{
    m_d.Nr_znaku = static_cast<Int16>((m_d.Nr_znaku + 1) % 3);
    showSignConvention();
}

void LM1::showSignConvention()
{
    showPicture(m_Picture4, signPictureName(m_d.Nr_znaku));
    // What the picture shows, spoken and in its tip, as it changes.
    static constexpr std::array<const char *, 3> kShows{
        "Umowa znaków, rysunek 1 z 3: osie x, y, z przekroju",
        "Umowa znaków, rysunek 2 z 3: zwroty dodatnie sił N, Vz i momentu My w płaszczyźnie xz",
        "Umowa znaków, rysunek 3 z 3: zwroty dodatnie momentu Mz w płaszczyźnie xy"};
    const int shown = m_d.Nr_znaku >= 0 && m_d.Nr_znaku < 3 ? m_d.Nr_znaku : 0;
    const QString what = u8(kShows[static_cast<std::size_t>(shown)]);
    m_Picture4->setAccessibleName(what);
    m_Picture4->setToolTip(what + u8(". Kliknij w obrazek, aby zmienić grafikę"));
}

void LM1::drawBracingSpacing()
{
    // Picture9 sits at 0.43 of the width and 0.7 of the height of Picture8, 520 x 200 twips.
    m_Picture9->setGeometry(static_cast<int>(0.43 * m_Picture8->width()),
                            static_cast<int>(0.7 * m_Picture8->height()),
                            520 / 15,
                            200 / 15);
    m_Picture9->clear();
    m_Picture9->setText(m_Text12->text());
}

void LM1::showPicture(QLabel *label, const std::string &file)
{
    label->setPixmap(loadPicture(m_folders.contentFolder, file, label->contentsRect().size()));
}

} // namespace lm::design
