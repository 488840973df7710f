// The user picker over stand-in sessions: its six styles, its query by the user filter, Pick in
// each style with the pick result it leaves, the all-or-nothing write into the opener's row, and
// adding a user from a machine account with "New" and the login cell's button.
#include "usertestsupport.h"

#include "frmpickntuser.h"
#include "frmpickuser.h"

#include "clsgridtitles.h"
#include "clsgridusercommands.h"
#include "clsrecordset.h"
#include "grid.h"
#include "language.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::manager::users {
namespace {

using datasource::Enum_EditStatus;
using manager::testing::BoxRecorder;
using manager::testing::FakeData;
using manager::testing::FakeRights;
using testing::RecordingAdmin;

// Built by the picker's own query function, as keys for the data source's answers. The wording of
// the queries is pinned separately, in TheQueryFollowsTheUserFilterAndNeverListsUserZero.
const QString kAllUsers = QueryPickUsersText(0);
const QString kActive = QueryPickUsersText(1);

// One row of the picker's list.
struct Listed {
    // Any text left empty here, the domain included, becomes Null in the list, which is how a user
    // without a surname or duty is made.
    qint32 uid;
    QString login;
    QString domain = QStringLiteral("HOST");
    QString surname;
    QString given;
    QString duty = {};
};

// Rows are appended by position, so the values must keep the order in which the fields are
// declared: seven texts, then the user's number. Prefix and job title are Null in each row.
Recordset listRows(const QList<Listed>& rows)
{
    QList<FieldInfo> fields;
    for (const char* n : {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY", "F_ULOGINNAME", "F_NTDOMAIN"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    fields << FieldInfo{QStringLiteral("F_UID"), VarType::Long, 4, true};
    Recordset rs(fields);
    const auto text = [](const QString& s) { return s.isEmpty() ? Variant::null() : Variant::fromString(s); };
    for (const Listed& r : rows)
        (void)rs.appendRow({text(r.surname), text(r.given), Variant::null(), Variant::null(), text(r.duty),
                            text(r.login), text(r.domain), Variant::fromLong(r.uid)});
    return rs;
}

// The opener: a list with the fields every style writes, its rows holding these users; without
// users, one blank new row (as a member list's opener has).
class Opener final : private datasource::ClsRecordsetListener {
public:
    // Each column is declared twice in step, once for the data rows and once as a field of the
    // recordset. Passing false for withDomain leaves F_NTDOMAIN out of both, so that a write to it
    // must fail.
    explicit Opener(const QList<qint32>& uids, bool withDomain = true)
    {
        QList<FieldInfo> fields;
        for (const char* n : {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY", "F_ULOGINNAME",
                              "F_NTDOMAIN", "F_TEAMHEADNAME", "LEADER_LOGINNAME"}) {
            if (!withDomain && qstrcmp(n, "F_NTDOMAIN") == 0)
                continue;
            fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
            auto* f = rs.Add(QString::fromLatin1(n));
            f->FieldType = datasource::Enum_FieldType::F_Text;
        }
        for (const char* n : {"F_UID", "F_TEAMHEADID", "F_LEADERID"}) {
            fields << FieldInfo{QString::fromLatin1(n), VarType::Long, 4, true};
            auto* f = rs.Add(QString::fromLatin1(n));
            f->FieldType = datasource::Enum_FieldType::F_Numeral;
            f->NumType = datasource::Enum_NumType::N_Integer;
        }
        // Must be complete before InitDataSource, which fetches it through DataSourceInitUser.
        m_rows = Recordset(fields);
        for (qint32 uid : uids) {
            QList<Variant> values;
            // Only the user's number is filled. The Nulls elsewhere let a test see whether a pick
            // wrote a field or left it alone.
            for (const FieldInfo& f : fields)
                values << (f.name == u"F_UID" ? Variant::fromLong(uid) : Variant::null());
            (void)m_rows.appendRow(values);
        }
        // In this mode the recordset gets its rows and reports its saves through the listener, so
        // the opener needs no server session.
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        // Has to precede InitDataSource, or the callback that supplies the rows would find no
        // listener.
        rs.addListener(this);
        (void)rs.InitDataSource();
        // Leaves the blank row current and in state AddNew.
        if (uids.isEmpty())
            (void)rs.NewRecord();
    }
    // The opener is its own listener, so it takes itself off before its parts are destroyed.
    ~Opener() override { rs.removeListener(this); }

    // Row 0 is the current row, the one a pick writes.
    [[nodiscard]] Variant value(const char* name) { return rs.Item(QString::fromLatin1(name))->GetValue(0); }

    datasource::ClsRecordset rs;
    // Consulted at the time of each change, so a test may fill it after the opener is built.
    // Values set directly with SetValue do not pass this way.
    QStringList refused; // fields whose Modify the opener cancels

private:
    void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = m_rows; }
    void ModifyBefore(const QString& FieldName, const Variant&, bool& Cancel) override
    {
        if (refused.contains(FieldName, Qt::CaseInsensitive))
            Cancel = true;
    }
    // Reports success without storing anything, since no server stands behind the opener's rows.
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = datasource::Enum_EditRecord::E_Succeed;
    }
    Recordset m_rows;
};

class FrmPickUserTest : public ::testing::Test {
protected:
    // Members are set up in the order of their declaration, not of this list. The log must
    // therefore stay declared before data, and boxPort before scoped.
    FrmPickUserTest() : data(log), scoped(boxPort) {}
    void SetUp() override { text::setLanguageOverride(text::Language::English); }
    void TearDown() override { text::setLanguageOverride(std::nullopt); }

