// The error reporter's choice of box and wording, and the merging of messages while a box is open.
// The boxes are "shown" by a runner that records them instead of running a modal loop.
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "language.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qv::dialogs {
namespace {

// What the runner saw of one box, copied out so that a test can check it after ShowErrMessage has
// returned. An information box fills in only kind, caption and description.
struct Shown {
    QString kind;  // "error" or "information"
    QString caption;
    QString titleLine;
    QString description;
    QString detail;
    bool detailButton = false;
};

// Puts a recording runner into the one shared ErrorReporter for the length of a test. Every box
// the reporter would run ends up as an entry in m_shown, in the order the boxes finish.
class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts below are the English ones, so the language must not depend on the
        // machine.
        text::setLanguageOverride(text::Language::English);
        // The runner returns at once, which to the reporter is a box that has been closed. It
        // captures the fixture, so it must not stay installed after the test.
        ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            // Runs before anything is read from the box. Messages raised by the hook arrive while
            // the reporter still has this box open, and the entry recorded below shows the merged
            // result.
            if (m_whileOpen) {
                // The hook is meant for one box, so it is moved into a local before it is called.
                auto nested = std::move(m_whileOpen);
                nested();
            }
            Shown s;
            s.caption = box.windowTitle();
            if (auto* err = qobject_cast<FrmShowErr*>(&box)) {
                s.kind = QStringLiteral("error");
                s.titleLine = err->titleLine();
                s.description = err->description();
                s.detail = err->detail();
                // The box is not shown here, so isVisible would be false for all its children.
                // isHidden tells whether the button itself has been hidden.
                s.detailButton = !err->CmdDetail()->isHidden();
            } else if (auto* info = qobject_cast<FrmShowInfor*>(&box)) {
                s.kind = QStringLiteral("information");
                s.description = info->description();
            }
            m_shown << s;
        });
    }
    void TearDown() override
    {
        // The reporter outlives the fixture. Left in place, the runner would write to a destroyed
        // m_shown at the next message.
        ErrorReporter::instance().setBoxRunner({});
        text::setLanguageOverride(std::nullopt);
    }

    QList<Shown> m_shown;
    // Set by a test to raise further messages while a box counts as open.
    std::function<void()> m_whileOpen;
};

