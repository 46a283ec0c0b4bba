#include "user_steel_dialog.h"

#include "app/design/number_format.h"
#include "app/design/text_boxes.h"
#include "app/design/user_steel.h"
#include "app/design/widgets/centre_form.h"
#include "app/design/widgets/own_title_bar.h"
#include "app/design/widgets/widget_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lm::design {

using widgets::describePictureButton;
using widgets::pictureButton;
using widgets::u8;

GM8::GM8(DesignData &designData,
         MessageBoxes &messages,
         std::string programFolder,
         const std::string &contentFolder,
         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_d(designData)
    , m_messages(messages)
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("GM8"));
    setWindowTitle(u8("Stal użytkownika"));

    m_Text1 = new QLineEdit;
    m_Text1->setObjectName(QStringLiteral("Text1"));
    widgets::oneLineBox(m_Text1, kSteelNameMaxLength, kSteelNameTip);
    m_Text1->setMinimumWidth(220);
    auto *g = new QGridLayout(useOwnTitleBar(*this));
    auto *nameCaption = new QLabel(u8("Nazwa materiału"));
    nameCaption->setBuddy(m_Text1);
    g->addWidget(nameCaption, 0, 0);
    g->addWidget(m_Text1, 0, 1, 1, 2);
    const std::array<const char *, 2> subscripts{"yb", "u"};
    const std::array<const char *, 2> tips{"fyb<fu", "fd<Re<Rm"};
    for (int i = 0; i < 2; ++i) {
        m_Text2[i] = new QLineEdit;
        m_Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        m_Text2[i]->setToolTip(u8(tips[i]));
        m_Text2[i]->setAlignment(Qt::AlignRight);
        m_Text2[i]->setFixedWidth(80);
        m_Text2[i]->installEventFilter(this);
        auto *caption = new QLabel(u8("f<sub>") + u8(subscripts[i]) + u8("</sub> ="));
        g->addWidget(caption, 1 + i, 0, Qt::AlignRight);
        g->addWidget(m_Text2[i], 1 + i, 1);
        // The superscript as its own character: plain text measures exactly, where a rich-text
        // superscript may reach beyond the height and width the label was given.
        auto *unit = new QLabel(u8("N/mm²"));
        unit->setTextFormat(Qt::PlainText);
        g->addWidget(unit, 1 + i, 2);
        // A reader would speak the caption's markup as the box's name: the caption's words,
        // with the unit beside the box.
        widgets::labelBox(m_Text2[i], caption, unit);
    }
    m_cmdZapisz = pictureButton("cmdZapisz", contentFolder, "cmdZapisz");
    m_cmdOK = pictureButton("cmdOK", contentFolder, "cmdAkcept");
    describePictureButton(m_cmdZapisz, "Zapisz nazwę, fyb i fu w pliku Istal.txt");
    describePictureButton(m_cmdOK, "Kontynuacja..");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdZapisz);
    buttons->addWidget(m_cmdOK);
    g->addLayout(buttons, 3, 0, 1, 3);
    connect(m_cmdZapisz, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOkClicked(); });
    widgets::setForwardButton(*this, m_cmdOK);
    setFixedSize(sizeHint());

    CentreForm(this);
    loadUserSteel();
}

void GM8::loadUserSteel()
{
    // A missing or unreadable Istal.txt leaves the steel fields as they are; the boxes show them.
    (void)LoadUserSteel(m_d, m_programFolder);
    m_Text1->setText(QString::fromStdString(m_d.SteelName));
    m_Text2[0]->setText(QString::fromStdString(formatGeneral(m_d.YieldStrength)));
    m_Text2[1]->setText(QString::fromStdString(formatGeneral(m_d.UltimateStrength)));
}

void GM8::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_Text1->setFocus(Qt::ActiveWindowFocusReason);
}

void GM8::onSaveClicked() noexcept
{
    (void)SaveUserSteel(m_d,
                        m_Text1->text().toStdString(),
                        m_Text2[0]->text().toStdString(),
                        m_Text2[1]->text().toStdString(),
                        m_programFolder,
                        m_messages);
}

void GM8::onOkClicked() noexcept
{
    if (!AcceptUserSteel(m_d,
                         m_Text1->text().toStdString(),
                         m_Text2[0]->text().toStdString(),
                         m_Text2[1]->text().toStdString(),
                         m_messages))
        return;
    m_accepted = true;
    accept();
}

void GM8::reject()
{
    // Never without the check of fyb < fu: the dialog is left with its OK only.
    onOkClicked();
}

void GM8::closeEvent(QCloseEvent *event)
{
    // No close box: a close forced by the window manager is taken as the OK button.
    if (m_accepted) {
        event->accept();
        return;
    }
    event->ignore();
    onOkClicked();
}

bool GM8::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_Text2[0] || watched == m_Text2[1])) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Editing keys (Backspace, Delete, arrows) carry no printable text and pass.
        if (!text.isEmpty() && !isUserSteelKeyAccepted(text.at(0).unicode())) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lm::design