    // A picker over these listed users for a user with these rights, loaded in a style.
    std::unique_ptr<frmPickUser> picker(qint32 style, datasource::ClsRecordset* parent, qint32 modules = 0x1000000)
    {
        // The picker is given the address of this object, so the rights have to be set before it
        // is created and loaded.
        rights.modules = modules;
        auto p = std::make_unique<frmPickUser>(
            PickUserSession{data, admin, &rights, navigation, [this](QDialog& d) { runNested(d); }, nullptr});
        // This style is loaded before it knows the opener's rows, and the others after. The helper
        // keeps both orders because the pickers are opened in that way.
        if (style == kPickTeamHead) {
            p->LoadContactionStyle(); // its opener sets rsParent afterwards
            p->rsParent = parent;
        } else {
            p->rsParent = parent;
            switch (style) {
            case kPickTeamMembers: p->LoadDMMbrStyle(); break;
            case kPickRoleMembers: p->LoadRoleUserStyle(); break;
            case kPickAuditors: p->LoadAuditUserStyle(); break;
            case kPickAuditUsers: p->LoadAuditAssignUserStyle(); break;
            default: p->LoadLeaderStyle(); break;
            }
        }
        return p;
    }
    // Sets the filter and files the rows under the query that belongs to it. Call it before
    // picker(), as loading runs the query at once.
    void list(const QList<Listed>& rows, qint32 mode = 0)
    {
        navigation.g_UserShowMode = mode;
        data.reads[QueryPickUsersText(mode)] = listRows(rows);
    }
    // Ctrl adds each row to those already selected. The current row stays where it was, which the
    // leader test depends on.
    static void select(frmPickUser& p, const QList<qint32>& rows)
    {
        for (qint32 r : rows)
            (void)p.rsSalePick()->SysSetMutliSelectRows(true, r, datasource::Enum_SelectRow::Ctrl);
    }
    // Joins caption and description of each box since the last clear, so one comparison checks the
    // number of boxes, their order and their text.
    [[nodiscard]] QStringList errors() const
    {
        QStringList out;
        for (const auto& b : boxes.shown)
            out << b.caption + QStringLiteral(" | ") + b.description;
        return out;
    }
    // Stands in for the modal run of dialogs opened by the picker. It returns when the handler has
    // finished, so a test can check the outcome right after pressing the button.
    void runNested(QDialog& dialog)
    {
        if (auto* nt = qobject_cast<frmPickNTUser*>(&dialog)) {
            // The nested picker is never shown here, so the accounts are fetched by choosing its
            // first domain. The log then holds a single DomainUsers call.
            nt->ListCommand(QStringLiteral("HOST"), 0);
            if (onAccountPicker)
                onAccountPicker(*nt);
            else
                nt->reject();
        }
    }

