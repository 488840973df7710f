// The start-up and default-query store over a data server running on a fixture database, with the
// shipped local column bar: what the Start-up and Default query pages are offered, the bilingual
// errors of a local column bar without places, and the writers inside a transaction, with the
// whole transaction rolled back when a name is unknown.
#include "clsoption.h"
#include "columnstorage.h"
#include "defaultquerystorage.h"
#include "optionrecords.h"
#include "startupstorage.h"
#include "storefixture.h"

#include "language.h"

namespace qv::options {
namespace {

namespace Store = MdlPublicFunction;

// Joins one field over all rows in the recordset's own order, so an expectation on the result
// checks the order as well as the values. A null is written as "<null>", which keeps it apart from
// an empty text. No rows and a single empty text both give "", so row counts are checked
// separately where that matters.
QString column(const Recordset& rs, const char* name, const QString& separator = QStringLiteral(","))
{
    QStringList values;
    const int index = rs.fieldIndex(QString::fromLatin1(name));
    for (int row = 0; row < rs.recordCount(); ++row)
        values << (rs.value(row, index).isNull() ? QStringLiteral("<null>") : rs.value(row, index).displayText());
    return values.join(separator);
}

class StartupStorageTest : public test::StoreFixture {
protected:
    // The override outlives a single test, and some tests here end in Chinese. Without the reset
    // the next test would meet captions and errors in the wrong language. StoreFixture has no
    // TearDown of its own to call.
    void TearDown() override { text::setLanguageOverride(text::Language::English); }

