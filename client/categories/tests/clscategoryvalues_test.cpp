// The value controller against a data server: it follows the category list (no values without a
// current category or while the list is in query mode), a new value takes the current category,
// a name is taken once per category, a used value is kept, an unsaved one goes unasked, and a
// changed value is written by the key it was loaded with.
#include "categoriesfixture.h"

namespace qv::categories::test {
namespace {

using client::test::kRunner;

// Entries in shown are compared as whole strings, so the info and Error parts count as much as the
// sentence. A change of wording in the controller fails these tests.
const QString kDuplicateValue = QStringLiteral("info|Error|The same category value name is not permitted.");
const QString kValueReferenced = QStringLiteral("info|Error|Sorry.You can not delete the referenced category value record.");

// Every test here starts from the same rows: category Size with the values Large and Small, and
// category Region with the value North. The expected lists and counts below are worked out from
// these.
class ValuesTest : public CategoriesTest {
protected:
    void SetUp() override
    {
        CategoriesTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the inserts would run on a fixture that is only half set up.
        if (HasFatalFailure())
            return;
        // The rows go in by plain SQL before any controller is opened, so the first
        // MyOpenRecordset of each test already finds them.
        ASSERT_TRUE(execute(QStringLiteral(
            "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
            "('C-SIZE', 5, 1, 'Size', 2), ('C-REGION', 5, 1, 'Region', 2)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES "
                                           "('V-LARGE', 'C-SIZE', 'Large'), ('V-SMALL', 'C-SIZE', 'Small'), "
                                           "('V-NORTH', 'C-REGION', 'North')")));
    }
    // Reads the values the controller holds at the moment, not the table. Rows are numbered from
    // 1, and the texts are sorted so that the result does not depend on load order: Small and
    // Large in either order give "Large,Small".
    QString shownValues()
    {
        QStringList out;
        for (qint32 row = 1; row <= values().Rows(); ++row)
            out << RecordController::valueOf(values(), QStringLiteral("F_CATVALUE"), row).displayText();
        out.sort();
        return out.join(u',');
    }
};

TEST_F(ValuesTest, AValueWithoutItsTextIsRefusedBeforeTheServer)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Size")));
    // Emptied here so that the single box expected below can only come from the save.
    m_boxes->clear();
    ASSERT_FALSE(values().NewRecord());
    EXPECT_EQ(values().UpdateRecord(), Enum_EditRecord::E_Defeat);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_TRUE(m_boxes->records().first().request.text.endsWith(QLatin1String("'Value' can not be null.")))
        << m_boxes->records().first().request.text.toStdString();
    EXPECT_EQ(values().EditStatus(), Enum_EditStatus::E_AddNew);
    // Three is the number of seeded values, so the refused row never reached the table.
    EXPECT_EQ(m_host.fixture().scalar(QStringLiteral("SELECT COUNT(*) FROM TBLCATVALUE")), QStringLiteral("3"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ValuesTest, TheValuesFollowTheCurrentCategoryAndNoneWithoutOne)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    // The first instance is open, so it is the host.
    EXPECT_EQ(m_values.host(), &categories());
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Size")));
    // Moving the category list is enough to change the values; m_values is not reopened between
    // the two moves.
    EXPECT_EQ(shownValues(), QStringLiteral("Large,Small"));
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Region")));
    EXPECT_EQ(shownValues(), QStringLiteral("North"));
    // In query mode, and with an empty list, there is no current category.
    ASSERT_FALSE(categories().NewQuery());
    EXPECT_EQ(values().Rows(), 0);
    (void)categories().CancelQuery();
    // Cancelling the query brings back the values of Region, the category that was current before
    // it.
    EXPECT_EQ(shownValues(), QStringLiteral("North"));
    // The rows are deleted behind the controllers and only m_personal is reopened. The values
    // list, still open, has to empty itself when its host reloads with no rows.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCATEGORY")));
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    EXPECT_EQ(categories().Rows(), 0);
    EXPECT_EQ(values().Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();

    // Closed, it follows the second instance when the first is closed too.
    m_values.MyCloseRecordset();
    EXPECT_EQ(m_values.host(), nullptr);
    // The first instance has to be closed before the values are opened again, since it would be
    // taken as host while open.
    m_personal.MyCloseRecordset();
    ASSERT_EQ(m_public.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    EXPECT_EQ(m_values.host(), &m_public.CategoriesCategory);
}

TEST_F(ValuesTest, ANewValueTakesTheCategoryAndANameIsTakenOncePerCategory)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Size")));
    ASSERT_EQ(addValue(QStringLiteral("O'Medium")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The test passes only the text, so the category key has to come from the current row, Size,
    // and the value's own key has to be filled in as well.
    EXPECT_EQ(RecordController::valueOf(values(), QStringLiteral("F_CATID")).displayText(), QStringLiteral("C-SIZE"));
    EXPECT_FALSE(RecordController::valueOf(values(), QStringLiteral("F_CVID")).displayText().isEmpty());
    // The same name in the same category, letter case aside: refused, the row kept.
    for (const char* name : {"large", "O'Medium"}) {
        SCOPED_TRACE(name);
        shown.clear();
        // "large" collides with the seeded Large, and "O'Medium" with the row saved just above,
        // which also takes a quote through the duplicate check.
        EXPECT_EQ(addValue(QString::fromUtf8(name)), Enum_EditRecord::E_Defeat);
        EXPECT_EQ(shown, QStringList{kDuplicateValue});
        EXPECT_EQ(values().EditStatus(), Enum_EditStatus::E_AddNew);
        // The refused row is still in add mode and has to be dropped before the next pass adds
        // another.
        discard(values());
    }
    // In another category the name is free.
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Region")));
    EXPECT_EQ(addValue(QStringLiteral("Large")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Three seeded values plus the two saved here; Large now stands once under each category.
    EXPECT_EQ(valueRows(), QStringLiteral("Region/Large,Region/North,Size/Large,Size/O'Medium,Size/Small"));

    // A renamed value is written by the key it was loaded with.
    ASSERT_TRUE(moveTo(values(), "F_CATVALUE", QStringLiteral("North")));
    ASSERT_TRUE(set(values(), "F_CATVALUE", Variant::fromString(QStringLiteral("North-east"))));
    EXPECT_EQ(values().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Looking the row up by its old key shows that the rename changed the existing row and did not
    // replace it with a new one.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CATVALUE FROM TBLCATVALUE WHERE F_CVID = 'V-NORTH'")),
              QStringLiteral("North-east"));
}

TEST_F(ValuesTest, ANewCategorysValuesBelongToItOnceItIsSaved)
{
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    // No move follows the save: the values added next must land under the category just created,
    // which therefore has to be the current row with its key in place.
    ASSERT_EQ(addCategory(QStringLiteral("Industry focus")), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    for (const char* name : {"High", "Low"})
        ASSERT_EQ(addValue(QString::fromLatin1(name)), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(valueRows(), QStringLiteral("Industry focus/High,Industry focus/Low,Region/North,Size/Large,Size/Small"));
}

TEST_F(ValuesTest, AUsedValueIsKeptAnUnusedOneAskedAndANewOneGoesUnasked)
{
    const QString account = addAccount(QStringLiteral("North"), kRunner);
    // This row makes V-LARGE a used value, while V-SMALL stays unused.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID) VALUES ('%1', 'C-SIZE', "
                                       "'V-LARGE')")
                            .arg(account)));
    ASSERT_EQ(m_personal.MyOpenRecordset(), 0);
    ASSERT_EQ(m_values.MyOpenRecordset(), 0);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Size")));
    ASSERT_TRUE(moveTo(values(), "F_CATVALUE", QStringLiteral("Large")));
    (void)values().DeleteRecord();
    // Size still shows both Large and Small. No box was raised either, so the refusal comes
    // without the user being asked.
    EXPECT_EQ(values().Rows(), 2);
    EXPECT_EQ(shown, QStringList{kValueReferenced});
    EXPECT_TRUE(m_boxes->records().isEmpty());

    ASSERT_TRUE(moveTo(values(), "F_CATVALUE", QStringLiteral("Small")));
    // The answer has to be queued before DeleteRecord, which raises the question while it runs.
    m_boxes->enqueueAnswers({ui::MessageAnswer::Yes});
    (void)values().DeleteRecord();
    EXPECT_EQ(values().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_boxes->records().size(), 1);

    // Clears the box left by Small, so that the empty check below speaks only for the unsaved row.
    m_boxes->clear();
    ASSERT_FALSE(values().NewRecord());
    (void)values().DeleteRecord();
    EXPECT_EQ(values().UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(m_boxes->records().isEmpty());
    // Only Small is gone from the table: Large was refused and the unsaved row was never written.
    EXPECT_EQ(valueRows(), QStringLiteral("Region/North,Size/Large"));
}

} // namespace
} // namespace qv::categories::test
