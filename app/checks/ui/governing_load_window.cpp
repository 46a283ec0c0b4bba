/*
 * Shows up to six load schemes as rows of load and eccentricity boxes beside a section picture,
 * and hands the typed texts back to the checks' core. The constructor builds the widgets,
 * loadRows() fills them from LoadGoverningLoadDialog() and hides what a scheme does not use, and
 * only then is the window size fixed. OK passes the texts to AcceptGoverningLoad(); a refusal
 * leaves the window open, otherwise m_closing is set and the dialog accepted. Until then reject()
 * and closeEvent() keep it open.
 */
#include "governing_load_window.h"

#include "app/checks/governing_load_dialog.h"
#include "app/design/gui/pictures.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "dialog_widgets.h"
#include "picture_box.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace lm::checks {

using namespace widgets;

namespace {

// Twips to a pixel at 96 dpi (1440 / 96), so the minimum content size of 9090 x 3990 twips comes
// to 606 x 266 pixels.
constexpr int kTwips = 15;
const QSize kSectionPictureSize(117, 142);

} // namespace

LM_SkrB::LM_SkrB(design::DesignData &d,
                 design::MessageBoxes &messages,
                 const std::string &contentFolder,
                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(d)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("LM_SkrB"));
    setWindowTitle(u8(kGoverningLoadCaption));

    auto *g = new QGridLayout;
    m_Label22[2] = label("miarodajne obciążenie", indexed("Label22", 2));
    m_Label22[2]->setToolTip(
        u8("Obc. ciągłe lub obc. ciągłe równoważne obciążeniu siłami skupionymi"));
    m_Label22[0] = label("e - mimośród obciążenia", indexed("Label22", 0));
    m_Label22[1] = label("względem osi środnika [mm]", indexed("Label22", 1));
    g->addWidget(m_Label22[2], 1, 1, 1, 3, Qt::AlignCenter);
    g->addWidget(m_Label22[0], 0, 4, Qt::AlignCenter);
    g->addWidget(m_Label22[1], 1, 4, Qt::AlignCenter);
    // Scheme i sits in grid row 2 + i, because rows 0 and 1 hold the headings; the scheme labels
    // are named with the indices 12 to 17.
    for (int i = 0; i < 6; ++i) {
        m_Label6[i] = named(new QLabel(QString::number(i + 1) + u8(". schemat obc.")),
                            indexed("Label6", 12 + i));
        m_Label2[i] = named(new QLabel, indexed("Label2", i));
        m_Text17[i] = numberBox(indexed("Text17", i));
        m_Label1[i] = named(new QLabel, indexed("Label1", i));
        m_Text16[i] = numberBox(indexed("Text16", i));
        // Hidden boxes keep their place, so the rows stay in line with their labels.
        for (QWidget *w : {static_cast<QWidget *>(m_Label2[i]),
                           static_cast<QWidget *>(m_Label1[i]),
                           static_cast<QWidget *>(m_Text16[i])}) {
            QSizePolicy keep = w->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            w->setSizePolicy(keep);
        }
        m_Label1[i]->setMinimumWidth(40);
        m_Label2[i]->setMinimumWidth(24);
        g->addWidget(m_Label6[i], 2 + i, 0);
        g->addWidget(m_Label2[i], 2 + i, 1, Qt::AlignRight);
        g->addWidget(m_Text17[i], 2 + i, 2);
        g->addWidget(m_Label1[i], 2 + i, 3);
        g->addWidget(m_Text16[i], 2 + i, 4, Qt::AlignCenter);
    }
    // The rows keep together at the top left; the window's spare room stays below and right.
    g->setRowStretch(8, 1);
    g->setColumnStretch(5, 1);
    m_Picture9 = named(new PictureBox(kSectionPictureSize), "Picture9");
    m_Picture9->setToolTip(
        u8("Kierunek działania siły Qy nie ma znaczenia dla znaku współrzędnej jej przyłożenia"));
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdAkcept");
    describePictureButton(m_cmdOK, "Akceptuj obciążenie miarodajne i kontynuuj obliczenia");
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });

    auto *right = new QVBoxLayout;
    right->addWidget(m_Picture9, 0, Qt::AlignHCenter);
    right->addStretch();
    right->addWidget(m_cmdOK, 0, Qt::AlignRight);
    QWidget *content = design::useOwnTitleBar(*this);
    auto *h = new QHBoxLayout(content);
    h->addLayout(g);
    h->addSpacing(12);
    h->addLayout(right);
    // Tab goes along each row from load to eccentricity, then to the next row's load, and ends at
    // OK. Row 0 has no eccentricity box before it, so its first call names Text17[0] twice.
    for (int i = 0; i < 6; ++i) {
        setTabOrder(i == 0 ? static_cast<QWidget *>(m_Text17[0]) : m_Text16[i - 1], m_Text17[i]);
        setTabOrder(m_Text17[i], m_Text16[i]);
    }
    setTabOrder(m_Text16[5], m_cmdOK);
    setForwardButton(*this, m_cmdOK);
    // Must run before sizeHint() is read: a hidden row gives up its place in loadRows(), so the
    // fixed size depends on which schemes are shown.
    loadRows(contentFolder);
    content->setMinimumSize(QSize(9090 / kTwips, 3990 / kTwips));
    setFixedSize(sizeHint());
    design::CentreForm(this);
}

