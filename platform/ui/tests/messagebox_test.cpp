// Message boxes: style numbers, the recording port's answers and records, the process-wide port, and
// the Qt port's boxes (buttons, texts, default and Escape) driven on the offscreen platform.
#include "language.h"
#include "messageboxport.h"
#include "qtmessageboxport.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace {

using namespace qv::ui;
using A = MessageAnswer;

TEST(MessageBoxRequest, DecodesStyleNumbers)
{
    struct Case {
        const char* name;
        int style;
        MessageButtons buttons;
        MessageIcon icon;
        A defaultAnswer;
    };
    // A style is a sum: 68 is 4 for Yes/No plus 64 for the information icon, and 256 or 512 makes
    // the second or third button the default. 5 + 512 asks for the third button of a box that has
    // two, so the default falls back to the first, Retry.
    const Case cases[] = {
        {"plain ok", 0, MessageButtons::Ok, MessageIcon::None, A::Ok},
        {"delete question, yes and no with information", 68, MessageButtons::YesNo, MessageIcon::Information, A::Yes},
        {"ok cancel question", 33, MessageButtons::OkCancel, MessageIcon::Question, A::Ok},
        {"abort retry ignore critical", 18, MessageButtons::AbortRetryIgnore, MessageIcon::Critical, A::Abort},
        {"second button default", 4 + 256, MessageButtons::YesNo, MessageIcon::None, A::No},
        {"third button default", 3 + 48 + 512, MessageButtons::YesNoCancel, MessageIcon::Warning, A::Cancel},
        {"default past the buttons is the first", 5 + 512, MessageButtons::RetryCancel, MessageIcon::None, A::Retry},
        {"unknown buttons give ok", 7, MessageButtons::Ok, MessageIcon::None, A::Ok},
        {"unknown icon gives none", 0x70, MessageButtons::Ok, MessageIcon::None, A::Ok},
        {"modality bits are ignored", 4096 + 1, MessageButtons::OkCancel, MessageIcon::None, A::Ok},
    };
    for (const auto& c : cases) {
        const auto request = MessageBoxRequest::fromStyle(c.style, QStringLiteral("t"));
        EXPECT_EQ(request.buttons, c.buttons) << c.name;
        EXPECT_EQ(request.icon, c.icon) << c.name;
        EXPECT_EQ(request.defaultAnswer(), c.defaultAnswer) << c.name;
    }
}

TEST(RecordingMessageBoxPort, AnswersFromItsQueueAndRecordsEachBox)
{
    RecordingMessageBoxPort port;
    port.setDefaultTitle(QStringLiteral("QUORVEL Sales System - Client"));
    port.enqueueAnswers({A::No, A::Cancel});

    // showStyle() takes the text first and the title last, question() and its like the title
    // first; the expected records below show which is which.
    EXPECT_EQ(port.showStyle(QStringLiteral("Are you sure to delete this record?"), 68, QStringLiteral("Delete")), A::No);
    EXPECT_EQ(port.question(QString(), QStringLiteral("Overwrite it?"), MessageButtons::OkCancel), A::Cancel);
    // Queue empty: the default button, as Enter would press it.
    EXPECT_EQ(port.warning(QStringLiteral("W"), QStringLiteral("x"), MessageButtons::YesNo, 1), A::No);

    // Records compare field by field, title, text, icon, buttons and default index included. The
    // second box was given an empty title, so its record must carry the default title set above.
    const QList<RecordingMessageBoxPort::Record> expected = {
        {{QStringLiteral("Delete"), QStringLiteral("Are you sure to delete this record?"), MessageIcon::Information,
          MessageButtons::YesNo, 0},
         A::No},
        {{QStringLiteral("QUORVEL Sales System - Client"), QStringLiteral("Overwrite it?"), MessageIcon::Question,
          MessageButtons::OkCancel, 0},
         A::Cancel},
        {{QStringLiteral("W"), QStringLiteral("x"), MessageIcon::Warning, MessageButtons::YesNo, 1}, A::No},
    };
    EXPECT_EQ(port.records(), expected);
    EXPECT_EQ(port.pendingAnswers(), 0);
    EXPECT_EQ(port.rejectedAnswers(), 0);
}

