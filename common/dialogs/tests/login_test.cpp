// The login and change-password dialogs against a stand-in server. Dialogs are shown without a
// modal loop and driven by their controls; boxes go to a recording port.
#include "fakeloginport.h"
#include "dialogtexts.h"
#include "frmchangepwd.h"
#include "frmlogin.h"
#include "language.h"
#include "loginpasswordcheck.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "serverloginport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::dialogs {
namespace {

// Fixture for the dialog tests. GoogleTest builds a new object for each test, so recorded boxes
// and the fake server's state do not carry over between tests. The language is pinned to English
// because several tests compare box texts with literal English strings, and the override is lifted
// again in TearDown so that other tests are not affected.
class LoginTest : public ::testing::Test {
protected:
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // Collects the texts in the order the boxes were recorded, so comparing the list with an
    // expected one checks the number and order of boxes as well as their wording.
    [[nodiscard]] QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }

    // Must stay declared before m_port: members are initialised in declaration order, and m_port
    // is built from this pointer.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_port{m_boxes};
    test::FakeLoginPort m_server;
};

TEST_F(LoginTest, LoginDialogHandsBackTheTrimmedPasswordOnOkOnly)
{
    FrmLogin ok;
    ok.show();
    // A dialog counts as cancelled from the start and OK is what clears that, so closing the
    // window by any other route needs no separate answer.
    EXPECT_TRUE(ok.cancelled());
    QTest::keyClicks(ok.TxtPwd(), QStringLiteral("  secret "));
    ok.cmdOK()->click();
    EXPECT_FALSE(ok.cancelled());
    EXPECT_EQ(ok.password(), QStringLiteral("secret"));

    FrmLogin cancel;
    cancel.show();
    QTest::keyClicks(cancel.TxtPwd(), QStringLiteral("secret"));
    cancel.cmdCancel()->click();
    EXPECT_TRUE(cancel.cancelled());

    FrmLogin closed;
    closed.show();
    QTest::keyClicks(closed.TxtPwd(), QStringLiteral("secret"));
    closed.close();
    EXPECT_TRUE(closed.cancelled());
    // After a plain close the typed "secret" must not be readable, so a caller that forgets to
    // look at cancelled() still gets an empty password.
    EXPECT_TRUE(closed.password().isEmpty());
}

TEST_F(LoginTest, ReturnPressesOkAndEscapePressesNoButton)
{
    FrmLogin escaped;
    escaped.show();
    QTest::keyClicks(escaped.TxtPwd(), QStringLiteral("abc"));
    // The key goes to the dialog itself, where a plain QDialog would reject and hide. Staying
    // visible shows that this default is suppressed.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_TRUE(escaped.isVisible());
    EXPECT_TRUE(escaped.cancelled());

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        FrmLogin dialog;
        dialog.show();
        QTest::keyClicks(dialog.TxtPwd(), QStringLiteral(" abc "));
        QTest::keyClick(dialog.TxtPwd(), key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.cancelled());
        EXPECT_EQ(dialog.password(), QStringLiteral("abc"));
    }
}

TEST_F(LoginTest, ThePromptNamesTheLogin)
{
    // Without a name the prompt is text 9; with one it is text 17 with the trimmed name filled in,
    // so " alice " gives "alice". Setting an empty name must bring the general prompt back instead
    // of leaving a gap in text 17.
    FrmLogin dialog;
    EXPECT_EQ(dialog.Label()->text(), DialogTexts::text(9));
    dialog.setLoginName(QStringLiteral(" alice "));
    EXPECT_EQ(dialog.Label()->text(), DialogTexts::text(17).arg(QStringLiteral("alice")));
    EXPECT_TRUE(dialog.Label()->text().contains(QStringLiteral("alice")));
    dialog.setLoginName(QString());
    EXPECT_EQ(dialog.Label()->text(), DialogTexts::text(9));
}