    // The runner's rows: title name=start-up flag, by title id.
    QString titleRows()
    {
        // The inner ORDER BY puts the rows in id order before they are joined into one text.
        // group_concat over no rows is null, which coalesce turns into ''. Row order and flags can
        // then be compared in one string, such as "Opportunities=0,Accounts=1".
        return scalar(QStringLiteral("SELECT coalesce(group_concat(h.F_HBUTTONNAME || '=' || p.F_ISPRIMARY, ','), '') FROM (SELECT * FROM "
                                     "T_PHBUTTON WHERE F_UID = 5 ORDER BY F_HBUTTONID) p JOIN SYSTBLHBUTTON h USING (F_HBUTTONID)"));
    }
    // The runner's lists of a title flagged as its default list.
    QString defaultLists(const char* title)
    {
        // Lists every flagged list, not just the first, so an expected single name also proves
        // that the flag of the previous default list was cleared.
        return scalar(QStringLiteral("SELECT coalesce(group_concat(v.F_VBUTTONNAME), '') FROM T_PVBUTTON p JOIN SYSTBLVBUTTON v USING "
                                     "(F_VBUTTONID) JOIN SYSTBLHBUTTON h ON h.F_HBUTTONID = p.F_HBUTTONID WHERE p.F_UID = 5 AND "
                                     "p.F_ISPRIMARY = 1 AND h.F_HBUTTONNAME = '%1'")
                          .arg(QLatin1String(title)));
    }
    // The id stays text, ready to be put into further SQL; tests that pass it to the store convert
    // it with toInt.
    QString titleId(const char* name)
    {
        return scalar(QStringLiteral("SELECT F_HBUTTONID FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = '%1'").arg(QLatin1String(name)));
    }
    // A list is looked up within its title, as the store does: a known list name under another
    // title does not count as found.
    QString listId(const char* title, const char* list)
    {
        return scalar(QStringLiteral("SELECT F_VBUTTONID FROM SYSTBLVBUTTON WHERE F_HBUTTONID = %1 AND F_VBUTTONNAME = '%2'")
                          .arg(titleId(title), QLatin1String(list)));
    }
    // Texts of the boxes recorded since the last clear, in order of showing. Tests that loop over
    // cases clear m_boxes first, so that one box means one box for that case.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& r : m_boxes->records())
            texts << r.request.text;
        return texts;
    }
};

TEST_F(StartupStorageTest, LocalDefaultsOfferEveryTitleAndTheListsAUserMayStartWith)
{
    Store::StartupOffer offer;
    ASSERT_EQ(Store::GetDefValStartup(*m_local, offer), 0);
    // Counts and upper bounds are read from the local database rather than written here, so the
    // test holds when the shipped column bar gains titles or lists.
    EXPECT_EQ(QString::number(offer.Titles.recordCount()), m_local->queryValue(QStringLiteral("SELECT COUNT(*) FROM BarTitle")).value().displayText());
    // The closing comma makes sure that the second name is complete and that more titles follow.
    EXPECT_TRUE(column(offer.Titles, "TitleName").startsWith(QStringLiteral("Accounts,Activities,")));
    EXPECT_EQ(offer.MinTitleOrder, 1);
    EXPECT_EQ(QString::number(offer.MaxTitleOrder), m_local->queryValue(QStringLiteral("SELECT MAX(DefaultOrder) FROM BarTitle")).value().displayText());
    // Only lists marked for start-up, by title and place; the list bounds cover every list.
    EXPECT_EQ(QString::number(offer.Lists.recordCount()),
              m_local->queryValue(QStringLiteral("SELECT COUNT(*) FROM BarList WHERE CanStatrup <> 0")).value().displayText());
    EXPECT_TRUE(column(offer.Lists, "ListName").startsWith(QStringLiteral("MyOpportunities,MyTeamOpportunities,SalesMethods,")));
    // The maximum is taken without the CanStatrup filter, so it may lie above the place of the
    // last list offered.
    EXPECT_EQ(QString::number(offer.MaxListOrder), m_local->queryValue(QStringLiteral("SELECT MAX(DefaultOrder) FROM BarList")).value().displayText());
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(StartupStorageTest, ALocalColumnBarWithoutPlacesIsABilingualError)
{
    struct Case {
        const char* emptied;
        text::Language language;
        const char* text;
    };
    // With both tables empty the error speaks of titles, so the titles are checked before the
    // lists. The last case keeps the titles, which is the way to reach the error about lists.
    const Case cases[] = {
        {"DELETE FROM BarList; DELETE FROM BarTitle", text::Language::English, "The sequences of startup titles in local database are error!"},
        {"DELETE FROM BarList; DELETE FROM BarTitle", text::Language::Chinese, "本地数据库中启动栏目的排列顺序错误！"},
        {"DELETE FROM BarList", text::Language::English, "The sequences of startup columns in local database are error!"},
    };
    for (const Case& c : cases) {
        // Set before the call, because the store picks the language of the text when it shows the
        // box.
        text::setLanguageOverride(c.language);
        m_boxes->clear();
        // All cases share one local database. The savepoint lets each case empty the tables and
        // hand them back full to the next.
        local(QStringLiteral("SAVEPOINT emptied; %1").arg(QLatin1String(c.emptied)));
        Store::StartupOffer offer;
        // EXPECT rather than ASSERT: an ASSERT would leave the test at once and skip the rollback
        // below.
        EXPECT_EQ(Store::GetDefValStartup(*m_local, offer), -1) << c.text;
        // ROLLBACK TO undoes the deletes but keeps the savepoint open; RELEASE then ends it.
        // Without RELEASE the next case would nest its savepoint inside this one.
        local(QStringLiteral("ROLLBACK TO emptied; RELEASE emptied"));
        EXPECT_FALSE(offer.Titles.isOpen()) << c.text;
        ASSERT_EQ(m_boxes->records().size(), 1) << c.text;
        EXPECT_TRUE(boxTexts().first().contains(QString::fromUtf8(c.text))) << boxTexts().first().toStdString();
    }
}

TEST_F(StartupStorageTest, TheUsersChoicesComeWithTheLocalCaptions)
{
    Store::StartupOffer offer;
    // No title of the user's own: -1, silently, for the page to take the defaults.
    EXPECT_EQ(Store::GetSvrValStartup(*m_local, *m_dc, offer), -1);
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO) VALUES (5, %1, 3), (5, %2, 4)")
               .arg(titleId("Opportunities"), titleId("Accounts")));
    ASSERT_EQ(Store::GetSvrValStartup(*m_local, *m_dc, offer), 0);
    EXPECT_EQ(offer.Titles.recordCount(), 0); // titles, but no default list among them
    // The bounds come from the user's T_PHBUTTON rows, so they are 3 and 4 although no title is
    // offered.
    EXPECT_EQ(offer.MinTitleOrder, 3);
    EXPECT_EQ(offer.MaxTitleOrder, 4);

