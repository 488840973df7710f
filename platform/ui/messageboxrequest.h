// One message box as the programs ask for it: text, title, icon, the set of buttons and which one is
// the default, with the answer being the button pressed. The numbers of the enumerations are the
// system's message-box style and answer numbers, so a style written as a number (68 = Yes and No
// with the information icon) converts with fromStyle().
#pragma once

#include <QList>
#include <QString>

namespace qv::ui {

enum class MessageButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MessageIcon { None = 0, Critical = 16, Question = 32, Warning = 48, Information = 64 };
enum class MessageAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString title;          // empty: the program's default title
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;  // 0 = first button, 1 = second, 2 = third
    // A word of its own for the Cancel button where it ends more than the box ("Quit"); empty: Cancel.
    QString cancelText = {};

    // A request from a style number: buttons in bits 0-2, icon in bits 4-6, default button in bits 8-9.
    // Style bits the box cannot show (modality, help button, ...) are ignored.
    [[nodiscard]] static MessageBoxRequest fromStyle(int style, const QString& text, const QString& title = {});

    // The buttons in the order they are shown.
    [[nodiscard]] QList<MessageAnswer> answers() const;
    // The answer of the default button; the first button when defaultButton names none.
    [[nodiscard]] MessageAnswer defaultAnswer() const;
    [[nodiscard]] bool offers(MessageAnswer answer) const { return answers().contains(answer); }

    friend bool operator==(const MessageBoxRequest&, const MessageBoxRequest&) = default;
};

} // namespace qv::ui