TEST_F(LoginTest, PasswordBoxesKeepFourteenCharactersAndMoveTheFocusOn)
{
    struct Case {
        const char* name;
        QString typed;
        QString kept;
    };
    // The limit applies to the raw text, blanks included: two blanks and fourteen letters are
    // sixteen characters, of which the blanks and the first twelve letters stay.
    const Case cases[] = {
        {"thirteen stay", QStringLiteral("abcdefghijklm"), QStringLiteral("abcdefghijklm")},
        {"fourteen stay", QStringLiteral("abcdefghijklmn"), QStringLiteral("abcdefghijklmn")},
        {"fifteenth is cut", QStringLiteral("abcdefghijklmno"), QStringLiteral("abcdefghijklmn")},
        {"leading blanks count in the cut only", QStringLiteral("  abcdefghijklmn"), QStringLiteral("  abcdefghijkl")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmLogin dialog;
        dialog.show();
        // Keyboard focus in Qt belongs to the active window, so without this the hasFocus() check
        // below could fail whatever the dialog does.
        QApplication::setActiveWindow(&dialog);
        dialog.TxtPwd()->setFocus();
        QTest::keyClicks(dialog.TxtPwd(), c.typed);
        EXPECT_EQ(dialog.TxtPwd()->text(), c.kept);
        // Focus is expected on OK once fourteen characters without outer blanks were typed.
        // Thirteen letters leave it in the box. In the last row the kept text trims to only
        // twelve, so the expectation there comes from the typed text, which trims to fourteen.
        EXPECT_EQ(dialog.cmdOK()->hasFocus(), c.kept.trimmed().size() >= 14 || c.typed.trimmed().size() >= 14);
    }
}

TEST_F(LoginTest, PasswordCheckFollowsTheServersVerdictForAtMostThreeTries)
{
    struct Case {
        const char* name;
        QStringList typed;      // one entry per dialog; "<cancel>" cancels
        LoginCheckResult result;
        // One fewer than the wrong tries when the limit is reached: x, y, z gives two boxes and
        // then Failed, because no further try follows the third.
        int tryAgainBoxes;
    };
    const Case cases[] = {
        {"right password", {QStringLiteral("pw")}, LoginCheckResult::Passed, 0},
        {"wrong twice then right", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("pw")}, LoginCheckResult::Passed, 2},
        {"wrong three times", {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, LoginCheckResult::Failed, 2},
        {"cancel", {QStringLiteral("<cancel>")}, LoginCheckResult::Cancelled, 0},
        {"wrong then cancel", {QStringLiteral("x"), QStringLiteral("<cancel>")}, LoginCheckResult::Cancelled, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes->clear();
        // Resets the stored password, the failure and the recorded calls from the previous row.
        // The password has to be set after this, not before.
        m_server = {};
        m_server.password = QStringLiteral("pw");
        LoginPasswordCheck check(m_server);
        int shown = 0;
        // Takes the place of the modal loop: the check calls it once per dialog, and it plays the
        // next scripted entry. The ASSERT leaves only this lambda, which is enough to avoid
        // reading past the list; the dialog then stays cancelled because OK was not pressed.
        check.setDialogRunner([&](FrmLogin& dialog) {
            ASSERT_LT(shown, c.typed.size());
            const QString typed = c.typed[shown++];
            dialog.show();
            // Each try starts with an empty box.
            EXPECT_TRUE(dialog.TxtPwd()->text().isEmpty());
            if (typed == QLatin1String("<cancel>")) {
                dialog.cmdCancel()->click();
                return;
            }
            QTest::keyClicks(dialog.TxtPwd(), typed);
            dialog.cmdOK()->click();
        });
        const LoginCheckOutcome outcome = check.run();
        EXPECT_EQ(outcome.result, c.result);
        // Each scripted entry must have been used, so a check that stops asking too early fails
        // here even if its result happens to match.
        EXPECT_EQ(shown, c.typed.size());
        EXPECT_EQ(m_boxes->records().size(), c.tryAgainBoxes);
        for (const auto& r : m_boxes->records()) {
            EXPECT_EQ(r.request.text, QStringLiteral("Wrong login password. Try again."));
            EXPECT_EQ(r.request.title, QStringLiteral("Login"));
            EXPECT_EQ(r.request.icon, ui::MessageIcon::Critical);
        }
    }
}

TEST_F(LoginTest, ServerRefusalEndsTheCheckWithItsError)
{
    // The fake server looks at failure before it compares passwords, so what is typed below does
    // not matter. A refusal differs from a wrong password: it ends the check at once, without a
    // try-again box, and hands the server's error to the caller.
    m_server.failure = ErrorInfo{0x800402BDu, QStringLiteral("DataHost"), QStringLiteral("Too many tries.")};
    LoginPasswordCheck check(m_server);
    check.setDialogRunner([](FrmLogin& dialog) {
        QTest::keyClicks(dialog.TxtPwd(), QStringLiteral("pw"));
        dialog.cmdOK()->click();
    });
    const LoginCheckOutcome outcome = check.run();
    EXPECT_EQ(outcome.result, LoginCheckResult::Failed);
    EXPECT_EQ(outcome.error.number, 0x800402BDu);
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(LoginTest, WithoutADisplayTheCheckCountsAsCancelled)
{
    m_server.password = QStringLiteral("pw");
    LoginPasswordCheck check(m_server);
    // No dialog runner is set here. The result is Cancelled rather than Failed, and the empty list
    // below proves that the server was not asked, so no try is used up.
    EXPECT_EQ(check.run().result, LoginCheckResult::Cancelled);
    EXPECT_TRUE(m_server.verified.isEmpty());
}

// One run of the change-password dialog: what the server stores, what is typed and ticked, and
// then the boxes expected in order, whether the dialog closes and what the server stores
// afterwards.
struct ChangeCase {
    const char* name;
    QString stored;
    QString oldTyped, newTyped, confirmTyped;
    bool changePassword;
    bool needLogin;
    QStringList boxes;
    bool closed;
    QString storedAfter;
};

TEST_F(LoginTest, ChangePasswordDialogChecksConfirmationAndLeavesTheOldPasswordToTheServer)
{
    // "new" and "new " count as equal and "new" is stored, so outer blanks are dropped before
    // comparing and saving. With the change box unticked, the differing x and y raise no
    // complaint. Sixteen typed characters are stored as the first fourteen.
    const ChangeCase cases[] = {
        {"changed", QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new"), true, true,
         {QStringLiteral("Change login password successfully.")}, true, QStringLiteral("new")},
        {"wrong old password", QStringLiteral("old"), QStringLiteral("bad"), QStringLiteral("new"), QStringLiteral("new"), true, true,
         {QStringLiteral("Wrong old login password.")}, false, QStringLiteral("old")},
        {"mismatched confirmation", QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("neu"), true, true,
         {QStringLiteral("Wrong confirm new login password.")}, false, QStringLiteral("old")},
        {"only the start-up request", QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("x"), QStringLiteral("y"), false, false,
         {}, true, QStringLiteral("old")},
        {"empty stored password", QString(), QString(), QStringLiteral("new"), QStringLiteral("new "), true, true,
         {QStringLiteral("Change login password successfully.")}, true, QStringLiteral("new")},
        {"fourteen characters", QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("abcdefghijklmnop"),
         QStringLiteral("abcdefghijklmnop"), true, true, {QStringLiteral("Change login password successfully.")}, true,
         QStringLiteral("abcdefghijklmn")},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes->clear();
        m_server = {};
        m_server.password = c.stored;
        FrmChangePWD dialog(m_server, true);
        dialog.show();
        EXPECT_TRUE(dialog.chkChangePWD()->isChecked());
        EXPECT_TRUE(dialog.chkNeedLogin()->isChecked());
        QTest::keyClicks(dialog.TxtOldPWD(), c.oldTyped);
        QTest::keyClicks(dialog.txtNewPWD(), c.newTyped);
        QTest::keyClicks(dialog.txtConfirmPWD(), c.confirmTyped);
        dialog.chkChangePWD()->setChecked(c.changePassword);
        dialog.chkNeedLogin()->setChecked(c.needLogin);
        dialog.cmdOK()->click();
        EXPECT_EQ(boxTexts(), c.boxes);
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        EXPECT_EQ(m_server.password, c.storedAfter);
        // The dialog reports the new start-up choice only after a successful save; while it stays
        // open it keeps the value given to the constructor, here true.
        EXPECT_EQ(dialog.askAtStartUp(), c.closed ? c.needLogin : true);
        if (!c.changePassword) {
            ASSERT_EQ(m_server.changes.size(), 1);
            // No value means "keep the password". An empty string would be a value, and the fake
            // server would store it as the new password.
            EXPECT_FALSE(m_server.changes[0].newPassword.has_value());
        }
    }
}

TEST_F(LoginTest, AGivenPasswordCanOnlyBeReplaced)
{
    m_server.password = QStringLiteral("given");
    FrmChangePWD dialog(m_server, true);
    // Called before show(), it leaves the change box ticked but disabled. Qt ignores mouse clicks
    // on a disabled button, so the tick cannot be removed.
    dialog.requireNewPassword();
    dialog.show();
    EXPECT_TRUE(dialog.chkChangePWD()->isChecked());
    EXPECT_FALSE(dialog.chkChangePWD()->isEnabled());
    QTest::mouseClick(dialog.chkChangePWD(), Qt::LeftButton);
    EXPECT_TRUE(dialog.chkChangePWD()->isChecked()) << "a click cannot keep the given password";
    QTest::keyClicks(dialog.TxtOldPWD(), QStringLiteral("given"));
    QTest::keyClicks(dialog.txtNewPWD(), QStringLiteral("mine"));
    QTest::keyClicks(dialog.txtConfirmPWD(), QStringLiteral("mine"));
    dialog.cmdOK()->click();
    ASSERT_EQ(m_server.changes.size(), 1);
    EXPECT_EQ(m_server.changes[0].newPassword, std::optional<QString>(QStringLiteral("mine")));
    EXPECT_TRUE(dialog.saved());
}

// Return or Enter in any of the dialog's boxes presses OK; Escape leaves the dialog open.
TEST_F(LoginTest, ReturnInTheChangePasswordDialogPressesOk)
{
    // Two keys times three boxes makes six runs, each with a fresh server because a successful run
    // changes the stored password to "new".
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (int box = 0; box < 3; ++box) {
            SCOPED_TRACE(box);
            m_boxes->clear();
            m_server = {};
            m_server.password = QStringLiteral("old");
            FrmChangePWD dialog(m_server, false);
            dialog.show();
            QTest::keyClicks(dialog.TxtOldPWD(), QStringLiteral("old"));
            QTest::keyClicks(dialog.txtNewPWD(), QStringLiteral("new"));
            QTest::keyClicks(dialog.txtConfirmPWD(), QStringLiteral("new"));
            // Sent after typing and before Return, so the save below also shows that Escape left
            // the typed texts in place.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            QLineEdit* const boxes[] = {dialog.TxtOldPWD(), dialog.txtNewPWD(), dialog.txtConfirmPWD()};
            QTest::keyClick(boxes[box], key);
            EXPECT_TRUE(dialog.saved());
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(m_server.password, QStringLiteral("new"));
        }
    }
}

TEST_F(LoginTest, ChangePasswordShowsTheServersFailureAndStaysOpen)
{
    // The old password is right, so the box that appears can only come from the failure. Both
    // new-password boxes stay empty and so agree with each other, which lets the request get as
    // far as the server.
    m_server.password = QStringLiteral("old");
    m_server.failure = ErrorInfo{0x800402C1u, QStringLiteral("DataHost"), QStringLiteral("The new password is not acceptable.")};
    FrmChangePWD dialog(m_server, false);
    dialog.show();
    QTest::keyClicks(dialog.TxtOldPWD(), QStringLiteral("old"));
    dialog.cmdOK()->click();
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("The new password is not acceptable."));
    EXPECT_EQ(m_boxes->records()[0].request.icon, ui::MessageIcon::Information);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Change login password"));
    EXPECT_TRUE(dialog.isVisible());
    // The refused call leaves the start-up choice at the false passed to the constructor, and
    // cancelling afterwards must not count as saved.
    EXPECT_FALSE(dialog.askAtStartUp());
    dialog.cmdCancel()->click();
    EXPECT_FALSE(dialog.saved());
}

} // namespace
} // namespace qv::dialogs

