// The window of received messages: one block per message, added while the window is open, nothing
// shown for a poll that brought none.
#include "alarmfixture.h"
#include "clsmainalert.h"
#include "notificationwindow.h"

#include "language.h"

namespace qv::alerts::test {
namespace {

TEST(NotificationWindow, ShowsEachMessageWithItsSenderAndTimeAndAddsLaterOnes)
{
    // The caption and the From and Sent labels compared below are English, so the language is
    // fixed for the test and released again at its end.
    text::setLanguageOverride(text::Language::English);
    QList<ReceivedMessage> waiting;
    auto recording = std::make_unique<RecordingWindow>();
    // The reference is taken before ownership moves into the NotificationWindow; moving the
    // pointer leaves the object in place, so its counters stay readable.
    RecordingWindow& window = *recording;
    // The exchange hands over the waiting messages and leaves the list empty, so each message is
    // delivered to one poll only.
    NotificationWindow messages([&waiting] { return std::exchange(waiting, {}); }, std::move(recording));

    messages.poll();
    EXPECT_EQ(window.loads, 0) << "no message, no window and no beep";

    const ReceivedMessage first{QStringLiteral("li"), QStringLiteral("Li Wei"), At(2025, 3, 4, 10, 0, 5),
                                QStringLiteral("At least one task has been assigned to you.")};
    waiting = {first};
    messages.poll();
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(window.caption, QStringLiteral("Message"));
    EXPECT_EQ(window.shown, QStringLiteral("From: Li Wei (li)\r\nSent: ") +
                                ClsMainAlert::generalDateTime(DayAt(2025, 3, 4, 10, 0, 5)) +
                                QStringLiteral("\r\nAt least one task has been assigned to you.\r\n\r\n"));

    // Without a display name the login stands alone with no brackets, and a missing time leaves
    // the Sent line empty. The backticks and $(id) must appear as plain text.
    const ReceivedMessage second{QStringLiteral("bob"), QString(), None(), QStringLiteral("`id` $(id)")};
    waiting = {second};
    messages.poll();
    EXPECT_EQ(window.loads, 1);
    // The blank line before the second block shows that it was appended to earlier text.
    EXPECT_TRUE(window.shown.endsWith(QStringLiteral("\r\n\r\nFrom: bob\r\nSent: \r\n`id` $(id)\r\n\r\n")));
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::alerts::test
