/*
 * Asks, for up to six load schemes, for the Mz diagram type, two end moments, a span moment and
 * the load character, and turns them into design moments and equivalent moment factors. Diagram
 * and character choices go into the shared design data at the moment of the click or edit, while
 * the moments are read only on OK. UpdateLoadCharacterOptions() brings a row's option buttons and
 * span box in line with that data, both on loading and after each change of diagram. OK stops at
 * the first faulty scheme; otherwise it sets CheckOk and closes.
 */
#include "tube_mz_dialog.h"

#include "app/calc/load_schemes.h"
#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/ui/centre_form.h"
#include "app/design/ui/pictures.h"
#include "dialog_widgets.h"
#include "picture_box.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lm::checks {

using namespace widgets;
using design::kFalse;
using design::kTrue;

namespace {

QImage installedImage(const std::string &contentFolder, const char *name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPixmap(0, 0, design::loadPicture(contentFolder, name, size));
    return image;
}

} // namespace

LM_MzRHS::LM_MzRHS(design::DesignData &d,
                   design::MessageBoxes &messages,
                   const std::string &contentFolder,
                   QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
    , m_d(d)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("LM_MzRHS"));
    setWindowTitle(u8("Momenty zginajęce Mz  (w płaszczyżnie xy)"));

    auto *instruction = label("Dla każdego z wyświetlonych schematów obciążenia wybierz z "
                              "rozwijanej listy oznaczenie szkicu odwzorowującego przebieg "
                              "momentów zginających Mz na  długości elementu.",
                              QStringLiteral("Label1"));
    instruction->setWordWrap(true);
    m_Picture6 = named(new PictureBox(QSize(225, 84)), "Picture6");
    m_Picture6->setImage(installedImage(contentFolder, "Picture6", QSize(225, 84)));
    m_Picture2 = named(new PictureBox(QSize(225, 84)), "Picture2");
    m_Picture2->setImage(installedImage(contentFolder, "Picture2Mz", QSize(225, 84)));
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_Picture6);
    pictures->addWidget(m_Picture2);

    auto *g = new QGridLayout;
    g->addWidget(symbolLabel("M", "z.1", "     [kNm]"), 0, 2, Qt::AlignCenter);
    g->addWidget(symbolLabel("M", "z.2", "     [kNm]"), 0, 3, Qt::AlignCenter);
    g->addWidget(symbolLabel("M", "z.s", "     [kNm]"), 0, 4, Qt::AlignCenter);
    // All six rows are built whatever the scheme count; the loading part below hides those not
    // needed.
    for (int i = 0; i < 6; ++i) {
        m_Label6[i] =
            named(new QLabel(QString::number(i + 1) + u8(". schemat obc.")), indexed("Label6", i));
        m_cmbRMz[i] = named(new QComboBox, indexed("cmbRMz", i));
        m_cmbRMz[i]->setEditable(true);
        m_cmbRMz[i]->addItems({u8("A"), u8("B"), u8("C")});
        m_cmbRMz[i]->setFixedWidth(48);
        m_Text1[i] = numberBox(indexed("Text1", i));
        m_Text2[i] = numberBox(indexed("Text2", i));
        m_Texts[i] = numberBox(indexed("Texts", i));
        QSizePolicy keep = m_Texts[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_Texts[i]->setSizePolicy(keep);
        m_frmCharObcz[i] = named(new QGroupBox, indexed("frmCharObcz", i));
        auto *options = new QHBoxLayout(m_frmCharObcz[i]);
        options->setContentsMargins(6, 0, 6, 0);
        // Each row's options are one choice of their own.
        auto *group = new QButtonGroup(m_frmCharObcz[i]);
        for (int k = 0; k < 3; ++k) {
            // Row and option share one number: row 2, option 1 gives 7, which
            // onLoadCharacterClicked() splits again into 7 / 3 = 2 and 7 % 3 = 1.
            const int index = 3 * i + k;
            m_optObc[index] = named(new QRadioButton, indexed("optObc", index));
            group->addButton(m_optObc[index]);
            options->addWidget(m_optObc[index]);
            connect(m_optObc[index], &QRadioButton::clicked, this, [this, index] {
                onLoadCharacterClicked(index);
            });
        }
        g->addWidget(m_Label6[i], 1 + i, 0);
        g->addWidget(m_cmbRMz[i], 1 + i, 1);
        g->addWidget(m_Text1[i], 1 + i, 2, Qt::AlignCenter);
        g->addWidget(m_Text2[i], 1 + i, 3, Qt::AlignCenter);
        g->addWidget(m_Texts[i], 1 + i, 4, Qt::AlignCenter);
        g->addWidget(m_frmCharObcz[i], 1 + i, 5);
        // Connected after addItems(), because filling an empty list selects its first entry, and
        // the handler would then write type 0 into the design data. A pick from the list can raise
        // both signals; the handler reads just the current text, so a second run gives the same
        // result.
        connect(
            m_cmbRMz[i], &QComboBox::currentIndexChanged, this, [this, i] { onDiagramChanged(i); });
        connect(m_cmbRMz[i], &QComboBox::editTextChanged, this, [this, i] { onDiagramChanged(i); });
    }

    m_cmdWroc = pictureButton("cmdWroc", contentFolder, "cmdWrocText");
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdAkcept");
    connect(m_cmdWroc, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdWroc);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);

    auto *v = new QVBoxLayout(this);
    v->addWidget(instruction);
    v->addLayout(pictures);
    v->addLayout(g);
    v->addLayout(buttons);

    // Links the widgets row by row in pairs; the very first has no predecessor and is only
    // remembered.
    QWidget *previous = nullptr;
    for (int i = 0; i < 6; ++i)
        for (QWidget *w : {static_cast<QWidget *>(m_cmbRMz[i]),
                           static_cast<QWidget *>(m_Text1[i]),
                           static_cast<QWidget *>(m_Text2[i]),
                           static_cast<QWidget *>(m_Texts[i]),
                           static_cast<QWidget *>(m_optObc[3 * i]),
                           static_cast<QWidget *>(m_optObc[3 * i + 1]),
                           static_cast<QWidget *>(m_optObc[3 * i + 2])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, m_cmdWroc);
    setTabOrder(m_cmdWroc, m_cmdOK);

    // Form.Load
    const int count = std::clamp<int>(m_d.SchemeCount, 0, design::kMaxSchemes);
    for (int i = 0; i < 6; ++i) {
        // The diagram and moment arrays count schemes from 1 but Charobcz counts from 0, so row 0
        // uses Przeb_Mz[1] and Charobcz[0].
        const int type = m_d.Przeb_Mz[i + 1];
        {
            // Keeps the loading of a type from running onDiagramChanged(), which would update the
            // options of rows that are about to be hidden as well.
            const QSignalBlocker block(m_cmbRMz[i]);
            // Types 0, 1 and 2 are the list positions of A, B and C; any other value shows as an
            // empty text.
            if (type >= 0 && type <= 2)
                m_cmbRMz[i]->setCurrentIndex(type);
            else
                m_cmbRMz[i]->setEditText(QString());
        }
        // OK parses these texts back, so a stored moment passes through two decimals: 12.346
        // returns as 12.35.
        m_Text1[i]->setText(
            QString::fromStdString(design::formatPattern(m_d.MomentZEnd1[i + 1], "####0.00")));
        m_Text2[i]->setText(
            QString::fromStdString(design::formatPattern(m_d.MomentZEnd2[i + 1], "####0.00")));
        m_Texts[i]->setText(
            QString::fromStdString(design::formatPattern(m_d.MomentZSpan[i + 1], "####0.00")));
        const bool shown = i < count;
        // Only a shown row keeps the place of its hidden span box.
        QSizePolicy keep = m_Texts[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(shown);
        m_Texts[i]->setSizePolicy(keep);
        for (QWidget *w : {static_cast<QWidget *>(m_Label6[i]),
                           static_cast<QWidget *>(m_cmbRMz[i]),
                           static_cast<QWidget *>(m_Text1[i]),
                           static_cast<QWidget *>(m_Text2[i]),
                           static_cast<QWidget *>(m_Texts[i]),
                           static_cast<QWidget *>(m_frmCharObcz[i])})
            w->setVisible(shown);
        // Must follow the loop above, which shows the span box of every shown row; this call hides
        // it again for type 0. A row beyond the count is left out, or its span box would reappear.
        if (shown)
            UpdateLoadCharacterOptions(i);
    }
    // Taken after the surplus rows are hidden, so the window is only as tall as the shown ones
    // need.
    setFixedSize(sizeHint());
    design::CentreForm(this);
}

// Works from the type stored in the design data, not from the list's text. A type outside 0 to 2
// changes only the span box's visibility and leaves the buttons alone.
void LM_MzRHS::UpdateLoadCharacterOptions(int row)
{
    const int type = m_d.Przeb_Mz[row + 1];
    QRadioButton *none = m_optObc[3 * row];
    QRadioButton *distributed = m_optObc[3 * row + 1];
    QRadioButton *concentrated = m_optObc[3 * row + 2];
    m_Texts[row]->setVisible(type != 0);
    if (type == 0) {
        none->setEnabled(true);
        none->setChecked(true);
        // setChecked() does not emit clicked, so the handler is called directly to store character
        // 0. A character chosen earlier under B or C is thereby lost when the row goes to A.
        onLoadCharacterClicked(3 * row);
        none->setEnabled(false);
        distributed->setEnabled(false);
        concentrated->setEnabled(false);
    } else if (type == 1 || type == 2) {
        const int c = m_d.Charobcz[row];
        // A row shows no option selected until its character is chosen.
        auto *group = none->group();
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // for the update and restored after it. With c = 0 no button ends up checked.
        group->setExclusive(false);
        none->setChecked(false);
        distributed->setChecked(c == 1);
        concentrated->setChecked(c == 2);
        group->setExclusive(true);
        none->setEnabled(false);
        distributed->setEnabled(true);
        concentrated->setEnabled(true);
    }
}

// Writes the type straight into the design data, so it stays there even if the window is then left
// without OK.
void LM_MzRHS::onDiagramChanged(int row) noexcept
{
    // Searches by text because typing does not move the current index. The match is exact and
    // case-sensitive: "B" gives 1, while "b" or an empty text gives -1 and the stored type stays.
    const int selected = m_cmbRMz[row]->findText(m_cmbRMz[row]->currentText());
    if (selected >= 0)
        m_d.Przeb_Mz[row + 1] = static_cast<design::Int16>(selected);
    UpdateLoadCharacterOptions(row);
}

void LM_MzRHS::onLoadCharacterClicked(int index) noexcept
{
    m_d.Charobcz[index / 3] = static_cast<design::Int16>(index % 3);
}

// Results are stored scheme by scheme, so a fault in scheme 3 leaves those of 1 and 2 already
// written, with the window open and CheckOk untouched. With no schemes the loop is skipped and the
// window is accepted at once.
void LM_MzRHS::onOkClicked() noexcept
{
    // TODO(checks core): the diagrams are checked and computed by the dialog's core logic.
    const int count = std::clamp<int>(m_d.SchemeCount, 0, design::kMaxSchemes);
    for (int s = 1; s <= count; ++s) {
        m_d.MomentZEnd1[s] = design::ParseNumber(m_Text1[s - 1]->text().toStdString(), m_messages);
        m_d.MomentZEnd2[s] = design::ParseNumber(m_Text2[s - 1]->text().toStdString(), m_messages);
        m_d.MomentZSpan[s] = design::ParseNumber(m_Texts[s - 1]->text().toStdString(), m_messages);
        const int type = m_d.Przeb_Mz[s];
        // The last argument is true only for character 1; 0 and 2 both pass false.
        const calc::MomentFactor f = calc::equivalentMomentFactor(type,
                                                                  m_d.MomentZEnd1[s],
                                                                  m_d.MomentZEnd2[s],
                                                                  m_d.MomentZSpan[s],
                                                                  m_d.Charobcz[s - 1] == 1);
        // Stored before M1 and M2 are read below, so the choice of the design moment sees the
        // replaced value too.
        if (f.end2Replaced)
            m_d.MomentZEnd2[s] = 0.00001f;
        if (f.psiSet)
            m_d.EndMomentRatioZ[s] = f.psi;
        if (f.fault != calc::DiagramFault::None) {
            // The window names the scheme in the title; the text is the diagram's fault alone.
            std::string text = calc::diagramFaultMessage(f.fault, s, type == 1 ? 'B' : 'C').text;
            // Drops the first line of the message. Without a line break find() returns npos, npos
            // + 1 wraps to 0, and the whole text is kept.
            text = text.substr(text.find('\n') + 1);
            m_messages.show("Schemat nr " + std::to_string(s), text, design::MessageIcon::Critical);
            return;
        }
        m_d.EquivalentMomentFactorZ[s] = f.cm;
        const float M1 = m_d.MomentZEnd1[s], M2 = m_d.MomentZEnd2[s];
        // The span moment stands for type 2. Types 0 and 1 take the end moment of larger magnitude
        // with its sign: -5 and 3 give -5. On a tie such as 5 and -5, type 0 takes M1 and type 1
        // takes M2.
        float mz = m_d.MomentZSpan[s];
        if (type == 0)
            mz = std::fabs(M1) < std::fabs(M2) ? M2 : M1;
        else if (type == 1)
            mz = std::fabs(M2) >= std::fabs(M1) ? M2 : M1;
        m_d.DesignMomentZ[s] = mz;
        // The same moment scaled by a million: 12.5 is stored as 12 500 000.
        m_d.DesignMomentZInternal[s] = 1.0e6f * mz;
    }
    m_d.CheckOk = kTrue;
    accept();
}

// Calls the base reject() directly. Back and the close box give the same dialog result, so CheckOk
// is what tells them apart.
void LM_MzRHS::onBackClicked() noexcept
{
    m_d.CheckOk = kFalse;
    QDialog::reject();
}

// Escape arrives here as well, through QDialog's key handling.
void LM_MzRHS::reject()
{
    // The close box: nothing is changed; CheckOk keeps the -1 the run gave it.
    QDialog::reject();
}

} // namespace lm::checks
