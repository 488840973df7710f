// Save lists: what reaches the data server as SQL text for each kind of field, the fields left out,
// the report of unsaveable fields, and the two questions about editing and changes.
#include "mdldatasource.h"

#include "datevalue.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

namespace qv::client {
namespace {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_DateType;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::QuietAssignment;

// Checks the SQL text built from a recordset for inserts and updates, and the answers of
// IsFieldEditable and IsValueChanged. SaveListTest prepares one row of six fields, five of them
// saved, and the list tests compare whole strings or their ends with it, so the order in which
// fields are added is part of what is expected. Message boxes go to a recording port, which lets a
// test count the reports a list builder makes. The two questions are run from tables of cases, the
// first on the same prepared row and the second on bare pairs of values.
Variant dateOf(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(h, n, s)).value());
}
Variant timeOf(int h, int n, int s)
{
    // The null QDate leaves a value that has a time and no day.
    return Variant::fromDate(dates::fromDateTime(QDate(), QTime(h, n, s)).value());
}

class SaveListTest : public ::testing::Test {
protected:
    SaveListTest() : m_scoped(m_port)
    {
        // The apostrophe is there to show the quoting: it must come out doubled, as 'North''s
        // Supply'.
        add("F_ACCNAME", Enum_FieldType::F_Text, Variant::fromString(QStringLiteral("North's Supply")));
        // The last argument turns SaveToDB off, so this field must be missing from all the lists.
        add("ACC_TYPE_NAME", Enum_FieldType::F_Text, Variant::fromString(QStringLiteral("shown only")), false);
        add("F_ACCTYPEIDX", Enum_FieldType::F_Numeral, Variant::fromLong(3));
        // Stored as 2 March 2005 and expected as '03/02/2005': month first, and no time because of
        // D_YMD.
        add("F_FOUNDDATE", Enum_FieldType::F_Date, dateOf(2005, 3, 2), true, Enum_DateType::D_YMD);
        add("F_ISACTIVE", Enum_FieldType::F_Boolean, Variant::fromBoolean(true));
        add("F_REMARK", Enum_FieldType::F_Text, Variant::null());
    }

    ClsFields* add(const char* name, Enum_FieldType type, const Variant& value, bool saved = true,
                   Enum_DateType dateType = Enum_DateType::D_YMDHNS)
    {
        ClsFields* field = m_rs.Add(QString::fromLatin1(name));
        field->FieldType = type;
        field->DateType = dateType;
        field->SaveToDB = saved;
        field->Edit = true;
        // The first field added also makes the row, since SetValue below writes to row 1; later
        // calls find it there.
        if (m_rs.Rows() == 0)
            m_rs.setRows(1);
        // Lives until add() returns, so it covers the SetValue below and not the changes a test
        // makes afterwards.
        QuietAssignment quiet;
        (void)field->SetValue(value, 1);
        return field;
    }

    // Must stay declared before m_scoped: members are built in this order, and m_scoped takes the
    // port in the constructor's initializer.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_port = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scoped;
    ClsRecordset m_rs;
};

TEST_F(SaveListTest, ListsNameOnlySavedFieldsAndLineUp)
{
    // The names here and the values below keep one order, so the third name, F_FOUNDDATE, meets
    // the third value, '03/02/2005', in an INSERT.
    EXPECT_EQ(GetFieldsList(m_rs), QStringLiteral("F_ACCNAME,F_ACCTYPEIDX,F_FOUNDDATE,F_ISACTIVE,F_REMARK"));
    EXPECT_EQ(GetValuesList(m_rs, 1), QStringLiteral("'North''s Supply',3,'03/02/2005',1,Null"));
    EXPECT_EQ(GetSetList(m_rs, 1),
              QStringLiteral("F_ACCNAME='North''s Supply',F_ACCTYPEIDX=3,F_FOUNDDATE='03/02/2005',F_ISACTIVE=1,F_REMARK=Null"));
    // Leaving out a field whose SaveToDB is off is normal and raises no report, unlike the
    // unsaveable field tested below.
    EXPECT_TRUE(m_port->records().isEmpty());
}

TEST_F(SaveListTest, TimeOnlyFieldIsWrittenAlikeByInsertAndUpdate)
{
    // D_HN keeps hours and minutes, so 09:30:45 is written as '09:30:00'. The field is added last,
    // which is why comparing the end of each list is enough.
    add("F_STARTTIME", Enum_FieldType::F_Date, timeOf(9, 30, 45), true, Enum_DateType::D_HN);
    EXPECT_TRUE(GetValuesList(m_rs, 1).endsWith(QStringLiteral(",'09:30:00'")));
    EXPECT_TRUE(GetSetList(m_rs, 1).endsWith(QStringLiteral(",F_STARTTIME='09:30:00'")));
}

TEST_F(SaveListTest, UnsaveableFieldIsLeftOutOfEveryListAndReportedByValueBuilders)
{
    add("F_ROWNO", Enum_FieldType::F_AutoCoding, Variant::fromLong(1));
    EXPECT_FALSE(GetFieldsList(m_rs).contains(QStringLiteral("F_ROWNO")));
    // GetFieldsList drops the field silently; the two reports counted further down come from the
    // value builders.
    EXPECT_TRUE(m_port->records().isEmpty());
    // Five values remain, and none of them holds a comma, so four commas prove that the sixth is
    // gone.
    EXPECT_EQ(GetValuesList(m_rs, 1).count(QLatin1Char(',')), 4);
    EXPECT_FALSE(GetSetList(m_rs, 1).contains(QStringLiteral("F_ROWNO")));
    // ASSERT stops the test here when a report is missing, before at(0) and at(1) are read.
    ASSERT_EQ(m_port->records().size(), 2);
    EXPECT_EQ(m_port->records().at(0).request.title, QStringLiteral("GetValuesList"));
    EXPECT_EQ(m_port->records().at(1).request.title, QStringLiteral("GetSetList"));
    EXPECT_EQ(m_port->records().at(1).request.text, QStringLiteral("不能保存该列的值"));
}

