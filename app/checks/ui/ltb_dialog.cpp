/*
 * Lets the user settle how lateral-torsional buckling of one load scheme is treated: by a typed
 * critical moment, a typed kc, or a kc picked from a choice. LtbDialog builds the shared controls
 * and the rules for closing; its subclasses add their own choice frame, lay out the window and set
 * the starting state. Clicks write the method, and a picked kc, straight into the shared
 * DesignData at index m_s, while typed values are read only on OK. ContinueCalculation tells
 * whether the window was left by OK or by Back.
 */
#include "ltb_dialog.h"

#include "app/design/number_entry.h"
#include "app/design/number_format.h"
#include "app/design/ui/centre_form.h"
#include "app/design/ui/pictures.h"
#include "dialog_widgets.h"
#include "moment_sketch.h"
#include "picture_box.h"

#include <QCloseEvent>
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

namespace lm::checks {

using namespace widgets;
using design::kFalse;
using design::kTrue;

namespace {

// Window sizes are given in twips, 15 to a pixel at 96 dpi.
constexpr int kTwips = 15;
const QColor kTitleColour(0, 0, 192);
const QSize kSchemeSketchSize(2700 / kTwips, 1580 / kTwips);
const QSize kTable66Size(1815 / kTwips, 1095 / kTwips);

// Keeps the index inside the per-scheme arrays whatever CurrentScheme holds: 0 becomes 1, and a
// number above kMaxSchemes becomes kMaxSchemes. The lower bound of 1 also keeps the m_s - 1 used
// for LoadCharacterMy from going negative.
int clampedScheme(const design::DesignData &d)
{
    return std::clamp<int>(d.CurrentScheme, 1, design::kMaxSchemes);
}

} // namespace

LtbDialog::LtbDialog(design::DesignData &d,
                     design::MessageBoxes &messages,
                     const std::string &contentFolder,
                     const char *objectName,
                     const char *title,
                     const char *lastMethod,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(d)
    , m_messages(messages)
    , m_s(clampedScheme(d))
{
    setObjectName(u8(objectName));
    // Stands only until the window is shown, when setCaption() puts the scheme number in front.
    setWindowTitle(u8("Przypadek  obc."));

    m_Label6 = label(title, QStringLiteral("Label6"));
    QFont bold = m_Label6->font();
    bold.setBold(true);
    m_Label6->setFont(bold);
    setTextColour(m_Label6, kTitleColour);

    m_Frame1 = named(new QGroupBox(u8("Zwichrzenie")), "Frame1");
    auto *g = new QGridLayout(m_Frame1);
    const std::array<const char *, 3> methods{
        "Podam moment krytyczny przy zwichrzeniu", "Podam współczynnik poprawkowy", lastMethod};
    for (int i = 0; i < 3; ++i) {
        m_optMCr[i] = named(new QRadioButton(u8(methods[i])), indexed("optMCr", i));
        // clicked() is not emitted by setChecked(), so a subclass constructor that checks an
        // option must also call onMethodClicked() itself. The call is virtual and pure here, hence
        // made only from the lambda and not from this constructor.
        connect(m_optMCr[i], &QRadioButton::clicked, this, [this, i] { onMethodClicked(i); });
    }
    m_Label3 = label("Mcr", QStringLiteral("Label3"));
    m_Label4 = label("kc", QStringLiteral("Label4"));
    m_Label5 = label("kNm", QStringLiteral("Label5"));
    for (int i = 0; i < 2; ++i)
        m_Text1[i] = numberBox(indexed("Text1", i));
    // The starting Mcr of 0.0 lies below the 0.05 that OK demands, so method 0 cannot be accepted
    // until a moment is typed.
    m_Text1[0]->setText(u8("0.0"));
    m_Text1[1]->setText(u8("1.0"));
    m_cmdkc = pictureButton("cmdkc", contentFolder, "cmdkc");
    m_cmdkc->setToolTip(u8("Współczynnik kc"));
    g->addWidget(m_optMCr[0], 0, 0);
    g->addWidget(m_Label3, 0, 1, Qt::AlignRight);
    g->addWidget(m_Text1[0], 0, 2);
    g->addWidget(m_Label5, 0, 3);
    g->addWidget(m_optMCr[1], 1, 0);
    g->addWidget(m_Label4, 1, 1, Qt::AlignRight);
    g->addWidget(m_Text1[1], 1, 2);
    g->addWidget(m_optMCr[2], 2, 0);
    g->addWidget(m_cmdkc, 1, 3, 2, 1, Qt::AlignRight);
    g->setColumnStretch(0, 1);

    m_cmdWroc = pictureButton("cmdWroc", contentFolder, "cmdWrocText");
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdDalej");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdWroc);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    // The row has no parent yet; the subclass adds it to its own layout, which then gives the
    // buttons their parent window.
    m_buttons = buttons;
    connect(m_cmdWroc, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
    connect(m_cmdkc, &QPushButton::clicked, this, [this] { onKcInfoClicked(); });
}

// Method 2 matches neither test, so it disables both boxes: its kc comes from the subclass's own
// frame.
void LtbDialog::enableMethodInputs(int method)
{
    for (QWidget *w : {static_cast<QWidget *>(m_Label3),
                       static_cast<QWidget *>(m_Text1[0]),
                       static_cast<QWidget *>(m_Label5)})
        w->setEnabled(method == 0);
    m_Label4->setEnabled(method == 1);
    m_Text1[1]->setEnabled(method == 1);
}

// Formats the kc stored for scheme m_s, so callers must store the new value before calling.
void LtbDialog::showKc(const char *pattern)
{
    // The box is enabled for the write and disabled again, as the window always did.
    m_Text1[1]->setEnabled(true);
    m_Text1[1]->setText(
        QString::fromStdString(design::formatPattern(m_d.CorrectionFactorKc[m_s], pattern)));
    m_Text1[1]->setEnabled(false);
}

// Only the flag changes here; a method or kc already stored by a click stays in the data.
void LtbDialog::onBackClicked() noexcept
{
    m_d.ContinueCalculation = kFalse;
    closeWith(false);
}

void LtbDialog::onKcInfoClicked() noexcept
{
    m_messages.show("Współczynnik kc",
                    "PN-EN zaleca 0.77 <= kc <= 1.00\r\nIm wiekszy tym bezpieczniej.",
                    design::MessageIcon::Information);
}

// The flag goes up first, so that closeEvent() lets the close through. The base QDialog::reject()
// is named in full because this class's own reject() does nothing and would leave the window open.
void LtbDialog::closeWith(bool goOn)
{
    m_closing = true;
    if (goOn)
        accept();
    else
        QDialog::reject();
}

void LtbDialog::reject()
{
    // No close box: Escape leaves the window open; OK and Back are its only ways out.
}

void LtbDialog::closeEvent(QCloseEvent *event)
{
    // A close the window manager forces is refused like Escape.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

// The caption is rebuilt at each show from CurrentScheme as it is then, whereas m_s stays as it
// was at construction.
void LtbDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setCaption();
}

void LtbDialog::setCaption()
{
    setWindowTitle(QString::fromStdString(design::formatPattern(m_d.CurrentScheme, "##.#"))
                   + u8(" przypadek obc."));
}

// ---- LM_CorMom, LM_CorMomSt

LM_CorMom::LM_CorMom(design::DesignData &d,
                     design::MessageBoxes &messages,
                     const std::string &contentFolder,
                     bool braced,
                     QWidget *parent)
    : LtbDialog(d,
                messages,
                contentFolder,
                braced ? "LM_CorMomSt" : "LM_CorMom",
                braced ? "Pręt stężony" : "Pręt nie stężony",
                "Korzystam z Tablicy 6.6 (wskażę wykres)",
                parent)
{
    m_Frame2 = named(new QGroupBox(u8("Tablica 6.6")), "Frame2");
    auto *f = new QGridLayout(m_Frame2);
    auto *Label1 = label("Dla tego przypadku obciążenia program przyjął wykres momentów jak na "
                         "szkicu obok",
                         QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    m_Picture1 = named(new PictureBox(kSchemeSketchSize), "Picture1");
    auto *Label2 = label("Pomóż programowi dobrać odpowiedni współczynnik kc. Należy zastępczo "
                         "przyjąć jeden z poniższych wykresów (wskaż myszką):",
                         QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    f->addWidget(Label1, 0, 0, 1, 2);
    f->addWidget(m_Picture1, 0, 2, 1, 2, Qt::AlignRight);
    f->addWidget(Label2, 1, 0, 1, 4);
    for (int p = 0; p < 4; ++p) {
        m_Picture2[p] = named(new PictureBox(kTable66Size), indexed("Picture2", p));
        m_Picture2[p]->setCursor(Qt::PointingHandCursor);
        connect(m_Picture2[p], &PictureBox::clicked, this, [this, p] { onSketchClicked(p); });
        f->addWidget(m_Picture2[p], 2, p, Qt::AlignCenter);
    }

    auto *v = new QVBoxLayout(this);
    v->addWidget(Label6());
    v->addWidget(Frame1());
    v->addWidget(m_Frame2);
    v->addLayout(buttonRow());
    // The window is never smaller than 537 x 441 pixels (8055 / 15 by 6615 / 15), but grows if its
    // contents need more.
    setFixedSize(sizeHint().expandedTo(QSize(8055 / kTwips, 6615 / kTwips)));
    setTabOrder(optMCr(0), Text1(0));
    setTabOrder(Text1(0), optMCr(1));
    setTabOrder(optMCr(1), Text1(1));
    setTabOrder(Text1(1), optMCr(2));
    setTabOrder(optMCr(2), cmdkc());
    setTabOrder(cmdkc(), cmdWroc());
    setTabOrder(cmdWroc(), cmdOK());

    // Form.Load
    design::CentreForm(this);
    m_d.ContinueCalculation = kTrue;
    drawSchemeSketch();
    m_chosenSketch = -1;
    for (PictureBox *box : m_Picture2)
        box->setBorder(false);
    // Method 1 is the starting choice. The handler is called by hand to enable the kc box, disable
    // the sketches and store the method; it uses m_Frame2, which must therefore exist by now.
    optMCr(1)->setChecked(true);
    onMethodClicked(1);
    setUpTable66Sketches(contentFolder);
}

// Draws straight into the picture box's own image, so update() is needed at the end to repaint it.
// LoadCharacterMy counts schemes from 0, the moment arrays from 1, hence the two forms of the
// index.
void LM_CorMom::drawSchemeSketch()
{
    QImage &image = m_Picture1->image();
    image = momentSketchBackground(kSchemeSketchSize.width(), kSchemeSketchSize.height());
    DrawMomentSketch(image,
                     m_d.MomentYDiagram[m_s][1],
                     m_d.LoadCharacterMy[m_s - 1],
                     m_d.MomentYEnd1[m_s],
                     m_d.MomentYEnd2[m_s],
                     m_d.MomentYSpan[m_s]);
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setFont(font());
    const QString text = u8("L = ") + QString::number(m_d.Dlugosc) + u8(" mm");
    // On a 180 x 105 image the text starts at (72, 84). The rectangle reaches past the image
    // edges, where drawing is clipped.
    const QRect box(static_cast<int>(0.4 * image.width()),
                    static_cast<int>(0.8 * image.height()),
                    image.width(),
                    image.height());
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    m_Picture1->update();
}

// Picks four pictures from the scheme's end moments M1 and M2 and span moment Ms. For example,
// with diagram type other than 1, M1 = 10, M2 = 4 and Ms = -6, the numbers are 4, 8, 1 and 2: the
// first, third and fourth follow the sign of Ms, and the second also depends on which end moment
// is larger. Under a distributed load these give imlRmwz1_4, imlRmwz1_8, imlRmwz1_1 and
// imlRmwz0_2.
void LM_CorMom::setUpTable66Sketches(const std::string &contentFolder)
{
    // TODO(checks core): the choice of the four sketches comes from the dialog's core logic.
    const float M1 = m_d.MomentYEnd1[m_s], M2 = m_d.MomentYEnd2[m_s], Ms = m_d.MomentYSpan[m_s];
    const bool typeB = m_d.MomentYDiagram[m_s][1] == 1;
    const bool distributed = m_d.LoadCharacterMy[m_s - 1] == 1;
    std::array<int, 4> number{};
    if (typeB) {
        number[0] = M1 > 0 ? 4 : 3;
        if (std::fabs(M2) > std::fabs(M1))
            number[1] = M2 > 0 ? 8 : 7;
        else
            number[1] = M1 > 0 ? 6 : 5;
    } else {
        number[0] = Ms < 0 ? 4 : 3;
        if (std::fabs(M2) >= std::fabs(M1))
            number[1] = Ms < 0 ? 6 : 5;
        else
            number[1] = Ms < 0 ? 8 : 7;
    }
    // The last two numbers are opposites, 1 and 2 or 2 and 1, except that Ms = 0 gives 2 for both.
    number[2] = Ms < 0 ? 1 : 2;
    number[3] = Ms > 0 ? 1 : 2;
    const std::string list = distributed ? "imlRmwz1_" : "imlRmwz2_";
    // Entry p belongs to the sketch at position p, and onSketchClicked() reads it by that
    // position; the two arrays must keep the same order.
    m_sketchKc = distributed ? std::array<float, 4>{0.90f, 0.91f, 0.94f, 1.00f}
                             : std::array<float, 4>{0.77f, 0.82f, 0.86f, 1.00f};
    for (int p = 0; p < 4; ++p) {
        m_sketchPicture[p] = (p == 3 ? std::string("imlRmwz0_") : list) + std::to_string(number[p]);
        QImage image(kTable66Size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(
            0, 0, design::loadPicture(contentFolder, m_sketchPicture[p], kTable66Size));
        painter.end();
        m_Picture2[p]->setImage(image);
    }
}

// Disabling the frame also stops its sketches from taking mouse clicks, so a kc can be picked only
// under method 2.
void LM_CorMom::onMethodClicked(int i) noexcept
{
    enableMethodInputs(i);
    m_Frame2->setEnabled(i == 2);
    m_d.LtbMethod[m_s] = static_cast<design::Int16>(i);
}

// Clears all borders first so that just one sketch looks chosen. The kc is stored at once, which
// is why OK need only check that m_chosenSketch is no longer -1.
void LM_CorMom::onSketchClicked(int p) noexcept
{
    for (PictureBox *box : m_Picture2)
        box->setBorder(false);
    m_Picture2[p]->setBorder(true);
    m_chosenSketch = p;
    m_d.CorrectionFactorKc[m_s] = m_sketchKc[p];
    showKc("#0.000");
}

void LM_CorMom::onOkClicked() noexcept
{
    // TODO(checks core): the checks come from the dialog's core logic.
    switch (m_d.LtbMethod[m_s]) {
    case 0:
        // The parsed value is stored before the check, so a refused one stays in the data: 0.04 is
        // stored and refused, 0.05 passes. The window stays open for another try.
        m_d.CriticalMoment[m_s] = design::ParseNumber(Text1(0)->text().toStdString(), m_messages);
        if (m_d.CriticalMoment[m_s] < 0.05f) {
            m_messages.show("UWAGA!",
                            "Musisz podać wartośc Momentu krytycznego Mcr",
                            design::MessageIcon::Critical);
            return;
        }
        break;
    case 1:
        m_d.CorrectionFactorKc[m_s] =
            design::ParseNumber(Text1(1)->text().toStdString(), m_messages);
        break;
    default:
        if (m_chosenSketch == -1) {
            m_messages.show("UWAGA!",
                            "Musisz wskazać jeden z proponowanych przypadków \r\nlub ponownie "
                            "określić rozkład momentów zginających.",
                            design::MessageIcon::Critical);
            return;
        }
        break;
    }
    m_d.ContinueCalculation = kTrue;
    closeWith(true);
}

// ---- LM_CorMSt

LM_CorMSt::LM_CorMSt(design::DesignData &d,
                     design::MessageBoxes &messages,
                     const std::string &contentFolder,
                     QWidget *parent)
    : LtbDialog(
        d, messages, contentFolder, "LM_CorMSt", "Pręt stężony", "Korzystam z opcji", parent)
{
    m_Frame2 = named(new QGroupBox(u8("Opcje")), "Frame2");
    auto *f = new QVBoxLayout(m_Frame2);
    const std::array<const char *, 2> options{"Jest jedno stężenie  kc=0.800",
                                              "Jest więcej stężen  kc=0.902"};
    for (int i = 0; i < 2; ++i) {
        m_optkcRG[i] = named(new QRadioButton(u8(options[i])), indexed("optkcRG", i));
        connect(m_optkcRG[i], &QRadioButton::clicked, this, [this, i] { onBracingClicked(i); });
        f->addWidget(m_optkcRG[i]);
    }
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label6());
    v->addWidget(Frame1());
    v->addWidget(m_Frame2);
    v->addLayout(buttonRow());
    setFixedSize(sizeHint().expandedTo(QSize(8070 / kTwips, 4230 / kTwips)));
    setTabOrder(optMCr(0), Text1(0));
    setTabOrder(Text1(0), optMCr(1));
    setTabOrder(optMCr(1), Text1(1));
    setTabOrder(Text1(1), optMCr(2));
    setTabOrder(optMCr(2), cmdkc());
    setTabOrder(cmdkc(), m_optkcRG[0]);
    setTabOrder(m_optkcRG[0], m_optkcRG[1]);
    setTabOrder(m_optkcRG[1], cmdWroc());
    setTabOrder(cmdWroc(), cmdOK());

    // Form.Load
    design::CentreForm(this);
    m_d.ContinueCalculation = kTrue;
    // The order matters: onBracingClicked(0) stores kc = 0.800, so the neutral starting value of 1
    // has to be written after it.
    m_optkcRG[0]->setChecked(true);
    onBracingClicked(0);
    optMCr(1)->setChecked(true);
    onMethodClicked(1);
    m_d.CorrectionFactorKc[m_s] = 1;
    showKc("0.000");
}

void LM_CorMSt::onBracingClicked(int i) noexcept
{
    m_d.CorrectionFactorKc[m_s] = i == 0 ? 0.800f : 0.902f;
    showKc("0.000");
}

void LM_CorMSt::onMethodClicked(int i) noexcept
{
    enableMethodInputs(i);
    m_Frame2->setEnabled(i == 2);
    // Each switch to method 2 starts again from one brace and 0.800, even if 0.902 was picked
    // before, so that the option checked and the stored kc agree.
    if (i == 2) {
        m_optkcRG[0]->setChecked(true);
        m_d.CorrectionFactorKc[m_s] = 0.800f;
        showKc("0.000");
    }
    m_d.LtbMethod[m_s] = static_cast<design::Int16>(i);
}

void LM_CorMSt::onOkClicked() noexcept
{
    switch (m_d.LtbMethod[m_s]) {
    case 0:
        m_d.CriticalMoment[m_s] = design::ParseNumber(Text1(0)->text().toStdString(), m_messages);
        if (m_d.CriticalMoment[m_s] < 0.05f) {
            m_messages.show("UWAGA!",
                            "Musisz podać wartośc Momentu krytycznego Mcr",
                            design::MessageIcon::Critical);
            return;
        }
        break;
    case 1:
        m_d.CorrectionFactorKc[m_s] =
            design::ParseNumber(Text1(1)->text().toStdString(), m_messages);
        break;
    // Method 2 needs no check: onMethodClicked() has already checked an option and stored its kc.
    default:
        break;
    }
    m_d.ContinueCalculation = kTrue;
    closeWith(true);
}

} // namespace lm::checks
