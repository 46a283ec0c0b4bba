/*
 * Picks the result that stands for a message's default button, and records shown messages while
 * replaying queued answers in order.
 */
#include "message_box.h"

namespace lm::design {

MessageResult defaultButton(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageResult::Yes;
    case MessageButtons::RetryCancel:
        return MessageResult::Retry;
    case MessageButtons::AbortRetryIgnore:
        return MessageResult::Abort;
    }
    return MessageResult::Ok;
}

MessageResult RecordingMessageBoxes::show(const Message &message)
{
    shown.push_back(message);
    // With no answer queued the default button replies, so a caller is not left waiting.
    if (answers.empty())
        return defaultButton(message.buttons);
    MessageResult r = answers.front();
    answers.pop_front();
    return r;
}

} // namespace lm::design
