#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>

#include <string>

namespace lm::checks {

/// Small helpers shared by the member checks' windows.
namespace widgets {

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

inline QString u8(const std::string &text)
{
    return QString::fromStdString(text);
}

/// "Text1(0)": the object name of element `i` of a control array.
inline QString indexed(const char *name, int i)
{
    return u8(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(u8(name));
    return widget;
}

inline QLabel *label(const char *text, const QString &name = {})
{
    auto *l = new QLabel(u8(text));
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

inline QLineEdit *numberBox(const QString &name, int width = 70)
{
    auto *box = named(new QLineEdit, name);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignRight);
    return box;
}

inline void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

/// A push button whose face is the installed picture `picture`, 64 x 40 like the main window's.
QPushButton *pictureButton(const char *name, const std::string &contentFolder, const char *picture);

/// A symbol with its index below, as the Parts' captions write them ("h" with index "w").
QLabel *symbolLabel(const char *symbol, const char *index, const char *after = "");

} // namespace widgets
} // namespace lm::checks
