/*
 * Builds and runs the dialog for one support point, in a shorter form for open profiles and a
 * longer one for the tube, chosen by the flag given at construction. The constructor lays out the
 * widgets and ends in load(), which fills them from a state object made out of the shared design
 * data. A click on a support kind changes that state, and showKind() carries it back to the
 * controls. The edited texts are read once, when Next is pressed. Next, Skip and Exit each call a
 * free function and leave through closeWith(), which alone lets the window close.
 */
#include "support_window.h"

#include "app/checks/tube_support_dialog.h"
#include "app/design/gui/pictures.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "dialog_widgets.h"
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

/// A caption whose symbol carries an index: `before` ends with the symbol, `after` follows the
/// index; blanks are kept as typed.
QLabel *indexedCaption(const char *name, const char *before, const char *index, const char *after)
{
    auto *l = named(new QLabel, name);
    l->setTextFormat(Qt::RichText);
    // Rich text would collapse the blanks before the equals sign, hence the pre span. Only
    // `before` is escaped; `index` and `after` go in as markup, so they must not hold a bare < or
    // &.
    l->setText(u8("<span style='white-space:pre'>") + u8(before).toHtmlEscaped() + u8("<sub>")
               + u8(index) + u8("</sub>") + u8(after) + u8("</span>"));
    return l;
}

} // namespace