    // Comes first because the data source declared next writes into it and must be destroyed
    // earlier.
    QStringList log;
    FakeData data;
    FakeRights rights;
    RecordingAdmin admin;
    NavigationState navigation;
    BoxRecorder boxes;
    std::shared_ptr<ui::RecordingMessageBoxPort> boxPort = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped;
    // What the user does in the nested picker. Left unset, the picker is rejected, which is how a
    // test plays a cancelled choice.
    std::function<void(frmPickNTUser&)> onAccountPicker;
    // Users 5, 6 and 7 sit in rows 1, 2 and 3. Only jdoe has a duty, so a test that needs one
    // picks row 3.
    const QList<Listed> kThree = {{5, QStringLiteral("anna"), QStringLiteral("HOST"), QStringLiteral("Smith"), QStringLiteral("Anna")},
                                  {6, QStringLiteral("bert"), QStringLiteral("HOST"), QStringLiteral("Berg"), QStringLiteral("Bert")},
                                  {7, QStringLiteral("jdoe"), QStringLiteral("HOST"), QStringLiteral("Doe"), QStringLiteral("John"),
                                   QStringLiteral("Sales desk")}};
};

TEST_F(FrmPickUserTest, SixStylesFromOneTable)
{
    const QStringList seven = {"F_ULOGINNAME", "F_NTDOMAIN", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"};
    // The auditor styles lack the domain column; the other columns keep their order.
    const QStringList six = {"F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY"};
    struct Case {
        qint32 style;
        QString caption;
        // Whether the style offers New at all. The command also depends on the user's rights, so
        // it is expected only when both agree.
        bool newForManager;
        QStringList columns;
        bool loginButton;
        bool multiSelect;
    };
    const Case cases[] = {
        {kPickTeamHead, QStringLiteral("Pick Team Head"), false, seven, false, false},
        {kPickTeamMembers, QStringLiteral("Pick User"), true, seven, true, true},
        {kPickRoleMembers, QStringLiteral("Pick User"), true, seven, true, true},
        {kPickAuditors, QStringLiteral("Pick User"), false, six, false, true},
        {kPickAuditUsers, QStringLiteral("Pick User"), false, six, false, true},
        {kPickLeader, QStringLiteral("Pick User"), true, seven, true, true},
    };
    list(kThree);
    for (const Case& c : cases) {
        // Each style is loaded with both rights values. Only the first allows New, so the second
        // must take it away from the styles that offer it.
        for (const qint32 modules : {0x1000000, 0x2000000}) {
            SCOPED_TRACE(QStringLiteral("style %1 modules %2").arg(c.style).arg(modules, 0, 16).toStdString());
            Opener opener({});
            auto p = picker(c.style, &opener.rs, modules);
            EXPECT_EQ(p->style(), c.style);
            EXPECT_EQ(p->windowTitle(), c.caption);
            EXPECT_EQ(p->gridNewUser()->Caption(), QStringLiteral("User"));
            const bool adding = c.newForManager && modules == 0x1000000;
            EXPECT_EQ(p->gridNewUser()->EditAddNew(), adding);
            EXPECT_FALSE(p->gridNewUser()->EditDelete());
            EXPECT_FALSE(p->gridNewUser()->EditModify());
            EXPECT_FALSE(p->gridNewUser()->EditCopy());
            EXPECT_EQ(p->gridNewUser()->MultiSelect(), c.multiSelect);
            QStringList commands;
            const auto& all = p->gridNewUser()->GridUserCommands();
            // These collections count from 1.
            for (qint32 i = 1; i <= all.Count(); ++i)
                commands << all.Item(Variant::fromLong(i)).value()->Name();
            // New stands between the other two when it is offered and leaves no gap when it is
            // not.
            EXPECT_EQ(commands, adding ? QStringList({"Pick", "New", "Close"}) : QStringList({"Pick", "Close"}));
            QStringList columns;
            auto& titles = p->gridNewUser()->GridTitles();
            for (qint32 i = 1; i <= titles.Count(); ++i) {
                const auto title = titles.Item(Variant::fromLong(i));
                ASSERT_TRUE(title);
                columns << title->Name;
                if (title->Name == u"F_ULOGINNAME") {
                    EXPECT_EQ(title->DisplayCommand, c.loginButton);
                }
                if (title->Name == u"F_UJOBTITLE") {
                    // Without the domain column the job title is 60 wider: 160 with six columns,
                    // 100 with seven.
                    EXPECT_EQ(title->Width, c.columns.size() == 6 ? 160 : 100);
                }
            }
            EXPECT_EQ(columns, c.columns);
            EXPECT_EQ(p->rsSalePick()->Rows(), 3);
            EXPECT_EQ(QString::fromLatin1(pickUserStyle(c.style).loader).startsWith(u"Load"), true);
        }
    }
}

TEST_F(FrmPickUserTest, TheQueryFollowsTheUserFilterAndNeverListsUserZero)
{
    // The text ends in a blank and the condition begins with one, so the full query has two blanks
    // before Where. The comparison is exact, so both count.
    const QString head = QStringLiteral(
        "Select F_USURNAME,F_UGIVENNAME,F_UPREFIX,F_UJOBTITLE,F_UDUTY,F_ULOGINNAME,F_NTDOMAIN,F_UID From TblUser ");
    // F_UID>0 stands in all three queries, which keeps user 0 out whatever the filter. Mode 0 adds
    // no condition on F_ISACTIVE, mode 1 asks for 1 and mode 2 for 0.
    EXPECT_EQ(QueryPickUsersText(0), head + QStringLiteral(" Where F_UID>0  Order By F_ULOGINNAME ASC"));
    EXPECT_EQ(QueryPickUsersText(1), head + QStringLiteral(" Where F_UID>0 And F_ISACTIVE=1  Order By F_ULOGINNAME ASC"));
    EXPECT_EQ(QueryPickUsersText(2), head + QStringLiteral(" Where F_UID>0 And F_ISACTIVE=0  Order By F_ULOGINNAME ASC"));
    for (const qint32 mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        log.clear();
        list(kThree, mode);
        Opener opener({});
        auto p = picker(kPickLeader, &opener.rs);
        // Comparing the whole filtered log also proves that loading reads once and not several
        // times.
        EXPECT_EQ(log.filter(QStringLiteral("read ")), QStringList{QStringLiteral("read ") + QueryPickUsersText(mode)});
        EXPECT_EQ(p->rsSalePick()->Rows(), 3);
    }
    // A failing read is shown with the server's own error; the list stays empty.
    data.reads.clear();
    // With the answers cleared, the query finds no rows and the data source reports this error
    // instead.
    data.error = ErrorInfo{0x80040401u, QStringLiteral("DataCenter"), QStringLiteral("no such table")};
    Opener opener({});
    auto p = picker(kPickLeader, &opener.rs);
    EXPECT_EQ(p->rsSalePick()->Rows(), 0);
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown.last().description, QStringLiteral("no such table"));
}

TEST_F(FrmPickUserTest, LoadingNotesTheOpenersUsersAndClearsThePickResult)
{
    // All four parts are set as a former pick might have left them. Loading alone must clear them,
    // as an opener reads them later to learn what happened.
    navigation.g_PickDone = true;
    navigation.g_PickSeveral = true;
    navigation.g_PickCancelled = true;
    navigation.g_PickedRows = std::make_shared<datasource::ClsRecordset>();
    list(kThree);
    Opener opener({6});
    auto p = picker(kPickTeamMembers, &opener.rs);
    EXPECT_FALSE(navigation.g_PickDone);
    EXPECT_FALSE(navigation.g_PickSeveral);
    EXPECT_FALSE(navigation.g_PickCancelled);
    EXPECT_EQ(navigation.g_PickedRows, nullptr);
}

TEST_F(FrmPickUserTest, AnEmptyListReportsNoRecordInEveryStyle)
{
    list({});
    // The styles are numbered 0 to 5. The helper's switch sends a number it has no case for to the
    // leader style.
    for (qint32 style = 0; style <= 5; ++style) {
        SCOPED_TRACE(style);
        boxes.shown.clear();
        Opener opener({});
        auto p = picker(style, &opener.rs);
        // Shown first, so that being visible after the failed pick really means it stayed open.
        p->show();
        EXPECT_FALSE(p->Pick());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(errors(), QStringList{QStringLiteral("gridNewUser_UserCommand") + QStringLiteral(" | ")
                                        + QStringLiteral("No record can be picked ,please create new record and pick it !")});
        p->hide();
    }
}

TEST_F(FrmPickUserTest, MemberStylesPickOneOrHandBackSeveral)
{
    list(kThree);
    {
        SCOPED_TRACE("two chosen: nothing written, the list handed back, listed members not refused");
        // The opener already lists user 5, who is among the two chosen below. A single pick of him
        // would be refused; several are handed back without that check.
        Opener opener({5});
        auto p = picker(kPickTeamMembers, &opener.rs);
        select(*p, {1, 2});
        EXPECT_TRUE(p->Pick());
        EXPECT_TRUE(navigation.g_PickSeveral);
        EXPECT_TRUE(navigation.g_PickDone);
        EXPECT_FALSE(navigation.g_PickCancelled);
        EXPECT_EQ(navigation.g_PickedRows.get(), p->rsSalePick());
        EXPECT_TRUE(opener.value("F_ULOGINNAME").isMissing());
        EXPECT_TRUE(boxes.shown.isEmpty());
        // Destroys the picker while the navigation state still shares the list, so the rows must
        // survive it for the opener to work through.
        p.reset();
        ASSERT_NE(navigation.g_PickedRows, nullptr); // the list lives on for the opener
        EXPECT_EQ(navigation.g_PickedRows->Rows(), 3);
    }
    {
        SCOPED_TRACE("one chosen that is not current: the current row is picked");
        Opener opener({});
        auto p = picker(kPickTeamMembers, &opener.rs);
        // The current row and the selected row are set apart on purpose. With one row selected,
        // the current row decides: row 3 is jdoe, number 7.
        p->rsSalePick()->setAbsolutePosition(3);
        (void)p->rsSalePick()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::None);
        EXPECT_TRUE(p->Pick());
        EXPECT_FALSE(navigation.g_PickSeveral);
        EXPECT_TRUE(navigation.g_PickDone);
        EXPECT_EQ(opener.value("F_ULOGINNAME").displayText(), QStringLiteral("jdoe"));
        EXPECT_EQ(opener.value("F_UID").toLong().value(), 7);
        EXPECT_EQ(opener.value("F_NTDOMAIN").displayText(), QStringLiteral("HOST"));
        EXPECT_EQ(opener.value("F_UDUTY").displayText(), QStringLiteral("Sales desk"));
        // The blank row was new before the pick and must stay so; being written to does not turn
        // it into a modified one.
        EXPECT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_AddNew);
    }
}

