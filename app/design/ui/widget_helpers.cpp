#include "app/design/ui/widget_helpers.h"

#include "app/design/gui/pictures.h"
#include "app/design/text_boxes.h"

#include <QValidator>

namespace lm::design::widgets {

namespace {

/// Takes every text, as one line: a box calls it on every typed or pasted change.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        const std::string before = input.toStdString();
        const std::string after = OneLineText(before);
        if (after != before) {
            // A CR LF pair before the cursor became one blank.
            const std::string head = OneLineText(input.left(pos).toStdString());
            input = QString::fromStdString(after);
            pos = static_cast<int>(QString::fromStdString(head).size());
        }
        return Acceptable;
    }
};

} // namespace

void oneLineBox(QLineEdit *box, int maxLength, const char *tooltip)
{
    box->setMaxLength(maxLength);
    box->setToolTip(u8(tooltip));
    box->setValidator(new OneLineValidator(box));
}

QPushButton *pictureButton(const QString &name,
                           const std::string &contentFolder,
                           const char *picture,
                           QSize size)
{
    auto *b = named(new QPushButton, name);
    b->setIcon(loadPictureIcon(contentFolder, picture, size));
    b->setIconSize(size);
    b->setFixedSize(size + QSize(10, 10));
    return b;
}

} // namespace lm::design::widgets
