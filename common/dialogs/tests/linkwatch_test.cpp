// What a program shows while its link to the data server is restored: the status line says so and
// the pointer waits; after 30 seconds without a server a box offers Retry (the default) and Quit,
// in the language in use; giving up puts the status line and the pointer back as they were.
#include "linkwatch.h"

#include "dialogtexts.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include "objectactivator.h"
#include "proxy/sessionlink.h"
#include "rpcclient.h"
#include "timescale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::dialogs {
namespace {

TEST(LinkWatchTest, TheGapIsShownAndAfterThirtySecondsRetryIsOfferedFirst)
{
    // The box is answered Quit (Cancel): the restore gives up and the call would fail.
    text::setLanguageOverride(text::Language::English);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    rpc::ActivationSettings settings;
    settings.socketPath = dir.filePath(QStringLiteral("nobody.socket")); // no server answers there
    settings.connectTimeoutMs = 200;
    proxy::SessionLink link(rpc::ObjectActivator(settings), QString(), QStringLiteral("Any.Class"), 1);

    QString statusLine = QStringLiteral("Ready");
    QStringList shownLines;
    bool waitingWhileShown = false;
    link.setEvents(watchLink({[&] { return statusLine; },
                     [&](const QString& text) {
                         statusLine = text;
                         if (shownLines.isEmpty())
                             waitingWhileShown = QApplication::overrideCursor() != nullptr;
                         shownLines << text;
                     },
                     {}}));
    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    const ui::ScopedMessageBoxPort scoped(boxes);
    boxes->enqueueAnswer(ui::MessageAnswer::Cancel);

    rpc::RpcClient client;
    ErrorInfo why;
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(link.restore(client, why));
    EXPECT_GE(took.elapsed(), kAskAfterMs);
    EXPECT_LT(took.elapsed(), kAskAfterMs + qv::testing::scaledMs(5000)) << "bound stretched by " << qv::testing::timeScale() << " for this run's load";
    // Quit asked the program to end once the call returned: that request goes here, where no loop
    // runs that it could end.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    ASSERT_FALSE(shownLines.isEmpty());
    EXPECT_EQ(shownLines.first(), DialogTexts::text(5010));
    EXPECT_EQ(shownLines.first(), QStringLiteral("Reconnecting to the data server ..."));
    EXPECT_TRUE(waitingWhileShown) << "the pointer waits while the link is restored";
    EXPECT_EQ(statusLine, QStringLiteral("Ready")) << "given up, the status line is as it was";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ASSERT_EQ(boxes->records().size(), 1);
    const ui::MessageBoxRequest& box = boxes->records().first().request;
    EXPECT_EQ(box.buttons, ui::MessageButtons::RetryCancel);
    EXPECT_EQ(box.defaultButton, 0) << "Retry is the default, Enter takes it";
    EXPECT_EQ(box.cancelText, QStringLiteral("Quit"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("30 seconds"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(why.description)) << "the box names why no server answered";
    text::setLanguageOverride(text::Language::Chinese);
    EXPECT_EQ(DialogTexts::text(5013), QStringLiteral("退出"));
    EXPECT_EQ(DialogTexts::text(5010), QStringLiteral("正在重新连接数据服务器 ..."));
    text::setLanguageOverride(text::Language::English);
}

} // namespace
} // namespace qv::dialogs