TEST_F(FrmPickUserTest, AUserTheOpenerListsIsRefusedWithTheStylesSource)
{
    list(kThree);
    const std::pair<qint32, QString> cases[] = {{kPickTeamMembers, QStringLiteral("Pick User(DMMbrStyle)")},
                                                {kPickRoleMembers, QStringLiteral("Pick User(RoleUserStyle)")},
                                                {kPickAuditors, QStringLiteral("Pick User(AuditUsersStyle)")},
                                                {kPickAuditUsers, QStringLiteral("Pick User(AuditAssignUsersStyle)")}};
    for (const auto& [style, source] : cases) {
        SCOPED_TRACE(source.toStdString());
        boxes.shown.clear();
        // The user picked below, number 6, is in the opener's second row, so the check has to look
        // through all its rows and not just at the first.
        Opener opener({9, 6});
        auto p = picker(style, &opener.rs);
        p->show();
        p->rsSalePick()->setAbsolutePosition(2);
        EXPECT_FALSE(p->Pick());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(errors(), QStringList{source + QStringLiteral(" | The record has existed, Please select another !")});
        // The navigation state is shared by the passes, but each load clears it, so no earlier
        // pass can influence this.
        EXPECT_FALSE(navigation.g_PickDone);
        p->hide();
    }
}