TEST(RecordingMessageBoxPort, AnswerTheBoxDoesNotOfferIsRejected)
{
    RecordingMessageBoxPort port;
    // Yes does not fit the first box, which has only OK, so that box is answered Ok and the count
    // of rejected answers goes to 1.
    port.enqueueAnswers({A::Yes, A::Retry});
    EXPECT_EQ(port.critical(QStringLiteral("Error"), QStringLiteral("failed")), A::Ok);
    EXPECT_EQ(port.rejectedAnswers(), 1);
    // The rejected answer was used up; the next box takes the next one.
    EXPECT_EQ(port.showStyle(QStringLiteral("again?"), 5), A::Retry);

    port.clear();
    EXPECT_TRUE(port.records().isEmpty());
    EXPECT_EQ(port.rejectedAnswers(), 0);
}

TEST(RecordingMessageBoxPort, DefaultTitleIsTheApplicationNameUntilSet)
{
    RecordingMessageBoxPort port;
    port.information(QString(), QStringLiteral("x"));
    EXPECT_EQ(port.records().last().request.title, QCoreApplication::applicationName());
}

TEST(MessageBoxPortRegistry, ScopedPortsNestAndRestore)
{
    // Holding the pointer keeps the automatic port alive to the end, so the last comparison cannot
    // match a new port that happens to get the same address.
    const auto automatic = messageBoxPort();
    ASSERT_NE(automatic, nullptr);
    auto outer = std::make_shared<RecordingMessageBoxPort>();
    {
        ScopedMessageBoxPort useOuter(outer);
        EXPECT_EQ(messageBoxPort(), outer);
        auto inner = std::make_shared<RecordingMessageBoxPort>();
        {
            // Each scope puts back the port it found, so scopes have to end in the reverse order
            // of their start, as nested blocks do.
            ScopedMessageBoxPort useInner(inner);
            messageBoxPort()->information(QStringLiteral("t"), QStringLiteral("inner"));
        }
        EXPECT_EQ(messageBoxPort(), outer);
        // The inner port is still owned by its local pointer after its scope has ended, so its
        // records can be read here.
        EXPECT_EQ(inner->records().size(), 1);
        EXPECT_TRUE(outer->records().isEmpty());
    }
    EXPECT_EQ(messageBoxPort(), automatic);
}

TEST(MessageBoxPortRegistry, WithoutADisplayBoxesAreAnsweredWithTheirDefault)
{
    // The tests run offscreen: the automatic port must answer at once instead of waiting for a click.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // Button index 1 of Yes/No is No, so the answer shows that the requested default is used and
    // not simply the first button.
    EXPECT_EQ(messageBoxPort()->question(QStringLiteral("t"), QStringLiteral("q"), MessageButtons::YesNo, 1), A::No);
    EXPECT_EQ(messageBoxPort()->showStyle(QStringLiteral("x"), 2), A::Abort);
}

// Runs action on the first message box that becomes modal while the answered timer lives. A box
// that is not shown, or that the action leaves open, fails the test after half a minute (a bound a
// busy machine does not reach) instead of hanging it.
[[nodiscard]] std::unique_ptr<QTimer> whenBoxShows(std::function<void(QMessageBox*)> action)
{
    // A modal box blocks its caller in exec(), so the action has to come from a timer that fires
    // in the box's own event loop. The caller starts it before showing the box and keeps the
    // returned pointer until the box has answered; destroying the timer ends the polling.
    auto timer = std::make_unique<QTimer>();
    QTimer* poll = timer.get();
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    // The plain pointer to the timer is good here because the connection, and the lambda with it,
    // goes when the timer is destroyed.
    QObject::connect(poll, &QTimer::timeout, [poll, started, action = std::move(action)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, so that an action which lets events through cannot
            // be started a second time by the next tick.
            poll->stop();
            // The box is the check's context: the check is dropped once the box is gone.
            QTimer::singleShot(30000, box, [box] {
                ADD_FAILURE() << "the message box was left open";
                // Ends exec() without a clicked button, so the port answers Cancel or the default
                // and the test goes on to its end.
                box->reject();
            });
            action(box);
        } else if (started->elapsed() > 30000) {
            // Without the stop the same failure would be added again at every tick.
            poll->stop();
            ADD_FAILURE() << "no message box was shown";
        }
    });
    poll->start(5);
    return timer;
}