TEST_F(ErrorReporterTest, ChoosesAndWordsTheBoxByTheNumber)
{
    // One call and the box expected from it. numberAfter is separate because ShowErrMessage may
    // rewrite the number it is given.
    struct Case {
        const char* name;
        qint32 number;
        QString description;
        qint32 numberAfter;
        Shown expected;
    };
    // The general sentence for a refusal by the database. The engine's own words go into the
    // detail for 3604 and 3633, while the row for number 1 expects no detail at all.
    const QString db = QStringLiteral("Operation is incomplete because of database restrict.");
    // Numbers with the high bit set are negative as qint32: 0x80004005 is 2147500037, less
    // 4294967296 gives -2147467259, and that is what the title line shows. Component errors lose
    // their base instead: 0x80040202 less 0x80040000 is 0x202, which is 514, both in the title and
    // in the caller's variable.
    const Case cases[] = {
        {"component error shown as its offset", qint32(0x80040202u), QStringLiteral("Remote server name has not been set."), 514,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:514"), QStringLiteral("Remote server name has not been set."), {}, false}},
        {"3604 is a database refusal with detail", 3604, QStringLiteral("FK violated"), 3604,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:3604"), db, QStringLiteral("FK violated"), true}},
        {"3633 is a database refusal with detail", 3633, QStringLiteral("constraint"), 3633,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:3633"), db, QStringLiteral("constraint"), true}},
        {"70 becomes the file-in-use message", 70, QStringLiteral("Permission denied"), 70,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:70"),
          QStringLiteral("Source file may has being opened. Please close it first."), {}, false}},
        {"53 becomes file not found", 53, QStringLiteral("x"), 53,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:53"), QStringLiteral("File not found."), {}, false}},
        {"806 becomes file not found", 806, QStringLiteral("x"), 806,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:806"), QStringLiteral("File not found."), {}, false}},
        {"31024 becomes same-name file", 31024, QStringLiteral("x"), 31024,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:31024"),
          QStringLiteral("A file with same name may has being opened.Please close it first."), {}, false}},
        {"0 is information titled by the caller", 0, QStringLiteral("Saved."), 0,
         {QStringLiteral("information"), QStringLiteral("My title"), {}, QStringLiteral("Saved."), {}, false}},
        {"a number outside the component range stays", qint32(0x80004005u), QStringLiteral("Failed"), qint32(0x80004005u),
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:-2147467259"), QStringLiteral("Failed"), {}, false}},
        {"the transport's time-out in the client's words", qint32(0x8001011Fu),
         QStringLiteral("The data server did not answer \"OpenRecordset\" within 30 seconds."), qint32(0x8001011Fu),
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:-2147417825"),
          QStringLiteral("The data server did not answer in time. Try again; if this goes on, ask your administrator to "
                         "look at the data server."),
          QStringLiteral("The data server did not answer \"OpenRecordset\" within 30 seconds."), true}},
        {"an unreachable server in the client's words", qint32(0x800706BAu),
         QStringLiteral("Could not reach the data server db1 port 5765 (Connection refused)."), qint32(0x800706BAu),
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:-2147023174"),
          QStringLiteral("The data server could not be reached. Check the network and the data server's address, or ask "
                         "your administrator."),
          QStringLiteral("Could not reach the data server db1 port 5765 (Connection refused)."), true}},
        {"an untrusted certificate in the client's words", qint32(0x800B0109u), QStringLiteral("self-signed"),
         qint32(0x800B0109u),
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:-2146762487"),
          QStringLiteral("The data server's certificate could not be verified, so the program did not connect to it. "
                         "Ask your administrator."),
          QStringLiteral("self-signed"), true}},
        // An engine's own text never reaches the box: it is told in the user's words and logged.
        {"a missing required value", 9491, QStringLiteral("NOT NULL constraint failed: TBLSALEMETHOD.F_SMETHODNAME"), 9491,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:9491"),
          QStringLiteral("The record was not saved: a value it needs is missing. Fill in the required fields and save again."), {}, false}},
        {"a missing value on the other engine", 9491,
         QStringLiteral("ERROR:  null value in column \"f_smethodname\" of relation \"tblsalemethod\" violates not-null constraint"), 9491,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:9491"),
          QStringLiteral("The record was not saved: a value it needs is missing. Fill in the required fields and save again."), {}, false}},
        {"a value that must be different", 2067, QStringLiteral("UNIQUE constraint failed: TBLTEAM.F_TEAMNAME"), 2067,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:2067"),
          QStringLiteral("The record was not saved: another record already has the same value where each must be different."), {}, false}},
        {"a reference", 787, QStringLiteral("FOREIGN KEY constraint failed"), 787,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:787"),
          QStringLiteral("The record was not saved: it refers to a record that is gone, or other records still refer to it."), {}, false}},
        {"another engine text", 1, QStringLiteral("no such column: F_GONE"), 1,
         {QStringLiteral("error"), QStringLiteral("Error"), QStringLiteral("Error:1"), db, {}, false}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same lines below.
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole table, so entries of the previous row have to
        // go.
        m_shown.clear();
        // ShowErrMessage takes the number and text as variables it can change, so each call gets
        // copies and the table stays const.
        qint32 number = c.number;
        QString description = c.description;
        ErrorReporter::instance().ShowErrMessage(QStringLiteral("My title"), number, description);
        EXPECT_EQ(number, c.numberAfter);
        // An ASSERT, because reading the first entry of an empty list would crash the test
        // program.
        ASSERT_EQ(m_shown.size(), 1);
        const Shown& s = m_shown[0];
        EXPECT_EQ(s.kind, c.expected.kind);
        EXPECT_EQ(s.caption, c.expected.caption);
        EXPECT_EQ(s.titleLine, c.expected.titleLine);
        EXPECT_EQ(s.description, c.expected.description);
        EXPECT_EQ(s.detail, c.expected.detail);
        EXPECT_EQ(s.detailButton, c.expected.detailButton);
        // With both pointers back to null, the next message opens its own box and is not added to
        // one that has closed.
        EXPECT_EQ(ErrorReporter::instance().errorBox(), nullptr);
        EXPECT_EQ(ErrorReporter::instance().informationBox(), nullptr);
    }
}