TEST_F(FrmPickUserTest, AuditorStylesLeaveTheDomainAlone)
{
    list(kThree);
    for (const qint32 style : {kPickAuditors, kPickAuditUsers}) {
        SCOPED_TRACE(style);
        Opener opener({});
        // Set directly on the field, before the picker loads. These styles do not write the
        // domain, so the value must come through the pick unchanged.
        opener.rs.Item(QStringLiteral("F_NTDOMAIN"))->SetValue(Variant::fromString(QStringLiteral("KEEP")));
        auto p = picker(style, &opener.rs);
        // Nothing was positioned, so the first row, anna, is current and gets picked.
        EXPECT_TRUE(p->Pick());
        EXPECT_EQ(opener.value("F_NTDOMAIN").displayText(), QStringLiteral("KEEP"));
        EXPECT_EQ(opener.value("F_ULOGINNAME").displayText(), QStringLiteral("anna"));
    }
}

TEST_F(FrmPickUserTest, TheLeaderIsTheCurrentRowWhateverIsSelected)
{
    list(kThree);
    Opener opener({5});
    auto p = picker(kPickLeader, &opener.rs);
    p->rsSalePick()->setAbsolutePosition(2);
    // Rows 1 and 3 are selected while row 2 stays current. The leader comes out as bert, number 6,
    // and nothing is handed back as several.
    select(*p, {1, 3});
    EXPECT_TRUE(p->Pick());
    EXPECT_EQ(opener.value("F_LEADERID").toLong().value(), 6);
    EXPECT_EQ(opener.value("LEADER_LOGINNAME").displayText(), QStringLiteral("bert"));
    EXPECT_FALSE(navigation.g_PickSeveral);
    // The leader style leaves the pick result reading as cancelled; its opener reads nothing.
    EXPECT_FALSE(navigation.g_PickDone);
    EXPECT_TRUE(navigation.g_PickCancelled);
}

TEST_F(FrmPickUserTest, TheTeamHeadIsNamedByLoginSurnameAndGivenName)
{
    // The name is built as login(surname given name). The blank between the two parts stays even
    // when the surname is Null, which gives jdoe( John).
    const std::pair<Listed, QString> cases[] = {
        {{7, QStringLiteral("jdoe"), QStringLiteral("HOST"), QStringLiteral("Doe"), QStringLiteral("John")}, QStringLiteral("jdoe(Doe John)")},
        {{7, QStringLiteral("jdoe"), QStringLiteral("HOST"), QString(), QStringLiteral("John")}, QStringLiteral("jdoe( John)")},
    };
    for (const auto& [row, name] : cases) {
        SCOPED_TRACE(name.toStdString());
        list({row});
        Opener opener({});
        auto p = picker(kPickTeamHead, &opener.rs);
        EXPECT_TRUE(p->Pick());
        EXPECT_EQ(opener.value("F_TEAMHEADID").toLong().value(), 7);
        EXPECT_EQ(opener.value("F_TEAMHEADNAME").displayText(), name);
    }
}

TEST_F(FrmPickUserTest, TheOpenersRowIsMarkedChangedUnlessItIsNew)
{
    list(kThree);
    {
        Opener opener({1});
        // Makes sure the row is unchanged beforehand, or the check after the pick would prove
        // nothing.
        ASSERT_NE(opener.rs.EditStatus(), Enum_EditStatus::E_Modify);
        auto p = picker(kPickLeader, &opener.rs);
        EXPECT_TRUE(p->Pick());
        EXPECT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_Modify);
    }
    {
        // Here a new row is begun on top of an existing one. It has to keep AddNew through the
        // pick, whereas the existing row above turns to E_Modify.
        Opener opener({1});
        ASSERT_FALSE(opener.rs.NewRecord());
        ASSERT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_AddNew);
        auto p = picker(kPickTeamMembers, &opener.rs);
        EXPECT_TRUE(p->Pick());
        EXPECT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(opener.value("F_UID").toLong().value(), 5);
    }
}