// The dialog keeps references to d, messages and trace, so these must outlive it; contentFolder is
// needed only here, for the pictures.
SupportDialog::SupportDialog(design::DesignData &d,
                             design::MessageBoxes &messages,
                             design::TraceFiles &trace,
                             const std::string &contentFolder,
                             bool tube,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(d)
    , m_messages(messages)
    , m_trace(trace)
    , m_tube(tube)
{
    setObjectName(tube ? QStringLiteral("LME_Podpar") : QStringLiteral("LME_Podpar0"));

    auto *g = new QGridLayout;
    // The last addWidget of each grid row advances the counter, so the rows that only the tube has
    // push the later ones down without fixed numbers.
    int row = 0;
    g->addWidget(indexedCaption("Label1", "h", "w", "  ="), row, 0, Qt::AlignRight);
    m_Label3 = named(new QLabel, "Label3");
    setTextColour(m_Label3, Qt::red);
    g->addWidget(m_Label3, row++, 1, 1, 2);

    auto *Label15 = label("Symbol podpory:", QStringLiteral("Label15"));
    g->addWidget(Label15, row, 0, Qt::AlignRight);
    m_Text6 = named(new QLineEdit, "Text6");
    m_Text6->setFixedWidth(70);
    g->addWidget(m_Text6, row++, 1);
    labelBox(m_Text6, Label15);

    if (tube) {
        auto *frame = named(new QGroupBox(u8("Typ podpory")), "frmKategoria");
        auto *kinds = new QHBoxLayout(frame);
        // Slot 0 is a filler: kinds count from 1, so kind 2 reads captions[2] and fills
        // m_optKategoria[2], while m_optKategoria[0] stays null.
        const std::array<const char *, 3> captions{"", "Podpora skrajna", "Podpora pośrednia"};
        for (int kind = 1; kind <= 2; ++kind) {
            m_optKategoria[kind] =
                named(new QRadioButton(u8(captions[kind])), indexed("optKategoria", kind));
            kinds->addWidget(m_optKategoria[kind]);
            connect(m_optKategoria[kind], &QRadioButton::clicked, this, [this, kind] {
                onKindClicked(kind);
            });
        }
        g->addWidget(frame, row++, 0, 1, 3);
    }

    auto *Label14 =
        label("Odległość końca elementu od skraju podpory c =", QStringLiteral("Label14"));
    m_Text5 = numberBox(QStringLiteral("Text5"));
    auto *Label6_1 = label("mm", indexed("Label6", 1));
    g->addWidget(Label14, row, 0, Qt::AlignRight);
    g->addWidget(m_Text5, row, 1);
    g->addWidget(Label6_1, row++, 2);
    labelBox(m_Text5, Label14, Label6_1);
    m_endDistanceControls = {Label14, m_Text5, Label6_1};

    auto *Label4 = indexedCaption("Label4", "Szerokość podpory s", "s", "   =");
    auto *Label6_0 = label("mm", indexed("Label6", 0));
    m_Text1 = numberBox(QStringLiteral("Text1"));
    g->addWidget(Label4, row, 0, Qt::AlignRight);
    g->addWidget(m_Text1, row, 1);
    g->addWidget(Label6_0, row++, 2);
    labelBox(m_Text1, Label4, Label6_0);

    auto *Label7 = indexedCaption("Label7", "Moment zginający na podporze M", "y,Ed", "        =");
    auto *Label9 = label("kNm", QStringLiteral("Label9"));
    m_Text2 = numberBox(QStringLiteral("Text2"));
    g->addWidget(Label7, row, 0, Qt::AlignRight);
    g->addWidget(m_Text2, row, 1);
    g->addWidget(Label9, row++, 2);
    labelBox(m_Text2, Label7, Label9);

    auto *Label10 = indexedCaption("Label10", "Siła skupiona (reakcja) F", "Ed", "     =");
    auto *Label12_0 = label("kN", indexed("Label12", 0));
    m_Text3 = numberBox(QStringLiteral("Text3"));
    g->addWidget(Label10, row, 0, Qt::AlignRight);
    g->addWidget(m_Text3, row, 1);
    g->addWidget(Label12_0, row++, 2);
    labelBox(m_Text3, Label10, Label12_0);

    // Created for both variants because load() writes to it and onNextClicked() reads it without
    // asking which variant runs.
    m_Text4 = numberBox(QStringLiteral("Text4"));
    if (tube) {
        auto *Label13 =
            indexedCaption("Label13", "Max. siła poprzeczna przy podporze V", "Ed,1", "       =");
        auto *unit = label("kN", indexed("Label12", 1));
        g->addWidget(Label13, row, 0, Qt::AlignRight);
        g->addWidget(m_Text4, row, 1);
        g->addWidget(unit, row++, 2);
        labelBox(m_Text4, Label13, unit);
        // The fourth slot stays null, and for open profiles all four do, which is why showKind()
        // tests each pointer here but not in m_endDistanceControls.
        m_shearControls = {Label13, m_Text4, unit, nullptr};
    } else {
        m_Text4->hide();
    }

    const QSize sketch = tube ? QSize(320, 160) : QSize(240, 160);
    m_Picture1 = named(new PictureBox(sketch), "Picture1");
    // A new QImage has undefined pixels, so it is filled before the picture is drawn. The inner
    // block ends the painter before setImage() takes the image.
    QImage image(sketch, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawPixmap(
            0, 0, design::loadPicture(contentFolder, tube ? "LME_Podpar" : "LME_Podpar0", sketch));
    }
    m_Picture1->setImage(image);

    m_cmdExit = pictureButton("cmdExit", contentFolder, "cmdExit");
    m_cmdPomin = pictureButton("cmdPomin", contentFolder, "cmdPomin");
    m_cmdDalej = pictureButton("cmdDalej", contentFolder, "cmdDalej");
    describePictureButton(m_cmdExit, "Wyjście: przerwij obliczenia bez raportu");
    describePictureButton(
        m_cmdPomin,
        "Pomiń: nie sprawdzaj nośności środnika na tej podporze i kontynuuj obliczenia");
    describePictureButton(m_cmdDalej,
                          "Dalej: sprawdź nośność środnika na podporze i kontynuuj obliczenia");
    connect(m_cmdExit, &QPushButton::clicked, this, [this] { onExitClicked(); });
    connect(m_cmdPomin, &QPushButton::clicked, this, [this] { onSkipClicked(); });
    connect(m_cmdDalej, &QPushButton::clicked, this, [this] { onNextClicked(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdExit);
    buttons->addStretch();
    buttons->addWidget(m_cmdPomin);
    buttons->addStretch();
    buttons->addWidget(m_cmdDalej);

    auto *v = new QVBoxLayout(design::useOwnTitleBar(*this));
    auto *top = new QHBoxLayout;
    top->addLayout(g);
    top->addSpacing(8);
    top->addWidget(m_Picture1, 0, Qt::AlignTop);
    v->addLayout(top);
    v->addLayout(buttons);

    // setTabOrder() works on pairs within one window, so this runs after the layouts have given
    // the widgets their parent, and each call starts from the widget linked last. The order
    // follows the grid from top to bottom, then the buttons.
    QWidget *previous = m_Text6;
    const auto chain = [&](QWidget *w) {
        setTabOrder(previous, w);
        previous = w;
    };
    if (tube) {
        chain(m_optKategoria[1]);
        chain(m_optKategoria[2]);
    }
    chain(m_Text5);
    chain(m_Text1);
    chain(m_Text2);
    chain(m_Text3);
    if (tube)
        chain(m_Text4);
    chain(m_cmdExit);
    chain(m_cmdPomin);
    chain(m_cmdDalej);
    setForwardButton(*this, m_cmdDalej);

    // The size is fixed before load(), whose first step is CentreForm(), so that call meets the
    // final size.
    setFixedSize(sizeHint());
    load();
}

// Runs once, at the end of the constructor, since it writes to widgets that must already exist.
// showKind() comes last because it depends on the freshly loaded m_state.
void SupportDialog::load()
{
    design::CentreForm(this);
    m_state = m_tube ? LoadTubeSupportDialog(m_d) : LoadSupportDialog(m_d);
    setWindowTitle(QString::fromStdString(m_state.caption));
    m_Label3->setText(QString::fromStdString(m_state.webHeightText));
    m_Text1->setText(QString::fromStdString(m_state.bearingText));
    m_Text2->setText(QString::fromStdString(m_state.momentText));
    m_Text3->setText(QString::fromStdString(m_state.forceText));
    m_Text4->setText(QString::fromStdString(m_state.shearText));
    m_Text5->setText(QString::fromStdString(m_state.endDistanceText));
    m_Text6->setText(QString::fromStdString(m_state.symbol));
    showKind();
}

void SupportDialog::showKind()
{
    // The range test keeps the index off the null slot 0; with a kind other than 1 or 2 the
    // buttons stay as they are. setChecked() does not emit clicked, so this cannot call
    // onKindClicked() again.
    if (m_tube && (m_state.kind == 1 || m_state.kind == 2))
        m_optKategoria[m_state.kind]->setChecked(true);
    for (QWidget *w : m_shearControls)
        if (w)
            w->setEnabled(m_state.shearEnabled);
    for (QWidget *w : m_endDistanceControls)
        w->setEnabled(m_state.endDistanceEnabled);
}

// Passes the choice on at once, not when Next is pressed, then redraws from m_state, since the
// kind may decide which of the V and c boxes can be edited.
void SupportDialog::onKindClicked(int kind) noexcept
{
    ChooseSupportKind(m_d, m_state, kind);
    showKind();
}

void SupportDialog::onNextClicked() noexcept
{
    // Filled by position, Text1 to Text6, so this order must match the members of
    // SupportDialogTexts.
    const SupportDialogTexts texts{m_Text1->text().toStdString(),
                                   m_Text2->text().toStdString(),
                                   m_Text3->text().toStdString(),
                                   m_Text4->text().toStdString(),
                                   m_Text5->text().toStdString(),
                                   m_Text6->text().toStdString()};
    const bool done = m_tube ? NextTubeSupportDialog(m_d, texts, m_messages)
                             : NextSupportDialog(m_d, texts, m_messages);
    // When the Next function returns false the dialog stays open with the typed texts untouched,
    // and the user can correct them and press again.
    if (done)
        closeWith(Answer::Next);
}

void SupportDialog::onSkipClicked() noexcept
{
    SkipSupportDialog(m_d);
    closeWith(Answer::Skip);
}

void SupportDialog::onExitClicked() noexcept
{
    ExitSupportDialog(m_d, m_trace);
    closeWith(Answer::Exit);
}

// Both members are set before accept(), so a close event raised on the way out finds m_closing
// true. Exit and Skip are accepted too, so the dialog's result code does not tell the three apart;
// callers must read answer().
void SupportDialog::closeWith(Answer answer)
{
    m_answer = answer;
    m_closing = true;
    accept();
}

// QDialog turns Escape into a call of reject(), so the empty body is what blocks it. The buttons
// are unaffected, as they go through accept().
void SupportDialog::reject()
{
    // No close box: Escape leaves the dialog open.
}

// Turns down close requests from the window system, such as a keyboard shortcut, until closeWith()
// has recorded an answer.
void SupportDialog::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

} // namespace lm::checks