TEST_F(SaveListTest, NothingToSaveGivesEmptyLists)
{
    // Has neither fields nor rows, and the builder is called without a row number.
    ClsRecordset empty;
    EXPECT_TRUE(GetFieldsList(empty).isEmpty());
    EXPECT_TRUE(GetSetList(empty).isEmpty());
}

TEST_F(SaveListTest, ValuesListExWritesTheValuesBeforeTheChange)
{
    // The lists below are asked for without a row number, so the row has to be current first.
    m_rs.setAbsolutePosition(1);
    // Modify answers true when the change is refused, hence ASSERT_FALSE for a change that must go
    // through.
    ASSERT_FALSE(m_rs.Modify(QStringLiteral("F_ACCTYPEIDX"), Variant::fromLong(9)));
    EXPECT_EQ(GetValuesList(m_rs), QStringLiteral("'North''s Supply',9,'03/02/2005',1,Null"));
    // The change from 3 to 9 is still pending: GetValuesList gives the 9, GetValuesListEx the 3
    // from before it.
    EXPECT_EQ(GetValuesListEx(m_rs), QStringLiteral("'North''s Supply',3,'03/02/2005',1,Null"));
}

// One row of the rights table below. The name becomes part of the test's name, so it must be
// unique and hold letters, digits or underscores only.
struct EditableCase {
    const char* name;
    Enum_EditStatus status;
    bool addNew;
    bool modify;
    bool locked;
    bool expected;
};

class EditableTest : public SaveListTest, public ::testing::WithParamInterface<EditableCase> {};

TEST_P(EditableTest, FollowsTheRightOfThePendingChange)
{
    const EditableCase& c = GetParam();
    m_rs.setAbsolutePosition(1);
    m_rs.EditAddNew = c.addNew;
    // Stays true in every case, so that CopyUsesAddNewNotCopy, which expects false, proves that a
    // copy is judged by EditAddNew.
    m_rs.EditCopy = true;
    m_rs.EditModify = c.modify;
    m_rs.setLocked(c.locked);
    m_rs.setEditStatus(c.status);
    EXPECT_EQ(IsFieldEditable(m_rs, QStringLiteral("F_ACCNAME")), c.expected);
}

// The cases come in contrasts: a copy fails with EditModify alone and passes with EditAddNew
// alone, a query passes with neither, and a locked recordset fails with both.
INSTANTIATE_TEST_SUITE_P(
    Rights, EditableTest,
    ::testing::Values(EditableCase{"DefaultNeedsModify", Enum_EditStatus::E_Default, true, false, false, false},
                      EditableCase{"ModifyAllowed", Enum_EditStatus::E_Modify, false, true, false, true},
                      EditableCase{"AddNewNeedsAddNew", Enum_EditStatus::E_AddNew, false, true, false, false},
                      EditableCase{"CopyUsesAddNewNotCopy", Enum_EditStatus::E_Copy, false, true, false, false},
                      EditableCase{"CopyWithAddNew", Enum_EditStatus::E_Copy, true, false, false, true},
                      EditableCase{"QueryNeedsNothing", Enum_EditStatus::E_Query, false, false, false, true},
                      EditableCase{"LockedNever", Enum_EditStatus::E_Modify, true, true, true, false}),
    [](const ::testing::TestParamInfo<EditableCase>& info) { return std::string(info.param.name); });

TEST_F(SaveListTest, ReadOnlyFieldIsNotEditable)
{
    m_rs.setAbsolutePosition(1);
    // add() turned Edit on, so it is switched off here for the one field that is asked about.
    m_rs.Item(QStringLiteral("F_ACCNAME"))->Edit = false;
    EXPECT_FALSE(IsFieldEditable(m_rs, QStringLiteral("F_ACCNAME")));
}

struct ChangeCase {
    const char* name;
    Variant before;
    Variant after;
    bool changed;
};

class ValueChangedTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ValueChangedTest, ComparesKindAndValue)
{
    EXPECT_EQ(IsValueChanged(GetParam().before, GetParam().after), GetParam().changed);
}

// Null and an empty Variant count as the same, but Null and empty text differ, as do the number 5
// and the text "5". Text is compared with regard to case, so "a" to "A" is a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueChangedTest,
    ::testing::Values(ChangeCase{"NullAndEmpty", Variant::null(), Variant(), false},
                      ChangeCase{"NullAndEmptyText", Variant::null(), Variant::fromString({}), true},
                      ChangeCase{"NumberAndText", Variant::fromLong(5), Variant::fromString(QStringLiteral("5")), true},
                      ChangeCase{"SameText", Variant::fromString(QStringLiteral("a")),
                                 Variant::fromString(QStringLiteral("a")), false},
                      ChangeCase{"TextCase", Variant::fromString(QStringLiteral("a")),
                                 Variant::fromString(QStringLiteral("A")), true},
                      ChangeCase{"SameNumber", Variant::fromLong(5), Variant::fromLong(5), false},
                      ChangeCase{"OtherNumber", Variant::fromLong(5), Variant::fromLong(6), true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::client