    // A title the local column bar does not know comes without captions.
    server(QStringLiteral("INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME, F_HBUTTONLABEL, F_SEQUENCENO) VALUES (900, 'Ghost', 'Ghost', 99); "
                          "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME) VALUES (9001, 900, 'GhostList'); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, %1, %2, 1), (5, %3, %4, 1), "
                          "(5, 9001, 900, 1), (5, %5, %2, 0)")
               .arg(listId("Accounts", "AllAccounts"), titleId("Accounts"), listId("Contacts", "MyContacts"), titleId("Contacts"),
                    listId("Accounts", "MyAccounts")));
    // Both caption fields are expected filled below whatever the language, so the override must
    // not decide which captions are fetched.
    text::setLanguageOverride(text::Language::Chinese);
    ASSERT_EQ(Store::GetSvrValStartup(*m_local, *m_dc, offer), 0);
    // A title is offered because the user has a flagged list under it. Contacts and Ghost appear
    // without a T_PHBUTTON row, while Opportunities has such a row but no flagged list and stays
    // out. MyAccounts is not flagged, so Accounts comes once.
    EXPECT_EQ(column(offer.Titles, "TitleName"), QStringLiteral("Accounts,Contacts,Ghost"));
    EXPECT_EQ(column(offer.Titles, "DefaultList"), QStringLiteral("AllAccounts,MyContacts,GhostList"));
    // Ghost's caption is an empty text, not a null: column would have written "<null>" after the
    // last comma.
    EXPECT_EQ(column(offer.Titles, "TitleNameChinese"), QStringLiteral("客户,联系人,"));
    EXPECT_EQ(column(offer.Titles, "TitleNameEnglish"), QStringLiteral("Accounts,Contacts,"));
    // The default place is the server's F_SEQUENCENO, hence 99 for Ghost, which the local column
    // bar could not supply.
    EXPECT_EQ(column(offer.Titles, "DefaultOrder"), QStringLiteral("%1,%2,99").arg(
        scalar(QStringLiteral("SELECT F_SEQUENCENO FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = 'Accounts'")),
        scalar(QStringLiteral("SELECT F_SEQUENCENO FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = 'Contacts'"))));
    EXPECT_EQ(offer.MinTitleOrder, 3); // the user's own places
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(StartupStorageTest, WritingTheStartupTitleAndDefaultLists)
{
    // User 1 gets the same flagged title as a control: clearing the runner's flags must leave that
    // row alone, which is checked at the end.
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, %1, 1), (5, %2, 0), (1, %1, 1)")
               .arg(titleId("Opportunities"), titleId("Accounts")));
    struct Step {
        const char* name;
        // Chooses what is written: true takes startupName and ignores title and list, false takes
        // title and list and ignores startupName.
        bool startupTitle;
        const char* startupName;
        const char* title;
        const char* list;
        const char* rows;     // the runner's titles afterwards
        const char* contacts; // Contacts' default lists afterwards
    };
    // The steps build on each other, so their order matters. From Opportunities=1,Accounts=0 an
    // empty name clears the flag; "Contacts" adds a flagged row; repeating it adds no second one;
    // "accounts" finds Accounts despite its case and takes the flag over, leaving Contacts=0. The
    // list steps then move and clear the default list, and an empty title is accepted but writes
    // nothing.
    const Step steps[] = {
        {"no start-up title", true, "", "", "", "Opportunities=0,Accounts=0", ""},
        {"a title without a row", true, "Contacts", "", "", "Opportunities=0,Accounts=0,Contacts=1", ""},
        {"the same title again", true, "Contacts", "", "", "Opportunities=0,Accounts=0,Contacts=1", ""},
        {"another title", true, "accounts", "", "", "Opportunities=0,Accounts=1,Contacts=0", ""},
        {"a default list", false, "", "Contacts", "MyContacts", "Opportunities=0,Accounts=1,Contacts=0", "MyContacts"},
        {"another default list", false, "", "Contacts", "AllContacts", "Opportunities=0,Accounts=1,Contacts=0", "AllContacts"},
        {"no default list", false, "", "Contacts", "", "Opportunities=0,Accounts=1,Contacts=0", ""},
        {"no title", false, "", "", "AllContacts", "Opportunities=0,Accounts=1,Contacts=0", ""},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Store::SaveValsStartupToSvr(*m_dc, s.startupTitle, QString::fromUtf8(s.startupName), QString::fromUtf8(s.title),
                                              QString::fromUtf8(s.list)),
                  0)
            << s.name;
        // Titles and lists are both compared after each step, so a start-up title write that
        // touched the default lists, or the reverse, would show.
        EXPECT_EQ(titleRows(), QString::fromUtf8(s.rows)) << s.name;
        EXPECT_EQ(defaultLists("Contacts"), QString::fromUtf8(s.contacts)) << s.name;
    }
    // A default list for a title the user has no row of brings the row, not flagged.
    ASSERT_EQ(Store::SaveValsStartupToSvr(*m_dc, false, QString(), QStringLiteral("Calendar"), QStringLiteral("Weekly")), 0);
    EXPECT_EQ(titleRows(), QStringLiteral("Opportunities=0,Accounts=1,Contacts=0,Calendar=0"));
    EXPECT_EQ(defaultLists("Calendar"), QStringLiteral("Weekly"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ISPRIMARY + 0 FROM T_PHBUTTON WHERE F_UID = 1")), QStringLiteral("1")); // not the runner's
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(StartupStorageTest, AnUnknownNameRollsTheWholeTransactionBack)
{
    struct Case {
        bool startupTitle;
        const char* startupName;
        const char* title;
        const char* list;
        const char* text;
    };
    // The third case names a known title and a known list that do not belong together: MyAccounts
    // is a list of Accounts, so the search under Contacts fails.
    const Case cases[] = {
        {true, "Nowhere", "", "", "Don't Find HBUTTONID"},
        {false, "", "Nowhere", "MyContacts", "Don't Find HBUTTONID"},
        {false, "", "Contacts", "MyAccounts", "Don't Find VBUTTONID"}, // a list, but of another title
    };
    for (const Case& c : cases) {
        m_boxes->clear();
        ASSERT_EQ(m_dc->BeginTrans(), 0);
        // A valid write inside the transaction first, so that there is a Contacts row to lose.
        // Without it the count of 0 below would hold even if nothing had been rolled back.
        ASSERT_EQ(Store::SaveValsStartupToSvr(*m_dc, true, QStringLiteral("Contacts"), QString(), QString()), 0);
        EXPECT_EQ(Store::SaveValsStartupToSvr(*m_dc, c.startupTitle, QString::fromUtf8(c.startupName), QString::fromUtf8(c.title),
                                              QString::fromUtf8(c.list)),
                  -1)
            << c.text;
        // The failing call has already ended the caller's transaction. After -1 a caller has
        // nothing left to commit or roll back, and the next case can begin a new one.
        EXPECT_FALSE(m_dc->InTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T_PHBUTTON")), QStringLiteral("0")) << c.text;
        ASSERT_EQ(boxTexts().size(), 1);
        EXPECT_TRUE(boxTexts().first().contains(QString::fromUtf8(c.text))) << boxTexts().first().toStdString();
    }
}

TEST_F(StartupStorageTest, TheColumnTreeIsRewrittenWithoutFlags)
{
    // Both rows start flagged, so the zeros expected afterwards show that the rewrite dropped the
    // flags and did not merely leave them unset.
    server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, %1, 1); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, %2, %1, 1)")
               .arg(titleId("Contacts"), listId("Contacts", "MyContacts")));
    clsMainOptionColumns columns;
    const qint32 contacts = titleId("Contacts").toInt();
    const qint32 mine = listId("Contacts", "MyContacts").toInt();
    const qint32 all = listId("Contacts", "AllContacts").toInt();
    (void)columns.Add(QStringLiteral("Contacts"), contacts, QStringLiteral("MyContacts"), mine, {}, 0, {}, {}, {}, true, 2, true, true, 1, false, 0);
    (void)columns.Add(QStringLiteral("Contacts"), contacts, QStringLiteral("MyContacts"), mine, QStringLiteral("AllContacts"), all, {}, {}, {},
                      true, 2, true, true, 1, false, 4);
    (void)columns.Add(QStringLiteral("Contacts"), contacts, QStringLiteral("MyContacts"), mine, {}, 0, {}, {}, {}, true, 2, true, true, 1, false, 0);
    // MyContacts is added three times, once with AllContacts as its sub-list, yet two rows result:
    // repeated entries for a list do not become repeated rows.
    ASSERT_EQ(Store::SaveValsColumnsToSvr(*m_dc, columns), 0);
    // The start-up flag is lost as well, so a caller that wants to keep a start-up title has to
    // write it after the column tree.
    EXPECT_EQ(titleRows(), QStringLiteral("Contacts=0"));
    // Each row reads list:parent:place:visible:flag. MyContacts has no parent and gives 0:1:1:0
    // after its id; AllContacts has MyContacts as parent, place 4 from the middle Add, and is
    // hidden. The expected text relies on MyContacts having the lower id.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_VBUTTONID || ':' || F_PVBUTTONID || ':' || F_SEQUENCENO || ':' || F_ISVISIBLE || "
                                    "':' || F_ISPRIMARY, ',') FROM (SELECT * FROM T_PVBUTTON WHERE F_UID = 5 ORDER BY F_VBUTTONID)")),
              QStringLiteral("%1:0:1:1:0,%2:%1:4:0:0").arg(mine).arg(all));
}

