/*
 * Builds a rich-text caption label that sets its index as a subscript after the symbol.
 */
#include "dialog_widgets.h"

namespace lm::checks::widgets {

QLabel *symbolLabel(const char *symbol, const char *index, const char *after)
{
    auto *l = new QLabel(u8(symbol) + u8("<sub>") + u8(index) + u8("</sub>") + u8(after));
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace lm::checks::widgets
