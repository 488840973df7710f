// Qt message boxes. Cancel is the Escape answer when offered, and OK when it is the only button, as
// users expect; for the other sets Qt's own choice stands (No for Yes/No, Abort for
// Abort/Retry/Ignore).
#include "qtmessageboxport.h"

#include "focusreturn.h"
#include "language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace qv::ui {

namespace {

const char kAnswerProperty[] = "qvAnswer";

struct ButtonInfo {
    QMessageBox::StandardButton standard;
    const char* english;
    const char* chinese;
};

ButtonInfo infoOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return {QMessageBox::Ok, "OK", "确定"};
    case MessageAnswer::Cancel: return {QMessageBox::Cancel, "Cancel", "取消"};
    case MessageAnswer::Abort: return {QMessageBox::Abort, "&Abort", "中止(&A)"};
    case MessageAnswer::Retry: return {QMessageBox::Retry, "&Retry", "重试(&R)"};
    case MessageAnswer::Ignore: return {QMessageBox::Ignore, "&Ignore", "忽略(&I)"};
    case MessageAnswer::Yes: return {QMessageBox::Yes, "&Yes", "是(&Y)"};
    case MessageAnswer::No: return {QMessageBox::No, "&No", "否(&N)"};
    }
    return {QMessageBox::Ok, "OK", "确定"};
}

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QMessageBox* QtMessageBoxPort::createBox(const MessageBoxRequest& request, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(request.title);
    box->setText(request.text);
    // The texts are the programs' own plain texts, never markup.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(iconOf(request.icon));
    const bool chinese = text::currentLanguage() == text::Language::Chinese;
    const QList<MessageAnswer> answers = request.answers();
    const MessageAnswer defaultAnswer = request.defaultAnswer();
    for (MessageAnswer answer : answers) {
        const ButtonInfo info = infoOf(answer);
        QPushButton* button = box->addButton(info.standard);
        button->setText(answer == MessageAnswer::Cancel && !request.cancelText.isEmpty()
                            ? request.cancelText
                            : QString::fromUtf8(chinese ? info.chinese : info.english));
        button->setProperty(kAnswerProperty, int(answer));
        if (answer == defaultAnswer)
            box->setDefaultButton(button);
        if (answer == MessageAnswer::Cancel || answers.size() == 1)
            box->setEscapeButton(button);
    }
    return box;
}

MessageAnswer QtMessageBoxPort::answerOf(const QMessageBox& box, const MessageBoxRequest& request)
{
    if (const QAbstractButton* clicked = box.clickedButton()) {
        bool ok = false;
        const int value = clicked->property(kAnswerProperty).toInt(&ok);
        if (ok && request.offers(MessageAnswer(value)))
            return MessageAnswer(value);
    }
    if (request.offers(MessageAnswer::Cancel))
        return MessageAnswer::Cancel;
    return request.defaultAnswer();
}

MessageAnswer QtMessageBoxPort::present(const MessageBoxRequest& request)
{
    // The keys typed after the box go where they went before it.
    const FocusReturn focusBack;
    // The parent window may close while the box is up and take the box with it.
    QPointer<QMessageBox> box = createBox(request, QApplication::activeWindow());
    box->exec();
    if (!box)
        return request.offers(MessageAnswer::Cancel) ? MessageAnswer::Cancel : request.defaultAnswer();
    const MessageAnswer answer = answerOf(*box, request);
    delete box.data();
    return answer;
}

} // namespace qv::ui