class DefaultQueryStorageTest : public StartupStorageTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the session and the host connection that server()
        // writes through.
        StartupStorageTest::SetUp();
        // A server title the local column bar does not know, whose list has sub-lists, one of them
        // under a title of its own.
        server(QStringLiteral(
            "INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME, F_SEQUENCENO) VALUES (900, 'Ghost', 90), (901, 'Shade', 91); "
            "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME, F_PVBUTTONID) VALUES (9001, 900, 'Parent', NULL), "
            "(9002, 900, 'ChildA', 9001), (9003, 901, 'ChildB', 9001)"));
    }
};

TEST_F(DefaultQueryStorageTest, ScreensQueriesAndChoices)
{
    const QString accounts = titleId("Accounts");
    const QString myAccounts = listId("Accounts", "MyAccounts");
    const QString allAccounts = listId("Accounts", "AllAccounts");
    // Q2 is inserted before Q1 and both are called 'Big', so neither insertion order nor name can
    // explain the expected order Q1,Q2. Q9 belongs to user 1 and must not be listed.
    server(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('Q2', 5, 901, 'Big'), "
                          "('Q1', 5, %1, 'Big'), ('Q9', 1, %1, 'Alices')")
               .arg(accounts));
    // A query that is not the user's stands for one gone: the user cannot see its name.
    server(QStringLiteral("INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_DEFQUERYID) VALUES (5, %1, %2, 'Q1'), "
                          "(5, %3, %2, 'Q9'), (1, %1, %2, 'Q9')")
               .arg(myAccounts, accounts, allAccounts));
    Recordset screens;
    Recordset queries;
    Recordset defaults;
    ASSERT_EQ(Store::GetSvrValDefaultQuery(*m_dc, *m_local, screens, queries, defaults), 0);
    // Screens by title id, then list id; a list with sub-lists is none.
    QStringList shown;
    QString accountsLabels;
    for (int row = 0; row < screens.recordCount(); ++row) {
        const QString title = screens.value(row, 0).displayText();
        const QString list = screens.value(row, 3).displayText();
        // Titles from 900 up are the ones added in SetUp. Their four captions are appended after
        // the last slash, so "900/9002/" also proves that all four are empty.
        if (title.toInt() >= 900)
            shown << title + QLatin1Char('/') + list + QLatin1Char('/') + screens.value(row, 1).displayText()
                         + screens.value(row, 2).displayText() + screens.value(row, 4).displayText() + screens.value(row, 5).displayText();
        if (list == myAccounts)
            accountsLabels = QStringList{screens.value(row, 1).displayText(), screens.value(row, 2).displayText(),
                                         screens.value(row, 4).displayText(), screens.value(row, 5).displayText()}
                                 .join(QLatin1Char('|'));
    }
    // 9001 is missing because it has sub-lists. 9003 is listed under its own title 901, not under
    // 900, the title of its parent list.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("900/9002/"), QStringLiteral("901/9003/")}));
    EXPECT_EQ(accountsLabels, QStringLiteral("客户|Accounts|我的客户|My Accounts"));
    EXPECT_EQ(column(queries, "QueryID"), QStringLiteral("Q1,Q2")); // the user's own, by title
    // The user's choices, in no particular order; a query gone has no name.
    QStringList choices = (column(defaults, "DefaultQueryID") + QLatin1Char(',') + column(defaults, "DefaultQueryName")).split(QLatin1Char(','));
    // Two rows give two ids followed by two names, for example Q1,Q9,Big,<null>. User 1's choice
    // for the same list would make it six parts.
    ASSERT_EQ(choices.size(), 4);
    // Each id is paired with the name two places on, and sorting the pairs makes the check
    // independent of row order.
    QStringList pairs{choices[0] + QLatin1Char('=') + choices[2], choices[1] + QLatin1Char('=') + choices[3]};
    pairs.sort();
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("Q1=Big"), QStringLiteral("Q9=<null>")}));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

