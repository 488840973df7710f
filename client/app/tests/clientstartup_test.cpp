// The start-up against a running data server on a fixture database: the eleven stages in order,
// each failing stage shown once (with logout once the server stages began), the user's own
// appearance scheme and settings laid over the installation's, the password user, and shut-down.
#include "startupfixture.h"

#include "accountshook.h"
#include "attachmentshook.h"
#include "controllerregistry.h"
#include "hostedrows.h"

#include "db/connection.h"
#include "language.h"
#include "passwordhash.h"
#include "userright/personalinformation.h"
#include "recordingmessageboxport.h"
#include "screenstyle.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::client::test {
namespace {

// PasswordUserTest stores this as a hash in the user's row, and the tests type it in plain.
const QString kPassword = QStringLiteral("open sesame");

// The order is part of the test: a run that fails in stage n must have announced exactly mid(0, n)
// of this list. The first six stages work on the local database, the seventh makes the session and
// the rest need the server, so a failure up to the sixth must leave no session behind.
const QStringList kStageTexts = {
    QStringLiteral("Creating Client Data Connection ..."), QStringLiteral("Initializing Classes ..."),
    QStringLiteral("Loading Fields Information ..."),      QStringLiteral("Loading Titles Default Information ..."),
    QStringLiteral("Loading Screen Default Information ..."), QStringLiteral("Loading Other Default Information ..."),
    QStringLiteral("Creating Server Data Connection ..."), QStringLiteral("Logging in ..."),
    QStringLiteral("Loading Personal Information ..."),    QStringLiteral("Creating Personal Other Information ..."),
    QStringLiteral("Loading Window Information ..."),
};

using ClientStartUpTest = StartUpFixture;

TEST_F(ClientStartUpTest, StagesRunInOrderAndShutDownLogsOut)
{
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    // A complete run announces one more text, an empty one, after the eleven stages. The failing
    // runs below compare without it, so its presence also tells that the start-up came to its end.
    EXPECT_EQ(m_status, kStageTexts + QStringList{QString()});
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_NE(startUp.BaseConn(), nullptr);
    EXPECT_TRUE(startUp.ViewFields().isOpen()); // the table is read even while it has no rows
    EXPECT_GE(startUp.ViewTitles().recordCount(), 4);
    EXPECT_EQ(startUp.UserIDText(), QStringLiteral("5"));
    // The fixture's user has no password set, so the prompt must never come up; m_passwordAsked
    // below counts how often it did.
    EXPECT_FALSE(startUp.PasswordRequired());
    EXPECT_EQ(startUp.dataCenter()->SelfCurrencyCode, QStringLiteral("USD"));
    EXPECT_EQ(m_passwordAsked, 0);

    // Without rows of his own the user works with the installation's scheme and defaults, and the
    // window settings stay unset.
    const ScreenStyleScheme& scheme = startUp.CurrentScreenStyle();
    EXPECT_EQ(scheme.FontNameGrid, QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(scheme.FontBoldCaption);
    EXPECT_EQ(scheme.ColorBackgroundGrid, 0xFFFFFFu);
    // The scheme is held twice, in the start-up object and in the process-wide style that the
    // dialogs read. Both have to carry the same values after the start.
    EXPECT_EQ(dialogs::MdlProcessScreenStyle::current().ColorPopFormBack, scheme.ColorPopFormBack);
    EXPECT_EQ(startUp.OtherSetup().MaxHistoricalRecords, 10);
    EXPECT_EQ(startUp.OtherSetup().AppointmentDuration, QTime(0, 30));
    EXPECT_EQ(startUp.OtherSetup().AppointmentAlarmBeforeTime, QTime(0, 15));
    EXPECT_EQ(startUp.OtherSetup().AppointTimeSlotInterval, 30);
    EXPECT_EQ(startUp.WindowInformation(), WindowInformation{});
    ASSERT_NE(startUp.UserAuthority(), nullptr);
    EXPECT_EQ(startUp.UserAuthority()->UID(), 0); // loaded by the screens, not here

    EXPECT_EQ(startUp.ShutDown(), 0);
    // After the shut-down the getters answer null or an empty table rather than what they held
    // before, so a caller must not keep pointers taken from them across ShutDown.
    EXPECT_EQ(startUp.dataCenter(), nullptr);
    EXPECT_EQ(startUp.UserAuthority(), nullptr);
    EXPECT_EQ(startUp.BaseConn(), nullptr);
    EXPECT_EQ(startUp.ViewTitles().recordCount(), 0);
    ASSERT_NE(m_lastSession, nullptr);
}

// The account and contact definitions come with the local database: every key has rows, and no
// field or column title is empty in either language.
TEST_F(ClientStartUpTest, LoadsTheAccountAndContactDefinitionsInBothLanguages)
{
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    // fields and titles say in which of the two tables the key must have rows. A false means that
    // the table is not looked at for this key, not that it must be without rows.
    struct Key {
        const char* name;
        bool fields;
        bool titles;
    };
    const Key keys[] = {
        {"AccountsMyAccounts", true, false}, {"AccountsMyTeamAccounts", true, false},
        {"AccountsAllAccounts", true, false}, {"PickAccount", true, true}, {"ParentAccount", true, true},
        {"SalesTeamMembers", true, true}, {"AllMembers", true, true}, {"AccountAddresses", true, true},
        {"ContactAddresses", true, true}, {"CompanyAddresses", false, true}, {"AccountIndustries", true, true},
        {"AddIndustries", true, true}, {"ContactsMyContacts", true, false}, {"ContactsMyTeamContacts", true, false},
        {"ContactsAllContacts", true, false}, {"PickContact", true, true}, {"PickManager", true, true},
        {"AccountContacts", true, true}, {"AccountOrganization", false, true}, {"CompanyInformation", true, true},
        {"CompanyBriefing", true, true}, {"Accounts", false, true}, {"Account", false, true},
        {"Contacts", false, true}, {"Contact", false, true}, {"VerifyAccount", true, true},
        {"VerifyContact", true, true},
    };
    // Rows of a key in a table, with the names of the rows whose English or Chinese text is empty.
    const auto rowsOf = [](const Recordset& rs, const char* keyColumn, const QString& key, QStringList& untitled) {
        // Columns are found by name, so the check does not depend on their order in the table. The
        // key column differs: ViewName in the fields table, ColumnName in the titles table.
        const int k = rs.fieldIndex(QString::fromLatin1(keyColumn));
        const int name = rs.fieldIndex(u"Name");
        const int en = rs.fieldIndex(u"EnglishDisplayName");
        const int zh = rs.fieldIndex(u"ChineseDisplayName");
        int count = 0;
        for (int row = 0; row < rs.recordCount(); ++row) {
            if (rs.value(row, k).displayText() != key)
                continue;
            ++count;
            // A text of blanks alone counts as empty, and one empty language is enough to list the
            // row. The row's name is collected instead of failing at once, so one message can show
            // all the gaps of a key.
            if (rs.value(row, en).displayText().trimmed().isEmpty() || rs.value(row, zh).displayText().trimmed().isEmpty())
                untitled << rs.value(row, name).displayText();
        }
        return count;
    };
    for (const Key& key : keys) {
        const QString name = QString::fromLatin1(key.name);
        // Shared by both calls below: each adds to the list, so the check at the end of the round
        // covers the fields and the titles of the key together.
        QStringList untitled;
        if (key.fields) {
            EXPECT_GT(rowsOf(startUp.ViewFields(), "ViewName", name, untitled), 0) << key.name;
        }
        if (key.titles) {
            EXPECT_GT(rowsOf(startUp.ViewTitles(), "ColumnName", name, untitled), 0) << key.name;
        }
        EXPECT_TRUE(untitled.isEmpty()) << key.name << ": " << untitled.join(u',').toStdString();
    }
}

// The correspondence definitions come with the local database too: the request, recipient and
// template keys in both languages, the merge objects the editor offers (the recipient groups among
// them) and the placeholders of every kind a message template is sent for, read as a send reads them.
TEST_F(ClientStartUpTest, LoadsTheCorrespondenceDefinitionsMergeObjectsAndPlaceholdersInBothLanguages)
{
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    const auto texts = [](const Recordset& rs, const char* keyColumn, const QString& key, const char* en,
                          const char* zh, QStringList& untitled) {
        // Does the same count as in the test before, with the two text columns given by the
        // caller. The rows are matched by the exact text of the key.
        const int k = rs.fieldIndex(QString::fromLatin1(keyColumn));
        int count = 0;
        for (int row = 0; row < rs.recordCount(); ++row) {
            if (rs.value(row, k).displayText() != key)
                continue;
            ++count;
            if (rs.value(row, rs.fieldIndex(QString::fromLatin1(en))).displayText().trimmed().isEmpty()
                || rs.value(row, rs.fieldIndex(QString::fromLatin1(zh))).displayText().trimmed().isEmpty())
                untitled << rs.value(row, rs.fieldIndex(u"Name")).displayText();
        }
        return count;
    };
    // The keys are written as the tables spell them, PickCorresopndenceTemplates included. A
    // corrected spelling here alone would match no row and fail the count.
    for (const char* key : {"Correspondence", "CorrespondenceRecipients", "CorrespondencePersonalTemplates",
                            "CorrespondencePublicTemplates", "PickCorresopndenceTemplates"}) {
        QStringList untitled;
        EXPECT_GT(texts(startUp.ViewFields(), "ViewName", QString::fromLatin1(key), "EnglishDisplayName",
                        "ChineseDisplayName", untitled),
                  0)
            << key;
        EXPECT_GT(texts(startUp.ViewTitles(), "ColumnName", QString::fromLatin1(key), "EnglishDisplayName",
                        "ChineseDisplayName", untitled),
                  0)
            << key;
        EXPECT_TRUE(untitled.isEmpty()) << key << ": " << untitled.join(u',').toStdString();
    }

    db::Connection* base = startUp.BaseConn();
    ASSERT_NE(base, nullptr);
    // The test of IsValid stands in the join and not in the WHERE, so an object without a valid
    // field still comes back as a row. COUNT(F.FieldID) skips the Null of such a row and gives 0,
    // which the check on column 5 below then reports under the object's name; with the condition
    // in the WHERE the object would just be absent.
    auto objects = base->query(QStringLiteral(
        "SELECT ObjectName, EnglishObjectName, ChineseObjectName, IsGroup, GroupType, COUNT(F.FieldID) AS Fields "
        "FROM MergeObject AS O LEFT JOIN MergeFields AS F ON F.HostID = O.ObjectID AND F.IsValid = -1 "
        "WHERE ObjectType = 'AutoCorr' GROUP BY O.ObjectID ORDER BY ObjectSort"));
    ASSERT_TRUE(objects.ok()) << objects.error().description.toStdString();
    QStringList read;
    for (int row = 0; row < objects.value().recordCount(); ++row) {
        const auto at = [&](int col) { return objects.value().value(row, col).displayText(); };
        // Name, group flag and group type in one string. A plain object has flag 0 and no group
        // type, hence "CorrContact/0/" with nothing after the last slash; a group has -1, as in
        // "RecipientGrid/-1/Grid".
        read << at(0) + u'/' + at(3) + u'/' + at(4);
        EXPECT_FALSE(at(1).isEmpty() || at(2).isEmpty()) << at(0).toStdString();
        EXPECT_GT(at(5).toInt(), 0) << at(0).toStdString();
    }
    // Compares the whole list, so an additional object, a lost one or a changed ObjectSort fails
    // as well.
    EXPECT_EQ(read, (QStringList{"CorrOpportunity/0/", "CorrContact/0/", "ContactAccount/0/", "RecipientGrid/-1/Grid",
                                 "RecipientList/-1/List"}));

    // A send asks for its object by name and reads its placeholders: each kind has them in both
    // languages, a person's full name put together from two fields.
    for (const char* object : {"Contact", "Opportunity", "Activity", "Account", "Receipent", "HostContact"}) {
        auto found = base->query(QStringLiteral("SELECT * FROM ReplaceObject WHERE ReplaceObjectName='%1'")
                                     .arg(QString::fromLatin1(object)));
        ASSERT_TRUE(found.ok());
        // The name has to be unique: the ID is taken from row 0, and a second row of the same name
        // would go unnoticed otherwise.
        ASSERT_EQ(found.value().recordCount(), 1) << object;
        const QString id = found.value().value(0, found.value().fieldIndex(u"ReplaceObjectID")).displayText();
        auto fields = base->query(QStringLiteral("SELECT * FROM ReplaceField WHERE HostID=") + id);
        ASSERT_TRUE(fields.ok());
        QStringList placeholders;
        bool joined = false;
        for (int row = 0; row < fields.value().recordCount(); ++row) {
            placeholders << fields.value().value(row, fields.value().fieldIndex(u"RDisplayName")).displayText();
            // Becomes true as soon as one placeholder of the object has a second field name in
            // RAdditiveName, and stays true for the remaining rows.
            joined = joined || !fields.value().value(row, fields.value().fieldIndex(u"RAdditiveName")).isNull();
        }
        // "Contact" and "HostContact" are caught by their ending, "Receipent" by its full name in
        // the spelling of the table. These three must have a placeholder joined from two fields;
        // for the other three the next check passes whatever joined says.
        const bool person = QByteArray(object).endsWith("Contact") || QByteArray(object) == "Receipent";
        EXPECT_TRUE(joined || !person) << object;
        const QStringList expected = person ? QStringList{"«Surname»", "«姓»", "«FullName»", "«姓名»"}
                                            : QStringList{"«Account»", "«客户»"};
        for (const QString& placeholder : expected)
            EXPECT_TRUE(placeholders.contains(placeholder)) << object << " " << placeholder.toStdString();
    }
}

TEST_F(ClientStartUpTest, UsersOwnSchemeAndSettingsAreLaidOverTheInstallations)
{
    // Two schemes for the same user: only the one named "Default" may be used. The row "Mine" sets
    // the same columns to other values, so ColorFormBack would be 1 instead of 255 if the name
    // were ignored.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, ColorFormBack, FontSizeList, FontNameGrid) "
        "VALUES (5, 'Default', 255, 12, 'DejaVu Sans'), (5, 'Mine', 1, 1, 'Other')")));
    // The row mixes the cases that matter: a Null, times stored with a date in front, a time with
    // seconds, a text, an amount, and window values of which only some are set.
    ASSERT_TRUE(m_host.execute(QStringLiteral(
        "INSERT INTO T_PMISC (F_UID, F_MAXHISTORY, F_ALARMADV, F_DAYSTIME, F_SOLEINTERVAL, F_DEFORGCHARGE, "
        "F_DEFADVPAID, F_STATUSBARVISIBLE, F_WNDTOPLEFT_X, F_WNDWIDTH, F_WNDSTATUS) "
        "VALUES (5, NULL, '1899-12-30 00:15:30', '1899-12-30 07:45:00', 60, 'A-1', 12.5, 0, 1500, 9000, 2)")));
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();

    const ScreenStyleScheme& scheme = startUp.CurrentScreenStyle();
    EXPECT_EQ(scheme.ColorFormBack, 255u);
    // The column FontSizeList fills the member FontSizeListColumnbar; the names differ, so the
    // pairing is worth a check of its own.
    EXPECT_EQ(scheme.FontSizeListColumnbar, 12.0f);
    EXPECT_EQ(scheme.FontNameGrid, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(scheme.ColorPopFormBack, 0xF0F0F0u); // Null in the user's row: the installation's value
    // The process-wide style must get the scheme after the user's values were laid over it, not
    // the installation's scheme as first read.
    EXPECT_EQ(dialogs::MdlProcessScreenStyle::current().ColorFormBack, 255u);

    const OtherSetup& setup = startUp.OtherSetup();
    EXPECT_EQ(setup.MaxHistoricalRecords, 10); // Null keeps the default
    EXPECT_EQ(setup.AppointmentAlarmBeforeTime, QTime(0, 15)); // the seconds are dropped
    EXPECT_EQ(setup.AppointmentStartDayTime, QTime(7, 45));
    // The user's row does not set the end of the day, so 17:30 is the installation's value, next
    // to a start of the day that is the user's own.
    EXPECT_EQ(setup.AppointmentEndDayTime, QTime(17, 30));
    EXPECT_EQ(setup.AppointTimeSlotInterval, 60);
    EXPECT_EQ(setup.ExpenseChargeNumber, QStringLiteral("A-1"));
    // Currency counts in ten-thousandths: 12.5 x 10000 = 125000.
    EXPECT_EQ(setup.ExpenseCashAdvance, Currency::fromScaled(125000));

    // Starts from the unset state and changes the four values of the row. The comparison thus also
    // proves that the settings the row leaves out stay unset.
    WindowInformation expected;
    expected.StatusBarVisible = 0;
    expected.WndTopLeftX = 1500;
    expected.WndWidth = 9000;
    expected.WndStatus = 2;
    EXPECT_EQ(startUp.WindowInformation(), expected);
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(ClientStartUpTest, ChineseClientReadsTheChineseFontColumnsAndTexts)
{
    // Has to be set before the start-up runs, since both the stage texts and the font columns are
    // chosen by the language during the run.
    text::setLanguageOverride(text::Language::Chinese);
    ClientStartUp startUp(m_localDb, QString(), ports());
    const qint16 started = startUp.RunStartUpStages();
    // Set back before the first ASSERT. A failing ASSERT leaves the test at once, and the override
    // is process-wide, so later tests would otherwise run in Chinese.
    text::setLanguageOverride(text::Language::English);
    ASSERT_EQ(started, 0) << errorText().toStdString();
    EXPECT_EQ(startUp.CurrentScreenStyle().FontNameGrid, QStringLiteral("宋体"));
    ASSERT_FALSE(m_status.isEmpty());
    EXPECT_EQ(m_status.first(), QStringLiteral("正在创建客户端数据连接 ..."));
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(ClientStartUpTest, MissingLocalDatabaseIsShownOnceAndNoServerStageRuns)
{
    ClientStartUp startUp(m_dir.filePath(QStringLiteral("missing.idb")), QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.at(0).description.contains(QStringLiteral("missing.idb")));
    EXPECT_EQ(m_lastSession, nullptr);
    // Opening the local database is the first stage, so its text is the only one announced.
    EXPECT_EQ(m_status.size(), 1);
}

struct LocalFault {
    const char* name;
    const char* sql;     // run on the local database after the shipped files
    int stagesAnnounced; // the failing stage is the last one announced
    const char* named;   // what the error names
};

// Combines the fixture with a parameter, so that every fault below runs as a test of its own on a
// freshly set up database.
class LocalStageFailure : public StartUpFixture, public ::testing::WithParamInterface<LocalFault> {};

TEST_P(LocalStageFailure, IsShownOnceAndNoServerStageRuns)
{
    // Builds the local database again with the fault's statements run last. This must come before
    // the start-up is made, which opens the file in its first stage.
    ASSERT_TRUE(buildLocal(QString::fromUtf8(GetParam().sql)));
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.at(0).description.contains(QString::fromUtf8(GetParam().named)))
        << m_errors.at(0).description.toStdString();
    // For "NoTitlesTable" stagesAnnounced is 4, so the announced texts must end with "Loading
    // Titles Default Information ..."; an earlier or a later stop changes the length and fails.
    EXPECT_EQ(m_status, kStageTexts.mid(0, GetParam().stagesAnnounced));
    EXPECT_EQ(m_lastSession, nullptr);
}

// Stage 4 reads the titles, stage 5 the scheme and stage 6 the other defaults. A missing scheme
// has to be named by the scheme, "High Color"; a missing column or a Null by its column; a missing
// default row by its table. That way the error tells which place of the database to look at.
INSTANTIATE_TEST_SUITE_P(
    Faults, LocalStageFailure,
    ::testing::Values(LocalFault{"NoTitlesTable", "DROP TABLE ViewTitles;", 4, "ViewTitles"},
                      LocalFault{"NoHighColorScheme", "DELETE FROM DefaultScreenStyle;", 5, "High Color"},
                      LocalFault{"NoFontColumnOfTheLanguage",
                                 "ALTER TABLE DefaultScreenStyle DROP COLUMN FontSizeGridEnglish;", 5,
                                 "FontSizeGridEnglish"},
                      LocalFault{"NullColour", "UPDATE DefaultScreenStyle SET ColorTitleGrid = NULL;", 5,
                                 "ColorTitleGrid"},
                      LocalFault{"NullDefault",
                                 // a copy of the table without its NOT NULL guards, as a hand-edited file might have
                                 "ALTER TABLE DefaultOtherStyle RENAME TO Shipped;"
                                 "CREATE TABLE DefaultOtherStyle AS SELECT * FROM Shipped; DROP TABLE Shipped;"
                                 "UPDATE DefaultOtherStyle SET MonthLength = NULL;",
                                 6, "MonthLength"},
                      LocalFault{"NoDefaultRow", "DELETE FROM DefaultOtherStyle;", 6, "DefaultOtherStyle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientStartUpTest, FailingControllerFailsItsStage)
{
    // The registry holds factories, and the second stage calls them. This one answers an error
    // instead of a controller, which has to stop the start-up there with the factory's own
    // description.
    ControllerRegistry::instance().add(QStringLiteral("Broken"), []() -> Result<std::unique_ptr<EntityController>> {
        return ErrorInfo{5, QStringLiteral("Broken"), QStringLiteral("cannot be made")};
    });
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    // The registry is shared by the whole process. It is emptied before the checks, because an
    // ASSERT that fails would leave the broken factory to every later test.
    ControllerRegistry::instance().clear();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("cannot be made"));
    EXPECT_EQ(m_status.size(), 2);
}

// Records when its data sources are closed.
class ClosingController : public EntityController {
public:
    // Keeps a reference to the list, so the list must outlive the controller. The test below
    // declares the list before the start-up object, which is therefore destroyed first.
    ClosingController(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}
    void closeRecordsets() override { m_log << m_name; }

private:
    QString m_name;
    QStringList& m_log;
};

TEST_F(ClientStartUpTest, ShutDownClosesEveryControllerOnceTheKnownOnesInTheirOrder)
{
    QStringList closed;
    // Registered in an order that differs from the expected one, so the result can only come from
    // the order ShutDown keeps, not from the order of registration.
    for (const char* name : {"ClsForcasts", "ClsLater", "ClsAccount"}) {
        // closed is captured by reference and name by value; name points to a string literal,
        // which lives as long as the program. The factory must not stay registered after this
        // test, since its reference to closed would dangle.
        ControllerRegistry::instance().add(QString::fromLatin1(name), [&closed, name]() -> Result<std::unique_ptr<EntityController>> {
            return std::unique_ptr<EntityController>(std::make_unique<ClosingController>(QString::fromLatin1(name), closed));
        });
    }
    ClientStartUp startUp(m_localDb, QString(), ports());
    const qint16 started = startUp.RunStartUpStages();
    ControllerRegistry::instance().clear();
    ASSERT_EQ(started, 0) << errorText().toStdString();
    // The three controllers are still there although the registry was emptied: it is needed while
    // the stages run, and the start-up holds what was made.
    EXPECT_EQ(startUp.controllerCount(), 3u);
    EXPECT_EQ(startUp.ShutDown(), 0);
    // The main screens' controllers come before the shared ones; one nobody lists comes last.
    EXPECT_EQ(closed, (QStringList{QStringLiteral("ClsAccount"), QStringLiteral("ClsForcasts"), QStringLiteral("ClsLater")}));
    EXPECT_EQ(startUp.controllerCount(), 0u);
}

TEST_F(ClientStartUpTest, TheNotesAndAttachmentsControllersComeInPairsAndFollowTheSharedHosts)
{
    // The account controllers are registered first because the notes and attachments lists take
    // their data sources as hosts.
    registerAccountControllers();
    registerAttachmentControllers();
    // The second registration is deliberate: repeating it must leave the four names side by side
    // and in order.
    registerAttachmentControllers();
    const QStringList names = ControllerRegistry::instance().names();
    const QStringList pairs{QStringLiteral("ClsNote.Public"), QStringLiteral("ClsNote.Personal"),
                            QStringLiteral("ClsAttachment.Public"), QStringLiteral("ClsAttachment.Personal")};
    // Looks at the four names from the first pair on, so controllers registered before or after
    // them do not matter.
    EXPECT_EQ(names.mid(names.indexOf(pairs.first()), 4), pairs);
    ClientStartUp startUp(m_localDb, QString(), ports());
    const qint16 started = startUp.RunStartUpStages();
    ControllerRegistry::instance().clear();
    ASSERT_EQ(started, 0) << errorText().toStdString();
    // Comes after the stages because it links controllers that must already have been made; the
    // registry is no longer used for it.
    installAttachments(startUp);
    auto* account = startUp.controller(QStringLiteral("ClsAccount"));
    auto* contact = startUp.controller(QStringLiteral("ClsContact"));
    ASSERT_TRUE(account && contact);
    for (const QString& name : pairs) {
        auto* list = dynamic_cast<attachments::HostedRows*>(startUp.controller(name));
        ASSERT_NE(list, nullptr) << name.toStdString();
        EXPECT_EQ(list->IsPublic, name.endsWith(QLatin1String(".Public"))) << name.toStdString();
        // hostOf takes the kind of the host: 2 gives the account's data source and 3 the
        // contact's. The pointers are compared, so the lists must follow the very same data source
        // as the screens, not a copy.
        EXPECT_EQ(list->hostOf(2), account->dataSource(0)) << name.toStdString();
        EXPECT_EQ(list->hostOf(3), contact->dataSource(0)) << name.toStdString();
        // No opportunity or activity controller is made here: those kinds have no host.
        EXPECT_EQ(list->hostOf(1), nullptr);
        EXPECT_EQ(list->hostOf(4), nullptr);
    }
    // Must come before ShutDown, which closes the controllers: the lists then no longer point to
    // data sources of another controller. The next line checks this for the account host of the
    // first list.
    uninstallAttachments(startUp);
    EXPECT_EQ(dynamic_cast<attachments::HostedRows*>(startUp.controller(pairs.first()))->hostOf(2), nullptr);
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(ClientStartUpTest, UnreachableDataServerIsShownOnce)
{
    auto p = ports();
    // Replaces only the making of the session; the other ports stay those of the fixture. The
    // failure thus comes in stage 7, after all the local stages have passed, and "Logging in ..."
    // is never announced.
    p.createDataCenter = [](const QString&) -> Result<std::unique_ptr<proxy::DataCenter>> {
        return ErrorInfo{0x800706BAu, QStringLiteral("QUORVEL Sales System - Client"),
                         QStringLiteral("The data server is unavailable.")};
    };
    ClientStartUp startUp(m_localDb, QStringLiteral("nowhere"), std::move(p));
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.at(0).description, QStringLiteral("The data server is unavailable."));
    EXPECT_EQ(m_status, kStageTexts.mid(0, 7));
}

struct ServerFault {
    const char* name;
    const char* sql; // run on the server's database before the start
    int stagesAnnounced;
    const char* named;
};

// The counterpart of LocalStageFailure for faults in the server's database, where a session
// already exists when the stage fails.
class ServerStageFailure : public StartUpFixture, public ::testing::WithParamInterface<ServerFault> {};

TEST_P(ServerStageFailure, IsShownOnceAndLogsOut)
{
    // Changes the database behind the running server before the client starts, so the fault is met
    // by the ordinary reads of the stages.
    ASSERT_TRUE(m_host.execute(QString::fromUtf8(GetParam().sql)));
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    ASSERT_EQ(m_errors.size(), 1) << errorText().toStdString();
    EXPECT_TRUE(m_errors.at(0).description.contains(QString::fromUtf8(GetParam().named)))
        << m_errors.at(0).description.toStdString();
    EXPECT_EQ(m_status, kStageTexts.mid(0, GetParam().stagesAnnounced));
    // Unlike a local fault, this one leaves a session to look at, and it must be signed out again:
    // a failed start may not keep the user logged in on the server.
    ASSERT_NE(m_lastSession, nullptr);
    EXPECT_FALSE(m_lastSession->Logined());
}

// In the first case the user's row is still there; a Null F_TEAMID is enough to make it unreadable
// in stage 8. The other two put a text where a number is expected, so the read succeeds and the
// conversion fails, in stage 9 for the scheme and in stage 10 for the settings, with the column
// named in the error.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerStageFailure,
    ::testing::Values(
        ServerFault{"MissingUserRow", "UPDATE TBLUSER SET F_TEAMID = NULL WHERE F_UID = 5", 8,
                    "The user's row could not be read."},
        ServerFault{"SchemeValueThatIsNoColour",
                    "INSERT INTO T_PSCREENSTYLE (F_UID, ScreenStyleName, ColorCaption) VALUES (5, 'Default', 'red')", 9,
                    "ColorCaption"},
        ServerFault{"SettingThatIsNoNumber", "INSERT INTO T_PMISC (F_UID, F_PRDACMPMAX) VALUES (5, 'many')", 10,
                    "F_PRDACMPMAX"}),
    [](const auto& info) { return std::string(info.param.name); });

class PasswordUserTest : public StartUpFixture {
protected:
    void SetUp() override
    {
        // Has to run first, because it prepares m_host, on which the statement below is executed.
        StartUpFixture::SetUp();
        const auto hashed = datahost::PasswordHash::hash(kPassword);
        ASSERT_TRUE(hashed.ok());
        // F_VALIDITYPSWD makes the server ask this user for a password. The column takes the hash
        // and not the password, so the sign-in is tested against a stored value of the real form.
        ASSERT_TRUE(m_host.execute(QStringLiteral("UPDATE TBLUSER SET F_VALIDITYPSWD = 1, F_ULOGINPSWD = '%1' "
                                                  "WHERE F_UID = 5")
                                       .arg(hashed.value())));
    }
};

TEST_F(PasswordUserTest, RightPasswordAfterAWrongOneLogsIn)
{
    // The answers the prompt gives in turn. The first is refused, the second accepted, so the
    // prompt comes up twice.
    m_typed = {QStringLiteral("wrong"), kPassword};
    ClientStartUp startUp(m_localDb, QString(), ports());
    ASSERT_EQ(startUp.RunStartUpStages(), 0) << errorText().toStdString();
    EXPECT_EQ(m_passwordAsked, 2);
    EXPECT_TRUE(startUp.PasswordRequired());
    // The second attempt happens within the stage "Logging in ...": its text is announced once,
    // and the list is the same as for a user without a password.
    EXPECT_EQ(m_status, kStageTexts + QStringList{QString()});
    EXPECT_EQ(startUp.ShutDown(), 0);
}

TEST_F(PasswordUserTest, GivingUpEndsWithoutABox)
{
    // One answer only: when the prompt comes up again there is none left, which counts as the user
    // giving up.
    m_typed = {QStringLiteral("wrong")};
    ClientStartUp startUp(m_localDb, QString(), ports());
    EXPECT_EQ(startUp.RunStartUpStages(), -1);
    // The start-up still answers -1, but giving up is the user's own choice and no error, so
    // nothing may be shown. A caller cannot take -1 to mean that a box was seen.
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_EQ(m_status, kStageTexts.mid(0, 8));
    ASSERT_NE(m_lastSession, nullptr);
    EXPECT_FALSE(m_lastSession->Logined());
}

TEST(FailureBox, ShowsSourceNumberAndDescription)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    // Puts the recording port in place of the real message box for the length of the test, so that
    // nothing waits for a click.
    ui::ScopedMessageBoxPort scoped(port);
    ClientStartUp::showErrorBox(ErrorInfo{0x80040202u, QStringLiteral("QUORVEL Sales System - Client"),
                                          QStringLiteral("Remote server name has not been set.")});
    ASSERT_EQ(port->records().size(), 1);
    const auto& request = port->records().at(0).request;
    EXPECT_EQ(request.title, QStringLiteral("QUORVEL Sales System - Client"));
    EXPECT_EQ(request.icon, ui::MessageIcon::Critical);
    // The number is shown without the base 0x80040000: 0x80040202 leaves 0x202, which is 514.
    EXPECT_EQ(request.text, QStringLiteral("Error: 514\r\nRemote server name has not been set."));
}

// A data server out of reach is told in the user's language before the transport's own words.
TEST(FailureBox, TellsAnUnreachableServerInTheUsersLanguage)
{
    auto port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scoped(port);
    const QString transport = QStringLiteral("Could not reach the data server db1 port 5765 (Connection refused).");
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        ClientStartUp::showErrorBox(ErrorInfo{0x800706BAu, QStringLiteral("QUORVEL Sales System - Client"), transport});
    }
    // Removes the override altogether before the checks, so a failing ASSERT cannot leave Chinese
    // behind for other tests.
    text::setLanguageOverride(std::nullopt);
    ASSERT_EQ(port->records().size(), 2);
    // This number does not have the base 0x80040000 and is shown whole, as a signed 32-bit value:
    // 0x800706BA is 2147944122, and less 4294967296 that is -2147023174. The transport's text
    // follows unchanged on a line of its own, so the details remain available to an administrator.
    EXPECT_EQ(port->records().at(0).request.text,
              QStringLiteral("Error: -2147023174\r\nThe data server could not be reached. Check the network and the data "
                             "server's address, or ask your administrator.\r\n")
                  + transport);
    // Checks the sentence, the line break and the transport's text as one piece, so their order
    // counts in Chinese too; what stands before them is left open.
    EXPECT_TRUE(port->records().at(1).request.text.contains(
        QStringLiteral("无法连接到数据服务器。请检查网络和数据服务器的地址，或联系管理员。\r\n") + transport));
}

} // namespace
} // namespace qv::client::test