void LM_SkrB::loadRows(const std::string &contentFolder)
{
    const GoverningLoadState state = LoadGoverningLoadDialog(m_d);
    for (int i = 0; i < 6; ++i) {
        const GoverningLoadRow &row = state.rows[static_cast<std::size_t>(i)];
        m_Text16[i]->setText(QString::fromStdString(row.eccentricityText));
        m_Text17[i]->setText(QString::fromStdString(row.loadText));
        m_Label2[i]->setText(QString::fromStdString(row.symbol));
        m_Label1[i]->setText(QString::fromStdString(row.unit));
        // The boxes of a row have no captions of their own: a reader speaks each by its
        // scheme, its column's heading and, for the load, the symbol and unit beside it.
        QString load = m_Label22[2]->text();
        // With symbol "qz" and unit "kN/m" the text becomes "miarodajne obciążenie qz [kN/m]"; an
        // empty symbol or unit leaves its part out.
        if (!row.symbol.empty())
            load += QLatin1Char(' ') + m_Label2[i]->text();
        if (!row.unit.empty())
            load += u8(" [") + m_Label1[i]->text() + QLatin1Char(']');
        m_Text17[i]->setAccessibleName(inSchemeRow(i, load));
        m_Text16[i]->setAccessibleName(
            inSchemeRow(i, m_Label22[0]->text() + QLatin1Char(' ') + m_Label22[1]->text()));
        // Only a shown row keeps the places of its hidden symbol, unit and eccentricity.
        for (QWidget *w : {static_cast<QWidget *>(m_Label2[i]),
                           static_cast<QWidget *>(m_Label1[i]),
                           static_cast<QWidget *>(m_Text16[i])}) {
            QSizePolicy keep = w->sizePolicy();
            // Replaces the constructor's setting of true, so that a row not shown collapses
            // entirely.
            keep.setRetainSizeWhenHidden(row.visible);
            w->setSizePolicy(keep);
        }
        m_Label6[i]->setVisible(row.visible);
        m_Text17[i]->setVisible(row.visible);
        m_Text16[i]->setVisible(row.visible && row.eccentricityVisible);
        m_Label2[i]->setVisible(row.visible && !row.symbol.empty());
        m_Label1[i]->setVisible(row.visible && !row.unit.empty());
    }
    m_Label22[0]->show();
    m_Label22[1]->show();
    m_sectionPicture = "ilsMe_" + std::to_string(state.picture);
    QImage image(kSectionPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A picture number outside 1 to 6 leaves the image plain white, though m_sectionPicture still
    // holds the name built from it. The painter lives only in this block, so it has finished
    // before the image goes to the box.
    if (state.picture >= 1 && state.picture <= 6) {
        QPainter p(&image);
        p.drawPixmap(
            0, 0, design::loadPicture(contentFolder, m_sectionPicture, kSectionPictureSize));
    }
    m_Picture9->setImage(image);
}

void LM_SkrB::onOkClicked() noexcept
{
    std::array<std::string, 6> loads, eccentricities;
    // Hidden rows are read too, with the texts loadRows() gave them, so index i stays the scheme's
    // position.
    for (int i = 0; i < 6; ++i) {
        loads[static_cast<std::size_t>(i)] = m_Text17[i]->text().toStdString();
        eccentricities[static_cast<std::size_t>(i)] = m_Text16[i]->text().toStdString();
    }
    if (!AcceptGoverningLoad(m_d, loads, eccentricities, m_messages))
        return;
    // Set before accept(), since closeEvent() ignores a close event as long as this is false.
    m_closing = true;
    accept();
}

void LM_SkrB::reject()
{
    // No close box: Escape leaves the window open; OK is its only way out.
}

// Refuses a close that does not come from an accepted OK, such as one asked for by the window
// manager.
void LM_SkrB::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

} // namespace lm::checks