// The counterpart of the "Saved." row above: number 0 stands for information, and with no text
// there is nothing to tell, so the runner must not be called.
TEST_F(ErrorReporterTest, NumberZeroWithoutDescriptionShowsNothing)
{
    qint32 number = 0;
    QString description;
    ErrorReporter::instance().ShowErrMessage(QStringLiteral("t"), number, description);
    EXPECT_TRUE(m_shown.isEmpty());
}

TEST_F(ErrorReporterTest, MessagesRaisedWhileABoxIsOpenAreAddedToIt)
{
    // Both calls happen inside the runner of the first box, so neither may open a box of its own.
    m_whileOpen = [] {
        qint32 second = 3604;
        QString text = QStringLiteral("detail of the second");
        ErrorReporter::instance().ShowErrMessage({}, second, text);
        qint32 same = 3604;
        QString again = QStringLiteral("detail of a third");
        // A repeated text is added again unless it is the whole text of the box.
        ErrorReporter::instance().ShowErrMessage({}, same, again);
    };
    qint32 number = 1001;
    QString description = QStringLiteral("First failure");
    ErrorReporter::instance().ShowErrMessage({}, number, description);
    ASSERT_EQ(m_shown.size(), 1);
    // The title line follows the newest number: the box opened with 1001 and ends with 3604.
    EXPECT_EQ(m_shown[0].titleLine, QStringLiteral("Error:3604"));
    const QString db = QStringLiteral("Operation is incomplete because of database restrict.");
    // Each addition goes on a new line. When the third message arrives the box holds "First
    // failure" and the database sentence, which is not equal to the sentence alone, so the
    // sentence is added a second time.
    EXPECT_EQ(m_shown[0].description, QStringLiteral("First failure\n") + db + QStringLiteral("\n") + db);
}

// Here the new text equals the whole text of the open box, so the description stays one "Saved.".
// The caption is still replaced by that of the later call.
TEST_F(ErrorReporterTest, SameTextIsNotAddedTwice)
{
    m_whileOpen = [] {
        qint32 n = 0;
        QString same = QStringLiteral("Saved.");
        ErrorReporter::instance().ShowErrMessage(QStringLiteral("Later title"), n, same);
    };
    qint32 number = 0;
    QString description = QStringLiteral("Saved.");
    ErrorReporter::instance().ShowErrMessage(QStringLiteral("First title"), number, description);
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0].description, QStringLiteral("Saved."));
    EXPECT_EQ(m_shown[0].caption, QStringLiteral("Later title"));
}

// Uses no fixture, so no runner is installed and the reporter has to deal with the box by itself.
// That the call returns is half the test: a modal loop with nobody to answer it would hang here.
TEST(ErrorReporterHeadlessTest, WithoutADisplayTheBoxIsLeftClosedInsteadOfWaiting)
{
    qint32 number = 5;
    QString description = QStringLiteral("x");
    ErrorReporter::instance().ShowErrMessage({}, number, description);
    EXPECT_EQ(ErrorReporter::instance().errorBox(), nullptr);
}

