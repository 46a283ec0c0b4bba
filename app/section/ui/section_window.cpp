/*
 * Runs the gross section calculation and shows its results in a modal dialog with a drawing, which
 * the user can leave only through OK. LoadSectionWindow starts the calculation first and builds
 * the dialog only if the show flag survives it. The constructor turns the results into label texts
 * and an image once, and the image is kept because the OK handler passes it on for saving. That
 * handler also reports failed saves, calls the callback and sets the flag that lets closeEvent
 * accept.
 */
#include "app/section/ui/section_window.h"

#include "app/design/raised_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "app/section/gui/section_sketch.h"
#include "app/section/section_labels.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lm::section {

namespace {
// The length is passed along, so the conversion does not depend on a terminating zero.
QString U8(const std::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

/// `text` as a reader is told it: the power of a unit printed on the line ("cm4", "N/mm2") as a
/// power, as the report's preview tells the same values, so that it is never heard as a number.
QString heardAsPowers(QString text)
{
    // Matches a single digit right after "cm" or "mm" at the end of a word, so the 4 of "cm4" is
    // found but neither digit of "mm12". Being static, the pattern is compiled only once.
    static const QRegularExpression unitPower(QStringLiteral("(?<=\\bcm|\\bmm)([0-9])\\b"));
    for (auto it = unitPower.globalMatch(text); it.hasNext();) {
        // One character replaces one character, so the positions of later matches stay valid while
        // the text is being changed.
        const qsizetype at = it.next().capturedStart(1);
        text[at] = QChar(design::raisedForm(text[at].unicode()));
    }
    return text;
}
} // namespace

// Asking for the title hint alone under CustomizeWindowHint leaves out the close box. The design
// data and the message boxes are kept by reference and must outlive the window, whereas result is
// needed only during construction.
SectionWindow::SectionWindow(design::DesignData &dd,
                             const GrossSectionResult &result,
                             std::string programFolder,
                             design::MessageBoxes &messages,
                             std::function<void()> enableCalculate,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dd(dd)
    , m_folder(std::move(programFolder))
    , m_messages(messages)
    , m_enableCalculate(std::move(enableCalculate))
{
    setObjectName(QStringLiteral("LM2"));
    setWindowTitle(QStringLiteral("Właściwości przekroju"));
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // The label loops below take pointers into texts, so it has to stay alive until they have run.
    const SectionLabelTexts texts = FormatSectionLabels(dd, result.fibres);
    m_sketch = DrawSectionSketch(dd);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(QPixmap::fromImage(m_sketch));
    picture->setFixedSize(m_sketch.size());

    auto *properties = new QVBoxLayout;
    for (auto [name, text] : {std::pair{"lblA", &texts.lblA},
                              {"lblJx", &texts.lblJx},
                              {"lblJy", &texts.lblJy},
                              {"lblJxy", &texts.lblJxy},
                              {"lblIw", &texts.lblIw},
                              {"lblIs", &texts.lblIs}})
        properties->addWidget(addLabel(name, *text));
    auto *shear = new QHBoxLayout;
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    // The subscript "o" sits under the axis letter of each caption ("y", "z"), in the blanks the
    // caption leaves after it.
    for (auto [name, text, subscript, letter] :
         {std::tuple{"lblxssp", &texts.lblxssp, "Label4", "Środek ścinania   y"},
          {"lblyssp", &texts.lblyssp, "Label5", "z"}}) {
        // The caption must begin with the text given as letter, since its measured width places
        // the subscript; changing the caption alone would shift the "o" away from its axis letter.
        QLabel *label = addLabel(name, *text);
        shear->addWidget(label);
        shear->addSpacing(12);
        // A child of the caption placed by hand and not part of the layout, so it moves along with
        // the caption. With ascents of 12 and 8 its top lies at 12 - 4 = 8.
        auto *sub = new QLabel(QStringLiteral("o"), label);
        sub->setObjectName(QString::fromUtf8(subscript));
        sub->setFont(small);
        const QFontMetrics fm(label->font());
        sub->move(fm.horizontalAdvance(QString::fromUtf8(letter)) + 1,
                  fm.ascent() - QFontMetrics(small).ascent() / 2);
    }
    shear->addStretch();
    properties->addLayout(shear);
    properties->addStretch();

    auto *fibres = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The name is left null here because the object name carries an index and is set on the
        // next line.
        QLabel *label = addLabel(nullptr, texts.Label2[static_cast<std::size_t>(i)]);
        label->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        fibres->addWidget(label);
    }
    fibres->addStretch();

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SectionWindow::onOkClicked);

    // The layout sits on the widget returned by useOwnTitleBar, and Qt makes the widgets added to
    // it children of that widget.
    auto *grid = new QGridLayout(design::useOwnTitleBar(*this));
    grid->addWidget(picture, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addLayout(properties, 0, 1);
    grid->addWidget(addLabel("Label3", "Współrzędne skrajnych włókien:"), 1, 0, 1, 2);
    grid->addLayout(fibres, 2, 0, 1, 2);
    grid->addWidget(addLabel("lblixy", texts.lblixy), 3, 0, 1, 2);
    grid->addWidget(addLabel("lblfya", texts.lblfya), 4, 0, 1, 2);
    grid->addWidget(ok, 5, 1, Qt::AlignRight);
    // Ties the window to the size hint of its contents, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel *SectionWindow::addLabel(const char *name, const std::string &text)
{
    auto *label = new QLabel(U8(text), this);
    // An accessible name is set only where the spoken text differs; otherwise the label's own text
    // serves.
    if (const QString heard = heardAsPowers(label->text()); heard != label->text())
        label->setAccessibleName(heard);
    if (name)
        label->setObjectName(QString::fromUtf8(name));
    return label;
}

void SectionWindow::reject()
{
    // Esc and the window manager do not close the window: its OK is the only way out.
}

// The base class handler is not called, so the flag set by the OK handler alone decides whether a
// close request goes through.
void SectionWindow::closeEvent(QCloseEvent *event)
{
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

// Because of noexcept, an exception escaping from here ends the program instead of unwinding into
// Qt's signal delivery. A failed save is only reported: the callback still runs and the window
// still closes.
void SectionWindow::onOkClicked() noexcept
{
    if (const auto unsaved = ConfirmSection(m_dd, m_sketch, m_folder); !unsaved.empty())
        m_messages.show("UWAGA:", unsavedSectionText(unsaved), design::MessageIcon::Critical);
    // Calling an empty std::function would throw, so the callback may be left out.
    if (m_enableCalculate)
        m_enableCalculate();
    // Must come before done(), so that a close event arriving from then on is accepted.
    m_closing = true;
    done(QDialog::Accepted);
}

bool LoadSectionWindow(design::DesignData &dd,
                       design::MessageBoxes &messages,
                       const std::string &programFolder,
                       std::function<void()> enableCalculate,
                       QWidget *parent)
{
    // Set anew before each run, so a value left from an earlier run cannot decide. If the
    // calculation changes it, no window is built and enableCalculate is not called.
    dd.ShowSectionWindow = design::kTrue;
    const GrossSectionResult result = RunGrossSection(dd, messages, programFolder);
    if (dd.ShowSectionWindow != design::kTrue)
        return false;
    SectionWindow window(dd, result, programFolder, messages, std::move(enableCalculate), parent);
    // Blocks until OK is pressed, which keeps the local result and the referenced arguments alive
    // for as long as the window needs them.
    window.exec();
    return true;
}

} // namespace lm::section
