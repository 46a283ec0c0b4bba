#pragma once

#include <deque>
#include <string>
#include <vector>

namespace lm::design {

enum class MessageIcon {
    None,
    Critical,
    Exclamation,
    Information,
    Question
};
enum class MessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel,
    AbortRetryIgnore
};
enum class MessageResult {
    Ok,
    Cancel,
    Yes,
    No,
    Retry,
    Abort,
    Ignore
};

/// One message box as the program asks for it; texts in UTF-8.
struct Message
{
    std::string title;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    /// When not empty, the box has a Help button too: it shows this text and leaves the box
    /// open for its answer.
    std::string help;
};

/// The first button of a set: what a box answers when the user just presses Enter.
MessageResult defaultButton(MessageButtons buttons);

/// Every message box of the main program goes through this, so tests can see the exact title and
/// text and never block on a modal box.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    /// Shows the message and returns the button chosen.
    virtual MessageResult show(const Message &message) = 0;

    MessageResult show(std::string title,
                       std::string text,
                       MessageIcon icon,
                       MessageButtons buttons = MessageButtons::Ok)
    {
        return show(Message{std::move(title), std::move(text), icon, buttons});
    }
};

/// Records every message and answers from a queue of prepared answers, else with the default
/// button.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    using MessageBoxes::show;
    MessageResult show(const Message &message) override;

    std::vector<Message> shown;
    std::deque<MessageResult> answers;
};

} // namespace lm::design