TEST(FrmShowErrTest, DetailButtonTogglesThePaneAndItsCaption)
{
    text::setLanguageOverride(text::Language::English);
    FrmShowErr box;
    box.show();
    // Showing the box sounds the beep once; the count makes that testable without sound.
    EXPECT_EQ(box.beepCount(), 1);
    // The detail button stays hidden until setDetailButtonVisible asks for it.
    EXPECT_TRUE(box.CmdDetail()->isHidden());
    box.setDetailButtonVisible(true);
    // Three presses, so that opening the pane again after closing it is covered too.
    const struct {
        bool shown;
        const char* caption;
    } afterPress[] = {{true, "Details <<"}, {false, "Details >>"}, {true, "Details <<"}};
    for (const auto& expected : afterPress) {
        box.CmdDetail()->click();
        EXPECT_EQ(box.detailShown(), expected.shown);
        // isVisible can be used here because the box really is shown, unlike the boxes given to
        // the runner.
        EXPECT_EQ(box.TxtDetail()->isVisible(), expected.shown);
        EXPECT_EQ(box.CmdDetail()->text(), QString::fromLatin1(expected.caption));
    }
    box.CmdOk()->click();
    EXPECT_FALSE(box.isVisible());
    // Without the fixture there is no TearDown, so the language override has to be taken back by
    // hand.
    text::setLanguageOverride(std::nullopt);
}

TEST(FrmShowErrTest, EnterClosesTheBoxWithItsOk)
{
    text::setLanguageOverride(text::Language::English);
    // Run with and without the detail button, because push buttons in a QDialog can become the
    // default one, and a second visible button must not take Enter away from OK.
    for (const bool detail : {false, true}) {
        FrmShowErr box;
        box.setDetailButtonVisible(detail);
        box.show();
        EXPECT_TRUE(box.CmdOk()->isDefault());
        // The key goes to whatever has the focus, as it would for a user. On a platform that
        // activates no window there is no focus widget, and the box gets the key itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        EXPECT_FALSE(box.isVisible()) << detail;
        // Accepted shows that OK closed the box; a box dismissed by Escape would give Rejected.
        EXPECT_EQ(box.result(), QDialog::Accepted) << detail;
    }
    text::setLanguageOverride(std::nullopt);
}

// The plain wording keeps every number's own text, captions the error box with the caller's
// title and never opens the detail pane; the client's wording is back once it is set again.
TEST_F(ErrorReporterTest, PlainWordingShowsEveryNumberAsItCame)
{
    ErrorReporter& reporter = ErrorReporter::instance();
    // The wording is kept in the shared reporter, so it lasts beyond this test unless it is set
    // back.
    reporter.setWording(ErrorReporter::Wording::Plain, QStringLiteral("Error"));
    // The very numbers to which the client's wording gives texts of its own, so a leftover
    // replacement would show up here.
    for (const qint32 sent : {70, 53, 806, 31024, 3604}) {
        qint32 number = sent;
        QString description = QStringLiteral("as sent");
        reporter.ShowErrMessage(QStringLiteral("Caller"), number, description);
    }
    // Set back before the first ASSERT, which leaves the test on failure and would otherwise carry
    // the plain wording into the tests that follow.
    reporter.setWording(ErrorReporter::Wording::Client);
    ASSERT_EQ(m_shown.size(), 5);
    for (const Shown& s : m_shown) {
        EXPECT_EQ(s.caption, QStringLiteral("Caller"));
        // The title line has no colon, so the number is not shown, where the client's wording
        // would give "Error:70".
        EXPECT_TRUE(s.titleLine.startsWith(QStringLiteral("Error")) && !s.titleLine.contains(u':')) << s.titleLine.toStdString();
        EXPECT_EQ(s.description, QStringLiteral("as sent"));
        EXPECT_FALSE(s.detailButton);
    }
    // Number 70 once more under the client's wording: caption and text are replaced again, which
    // proves that the switch back took effect.
    qint32 number = 70;
    QString description = QStringLiteral("as sent");
    reporter.ShowErrMessage(QStringLiteral("Caller"), number, description);
    EXPECT_EQ(m_shown.last().caption, QStringLiteral("Error"));
    EXPECT_NE(m_shown.last().description, QStringLiteral("as sent"));
}

