#include "app/design/widgets/own_title_bar.h"

#include "app/design/widgets/control_behaviour.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace lm::design {

namespace {

/// The bar: the window title on the highlight colour; a press starts the window manager's move.
class TitleBar : public QLabel
{
public:
    explicit TitleBar(QDialog &dialog)
        : QLabel(dialog.windowTitle(), &dialog)
        , m_dialog(dialog)
    {
        setObjectName(QStringLiteral("titleBar"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(pal);
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setContentsMargins(8, 4, 8, 4);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_dialog) {
            if (event->type() == QEvent::WindowTitleChange)
                setText(m_dialog.windowTitle());
            // A thin frame round the window, which no longer gets one from the window manager.
            if (event->type() == QEvent::Paint) {
                QPainter painter(&m_dialog);
                painter.setPen(m_dialog.palette().color(QPalette::Dark));
                painter.drawRect(m_dialog.rect().adjusted(0, 0, -1, -1));
            }
        }
        return QLabel::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_dialog.windowHandle())
            m_dialog.windowHandle()->startSystemMove();
        QLabel::mousePressEvent(event);
    }

private:
    QDialog &m_dialog;
};

} // namespace

QLabel *makeOwnTitleBar(QDialog &dialog)
{
    // Every dialog comes here: its buttons and options then behave as in every other window.
    widgets::installControlBehaviour();
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *bar = new TitleBar(dialog);
    bar->resize(bar->sizeHint());
    return bar;
}

QWidget *useOwnTitleBar(QDialog &dialog)
{
    auto *bar = makeOwnTitleBar(dialog);
    auto *outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(bar);
    auto *content = new QWidget(&dialog);
    content->setObjectName(QStringLiteral("content"));
    outer->addWidget(content);
    return content;
}

} // namespace lm::design