TEST_F(FrmPickUserTest, CloseWithoutRsParentAndTheCloseBox)
{
    list(kThree);
    // Both ways out must leave the same result: cancelled, not done, not several.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        Opener opener({});
        auto p = picker(kPickTeamMembers, &opener.rs);
        p->show();
        if (closeBox)
            p->close();
        else
            p->UserCommand(QStringLiteral("Close"));
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(navigation.g_PickCancelled);
        EXPECT_FALSE(navigation.g_PickDone);
        EXPECT_FALSE(navigation.g_PickSeveral);
    }
    // Without rsParent Pick does nothing and the dialog stays open.
    auto p = picker(kPickTeamMembers, nullptr);
    p->show();
    // A double click counts as Pick. Without the opener's rows it neither closes the dialog nor
    // shows a box.
    p->DblClick();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(navigation.g_PickDone);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(FrmPickUserTest, APickIsAllOrNothing)
{
    list(kThree);
    {
        SCOPED_TRACE("team head: the name refused, the head's id put back");
        Opener opener({1});
        // A value of its own lets the test tell "put back" from "never written": the pick would
        // write 5, the number of anna in row 1, and the undo must bring back 3.
        opener.rs.Item(QStringLiteral("F_TEAMHEADID"))->SetValue(Variant::fromLong(3));
        opener.rs.Item(QStringLiteral("F_TEAMHEADNAME"))->SetValue(Variant::fromString(QStringLiteral("old(Head )")));
        // The head's name goes by SetValue: a data source without the field refuses it.
        ASSERT_FALSE(opener.rs.Remove(QStringLiteral("F_TEAMHEADNAME")));
        auto p = picker(kPickTeamHead, &opener.rs);
        p->show();
        EXPECT_FALSE(p->Pick());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(opener.value("F_TEAMHEADID").toLong().value(), 3);
        // Taking the pick back also covers the state of the row, which must not be left looking
        // edited.
        EXPECT_NE(opener.rs.EditStatus(), Enum_EditStatus::E_Modify);
        p->hide();
    }
    {
        SCOPED_TRACE("team head: the id refused by Modify, nothing written");
        Opener opener({1});
        // This refusal comes from the listener at the first field, so there is nothing to put back
        // and both fields stay missing.
        opener.refused << QStringLiteral("F_TEAMHEADID");
        auto p = picker(kPickTeamHead, &opener.rs);
        EXPECT_FALSE(p->Pick());
        EXPECT_TRUE(opener.value("F_TEAMHEADID").isMissing());
        EXPECT_TRUE(opener.value("F_TEAMHEADNAME").isMissing());
    }
    {
        SCOPED_TRACE("member: the domain refused, the fields before it put back");
        // The opener has no F_NTDOMAIN, so the pick fails part of the way. The fields written
        // before it must read as missing again.
        Opener opener({}, false);
        auto p = picker(kPickTeamMembers, &opener.rs);
        EXPECT_FALSE(p->Pick());
        for (const char* f : {"F_USURNAME", "F_UGIVENNAME", "F_ULOGINNAME", "F_UID"})
            EXPECT_TRUE(opener.value(f).isMissing()) << f;
        EXPECT_EQ(opener.rs.EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_FALSE(navigation.g_PickDone);
    }
    {
        SCOPED_TRACE("leader: the login refused, the leader's id put back");
        Opener opener({1});
        // Takes away the second field the leader style writes. The leader's number has then been
        // written already and must be undone.
        ASSERT_FALSE(opener.rs.Remove(QStringLiteral("LEADER_LOGINNAME")));
        auto p = picker(kPickLeader, &opener.rs);
        EXPECT_FALSE(p->Pick());
        EXPECT_TRUE(opener.value("F_LEADERID").isMissing());
    }
}

// "New" and the login cell's button: the nested machine-account picker over the picker's list.
class FrmPickUserNewTest : public FrmPickUserTest {
protected:
    // The base part sets the language. The accounts and the listed users have to be ready before a
    // test loads its picker.
    void SetUp() override
    {
        FrmPickUserTest::SetUp();
        admin.domains = {NTDomain{QStringLiteral("HOST"), true}};
        const auto account = [](const char* login, const char* full, const char* description) {
            return NTAccount{Variant::fromString(QStringLiteral("HOST")), Variant::fromString(QString::fromLatin1(login)),
                             Variant::fromString(QString::fromLatin1(full)),
                             description ? Variant::fromString(QString::fromUtf8(description)) : Variant::null()};
        };
        // ohara has apostrophes in the description, to check quoting, and pete has no description,
        // to check what Null becomes.
        admin.accounts[QStringLiteral("HOST")] = {account("ohara", "Kate O'Hara", "O'Hara's desk"),
                                                  account("pete", "Pete Lund", nullptr),
                                                  account("zoe", "Zoe Hill", "Accounts")};
        list(kThree);
    }
    // New adds the row to the picker's own list, not to the opener's. The row remains unsaved, the
    // state in which the login button opens the account picker.
    std::unique_ptr<frmPickUser> withNewRow(Opener& opener)
    {
        auto p = picker(kPickTeamMembers, &opener.rs);
        p->UserCommand(QStringLiteral("New"));
        EXPECT_EQ(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
        return p;
    }
    // The nested picker runs inside this call, so set onAccountPicker before it and check the
    // result after it.
    void button(frmPickUser& p)
    {
        controls::Rect r{};
        p.Button(QStringLiteral("F_ULOGINNAME"), r);
    }
};

TEST_F(FrmPickUserNewTest, TheLoginButtonOnASavedRowDoesNothing)
{
    Opener opener({});
    auto p = picker(kPickTeamMembers, &opener.rs);
    bool opened = false;
    // The handler is there only to notice an opening. It still rejects, so the nested picker ends
    // in the normal way if it does open.
    onAccountPicker = [&](frmPickNTUser& nt) {
        opened = true;
        nt.reject();
    };
    button(*p);
    EXPECT_FALSE(opened);
    EXPECT_EQ(p->rsSalePick()->Rows(), 3);
}

TEST_F(FrmPickUserNewTest, CancellingTheAccountPickerRemovesTheNewRow)
{
    Opener opener({});
    auto p = withNewRow(opener);
    EXPECT_EQ(p->rsSalePick()->Rows(), 4);
    // No handler is set, so runNested rejects the account picker. The row count falls from 4 back
    // to 3.
    button(*p);
    EXPECT_EQ(p->rsSalePick()->Rows(), 3);
    EXPECT_NE(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(admin.setLists.isEmpty());
}

TEST_F(FrmPickUserNewTest, SeveralAccountsBecomeUsersAndTheListIsReadAgain)
{
    Opener opener({});
    auto p = withNewRow(opener);
    onAccountPicker = [](frmPickNTUser& nt) {
        // A fatal check inside a lambda leaves only the lambda; the test itself goes on with the
        // checks below.
        ASSERT_EQ(nt.rsPickNTUsers()->Rows(), 3);
        (void)nt.rsPickNTUsers()->SysSetMutliSelectRows(true, 1, datasource::Enum_SelectRow::Ctrl);
        (void)nt.rsPickNTUsers()->SysSetMutliSelectRows(true, 2, datasource::Enum_SelectRow::Ctrl);
        EXPECT_TRUE(nt.Pick());
    };
    // Forgets the read made while loading, so that the read found below can only be the one after
    // the accounts were added.
    log.clear();
    button(*p);
    EXPECT_EQ(admin.log.filter(QStringLiteral("Add(")),
              QStringList({QStringLiteral("Add(HOST, ohara)"), QStringLiteral("Add(HOST, pete)")}));
    // The apostrophes in O'Hara's desk are doubled, and pete's Null description is written as an
    // empty text.
    EXPECT_EQ(admin.setLists, QStringList({QStringLiteral("F_UDUTY = 'O''Hara''s desk'"), QStringLiteral("F_UDUTY = ''")}));
    // The new row went unsaved: no account check, no save of it.
    EXPECT_NE(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
    // The row that New began is gone and the answer of the data source is still the three users,
    // so the list read again has three rows.
    EXPECT_EQ(p->rsSalePick()->Rows(), 3);
    // The check of the account belongs to the save of a row. Accounts added as a group do not go
    // through that save.
    EXPECT_TRUE(admin.log.filter(QStringLiteral("UserStatus")).isEmpty());
    EXPECT_FALSE(log.filter(QStringLiteral("read ") + kAllUsers).isEmpty());
    // Closing afterwards without Pick: the nested pick's result stands.
    p->show();
    p->UserCommand(QStringLiteral("Close"));
    EXPECT_FALSE(navigation.g_PickCancelled);
    EXPECT_TRUE(navigation.g_PickSeveral);
}

TEST_F(FrmPickUserNewTest, OneAccountIsSavedThroughThePickersOwnSave)
{
    Opener opener({});
    auto p = withNewRow(opener);
    onAccountPicker = [](frmPickNTUser& nt) {
        nt.rsPickNTUsers()->setAbsolutePosition(1);
        EXPECT_TRUE(nt.Pick());
    };
    button(*p);
    // A single account is only filled into the row; it is still new and waits for the save below.
    ASSERT_EQ(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(p->rsSalePick()->Item(QStringLiteral("F_ULOGINNAME"))->GetValue(0).displayText(), QStringLiteral("ohara"));
    (void)p->rsSalePick()->Modify(QStringLiteral("F_USURNAME"), Variant::fromString(QStringLiteral("O'Hara")));
    // Save answers false when it succeeded and true when it was refused, so the log and the boxes
    // are printed if this fails.
    EXPECT_FALSE(p->gridNewUser()->Save()) << admin.log.join(u'\n').toStdString() << errors().join(u'\n').toStdString();
    // The order matters: the account is checked before it is added, and the update needs the
    // number that Add returned, 42 here.
    EXPECT_EQ(admin.log, QStringList({QStringLiteral("Domains"), QStringLiteral("DomainUsers(HOST, 1)"),
                                      QStringLiteral("UserStatus(HOST, ohara)"), QStringLiteral("Add(HOST, ohara)"),
                                      QStringLiteral("Update(42)")}));
    // The surname O'Hara goes out with its apostrophe doubled. Login and domain are absent because
    // Add has already carried them, and the untouched prefix and job title go as NULL.
    EXPECT_EQ(admin.setLists, QStringList{QStringLiteral("F_USURNAME = 'O''Hara', F_UGIVENNAME = '', F_UPREFIX = NULL, "
                                                         "F_UJOBTITLE = NULL, F_UDUTY = 'O''Hara''s desk', "
                                                         "F_MDFCOUNT = F_MDFCOUNT - 1")});
    // After the nested pick, closing without Pick does not read as cancelled.
    p->show();
    p->UserCommand(QStringLiteral("Close"));
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(navigation.g_PickCancelled);
    EXPECT_FALSE(navigation.g_PickSeveral);
}

TEST_F(FrmPickUserNewTest, ANewUserPickedAsLeaderIsSavedFirstAndPickedByHisNumber)
{
    Opener opener({5});
    auto p = picker(kPickLeader, &opener.rs);
    p->UserCommand(QStringLiteral("New"));
    onAccountPicker = [](frmPickNTUser& nt) {
        // Row 3 is zoe. The handler stays set for the second half of the test and picks the same
        // account there.
        nt.rsPickNTUsers()->setAbsolutePosition(3);
        EXPECT_TRUE(nt.Pick());
    };
    button(*p);
    // The list read again after the save holds him (the server's Add answered 42).
    data.reads[kAllUsers] = listRows(kThree + QList<Listed>{{42, QStringLiteral("zoe"), QStringLiteral("HOST"), QString(), QString(), QStringLiteral("Accounts")}});
    // Pick saves the pending row, reads the list again and looks for the new user by number. That
    // is why the answer with user 42 had to be in place before this call.
    EXPECT_TRUE(p->Pick());
    EXPECT_EQ(admin.log.filter(QStringLiteral("Add(")), QStringList{QStringLiteral("Add(HOST, zoe)")});
    EXPECT_EQ(opener.value("F_LEADERID").toLong().value(), 42);
    EXPECT_EQ(opener.value("LEADER_LOGINNAME").displayText(), QStringLiteral("zoe"));

    // Saved but not listed again (another filter): nobody else is picked in his place.
    data.reads[kAllUsers] = listRows(kThree);
    // A fresh opener, since the first one already holds a leader and could not show that nothing
    // was written.
    Opener other({5});
    auto q = picker(kPickLeader, &other.rs);
    q->UserCommand(QStringLiteral("New"));
    button(*q);
    q->show();
    // The save itself goes through, but 42 is not among the users read again. Pick then gives up
    // instead of taking whichever row happens to be current.
    EXPECT_FALSE(q->Pick());
    EXPECT_TRUE(q->isVisible());
    EXPECT_TRUE(other.value("F_LEADERID").isMissing());
    q->hide();
}

TEST_F(FrmPickUserNewTest, ANewRowWithoutDomainOrWithADisabledAccount)
{
    {
        SCOPED_TRACE("no domain: 5000, the edits kept, the dialog stays open");
        Opener opener({});
        auto p = withNewRow(opener);
        (void)p->rsSalePick()->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("kim")));
        p->show();
        // Closing saves the pending row first. That save fails for want of a domain, so the dialog
        // stays open with what was typed.
        p->UserCommand(QStringLiteral("Close"));
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(errors(), QStringList{QStringLiteral("TransactUserRecord | Domain can't be null !")});
        EXPECT_EQ(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(p->rsSalePick()->Item(QStringLiteral("F_ULOGINNAME"))->GetValue(0).displayText(), QStringLiteral("kim"));
        EXPECT_TRUE(admin.log.filter(QStringLiteral("Add(")).isEmpty());
        // Drops the row that could not be saved, so that it is no longer pending when the picker
        // goes away.
        p->rsSalePick()->UndoRecord();
        p->hide();
    }
    // errors() lists each box since the last clear, and the next block expects only its own.
    boxes.shown.clear();
    {
        SCOPED_TRACE("a disabled account: 5100, the row undone");
        // The session keeps this setting until the test ends, so the block that needs it comes
        // last.
        admin.disabled = true;
        Opener opener({});
        auto p = withNewRow(opener);
        (void)p->rsSalePick()->Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("HOST")));
        (void)p->rsSalePick()->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("locked")));
        EXPECT_TRUE(p->gridNewUser()->Save()); // refused, the row undone
        EXPECT_EQ(errors(),
                  QStringList{QStringLiteral("TransactUserRecord:Add | This account is disable in system. You can not use it!")});
        // Unlike the missing domain above, a disabled account costs the user the row: only the
        // three listed ones remain.
        EXPECT_EQ(p->rsSalePick()->Rows(), 3);
        EXPECT_TRUE(admin.log.filter(QStringLiteral("Add(")).isEmpty());
    }
}