// A deactivated user's calls all fail with the same words: one box says so, the next ones add
// nothing; another user's words, or another error, are still shown.
TEST_F(ErrorReporterTest, TheInactiveAccountIsToldOnce)
{
    const QString amy = QStringLiteral("User VM\\amy is not an active user account.");
    for (int call = 0; call < 3; ++call) {
        // Declared inside the loop because the reporter may rewrite it; each round has to send the
        // full number again.
        qint32 number = qint32(0x8004028Au);
        QString description = amy;
        ErrorReporter::instance().ShowErrMessage(QStringLiteral("QUORVEL Sales System - Data Server"), number,
                                                 description);
    }
    qint32 other = 3604;
    QString refused = QStringLiteral("refused");
    ErrorReporter::instance().ShowErrMessage(QStringLiteral("Update"), other, refused);
    // Three calls for the inactive account make one box, and the 3604 makes the second.
    ASSERT_EQ(m_shown.size(), 2);
    EXPECT_EQ(m_shown[0].description, amy);
    // 0x8004028A less the component base 0x80040000 is 0x28A, which is 650.
    EXPECT_EQ(m_shown[0].titleLine, QStringLiteral("Error:650"));
    EXPECT_EQ(m_shown[1].detail, QStringLiteral("refused"));
}

// The user told that his account is no longer active is let go once the box that told him has
// closed: right after it, or after the box it came into while that one was open; only once.
TEST_F(ErrorReporterTest, TheInactiveAccountsBoxLetsTheUserGoOnceItCloses)
{
    ErrorReporter& reporter = ErrorReporter::instance();
    // Notes how many boxes had been recorded each time the handler ran. The runner records a box
    // as its last step, so a 1 means that the box had finished, and a 0 would mean that the
    // handler came too early.
    QList<int> boxesWhenLetGo;
    // The handler refers to locals of this test, so it has to be removed before the test ends.
    reporter.setInactiveAccountHandler([&] { boxesWhenLetGo << int(m_shown.size()); });
    const auto inactive = [&](const QString& who) {
        qint32 number = qint32(0x8004028Au);
        QString description = QStringLiteral("User VM\\%1 is not an active user account.").arg(who);
        reporter.ShowErrMessage(QStringLiteral("QUORVEL Sales System - Data Server"), number, description);
    };
    inactive(QStringLiteral("amy"));
    inactive(QStringLiteral("amy"));
    // Two identical reports, but one entry: the second neither shows a box nor calls the handler
    // again.
    EXPECT_EQ(boxesWhenLetGo, QList<int>{1});

    SCOPED_TRACE("told inside another box");
    m_shown.clear();
    boxesWhenLetGo.clear();
    // A different user, because amy has already been told. The message arrives while the 3604 box
    // is open and is merged into it.
    m_whileOpen = [&] { inactive(QStringLiteral("ben")); };
    qint32 other = 3604;
    QString refused = QStringLiteral("refused");
    reporter.ShowErrMessage(QStringLiteral("Update"), other, refused);
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_TRUE(m_shown[0].description.contains(QStringLiteral("ben is not an active user account")));
    // Again 1 and not 0: the handler waited for the outer box to finish and did not run inside the
    // nested call.
    EXPECT_EQ(boxesWhenLetGo, QList<int>{1});

    SCOPED_TRACE("another error lets nobody go");
    boxesWhenLetGo.clear();
    // An ordinary refusal after the account messages must not call the handler again.
    reporter.ShowErrMessage(QStringLiteral("Update"), other, refused);
    EXPECT_TRUE(boxesWhenLetGo.isEmpty());
    reporter.setInactiveAccountHandler({});
}

