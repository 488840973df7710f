// The Start-up and Default query pages through ClsOption.ShowOption over a running data server with
// the shipped local column bar: what they offer from the local defaults or the user's server rows,
// what they select, and what OK writes, the start-up title kept through a save that rewrote the
// column tree and the whole save rolled back for a title the server does not know.
#include "dialogfixture.h"

#include "optionrecords.h"

#include <QComboBox>
#include <QPushButton>

namespace qv::options {
namespace {

using test::OptionsDialogTest;

// ---- Start-up page

class StartupPageTest : public OptionsDialogTest {
protected:
    // Returned as text because it goes straight into further statements. An unknown name would
    // break those statements, so the names must be ones the server has.
    QString titleId(const char* name)
    {
        return scalar(QStringLiteral("SELECT F_HBUTTONID FROM SYSTBLHBUTTON WHERE F_HBUTTONNAME = '%1'").arg(QLatin1String(name)));
    }
    QString listId(const char* title, const char* list)
    {
        // Both values are filled in by one arg call, so a percent sign in one of them is not taken
        // for a placeholder.
        return scalar(QStringLiteral("SELECT F_VBUTTONID FROM SYSTBLVBUTTON WHERE F_HBUTTONID = %1 AND F_VBUTTONNAME = '%2'")
                          .arg(titleId(title), QLatin1String(list)));
    }
    // The runner's titles flagged as start-up title.
    QString startupTitles()
    {
        // coalesce turns the missing result into an empty text when no title is flagged. If
        // several were, they would all be listed, so comparing with one name also proves there is
        // just one.
        return scalar(QStringLiteral("SELECT coalesce(group_concat(h.F_HBUTTONNAME), '') FROM T_PHBUTTON p JOIN SYSTBLHBUTTON h USING (F_HBUTTONID) "
                                     "WHERE p.F_UID = 5 AND p.F_ISPRIMARY = 1"));
    }
    QString defaultLists(const char* title)
    {
        return scalar(QStringLiteral("SELECT coalesce(group_concat(v.F_VBUTTONNAME), '') FROM T_PVBUTTON p JOIN SYSTBLVBUTTON v USING "
                                     "(F_VBUTTONID) WHERE p.F_UID = 5 AND p.F_ISPRIMARY = 1 AND p.F_HBUTTONID = %1")
                          .arg(titleId(title)));
    }
    // The user's own start-up data: titles at places 1.., default lists for some of them.
    void userTitles(const QList<std::pair<const char*, const char*>>& titles, const char* startup)
    {
        // Incremented before use, so the first title gets place 1.
        int place = 0;
        for (const auto& [title, list] : titles) {
            server(QStringLiteral("INSERT INTO T_PHBUTTON (F_UID, F_HBUTTONID, F_SEQUENCENO, F_ISPRIMARY) VALUES (5, %1, %2, %3)")
                       .arg(titleId(title)).arg(++place).arg(qstrcmp(title, startup) == 0 ? 1 : 0));
            // A null list leaves the title without a default list. That decides what the Start-up
            // page offers: only titles with such a list count as the user's own data.
            if (list)
                server(QStringLiteral("INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_ISPRIMARY) VALUES (5, %1, %2, 1)")
                           .arg(listId(title, list), titleId(title)));
        }
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static QStringList defaultListNames(const frmOption& d)
    {
        // One "title=list" text for each record, in record order, so one comparison checks the
        // order and the contents.
        QStringList names;
        for (const auto& r : d.startupRecords()->records())
            names << r->ColumnName + QLatin1Char('=') + r->DefaultListName;
        return names;
    }
    QString serverWrites(const char* table) const
    {
        // Picks the statements that mention the table anywhere in their text, in the order they
        // were sent.
        return m_dc->writes.filter(QLatin1String(table)).join(QLatin1Char('\n'));
    }
};

TEST_F(StartupPageTest, WithoutServerDataTheLocalTitlesAreOfferedInTheirOrder)
{
    struct Case {
        text::Language language;
        const char* none;
        const char* first;
        const char* accountsLists;
    };
    const Case cases[] = {{text::Language::English, "<None>", "Opportunities", "My Accounts|My Team's Accounts|All Accounts"},
                          {text::Language::Chinese, "<无>", "商机", "我的客户|我的团队客户|所有客户"}};
    for (const Case& c : cases) {
        text::setLanguageOverride(c.language);
        // Runs while ShowOption has the dialog open. It has to end with a click on OK or Cancel,
        // which is what lets ShowOption return.
        m_driver->onShow = [&](frmOption& d) {
            const QStringList titles = items(d.cboStartup());
            // The <None> entry and 17 local titles.
            ASSERT_EQ(titles.size(), 18);
            EXPECT_EQ(titles[0], QString::fromUtf8(c.none));
            EXPECT_EQ(titles[1], QString::fromUtf8(c.first));
            EXPECT_EQ(d.cboStartup()->currentIndex(), 0); // no start-up title
            // The second combo has no <None> entry, so the same title sits one place lower:
            // Accounts is 2 in the first and 1 here.
            EXPECT_EQ(items(d.cboStartupScreen()), titles.mid(1));
            // No screen is chosen at first, and the list combo stays empty until one is.
            EXPECT_EQ(d.cboStartupScreen()->currentIndex(), -1);
            EXPECT_EQ(d.cboDefaultStartup()->count(), 0);
            EXPECT_EQ(defaultListNames(d).mid(0, 3),
                      (QStringList{QStringLiteral("Opportunities=MyOpportunities"), QStringLiteral("Accounts=MyAccounts"),
                                   QStringLiteral("Contacts=MyContacts")}));
            d.cboStartupScreen()->setCurrentIndex(1); // Accounts
            EXPECT_EQ(items(d.cboDefaultStartup()).join(QLatin1Char('|')), QString::fromUtf8(c.accountsLists));
            // The default list of Accounts is MyAccounts, which is also the first one offered.
            EXPECT_EQ(d.cboDefaultStartup()->currentIndex(), 0);
            d.cmdCancel()->click();
        };
        EXPECT_FALSE(m_option->ShowOption());
    }
}

TEST_F(StartupPageTest, AUserWithDefaultListsForThreeTitlesSeesThoseThree)
{
    // Six titles but only three default lists: Opportunities, Activities and Forecasts have none
    // and must not be offered.
    userTitles({{"Opportunities", nullptr}, {"Accounts", "AllAccounts"}, {"Contacts", "MyContacts"}, {"Activities", nullptr},
                {"Forecasts", nullptr}, {"Calendar", "Weekly"}},
               "Contacts");
    // The page selects from this value and not from the flag in T_PHBUTTON, so a test has to keep
    // the two in step.
    m_option->setDefaultTitle(QStringLiteral("Contacts"));
    m_driver->onShow = [&](frmOption& d) {
        EXPECT_EQ(items(d.cboStartup()), (QStringList{QStringLiteral("<None>"), QStringLiteral("Accounts"), QStringLiteral("Contacts"),
                                                      QStringLiteral("Calendar")}));
        EXPECT_EQ(d.cboStartup()->currentText(), QStringLiteral("Contacts"));
        EXPECT_EQ(defaultListNames(d), (QStringList{QStringLiteral("Accounts=AllAccounts"), QStringLiteral("Contacts=MyContacts"),
                                                    QStringLiteral("Calendar=Weekly")}));
        d.cboStartupScreen()->setCurrentIndex(2); // Calendar
        EXPECT_EQ(d.cboDefaultStartup()->currentText(), QStringLiteral("Weekly"));
        // Changes the list of one title only. The other two are written as well and must keep what
        // was loaded.
        d.cboDefaultStartup()->setCurrentIndex(d.cboDefaultStartup()->findText(QStringLiteral("Monthly")));
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_EQ(defaultLists("Calendar"), QStringLiteral("Monthly"));
    EXPECT_EQ(defaultLists("Accounts"), QStringLiteral("AllAccounts")); // written again as loaded
    // The start-up title did not change and the column tree was not rewritten: it is left alone.
    EXPECT_EQ(startupTitles(), QStringLiteral("Contacts"));
    // The clearing statement would be the first step of writing the title anew, so its absence
    // shows that the title was not written at all.
    EXPECT_FALSE(serverWrites("T_PHBUTTON").contains(QStringLiteral("SET F_ISPRIMARY=0 WHERE F_UID=5")));
    EXPECT_EQ(m_option->DefaultTitle(), QStringLiteral("Contacts"));
}

TEST_F(StartupPageTest, TheLoadedStartupTitleDecidesSelectionAndWhatTheSaveWrites)
{
    struct Case {
        const char* name;
        const char* defaultTitle;
        // -2 is used because -1 already has a meaning for a combo box: nothing selected.
        int chosen;           // -2: leave the choice as loaded
        // Contacts is entry 3 after <None>, Opportunities and Accounts. An empty title and
        // "<None>" both select entry 0, while an unknown title selects nothing.
        int selected;         // what the page selects at first
        const char* afterwards; // the runner's start-up title after OK
    };
    const Case cases[] = {
        {"none", "", -2, 0, ""},
        {"none chosen before", "<None>", -2, 0, ""},
        {"a title", "Contacts", -2, 3, "Contacts"},
        {"a title no longer offered", "Nowhere", -2, -1, ""},
        {"<None> chosen for a title", "Contacts", 0, 3, ""},
        {"another title chosen", "Contacts", 2, 3, "Accounts"},
    };
    for (const Case& c : cases) {
        server(QStringLiteral("DELETE FROM T_PVBUTTON; DELETE FROM T_PHBUTTON"));
        // Contacts gets no default list, so the page goes on offering the local titles and the
        // places above hold. "Nowhere" gets this row too: its flag is set before the save and must
        // be gone after it.
        if (*c.defaultTitle && qstrcmp(c.defaultTitle, "<None>") != 0)
            userTitles({{"Contacts", nullptr}}, "Contacts");
        m_option->setDefaultTitle(QString::fromUtf8(c.defaultTitle));
        m_driver->onShow = [&](frmOption& d) {
            EXPECT_EQ(d.cboStartup()->currentIndex(), c.selected) << c.name;
            // Choosing 2 replaces Contacts by Accounts, for which the server has no row yet;
            // choosing 0 leaves no title flagged.
            if (c.chosen != -2)
                d.cboStartup()->setCurrentIndex(c.chosen);
            d.cmdOK()->click();
        };
        EXPECT_FALSE(m_option->ShowOption()) << c.name;
        EXPECT_EQ(startupTitles(), QString::fromUtf8(c.afterwards)) << c.name;
    }
}

TEST_F(StartupPageTest, CaptionsListsAndPlacesAsTheLocalColumnBarHasThem)
{
    // Contacts without an English caption, Accounts opening with a list not offered for start-up,
    // and two of its lists at one place.
    local(QStringLiteral("UPDATE BarTitle SET TitleNameEnglish = '' WHERE TitleName = 'Contacts'; "
                         "UPDATE BarTitle SET DefaultList = 'Notes' WHERE TitleName = 'Accounts'; "
                         "UPDATE BarList SET DefaultOrder = 1 WHERE ListName = 'MyTeamAccounts'"));
    m_driver->onShow = [&](frmOption& d) {
        // An empty English caption is shown as it is, without falling back to the name or to the
        // Chinese caption.
        EXPECT_EQ(d.cboStartup()->itemText(3), QString());
        // Records are counted from 1 and the combo has <None> at 0, so entry 3 and record 3 are
        // the same title.
        EXPECT_EQ(d.startupRecords()->item(Variant::fromLong(3)).value()->ColumnName, QStringLiteral("Contacts"));
        d.cboStartupScreen()->setCurrentIndex(1);
        // Two lists at one place must both appear; neither may push the other out.
        EXPECT_EQ(items(d.cboDefaultStartup()), (QStringList{QStringLiteral("My Accounts"), QStringLiteral("My Team's Accounts"),
                                                             QStringLiteral("All Accounts")}));
        // 'Notes' is not among the lists offered for start-up, so nothing is selected and the
        // first list is not taken in its place.
        EXPECT_EQ(d.cboDefaultStartup()->currentIndex(), -1);
        // The empty caption stands for its own title only.
        d.cboStartupScreen()->setCurrentIndex(2);
        EXPECT_EQ(d.cboDefaultStartup()->currentText(), QStringLiteral("My Contacts"));
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
}

TEST_F(StartupPageTest, AStartupTitleNamedAsItsCaptionSurvivesASaveThatRewroteTheColumns)
{
    userTitles({{"Accounts", "AllAccounts"}, {"Contacts", "MyContacts"}}, "Accounts");
    m_option->setDefaultTitle(QStringLiteral("Accounts"));
    m_driver->onShow = [&](frmOption& d) {
        // What the Column page's write does to the start-up flags, with one row of its tree.
        (void)d.columnRecords().Add(QStringLiteral("Accounts"), titleId("Accounts").toInt(), QStringLiteral("MyAccounts"),
                                    listId("Accounts", "MyAccounts").toInt(), {}, 0, {}, {}, {}, true, 1, true, true, 1, false, 0);
        // With this set the save also writes the column tree, which replaces the start-up flags.
        // The Start-up page then has to write the title again although the user did not change it.
        setColumnsFromDefaults(true);
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionSuccess});
    // The first statement for this table comes from the column tree, so the Start-up page writes
    // after it. In the other order its flags would be lost.
    EXPECT_TRUE(serverWrites("T_PVBUTTON").startsWith(QStringLiteral("Insert T_PVBUTTON (F_UID,F_VBUTTONID,F_HBUTTONID,F_PVBUTTONID,F_SEQUENCENO,"
                                                                     "F_ISVISIBLE,F_DEFAULTVISIBLE,F_ISPRIMARY)")));
    EXPECT_EQ(startupTitles(), QStringLiteral("Accounts"));
    // The tree row added above names MyAccounts, but the list loaded by the Start-up page wins
    // because it is written last.
    EXPECT_EQ(defaultLists("Accounts"), QStringLiteral("AllAccounts"));
}

TEST_F(StartupPageTest, ATitleTheServerDoesNotKnowFailsTheWholeSave)
{
    // Known to the local column bar only. As the user has no start-up data, all local titles are
    // offered and saved, this one included.
    local(QStringLiteral("INSERT INTO BarTitle (TitleID, TitleName, TitleNameChinese, TitleNameEnglish, DefaultList, DefaultOrder) "
                         "VALUES (99, 'Nowhere', '无处', 'Nowhere', '', 99)"));
    m_driver->onShow = [](frmOption& d) { d.cmdOK()->click(); };
    // ShowOption answers false here as it does after a successful save, so the outcome has to be
    // taken from the reported event.
    EXPECT_FALSE(m_option->ShowOption());
    EXPECT_EQ(m_log.events, QList<Enum_OpitonSuccess>{Enum_OpitonSuccess::E_OptionFail});
    EXPECT_TRUE(boxTexts().join(QLatin1Char('\n')).contains(QStringLiteral("Don't Find HBUTTONID")));
    // The scheme belongs to another page of the same save. Its absence shows that the rollback
    // covers what the other pages wrote.
    EXPECT_EQ(count("T_PSCREENSTYLE"), QStringLiteral("0"));
    EXPECT_EQ(count("T_PHBUTTON"), QStringLiteral("0"));
    EXPECT_FALSE(m_dc->InTransaction());
}

// ---- Default query page

TEST_F(StartupPageTest, DefaultQueriesByScreen)
{
    const QString accounts = titleId("Accounts");
    // Shade and its list Ghostly are known to the server only, so that screen has no caption.
    // 'Big' exists twice for the runner, as Q1 under Accounts and as Q2 under Shade, and Q9
    // belongs to user 1 although the runner's All Accounts names it.
    server(QStringLiteral("INSERT INTO SYSTBLHBUTTON (F_HBUTTONID, F_HBUTTONNAME, F_SEQUENCENO) VALUES (901, 'Shade', 91); "
                          "INSERT INTO SYSTBLVBUTTON (F_VBUTTONID, F_HBUTTONID, F_VBUTTONNAME) VALUES (9003, 901, 'Ghostly'); "
                          "INSERT INTO T_PQUERY (F_QUERYID, F_UID, F_HBUTTONID, F_QUERYNAME) VALUES ('Q1', 5, %1, 'Big'), "
                          "('Q3', 5, %1, 'Small'), ('Q2', 5, 901, 'Big'), ('Q9', 1, %1, 'Alices'); "
                          "INSERT INTO T_PVBUTTON (F_UID, F_VBUTTONID, F_HBUTTONID, F_DEFQUERYID) VALUES (5, %2, %1, 'Q1'), (5, %3, %1, 'Q9')")
               .arg(accounts, listId("Accounts", "MyAccounts"), listId("Accounts", "AllAccounts")));
    const auto screenAt = [](frmOption& d, const QString& text) {
        // Screens are found by caption because their places depend on the shipped bar. The check
        // reports a missing caption before the combo is set to no selection.
        const int at = d.cboQueryScreen()->findText(text);
        EXPECT_GE(at, 0) << text.toStdString();
        d.cboQueryScreen()->setCurrentIndex(at);
    };
    text::setLanguageOverride(text::Language::Chinese);
    m_driver->onShow = [&](frmOption& d) {
        // In Chinese the title and the list are joined by a space, in English by " - ".
        EXPECT_GE(d.cboQueryScreen()->findText(QStringLiteral("客户 我的客户")), 0);
        d.cmdCancel()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    text::setLanguageOverride(text::Language::English);
    m_driver->onShow = [&](frmOption& d) {
        EXPECT_EQ(d.cboQueryScreen()->currentIndex(), -1);
        EXPECT_EQ(d.cboDefaultQuery()->count(), 0);
        EXPECT_EQ(d.cboQueryScreen()->itemText(d.cboQueryScreen()->count() - 1), QString()); // a screen without labels
        screenAt(d, QStringLiteral("Accounts - My Accounts"));
        // The empty item comes first, then the runner's queries for this title. Neither user 1's
        // 'Alices' nor Shade's 'Big' may appear.
        EXPECT_EQ(items(d.cboDefaultQuery()), (QStringList{QString(), QStringLiteral("Big"), QStringLiteral("Small")}));
        EXPECT_EQ(d.cboDefaultQuery()->currentText(), QStringLiteral("Big"));
        // A query the user cannot see (as one deleted): nothing selected, its id kept.
        screenAt(d, QStringLiteral("Accounts - All Accounts"));
        EXPECT_EQ(d.cboDefaultQuery()->currentIndex(), -1);
        // A title without queries offers the empty item only.
        screenAt(d, QStringLiteral("Contacts - My Contacts"));
        EXPECT_EQ(items(d.cboDefaultQuery()), QStringList{QString()});
        d.cboDefaultQuery()->setCurrentIndex(0);
        // The screen's own title's query, where a title before it has one of the same name.
        d.cboQueryScreen()->setCurrentIndex(d.cboQueryScreen()->count() - 1);
        // Has to store Q2. Looking the name up without the title would find Q1 of Accounts, which
        // comes first.
        d.cboDefaultQuery()->setCurrentIndex(d.cboDefaultQuery()->findText(QStringLiteral("Big")));
        // The empty item: none.
        screenAt(d, QStringLiteral("Accounts - My Accounts"));
        d.cboDefaultQuery()->setCurrentIndex(0);
        // All screens visited above are saved by this one click, so each choice must have been
        // kept while others were shown.
        d.cmdOK()->click();
    };
    EXPECT_FALSE(m_option->ShowOption());
    // MyAccounts is asked for by id because its query is now Null and the other condition would
    // drop it. The result shows Q1 removed, the unseen Q9 untouched, and a new row for Ghostly,
    // which had none before the save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_VBUTTONID || '=' || coalesce(F_DEFQUERYID, 'null'), ',') FROM "
                                    "(SELECT * FROM T_PVBUTTON WHERE F_UID = 5 AND (F_DEFQUERYID IS NOT NULL OR F_VBUTTONID = %1) ORDER BY F_VBUTTONID)")
                         .arg(listId("Accounts", "MyAccounts"))),
              QStringLiteral("%1=null,%2=Q9,9003=Q2").arg(listId("Accounts", "MyAccounts"), listId("Accounts", "AllAccounts")));
}

} // namespace
} // namespace qv::options
