/*
 * Builds a dialog for the page number and two header lines on a grid of captions, boxes and clear
 * buttons. The constructor wires the buttons and then fills the boxes from the design data; OK
 * passes the edited texts to AcceptHeaderDialog, whose answer decides whether the dialog closes.
 * The design data and the message boxes are held by reference, so both must outlive the dialog.
 */
#include "app/report/ui/header_dialog_window.h"

#include "app/design/text_boxes.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "app/design/widgets/widget_helpers.h"
#include "app/report/header_dialog.h"
#include "app/report/ui/report_icons.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lm::report {

namespace {

// The length is passed along, so a null byte inside the text does not end it.
QString u8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The button beside a header line that empties it; `whatItDoes` names the line.
QPushButton *clearButton(const char *name, const char *whatItDoes, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(reportIcon(ReportIcon::ClearLine));
    button->setIconSize(QSize(20, 20));
    design::widgets::describePictureButton(button, whatItDoes);
    // In a dialog a push button is auto-default unless told otherwise, and would take Enter from
    // OK while it has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

BEX_Tytul::BEX_Tytul(design::DesignData &d, design::MessageBoxes &messages, QWidget *parent)
    : QDialog(parent)
    , m_d(d)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("BEX_Tytul"));
    setWindowTitle(u8(kHeaderDialogCaption));
    // No control box, no minimise or maximise button: a title bar of its own, no frame.
    auto *grid = new QGridLayout(design::useOwnTitleBar(*this));
    auto *label2 = new QLabel(QStringLiteral("Numer strony"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setMaximumWidth(80);
    // A reader speaks each box by the label beside it; the grid makes them siblings, which the
    // relation needs.
    label2->setBuddy(m_text2);
    grid->addWidget(label2, 0, 0);
    grid->addWidget(m_text2, 0, 1, Qt::AlignLeft);

    const char *captions[2] = {"Nagłówek 1:", "Nagłówek 2:"};
    // Row 0 holds the page number, so header line i sits in row i + 1: Text1(0) in row 1, Text1(1)
    // in row 2.
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        design::widgets::oneLineBox(m_text1[i],
                                    i == 0 ? design::kHeaderLine1MaxLength
                                           : design::kHeaderLine2MaxLength,
                                    i == 0 ? design::kHeaderLine1Tip : design::kHeaderLine2Tip);
        m_text1[i]->setMinimumWidth(420);
        label->setBuddy(m_text1[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_text1[i], i + 1, 1);
    }
    m_command2 = clearButton("Command2", "Wyczyść nagłówek 1", this);
    m_command3 = clearButton("Command3", "Wyczyść nagłówek 2", this);
    // The rows match the boxes each button empties: Command2 beside Text1(0), Command3 beside
    // Text1(1).
    grid->addWidget(m_command2, 1, 2);
    grid->addWidget(m_command3, 2, 2);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    // A copy of the button's own font, so only the weight changes and family and size stay.
    QFont bold = m_ok->font();
    bold.setBold(true);
    m_ok->setFont(bold);
    m_ok->setIcon(reportIcon(ReportIcon::Confirm));
    m_ok->setIconSize(QSize(20, 20));
    // Enter pressed in one of the boxes acts as a click on OK.
    m_ok->setDefault(true);
    grid->addWidget(m_ok, 3, 1, 1, 2, Qt::AlignRight);

    connect(m_command2, &QPushButton::clicked, m_text1[0], &QLineEdit::clear);
    connect(m_command3, &QPushButton::clicked, m_text1[1], &QLineEdit::clear);
    connect(m_ok, &QPushButton::clicked, this, &BEX_Tytul::onOkClicked);

    // Form.Load.
    const HeaderDialogBoxes boxes = LoadHeaderDialog(m_d);
    m_text1[0]->setText(u8(boxes.Text1_0));
    m_text1[1]->setText(u8(boxes.Text1_1));
    m_text2->setText(u8(boxes.Text2));
    // Sized once the contents are in place and before centring, which would be off if the size
    // changed afterwards.
    adjustSize();
    design::CentreForm(this);
}

// Being noexcept, it ends the program if an exception escapes, instead of letting one pass through
// Qt's event loop.
void BEX_Tytul::onOkClicked() noexcept
{
    // Filled by position, so the order must follow the members of HeaderDialogBoxes: both header
    // lines, then the page number.
    const HeaderDialogBoxes boxes{m_text1[0]->text().toStdString(),
                                  m_text1[1]->text().toStdString(),
                                  m_text2->text().toStdString()};
    // On false the dialog stays open with the typed texts untouched. As reject() does nothing,
    // this accept() is the class's own way to close.
    if (AcceptHeaderDialog(m_d, boxes, m_messages))
        accept();
}

} // namespace lm::report