// Once the connection is gone every call fails the same way: what the user did is told once, in the
// user's language, with the transport's words as detail. Presses answering the box do not count as
// the user's next action; a key or a click elsewhere does, and its failure is told again.
TEST_F(ErrorReporterTest, ALostConnectionIsToldOnceForWhatTheUserDid)
{
    // As a signed number this is 2147549448 less 4294967296, or -2147417848, the figure in the
    // title line checked below.
    const qint32 lost = qint32(0x80010108u);
    ErrorReporter& reporter = ErrorReporter::instance();
    // Sends the same number with changing words, as different calls over a dead connection would.
    // Whether a box appears must therefore depend on the number and on what the user did, and not
    // on the text.
    const auto fail = [&](const QString& words) {
        qint32 number = lost;
        QString description = words;
        reporter.ShowErrMessage(QStringLiteral("DCenterOpenRecordset"), number, description);
    };
    // Stands for any widget outside an error box; input sent to it counts as the user's next
    // action.
    QLineEdit elsewhere;
    // A real box on the screen, since the recorded ones are not shown and could not receive key or
    // mouse events.
    FrmShowErr answered;
    answered.show();
    // The events below are sent to the native window, so the test stops here if that window does
    // not come up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&answered));
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        // Replaces the English set by SetUp; TearDown clears the override after either language.
        text::setLanguageOverride(language);
        m_shown.clear();
        fail(QStringLiteral("Could not read from the data server (the connection was closed)."));
        fail(QStringLiteral("Not connected to the data server."));
        // As a display delivers them: to the box's window first, then to the widget under it.
        QTest::keyClick(answered.windowHandle(), Qt::Key_Return);
        // Events for a window use its own coordinates, so the centre of the button is translated
        // from the button to the box.
        const QPoint ok = answered.CmdOk()->mapTo(&answered, answered.CmdOk()->rect().center());
        QTest::mouseClick(answered.windowHandle(), Qt::LeftButton, {}, ok);
        // The third failure comes after Enter and a click on the box, and still must not open
        // another one.
        fail(QStringLiteral("Not connected to the data server."));
        ASSERT_EQ(m_shown.size(), 1);
        EXPECT_EQ(m_shown[0].titleLine, QStringLiteral("%1-2147417848").arg(language == text::Language::English ? "Error:" : "错误："));
        EXPECT_EQ(m_shown[0].description, language == text::Language::English
                                              ? QStringLiteral("The connection to the data server was lost and could "
                                                               "not be restored. The lists keep the rows they showed, "
                                                               "which may be out of date, and what you typed stays where "
                                                               "it is: save it again once the data server answers.")
                                              : QStringLiteral("与数据服务器的连接已断开，且未能恢复。列表保留原先显示的记录（可能已经过时），"
                                                               "您输入的内容仍在原处：数据服务器恢复应答后请重新保存。"));
        // The detail holds the words of the first failure; the two that were kept quiet have not
        // been added to it.
        EXPECT_EQ(m_shown[0].detail, QStringLiteral("Could not read from the data server (the connection was closed)."));
        EXPECT_TRUE(m_shown[0].detailButton);

        // A key outside the box starts a new action: of the next two failures the first is told
        // and the second is not. The click further down does the same for the mouse, which makes 1
        // + 1 + 1 = 3 boxes.
        QTest::keyClick(&elsewhere, Qt::Key_F5);
        fail(QStringLiteral("Not connected to the data server."));
        fail(QStringLiteral("Not connected to the data server."));
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        fail(QStringLiteral("Not connected to the data server."));
        ASSERT_EQ(m_shown.size(), 3);
        // The third box carries the words of the call that caused it, not those kept from the
        // first failure.
        EXPECT_EQ(m_shown[2].detail, QStringLiteral("Not connected to the data server."));
        QTest::keyClick(&elsewhere, Qt::Key_F5); // the next language starts untold
    }
    // Other errors are shown as before in between.
    qint32 other = 3604;
    // Keeping a lost connection quiet must not swallow a different error that comes after it.
    QString refused = QStringLiteral("refused");
    reporter.ShowErrMessage(QStringLiteral("Update"), other, refused);
    EXPECT_EQ(m_shown.last().detail, QStringLiteral("refused"));
}

} // namespace
} // namespace qv::dialogs