namespace qv::dialogs {
namespace {

TEST(ServerLoginPortTest, SessionAnswersBecomeVerdicts)
{
    // Both errors arrive with the same answer, -1; the error number alone decides between Wrong,
    // where the user may try again, and Refused.
    const ErrorInfo wrong{ServerLoginPort::kWrongPassword, QStringLiteral("DataHost"), QStringLiteral("Wrong password.")};
    const ErrorInfo tooMany{0x800402BDu, QStringLiteral("DataHost"), QStringLiteral("Too many tries.")};
    struct Case {
        const char* name;
        qint32 answer;
        ErrorInfo error;
        PasswordVerdict verdict;
        quint32 number;
    };
    // A wrong password yields error number 0 although the session reported one, since the verdict
    // says it all. A refusal keeps its number, and when the session gives none, 0x80004005 is
    // filled in so that the failure cannot pass for a success.
    const Case cases[] = {
        {"success", 0, {}, PasswordVerdict::Accepted, 0},
        {"wrong password", -1, wrong, PasswordVerdict::Wrong, 0},
        {"too many tries", -1, tooMany, PasswordVerdict::Refused, 0x800402BDu},
        {"failure without an error is still a failure", -1, {}, PasswordVerdict::Refused, 0x80004005u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString typed;
        std::optional<QString> changedTo;
        bool ask = false;
        // The port gets three callables: verify, change and fetch the last error. They capture
        // this iteration's locals by reference, so the port must not outlive them.
        ServerLoginPort port({[&](const QString& password) { typed = password; return c.answer; },
                              [&](const QString&, const std::optional<QString>& neu, bool a) {
                                  changedTo = neu;
                                  ask = a;
                                  return c.answer;
                              },
                              [&] { return c.error; }});
        const PasswordAnswer login = port.verifyPassword(QStringLiteral("pw"));
        EXPECT_EQ(typed, QStringLiteral("pw"));
        EXPECT_EQ(login.verdict, c.verdict);
        EXPECT_EQ(login.error.number, c.number);
        // The same answer must lead to the same verdict on both paths, and the new password and
        // the start-up flag must reach the session unchanged.
        const PasswordAnswer change = port.changeLoginSettings(QStringLiteral("old"), QStringLiteral("new"), true);
        EXPECT_EQ(change.verdict, c.verdict);
        EXPECT_EQ(changedTo, std::optional<QString>(QStringLiteral("new")));
        EXPECT_TRUE(ask);
    }
}

TEST(ServerLoginPortTest, CallsThatAreNotWiredAreRefused)
{
    // With no callables given, both calls must return a refusal instead of trying to call
    // something that is not there.
    ServerLoginPort port({});
    EXPECT_EQ(port.verifyPassword(QStringLiteral("pw")).verdict, PasswordVerdict::Refused);
    EXPECT_EQ(port.changeLoginSettings({}, std::nullopt, false).verdict, PasswordVerdict::Refused);
}

} // namespace
} // namespace qv::dialogs
