// Style decoding and button lists. An unknown button code in a style falls back to OK alone, as a
// box must always offer a way out.
#include "messageboxrequest.h"

namespace qv::ui {

MessageBoxRequest MessageBoxRequest::fromStyle(int style, const QString& text, const QString& title)
{
    MessageBoxRequest request;
    request.text = text;
    request.title = title;
    const int buttons = style & 0x7;
    request.buttons = buttons <= int(MessageButtons::RetryCancel) ? MessageButtons(buttons) : MessageButtons::Ok;
    const int icon = style & 0x70;
    request.icon = icon <= int(MessageIcon::Information) ? MessageIcon(icon) : MessageIcon::None;
    request.defaultButton = (style >> 8) & 0x3;
    return request;
}

QList<MessageAnswer> MessageBoxRequest::answers() const
{
    using A = MessageAnswer;
    switch (buttons) {
    case MessageButtons::Ok: return {A::Ok};
    case MessageButtons::OkCancel: return {A::Ok, A::Cancel};
    case MessageButtons::AbortRetryIgnore: return {A::Abort, A::Retry, A::Ignore};
    case MessageButtons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case MessageButtons::YesNo: return {A::Yes, A::No};
    case MessageButtons::RetryCancel: return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

MessageAnswer MessageBoxRequest::defaultAnswer() const
{
    const QList<MessageAnswer> list = answers();
    return (defaultButton >= 0 && defaultButton < list.size()) ? list.at(defaultButton) : list.first();
}

} // namespace qv::ui