TEST_F(FrmPickUserNewTest, AnAddedUserIsNotAddedAgainWhenItsUpdateFailed)
{
    // Makes the first Update fail and lets later ones pass.
    admin.failing[QStringLiteral("Update")] = 1;
    Opener opener({});
    auto p = withNewRow(opener);
    (void)p->rsSalePick()->Modify(QStringLiteral("F_NTDOMAIN"), Variant::fromString(QStringLiteral("HOST")));
    (void)p->rsSalePick()->Modify(QStringLiteral("F_ULOGINNAME"), Variant::fromString(QStringLiteral("kim")));
    EXPECT_TRUE(p->gridNewUser()->Save());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("SysUsers.Update | refused Update")});
    // The second save goes straight to the update of 42. The row has kept the number from the Add
    // that succeeded, so no second user is created.
    EXPECT_FALSE(p->gridNewUser()->Save());
    EXPECT_EQ(admin.log.filter(QStringLiteral("Add(")).size(), 1);
    EXPECT_EQ(admin.log.filter(QStringLiteral("Update(42)")).size(), 2);
}

TEST_F(FrmPickUserNewTest, WithoutUserManagementThereIsNoNew)
{
    Opener opener({});
    auto p = picker(kPickLeader, &opener.rs, 0);
    // The command is called by name although it is not offered with these rights. It must be
    // ignored all the same and leave the three rows as they are.
    p->UserCommand(QStringLiteral("New"));
    EXPECT_NE(p->rsSalePick()->EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(p->rsSalePick()->Rows(), 3);
}

} // namespace
} // namespace qv::manager::users