class QtMessageBoxPortTest : public testing::Test {
protected:
    // The override outlasts a single test, so it is taken off here; TearDown() also runs when an
    // ASSERT has left the test early.
    void TearDown() override { qv::text::setLanguageOverride(std::nullopt); }
    QtMessageBoxPort m_port;
};

TEST_F(QtMessageBoxPortTest, BoxShowsTheRequestedButtonsInTheUserLanguage)
{
    struct Case {
        qv::text::Language language;
        MessageButtons buttons;
        int defaultButton;
        QStringList texts;
        QString defaultText;
        QString escapeText;  // empty: Qt's own choice
    };
    using qv::text::Language;
    const Case cases[] = {
        {Language::English, MessageButtons::Ok, 0, {QStringLiteral("OK")}, QStringLiteral("OK"), QStringLiteral("OK")},
        {Language::English, MessageButtons::YesNoCancel, 1,
         {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}, QStringLiteral("&No"), QStringLiteral("Cancel")},
        {Language::Chinese, MessageButtons::OkCancel, 0, {QString::fromUtf8("确定"), QString::fromUtf8("取消")},
         QString::fromUtf8("确定"), QString::fromUtf8("取消")},
        {Language::Chinese, MessageButtons::YesNo, 1, {QString::fromUtf8("是(&Y)"), QString::fromUtf8("否(&N)")},
         QString::fromUtf8("否(&N)"), QString()},
    };
    for (const auto& c : cases) {
        // Must come before createBox(), which reads the language while it labels the buttons; a
        // later change would not reach them.
        qv::text::setLanguageOverride(c.language);
        const MessageBoxRequest request{QStringLiteral("Title"), QStringLiteral("<b>not markup</b>"),
                                        MessageIcon::Question, c.buttons, c.defaultButton};
        // The box has no parent, so the test owns it and must delete it, also when an ASSERT below
        // returns early.
        std::unique_ptr<QMessageBox> box(QtMessageBoxPort::createBox(request));
        QStringList texts;
        for (QAbstractButton* button : box->buttons())
            texts.append(button->text());
        // The button box arranges its buttons by role and platform, not in the order of the row,
        // so both lists are sorted and only the set of texts counts.
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.defaultText);
        // createBox() sets an Escape button only for Cancel or a lone button. The Yes/No row has
        // neither and is left out here; its Escape answer is checked by pressing the key in the
        // last test.
        if (!c.escapeText.isEmpty()) {
            ASSERT_NE(box->escapeButton(), nullptr);
            EXPECT_EQ(box->escapeButton()->text(), c.escapeText);
        }
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Title"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
    }
}

TEST_F(QtMessageBoxPortTest, AnswersTheButtonPressed)
{
    const A pressed[] = {A::Yes, A::No, A::Cancel};
    for (A answer : pressed) {
        // Has to be in place before question() is called, since that call returns only once the
        // box is closed.
        const auto driver = whenBoxShows([answer](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                // Buttons are found by the property that createBox() gives them, so the test does
                // not depend on the language. The name is spelled out here and in the port, and
                // both must change together.
                if (button->property("qvAnswer").toInt() == int(answer))
                    button->click();
            }
        });
        EXPECT_EQ(m_port.question(QStringLiteral("t"), QStringLiteral("q"), MessageButtons::YesNoCancel), answer);
    }
}

TEST_F(QtMessageBoxPortTest, EscapeAnswersCancelOrTheOnlyButton)
{
    struct Case {
        MessageButtons buttons;
        A expected;
    };
    // In the rows with more than one button the expected answer differs from the default one (Ok,
    // Retry, Yes), so a box that merely fell back to its default would fail. For Yes/No it is Qt
    // that ties Escape to No.
    const Case cases[] = {{MessageButtons::OkCancel, A::Cancel}, {MessageButtons::Ok, A::Ok},
                          {MessageButtons::RetryCancel, A::Cancel}, {MessageButtons::YesNo, A::No}};
    for (const auto& c : cases) {
        const auto driver = whenBoxShows([](QMessageBox* box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent straight to the box and handled before the call returns, so no window needs the
            // keyboard focus and the event can live on the stack. Qt then clicks the Escape
            // button, and the port reads the answer from it as from a mouse click.
            QCoreApplication::sendEvent(box, &escape);
        });
        EXPECT_EQ(m_port.warning(QStringLiteral("t"), QStringLiteral("w"), c.buttons), c.expected);
    }
}

} // namespace
