#include "app/design/widgets/qt_message_boxes.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace lm::design {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, MessageResult>> buttonsOf(MessageButtons b)
{
    using SB = QMessageBox::StandardButton;
    switch (b) {
    case MessageButtons::Ok:
        return {{SB::Ok, MessageResult::Ok}};
    case MessageButtons::OkCancel:
        return {{SB::Ok, MessageResult::Ok}, {SB::Cancel, MessageResult::Cancel}};
    case MessageButtons::YesNo:
        return {{SB::Yes, MessageResult::Yes}, {SB::No, MessageResult::No}};
    case MessageButtons::YesNoCancel:
        return {{SB::Yes, MessageResult::Yes},
                {SB::No, MessageResult::No},
                {SB::Cancel, MessageResult::Cancel}};
    case MessageButtons::RetryCancel:
        return {{SB::Retry, MessageResult::Retry}, {SB::Cancel, MessageResult::Cancel}};
    case MessageButtons::AbortRetryIgnore:
        return {{SB::Abort, MessageResult::Abort},
                {SB::Retry, MessageResult::Retry},
                {SB::Ignore, MessageResult::Ignore}};
    }
    return {{SB::Ok, MessageResult::Ok}};
}

// Message texts break their lines with CR, CR LF or LF;
// the box shows plain text with LF breaks.
QString plainLines(const std::string &text)
{
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

/// Keeps `box` at least as wide as its caption needs in the window frame's title bar, so that
/// the window manager does not cut a caption longer than the box's text.
void fitCaption(QMessageBox &box)
{
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const int width = messageBoxCaptionWidth(box.windowTitle());
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}

} // namespace

int messageBoxCaptionWidth(const QString &caption)
{
    // Title bars draw in the desktop's title font, commonly bold; beside the caption they hold
    // the window's icon and its buttons, each about a line of that font square.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(caption) + 8 * metrics.height();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    return width;
}

MessageResult QtMessageBoxes::show(const Message &message)
{
    QMessageBox box(toQtIcon(message.icon),
                    QString::fromStdString(message.title),
                    plainLines(message.text),
                    QMessageBox::NoButton,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    const auto buttons = buttonsOf(message.buttons);
    for (const auto &[standard, result] : buttons)
        box.addButton(standard);
    box.setDefaultButton(buttons.front().first);
    QPushButton *help = nullptr;
    if (!message.help.empty())
        help = box.addButton(QMessageBox::Help);
    // A lone OK answers Escape and the close box, beside a Help button as alone.
    if (message.buttons == MessageButtons::Ok)
        box.setEscapeButton(QMessageBox::Ok);
    fitCaption(box);
    for (;;) {
        const int code = box.exec();
        // A message box ends on every button: Help shows its text, then the question again.
        if (help && box.clickedButton() == help) {
            QMessageBox explanation(QMessageBox::Information,
                                    QString::fromStdString(message.title),
                                    plainLines(message.help),
                                    QMessageBox::Ok,
                                    &box);
            explanation.setObjectName(QStringLiteral("help"));
            explanation.setTextFormat(Qt::PlainText);
            fitCaption(explanation);
            explanation.exec();
            continue;
        }
        const auto chosen = static_cast<QMessageBox::StandardButton>(code);
        for (const auto &[standard, result] : buttons)
            if (standard == chosen)
                return result;
        // Escape or the window manager's close: the last button is the one that backs out.
        return buttons.back().second;
    }
}

} // namespace lm::design