TEST_F(DefaultQueryStorageTest, WritingAScreensDefaultQuery)
{
    const QString accounts = titleId("Accounts");
    const QString myAccounts = listId("Accounts", "MyAccounts");
    // The doubled quote stores the id O'Query. Choosing that query below checks that the writer
    // quotes the id in its own SQL.
    server(QStringLiteral("INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('Q1', 5, %2, 'Big'), "
                          "('O''Query', 5, %2, 'Quoted'), ('Q2', 5, 901, 'Big'); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_DEFQUERYID) VALUES (5, %1, %2, 'Q1')")
               .arg(myAccounts, accounts));
    // Gives the number of the runner's rows and the query id. max skips nulls, so "1:null" is a
    // row without a choice and "0:null" is no row at all.
    const auto stored = [&](const QString& list) {
        return scalar(QStringLiteral("SELECT count(*) || ':' || coalesce(max(F_DEFQUERYID), 'null') FROM T_PVBUTTON WHERE F_UID = 5 "
                                     "AND F_VBUTTONID = %1")
                          .arg(list));
    };
    EXPECT_EQ(Store::SaveValDefaultQueryToSvr(*m_dc, accounts.toInt(), myAccounts.toInt(), QStringLiteral("O'Query")), 0);
    EXPECT_EQ(stored(myAccounts), QStringLiteral("1:O'Query"));
    EXPECT_EQ(Store::SaveValDefaultQueryToSvr(*m_dc, accounts.toInt(), myAccounts.toInt(), QString()), 0);
    // An empty id clears the choice but keeps the row, which may hold other settings of the list.
    EXPECT_EQ(stored(myAccounts), QStringLiteral("1:null"));
    // No choice for a screen without a row writes nothing; a choice brings the row (and its title's).
    EXPECT_EQ(Store::SaveValDefaultQueryToSvr(*m_dc, 901, 9003, QString()), 0);
    EXPECT_EQ(stored(QStringLiteral("9003")), QStringLiteral("0:null"));
    EXPECT_EQ(Store::SaveValDefaultQueryToSvr(*m_dc, 901, 9003, QStringLiteral("Q2")), 0);
    EXPECT_EQ(stored(QStringLiteral("9003")), QStringLiteral("1:Q2"));
    // The new row takes its parent 9001 from the server's list table, as the call passes just the
    // title, list and query. It is not flagged, so choosing a query does not make the list a
    // default list.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_PVBUTTONID || ':' || F_ISPRIMARY FROM T_PVBUTTON WHERE F_UID = 5 AND F_VBUTTONID = 9003")),
              QStringLiteral("9001:0"));
    // The title's row is added unflagged too, leaving the start-up title as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ISPRIMARY + 0 FROM T_PHBUTTON WHERE F_UID = 5 AND F_HBUTTONID = 901")), QStringLiteral("0"));
    EXPECT_TRUE(m_boxes->records().isEmpty());
}

} // namespace
} // namespace qv::options
