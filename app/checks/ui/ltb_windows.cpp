/*
 * Builds and runs the lateral-torsional buckling dialogs around one LtbDialogState held by the
 * base class. The base constructor makes the common controls and loads the state; each subclass
 * then builds its lower frame, passes it to layOut and calls showState last, since that needs both
 * the frame and the state. A click on a method, sketch or bracing option saves typed text into the
 * state, lets the ltb_dialog functions change state and design data, and calls showState to
 * refresh the controls. OK and Back both leave through closeWith, whose flag makes closeEvent let
 * the window go.
 */
#include "ltb_windows.h"

#include "app/design/gui/pictures.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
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

namespace lm::checks {

using namespace widgets;

namespace {

// Window sizes are given in twips, 15 to a pixel at 96 dpi.
constexpr int kTwips = 15;
const QColor kTitleColour(0, 0, 192);
// Integer division drops the remainder: 2700 / 15 is 180 and 1580 / 15 is 105, so the scheme
// sketch is 180 by 105 pixels.
const QSize kSchemeSketchSize(2700 / kTwips, 1580 / kTwips);
const QSize kTable66Size(1815 / kTwips, 1095 / kTwips);

/// What a Table 6.6 sketch shows, as its picture says it: the load, the signs of the moments and
/// kc. A reader speaks it for the sketch, which has no words of its own.
QString table66SketchName(const TableSketch &sketch)
{
    // Indexed by picture - 1, so the order must follow the picture numbers: picture 3 reads entry
    // 2, negative moments at both ends and a positive one in the span. The distributed and
    // concentrated lists share these texts.
    static const std::array<const char *, 8> diagrams{
        "bez momentów na końcach, moment w przęśle ujemny",
        "bez momentów na końcach, moment w przęśle dodatni",
        "momenty na obu końcach ujemne, moment w przęśle dodatni",
        "momenty na obu końcach dodatnie, moment w przęśle ujemny",
        "moment na lewym końcu ujemny, w przęśle dodatni, prawy koniec bez momentu",
        "moment na lewym końcu dodatni, w przęśle ujemny, prawy koniec bez momentu",
        "moment na prawym końcu ujemny, w przęśle dodatni, lewy koniec bez momentu",
        "moment na prawym końcu dodatni, w przęśle ujemny, lewy koniec bez momentu"};
    // Stays empty when a distributed or concentrated sketch has a picture number outside 1 to 8;
    // the name then consists of its opening words and kc alone.
    QString shows;
    if (sketch.list == SketchList::Uniform) {
        shows = u8(sketch.picture == 1 ? "stały moment dodatni" : "stały moment ujemny");
    } else if (sketch.picture >= 1 && sketch.picture <= 8) {
        shows = u8(sketch.list == SketchList::Distributed ? "obciążenie ciągłe, "
                                                          : "obciążenie skupione, ")
                + u8(diagrams[static_cast<std::size_t>(sketch.picture - 1)]);
    }
    return u8("Przyjmij wykres: ") + shows + u8("; kc = ")
           + QString::number(static_cast<double>(sketch.kc), 'f', 2);
}

/// `texts` told as one: each a sentence of its own, ended by a full stop where it has no mark.
QString asSentences(const QStringList &texts)
{
    QStringList sentences;
    for (const QString &text : texts) {
        // The empty check must come first, because back() needs at least one character. A caption
        // ending in a colon is kept as it is, while an empty text becomes a lone full stop.
        const bool ended = !text.isEmpty() && QStringLiteral(".:!?").contains(text.back());
        sentences.push_back(ended ? text : text + QLatin1Char('.'));
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace

std::string table66PictureName(const TableSketch &sketch)
{
    // Any list other than Distributed and Concentrated gets the imlRmwz0_ prefix. A Distributed
    // sketch with picture 3 gives imlRmwz1_3.
    const char *list = sketch.list == SketchList::Distributed    ? "imlRmwz1_"
                       : sketch.list == SketchList::Concentrated ? "imlRmwz2_"
                                                                 : "imlRmwz0_";
    return list + std::to_string(sketch.picture);
}

LtbWindowBase::LtbWindowBase(design::DesignData &d,
                             design::MessageBoxes &messages,
                             const std::string &contentFolder,
                             LtbWindow window,
                             const char *lastMethod,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(d)
    , m_messages(messages)
{
    setObjectName(u8(ltbWindowName(window)));
    setWindowTitle(u8("Przypadek obc."));

    m_Label6 = named(new QLabel, "Label6");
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
        // clicked is emitted for a user's click but not for setChecked, so showState can check an
        // option without running this handler again. The index is captured by value, as the loop
        // variable no longer exists when the click comes.
        connect(m_optMCr[i], &QRadioButton::clicked, this, [this, i] { onMethodClicked(i); });
    }
    m_Label3 = label("Mcr", QStringLiteral("Label3"));
    m_Label4 = label("kc", QStringLiteral("Label4"));
    m_Label5 = label("kNm", QStringLiteral("Label5"));
    for (int i = 0; i < 2; ++i)
        m_Text1[i] = numberBox(indexed("Text1", i));
    // A reader would speak both boxes with their frame's title: each is named by what it holds,
    // and labelled by its caption.
    m_Text1[0]->setAccessibleName(u8("Moment krytyczny Mcr [kNm]"));
    m_Text1[1]->setAccessibleName(u8("Współczynnik poprawkowy kc"));
    m_Label3->setBuddy(m_Text1[0]);
    m_Label4->setBuddy(m_Text1[1]);
    m_cmdkc = pictureButton("cmdkc", contentFolder, "cmdkc");
    g->addWidget(m_optMCr[0], 0, 0);
    g->addWidget(m_Label3, 0, 1, Qt::AlignRight);
    g->addWidget(m_Text1[0], 0, 2);
    g->addWidget(m_Label5, 0, 3);
    g->addWidget(m_optMCr[1], 1, 0);
    g->addWidget(m_Label4, 1, 1, Qt::AlignRight);
    g->addWidget(m_Text1[1], 1, 2);
    g->addWidget(m_optMCr[2], 2, 0);
    // Spans rows 1 and 2, beside both the typed kc and the last method.
    g->addWidget(m_cmdkc, 1, 3, 2, 1, Qt::AlignRight);
    g->setColumnStretch(0, 1);

    m_cmdWroc = pictureButton("cmdWroc", contentFolder, "cmdWrocText");
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdDalej");
    describePictureButton(m_cmdkc, "Współczynnik kc: informacja o zalecanych wartościach");
    describePictureButton(m_cmdWroc, "Wróć: przerwij obliczenia");
    describePictureButton(m_cmdOK, "Dalej: przyjmij Mcr lub kc i kontynuuj obliczenia");
    connect(m_cmdWroc, &QPushButton::clicked, this, [this] { onBackClicked(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
    connect(m_cmdkc, &QPushButton::clicked, this, [this] { onKcInfoClicked(); });

    // Form.Load: what the window shows comes from the dialog's load.
    m_state = LoadLtbDialog(m_d, window);
}

void LtbWindowBase::layOut(QGroupBox *frame2,
                           QSize designTwips,
                           const std::vector<QWidget *> &frame2Tabs)
{
    // Null until this call; showState tests for that before it touches the frame.
    m_Frame2 = frame2;
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdWroc);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    QWidget *content = design::useOwnTitleBar(*this);
    auto *v = new QVBoxLayout(content);
    v->addWidget(m_Label6);
    v->addWidget(m_Frame1);
    v->addWidget(frame2);
    v->addLayout(buttons);
    // The design size is a lower bound for the content: 8055 by 6615 twips gives 537 by 441
    // pixels. The window is then fixed at its size hint, which leaves room for texts that need
    // more.
    content->setMinimumSize(designTwips / kTwips);
    setFixedSize(sizeHint());

    // Tab goes through the top frame row by row, then the subclass's choices, then Back and OK.
    // setTabOrder links only widgets of the same window, so this has to follow the layouts, which
    // bring them all into this one.
    std::vector<QWidget *> order{
        m_optMCr[0], m_Text1[0], m_optMCr[1], m_Text1[1], m_optMCr[2], m_cmdkc};
    order.insert(order.end(), frame2Tabs.begin(), frame2Tabs.end());
    order.push_back(m_cmdWroc);
    order.push_back(m_cmdOK);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Enter in the window presses OK.
    setForwardButton(*this, m_cmdOK);
    design::CentreForm(this);
}

// Writes the state into the controls and reads nothing back, so typed text must already be in
// m_state or it is overwritten here. The overrides call this version first and then set the
// controls of their own frame.
void LtbWindowBase::showState()
{
    m_Label6->setText(QString::fromStdString(m_state.title));
    // The title line alone tells which case the window is for, and Frame2's captions what to do
    // there. A reader says neither as the window opens (the title is too short to be read as a
    // loose caption, the captions are labelled by their frame), but it says the description.
    QStringList told{m_Label6->text()};
    for (const QLabel *l : m_instructions)
        told.push_back(l->text());
    setAccessibleDescription(asSentences(told));
    m_Text1[0]->setText(QString::fromStdString(m_state.mcrText));
    m_Text1[1]->setText(QString::fromStdString(m_state.kcText));
    // Guards the array index; with a method outside 0 to 2 the options stay as they are.
    if (m_state.method >= 0 && m_state.method <= 2)
        m_optMCr[m_state.method]->setChecked(true);
    // The casts give the list a single element type, since labels and line edits are different
    // classes.
    for (QWidget *w : {static_cast<QWidget *>(m_Label3),
                       static_cast<QWidget *>(m_Text1[0]),
                       static_cast<QWidget *>(m_Label5)})
        w->setEnabled(m_state.mcrEnabled);
    m_Label4->setEnabled(m_state.kcEnabled);
    m_Text1[1]->setEnabled(m_state.kcEnabled);
    // A disabled frame disables its children too, so the sketches or bracing options take neither
    // clicks nor focus while choicesEnabled is false.
    if (m_Frame2)
        m_Frame2->setEnabled(m_state.choicesEnabled);
}

void LtbWindowBase::takeTypedTexts()
{
    m_state.mcrText = m_Text1[0]->text().toStdString();
    m_state.kcText = m_Text1[1]->text().toStdString();
}

void LtbWindowBase::onMethodClicked(int i) noexcept
{
    // The order matters: the typed texts go into the state first, the core logic then works on
    // that state, and showState puts the result back into the boxes.
    takeTypedTexts();
    ChooseLtbMethod(m_d, m_state, i);
    showState();
}

void LtbWindowBase::onOkClicked() noexcept
{
    // When the check refuses, the window stays open and showState is not called, so the boxes keep
    // exactly what was typed.
    takeTypedTexts();
    if (AcceptLtbDialog(m_d, m_state, m_state.mcrText, m_state.kcText, m_messages))
        closeWith(true);
}

void LtbWindowBase::onBackClicked() noexcept
{
    // The design data is told of the stop before the dialog closes with the Rejected result. Typed
    // texts are not collected on this way out.
    BackLtbDialog(m_d);
    closeWith(false);
}

void LtbWindowBase::onKcInfoClicked() noexcept
{
    m_messages.show(kcInformationMessage());
}

void LtbWindowBase::closeWith(bool goOn)
{
    // Set before leaving, so that closeEvent accepts a close from here on. The base reject is
    // called by its full name because the override in this class does nothing.
    m_closing = true;
    if (goOn)
        accept();
    else
        QDialog::reject();
}

void LtbWindowBase::reject()
{
    // No close box: Escape leaves the window open; OK and Back are its only ways out.
}

void LtbWindowBase::closeEvent(QCloseEvent *event)
{
    // A close the window manager forces is refused like Escape.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

void LtbWindowBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set at each showing, because the caption depends on the scheme current at that moment; the
    // title from the constructor only stands in until then.
    setWindowTitle(QString::fromStdString(ltbCaption(m_d.CurrentScheme)));
}

// ---- LM_CorMom, LM_CorMomSt

LM_CorMom::LM_CorMom(design::DesignData &d,
                     design::MessageBoxes &messages,
                     const std::string &contentFolder,
                     bool braced,
                     QWidget *parent)
    : LtbWindowBase(d,
                    messages,
                    contentFolder,
                    braced ? LtbWindow::CorMomSt : LtbWindow::CorMom,
                    "Korzystam z Tablicy 6.6 (wskażę wykres)",
                    parent)
{
    // The base constructor has already loaded m_state, so the scheme and the four sketches can be
    // read from here on.
    auto *frame = named(new QGroupBox(u8("Tablica 6.6")), "Frame2");
    auto *f = new QGridLayout(frame);
    auto *Label1 = label("Dla tego przypadku obciążenia program przyjął wykres momentów jak na "
                         "szkicu obok",
                         QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // Display only: it is neither made pickable nor connected to a handler, unlike the four
    // sketches below.
    m_Picture1 = named(new PictureBox(kSchemeSketchSize), "Picture1");
    // Not spoken with its frame's title, as the sketches to pick are not.
    m_Picture1->setAccessibleName(u8("Szkic wykresu momentów przyjętego dla tego przypadku "
                                     "obciążenia"));
    auto *Label2 = label("Pomóż programowi dobrać odpowiedni współczynnik kc. Należy zastępczo "
                         "przyjąć jeden z poniższych wykresów (wskaż myszką):",
                         QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // Must be filled before showState runs, which joins these captions to the title for the
    // window's description.
    m_instructions = {Label1, Label2};
    f->addWidget(Label1, 0, 0, 1, 2);
    f->addWidget(m_Picture1, 0, 2, 1, 2, Qt::AlignRight);
    f->addWidget(Label2, 1, 0, 1, 4);
    for (int p = 0; p < 4; ++p) {
        m_Picture2[p] = named(new PictureBox(kTable66Size), indexed("Picture2", p));
        m_Picture2[p]->setCursor(Qt::PointingHandCursor);
        // Space and a screen reader's Press pick a sketch as a click does; while method 2 is
        // not chosen the frame is disabled and Tab passes the sketches by.
        m_Picture2[p]->setKeyboardPickable();
        // The position p is the index used throughout: for the box, its sketch in the state, its
        // picture name and chosenSketch.
        connect(m_Picture2[p], &PictureBox::clicked, this, [this, p] { onSketchClicked(p); });
        f->addWidget(m_Picture2[p], 2, p, Qt::AlignCenter);
    }
    layOut(frame, QSize(8055, 6615), {m_Picture2[0], m_Picture2[1], m_Picture2[2], m_Picture2[3]});
    // Called once, here: the scheme and the offered sketches are drawn at construction, and later
    // clicks change only borders, texts and enabled controls.
    drawSchemeSketch();
    showTable66Sketches(contentFolder);
    showState();
}

void LM_CorMom::drawSchemeSketch()
{
    // A reference to the box's own image, painted in place. Nothing tells the box of the change,
    // hence the update() at the end.
    QImage &image = m_Picture1->image();
    image = momentSketchBackground(kSchemeSketchSize.width(), kSchemeSketchSize.height());
    DrawMomentSketch(image, m_d, m_state.scheme, font());
    m_Picture1->update();
}

void LM_CorMom::showTable66Sketches(const std::string &contentFolder)
{
    for (int p = 0; p < 4; ++p) {
        m_sketchPicture[p] = table66PictureName(m_state.sketches[p]);
        QImage image(kTable66Size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, and transparent parts of the picture would let them
        // show through.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(
            0, 0, design::loadPicture(contentFolder, m_sketchPicture[p], kTable66Size));
        // The painter must let go of the image before setImage shares its pixels.
        painter.end();
        m_Picture2[p]->setImage(image);
        describePictureButton(m_Picture2[p], table66SketchName(m_state.sketches[p]));
    }
}

void LM_CorMom::showState()
{
    LtbWindowBase::showState();
    // At most one box gets the border; a chosenSketch outside 0 to 3 clears all four.
    for (int p = 0; p < 4; ++p)
        m_Picture2[p]->setBorder(p == m_state.chosenSketch);
}

void LM_CorMom::onSketchClicked(int p) noexcept
{
    // Only the Mcr text is saved, since the pick is what supplies kc. If the pick is not taken,
    // nothing is redrawn and both boxes keep their text.
    m_state.mcrText = Text1(0)->text().toStdString();
    if (PickLtbSketch(m_d, m_state, p))
        showState();
}

// ---- LM_CorMSt

LM_CorMSt::LM_CorMSt(design::DesignData &d,
                     design::MessageBoxes &messages,
                     const std::string &contentFolder,
                     QWidget *parent)
    : LtbWindowBase(d, messages, contentFolder, LtbWindow::CorMSt, "Korzystam z opcji", parent)
{
    auto *frame = named(new QGroupBox(u8("Opcje")), "Frame2");
    auto *f = new QVBoxLayout(frame);
    const std::array<const char *, 2> options{"Jest jedno stężenie kc=0.800",
                                              "Jest więcej stężeń kc=0.902"};
    for (int i = 0; i < 2; ++i) {
        m_optkcRG[i] = named(new QRadioButton(u8(options[i])), indexed("optkcRG", i));
        // As with the methods, clicked is not emitted by the setChecked in showState, so a refresh
        // does not count as a choice.
        connect(m_optkcRG[i], &QRadioButton::clicked, this, [this, i] { onBracingClicked(i); });
        f->addWidget(m_optkcRG[i]);
    }
    layOut(frame, QSize(8070, 4230), {m_optkcRG[0], m_optkcRG[1]});
    showState();
}

void LM_CorMSt::showState()
{
    LtbWindowBase::showState();
    // Any value but 1 falls back to option 0, so one of the two options is always checked, even
    // while the frame is disabled.
    const int option = m_state.bracingOption == 1 ? 1 : 0;
    m_optkcRG[option]->setChecked(true);
}

void LM_CorMSt::onBracingClicked(int i) noexcept
{
    // The kc box is not read: once the option is taken, showState refills it from the state.
    m_state.mcrText = Text1(0)->text().toStdString();
    if (ChooseBracingOption(m_d, m_state, i))
        showState();
}

} // namespace lm::checks
