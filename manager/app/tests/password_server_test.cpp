// The File menu's password change against a data server in the test's process: the dialog's OK
// stores a new hash; a later change from the old password is refused by the server and leaves
// the hash as it was, one from the new password is accepted.
#include "fakesession.h"

#include "frmglobalmain.h"
#include "mdlmain.h"
#include "enumtableinfo.h"
#include "sessionproxies.h"

#include "datahostfixture.h"
#include "datahostserver.h"
#include "frmchangepwd.h"
#include "language.h"
#include "proxy/datacenter.h"
#include "recordingmessageboxport.h"
#include "recordset.h"
#include "rpcclient.h"
#include "scopedmessageboxport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::manager {
namespace {

// Drives three changes through the menu entry and the real dialog and reads the hash from the
// database after each. The order matters: the first sets the password that the second ignores and
// the third gives as the old one.
TEST(PasswordChangeOnTheServer, TheNewHashIsStoredAndOnlyTheNewPasswordChangesItAgain)
{
    text::setLanguageOverride(text::Language::English);
    datahost::test::DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    fixture.addCurrentAccount();
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = 16777216, F_ISDBO = 0 WHERE F_UID = 5")));
    auto observator = fixture.makeObservator();
    datahost::DataHostServer server([observator] { return observator; });
    ASSERT_TRUE(fixture.startServer(server).ok());
    auto local = std::make_shared<rpc::RpcClient>();
    ASSERT_TRUE(local->connectLocal(server.socketPath()).ok());
    auto made = proxy::DataCenter::create(local);
    ASSERT_TRUE(made.ok());
    auto data = dataPortOver(std::move(made).value());
    ASSERT_EQ(data->Login(), 0) << data->errInfo().description.toStdString();
    // Taken before data is moved into the session. The move hands over ownership but leaves the
    // object where it is, so dc stays valid as long as the window's session does.
    proxy::DataCenter& dc = *data->dataCenter();

    QStringList log;
    ManagerSession session;
    // Read before the next line, which leaves data null.
    session.g_MyInfo = data->MyInfo();
    session.g_DataCenter = std::move(data);
    session.g_ManagingCenter = std::make_unique<testing::FakeManaging>(QStringLiteral("ManagingCenter"), log);
    frmGlobalMain main(std::move(session));
    // False here and true after the first change, which ticks chkNeedLogin, so the later check
    // proves that the change had this effect.
    EXPECT_FALSE(askPasswordAtLogin(dc));
    main.setLoginPort(loginPortOver(dc), askPasswordAtLogin(dc));

    auto boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(boxes);
    // Fills in the dialog, presses OK and tells whether it saved. The new password is also typed
    // as its confirmation, so the two agree and the old password decides the outcome.
    const auto change = [&](const QString& oldPassword, const QString& newPassword) {
        // Stays false if the menu entry opens no dialog.
        bool saved = false;
        // The runner refers to this call's locals, so it is set anew each time and the menu entry
        // is triggered only from within change().
        main.setDialogRunner([&](QDialog& dialog) {
            // A reference cast throws std::bad_cast if the entry opens some other dialog.
            auto& form = dynamic_cast<dialogs::FrmChangePWD&>(dialog);
            form.TxtOldPWD()->setText(oldPassword);
            form.chkChangePWD()->setChecked(true);
            form.txtNewPWD()->setText(newPassword);
            form.txtConfirmPWD()->setText(newPassword);
            form.chkNeedLogin()->setChecked(true);
            form.cmdOK()->click();
            saved = form.saved();
        });
        main.menuItem(QStringLiteral("Mnu_ChangePWD"))->trigger();
        return saved;
    };
    // Queries the database at each call, so a value to compare with later has to be kept in a
    // variable, as before and first are.
    const auto hash = [&] { return fixture.scalar(QStringLiteral("SELECT F_ULOGINPSWD FROM TBLUSER WHERE F_UID = 5")); };

    const QString before = hash();
    // An assertion, because the later steps need this password to be in place.
    ASSERT_TRUE(change(QString(), QStringLiteral("first pass 1")));
    const QString first = hash();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_NE(first, before);
    // The typed password must not appear in the stored text.
    EXPECT_FALSE(first.contains(QStringLiteral("first pass 1")));
    EXPECT_EQ(fixture.scalar(QStringLiteral("SELECT F_VALIDITYPSWD FROM TBLUSER WHERE F_UID = 5")), QStringLiteral("True"));
    EXPECT_TRUE(main.askPasswordAtStartUp());

    // From the old (empty) password: refused by the server, the hash unchanged.
    boxes->clear();
    // The empty old password was right for the first change and is wrong now.
    EXPECT_FALSE(change(QString(), QStringLiteral("second pass 2")));
    EXPECT_EQ(hash(), first);
    // Counts from the clear() above, so the one box belongs to the refused change.
    ASSERT_EQ(boxes->records().size(), 1);
    EXPECT_EQ(boxes->records().first().request.icon, ui::MessageIcon::Critical);

    // From the new one: accepted.
    EXPECT_TRUE(change(QStringLiteral("first pass 1"), QStringLiteral("second pass 2")));
    EXPECT_NE(hash(), first);
    EXPECT_FALSE(hash().isEmpty());
    text::setLanguageOverride(std::nullopt);
}

// In Chinese the record types a read names and the reference tables' names and labels come in
// Chinese where the database gives them; in English as stored.
TEST(LanguagesOnTheServer, RecordTypesAndReferenceTablesShowTheLanguageInUse)
{
    // One database and one server serve both languages; only the client, the session and the table
    // cache are new in each round.
    datahost::test::DataHostFixture fixture;
    ASSERT_TRUE(fixture.ok()) << fixture.error().description.toStdString();
    fixture.addCurrentAccount();
    auto observator = fixture.makeObservator();
    datahost::DataHostServer server([observator] { return observator; });
    ASSERT_TRUE(fixture.startServer(server).ok());
    struct Case {
        text::Language language;
        const char* type;
        const char* table;
        const char* label;
    };
    for (const Case& c : {Case{text::Language::English, "Account", "Currencies", "Code"},
                          Case{text::Language::Chinese, "客户", "货币", "代码"}}) {
        // Set before connecting and logging in, so that the whole session runs in this language.
        text::setLanguageOverride(c.language);
        auto local = std::make_shared<rpc::RpcClient>();
        ASSERT_TRUE(local->connectLocal(server.socketPath()).ok());
        auto made = proxy::DataCenter::create(local);
        ASSERT_TRUE(made.ok());
        auto data = dataPortOver(std::move(made).value());
        ASSERT_EQ(data->Login(), 0) << data->errInfo().description.toStdString();
        Recordset rows;
        ASSERT_EQ(data->OpenRecordsetByString(
                      rows, QStringLiteral("SELECT F_RECTYPEIDX, F_RECTYPENAME FROM SYSTBLRECTYPE WHERE F_RECTYPEIDX = 1")),
                  0)
            << data->errInfo().description.toStdString();
        ASSERT_EQ(rows.recordCount(), 1);
        // Row and column count from 0 here: row 0, column 1 is F_RECTYPENAME of the single record
        // read.
        EXPECT_EQ(rows.value(0, 1).displayText(), QString::fromUtf8(c.type));
        EnumTableCache cache;
        ASSERT_EQ(cache.LoadEnumTableInfo(*data), 0) << data->errInfo().description.toStdString();
        bool found = false;
        // Unlike the recordset above, the tables are numbered from 1, so the count itself is a
        // valid index.
        for (qint32 i = 1; i <= cache.g_EnumTableCount(); ++i) {
            const TEnumTableInfo& info = cache.g_EnumTableInfo(i);
            if (info.TblName == u"TURCURRENCY") {
                found = true;
                EXPECT_EQ(info.EntityName, QString::fromUtf8(c.table));
                EXPECT_EQ(info.Fields[1].FieldLabel, QString::fromUtf8(c.label));
            }
        }
        // Without this check a list that lacks TURCURRENCY would pass, as the comparisons in the
        // loop would not run.
        EXPECT_TRUE(found);
    }
    text::setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace qv::manager
