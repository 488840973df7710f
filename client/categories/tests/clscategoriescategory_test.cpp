// The category controller against a data server: the name rule per user and type, quotes in names,
// a new row without its name or type refused before the server,
// the type typed in either language or cleared, type cells that close once a row is saved, the
// question before a deletion, and what the save answers for the server's refusals and for other
// failures.
#include "categoriesfixture.h"

namespace qv::categories::test {
namespace {

using client::test::kRunner;

const QString kReferenced = QStringLiteral("info|Error|Sorry.You can not delete the referenced category record.");

TEST_F(CategoriesTest, ANameIsTakenOncePerTypeAndTheRefusedRowStays)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    EXPECT_TRUE(m_personal.IsPublic);
    ASSERT_EQ(addCategory(QStringLiteral("Industry focus")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(categoryRows(), QStringLiteral("Industry focus/%1/True/2").arg(kRunner));
    EXPECT_EQ(m_personal.GetValue().displayText(),
              m_host.fixture().scalar(QStringLiteral("SELECT F_CATID FROM TBLCATEGORY")));
    struct Case {
        const char* name;
        QString category;
        const char* typeColumn;
        QString type;
        bool saved;
    };
    const Case cases[] = {
        {"the same name and type, letter case aside", QStringLiteral("industry FOCUS"), "CATTYPE_ENAME",
         QStringLiteral("Account"), false},
        {"the same name and type typed in Chinese", QStringLiteral("Industry focus"), "CATTYPE_CNAME",
         QStringLiteral("客户"), false},
        {"the same name of another type", QStringLiteral("Industry focus"), "CATTYPE_CNAME",
         QStringLiteral("联系人"), true},
        {"a name with a quote", QStringLiteral("O'Brien"), "CATTYPE_ENAME", QStringLiteral("Account"), true},
        {"the name with a quote again", QStringLiteral("O'Brien"), "CATTYPE_ENAME", QStringLiteral("Account"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const QString before = categoryRows();
        ASSERT_FALSE(categories().NewRecord());
        ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(c.category)));
        EXPECT_FALSE(typeInto(c.typeColumn, c.type));
        const Enum_EditRecord answer = categories().UpdateRecord();
        if (c.saved) {
            EXPECT_EQ(answer, Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
            EXPECT_NE(categoryRows(), before);
            continue;
        }
        // Refused with the fixed message and nothing inserted; the row is kept for another name.
        EXPECT_EQ(answer, Enum_EditRecord::E_Defeat);
        EXPECT_EQ(shown, QStringList{kDuplicateName});
        EXPECT_EQ(categoryRows(), before);
        EXPECT_EQ(categories().EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(RecordController::valueOf(categories(), QStringLiteral("F_CATNAME")).displayText(), c.category);
        discard(categories());
    }
    EXPECT_EQ(categoryRows(), QStringLiteral("Industry focus/5/True/2,O'Brien/5/True/2,Industry focus/5/True/3"));
}

TEST_F(CategoriesTest, ANewCategoryWithoutItsNameOrTypeIsRefusedBeforeTheServer)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    struct Case {
        const char* name;
        const char* type;
        const char* refusal; // empty: saved
    };
    const Case cases[] = {
        {"Region", "", "'Type' can not be null."},
        {"", "Account", "'Category' can not be null."},
        {"Region", "Account", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.type);
        shown.clear();
        m_boxes->clear();
        ASSERT_FALSE(categories().NewRecord());
        if (*c.name) {
            ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QLatin1String(c.name))));
        }
        if (*c.type) {
            EXPECT_FALSE(typeInto("CATTYPE_ENAME", QLatin1String(c.type)));
        }
        const Enum_EditRecord answer = categories().UpdateRecord();
        if (!*c.refusal) {
            EXPECT_EQ(answer, Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
            continue;
        }
        // One box naming the column, the row kept for the user to finish, nothing sent.
        EXPECT_EQ(answer, Enum_EditRecord::E_Defeat);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
        ASSERT_EQ(m_boxes->records().size(), 1);
        const QString text = m_boxes->records().first().request.text;
        EXPECT_TRUE(text.endsWith(QLatin1String(c.refusal))) << text.toStdString();
        EXPECT_EQ(categories().EditStatus(), Enum_EditStatus::E_AddNew);
        EXPECT_EQ(categoryRows(), QString());
        discard(categories());
    }
    EXPECT_EQ(categoryRows(), QStringLiteral("Region/%1/True/2").arg(kRunner));
}

TEST_F(CategoriesTest, TheTypeIsTypedInEitherLanguageOrPickedAndClosesOnceTheRowIsSaved)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    const auto field = [this](const char* name) { return RecordController::fieldOf(categories(), QLatin1String(name)); };
    const auto value = [this](const char* name) {
        return RecordController::valueOf(categories(), QLatin1String(name)).displayText();
    };
    ASSERT_FALSE(categories().NewRecord());
    for (const char* column : {"F_CATTYPEIDX", "CATTYPE_CNAME", "CATTYPE_ENAME"})
        EXPECT_TRUE(field(column)->Edit) << column;
    // A known name in either column sets the key and both names.
    EXPECT_FALSE(typeInto("CATTYPE_ENAME", QStringLiteral("contact")));
    EXPECT_EQ(value("F_CATTYPEIDX"), QStringLiteral("3"));
    EXPECT_EQ(value("CATTYPE_CNAME"), QStringLiteral("联系人"));
    EXPECT_FALSE(typeInto("CATTYPE_CNAME", QStringLiteral("客户")));
    EXPECT_EQ(value("F_CATTYPEIDX"), QStringLiteral("2"));
    EXPECT_EQ(value("CATTYPE_ENAME"), QStringLiteral("Account"));
    // An emptied cell clears the type.
    EXPECT_FALSE(typeInto("CATTYPE_CNAME", QString()));
    EXPECT_TRUE(RecordController::valueOf(categories(), QStringLiteral("F_CATTYPEIDX")).isMissing());
    // An unknown name hands back the type list; the name typed into another column is left alone.
    EXPECT_TRUE(typeInto("CATTYPE_ENAME", QStringLiteral("Nothing like it")));
    EXPECT_TRUE(RecordController::valueOf(categories(), QStringLiteral("F_CATTYPEIDX")).isMissing());
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("Account"))));
    {
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        m_personal.TextEvents(nullptr, QStringLiteral("F_CATNAME"), QStringLiteral("Account"), rect, cancel, user, frm,
                              mode);
        EXPECT_EQ(frm, nullptr);
        EXPECT_TRUE(RecordController::valueOf(categories(), QStringLiteral("F_CATTYPEIDX")).isMissing());
    }
    EXPECT_FALSE(typeInto("CATTYPE_ENAME", QStringLiteral("Opportunity")));
    ASSERT_EQ(categories().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Saved: the type stays as it is.
    for (const char* column : {"F_CATTYPEIDX", "CATTYPE_CNAME", "CATTYPE_ENAME"})
        EXPECT_FALSE(field(column)->Edit) << column;
    EXPECT_TRUE(field("F_CATNAME")->Edit);
    // A copy may take another type; undone, the cells close again.
    ASSERT_FALSE(categories().CopyRecord());
    EXPECT_TRUE(field("CATTYPE_ENAME")->Edit);
    discard(categories());
    EXPECT_FALSE(field("CATTYPE_ENAME")->Edit);
    // Typed text in query mode is a criterion.
    ASSERT_FALSE(categories().NewQuery());
    EXPECT_FALSE(typeInto("CATTYPE_ENAME", QStringLiteral("Contact")));
    (void)categories().CancelQuery();
    EXPECT_EQ(categoryRows(), QStringLiteral("Account/5/True/1"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Products have a category type of their own, typed in either language.
TEST_F(CategoriesTest, AProductCategoryIsMadeWithTheProductTypeInEitherLanguage)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(addCategory(QStringLiteral("Grade"), QStringLiteral("product")), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    ASSERT_FALSE(categories().NewRecord());
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("Line"))));
    EXPECT_FALSE(typeInto("CATTYPE_CNAME", QString::fromUtf8("\xe4\xba\xa7\xe5\x93\x81")));
    EXPECT_EQ(RecordController::valueOf(categories(), QStringLiteral("CATTYPE_ENAME")).displayText(), QStringLiteral("Product"));
    ASSERT_EQ(categories().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(categoryRows(), QStringLiteral("Grade/5/True/8,Line/5/True/8"));
}

TEST_F(CategoriesTest, AUsedCategoryIsKeptAnUnusedOneAskedAndANewOneGoesUnasked)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                                       "VALUES ('C-USED', 5, 1, 'Used', 2), ('C-FREE', 5, 1, 'Free', 2)")));
    const QString account = addAccount(QStringLiteral("North"), kRunner);
    ASSERT_TRUE(execute(
        QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('%1', 'C-USED')").arg(account)));
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(categories().Rows(), 2);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Used")));
    (void)categories().DeleteRecord();
    EXPECT_EQ(categories().Rows(), 2);
    EXPECT_EQ(shown, QStringList{kReferenced});
    EXPECT_TRUE(m_boxes->records().isEmpty());

    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Free")));
    m_boxes->enqueueAnswers({ui::MessageAnswer::No, ui::MessageAnswer::Yes});
    (void)categories().DeleteRecord();
    EXPECT_EQ(categories().Rows(), 2);
    (void)categories().DeleteRecord();
    EXPECT_EQ(categories().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    ASSERT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(m_boxes->records()[0].request.title, QStringLiteral("Delete"));
    EXPECT_EQ(m_boxes->records()[0].request.text, QStringLiteral("Are you sure to delete this record?"));

    // A row never saved: nothing asked, nothing written.
    m_boxes->clear();
    ASSERT_FALSE(categories().NewRecord());
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("Draft"))));
    (void)categories().DeleteRecord();
    EXPECT_EQ(categories().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(categoryRows(), QStringLiteral("Used/5/True/2"));
}

TEST_F(CategoriesTest, ARenameOntoATakenNameAndAFailedCommitAreFailuresThatKeepTheEdit)
{
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                                       "VALUES ('C-A', 5, 1, 'Alpha', 2), ('C-B', 5, 1, 'Beta', 2)")));
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Beta")));
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("alpha"))));
    // The database's rule answers (no refusal number of the server's own): a failure, 1, with the
    // server's words; the change stays for the user to correct.
    EXPECT_EQ(categories().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();
    EXPECT_EQ(categories().EditStatus(), Enum_EditStatus::E_Modify);
    EXPECT_EQ(categoryRows(), QStringLiteral("Alpha/5/True/2,Beta/5/True/2"));
    discard(categories());

    // A commit that fails: 1, the new row kept.
    shown.clear();
    ASSERT_TRUE(refuseCommitsAfter("AFTER INSERT", "TBLCATEGORY"));
    EXPECT_EQ(addCategory(QStringLiteral("Gamma")), Enum_EditRecord::E_Defeat);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(categories().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(categoryRows(), QStringLiteral("Alpha/5/True/2,Beta/5/True/2"));
}

// A user without the category cells: the server refuses his new category (2, with its text).
class CategoriesWithoutCellsTest : public CategoriesTest {
protected:
    CategoriesWithoutCellsTest() { cells = 0; }
};

TEST_F(CategoriesWithoutCellsTest, TheServerRefusesANewCategory)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    EXPECT_EQ(addCategory(QStringLiteral("Industry focus")), Enum_EditRecord::E_OtherErr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("error|"))) << shown.first().toStdString();
    EXPECT_EQ(categoryRows(), QString());
}

} // namespace
} // namespace qv::categories::test
