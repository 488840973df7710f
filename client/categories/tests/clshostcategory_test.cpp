// The categories of a record against a data server, on the account host: a category the record
// carries refused and taken back, a change onto one it carries refused while a change of value or
// comment is saved, a changed category updating its assignment, typed categories and values found
// or handing back their pickers, quotes doubled, a row changed and then deleted, no rows without a
// record, and a user who may not change the record; then the two pickers.
#include "categoriesfixture.h"

#include "clsaccount.h"
#include "clshostcategory.h"
#include "clspickcategory.h"

#include "pickercontrollers.h"
#include "userright/datacenterrightsource.h"
#include "userright/mdlprocessoperation.h"
#include "userright/personalinformation.h"
#include "userright/rightscheckport.h"

namespace qv::categories::test {
namespace {

using client::test::kRunner;

const QString kCarried = QStringLiteral("info|Error|同一条记录不允许有相同的类别。");

using accounts::test::RecordingRightsPort;

class HostCategoryTest : public CategoriesTest {
protected:
    void SetUp() override
    {
        CategoriesTest::SetUp();
        if (HasFatalFailure())
            return;
        m_north = addAccount(QStringLiteral("North"), kRunner);
        m_south = addAccount(QStringLiteral("South"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral(
            "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) VALUES "
            "('C-SIZE', 5, 1, 'Size', 2), ('C-REGION', 5, 1, 'Region', 2), ('C-ONEIL', 5, 1, 'O''Neil', 2), "
            "('C-STAGE', 5, 1, 'Stage', 1), ('C-MINE', 5, 0, 'Mine', 2)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES "
                                           "('V-LARGE', 'C-SIZE', 'Large'), ('V-SMALL', 'C-SIZE', 'Small'), "
                                           "('V-OBRIEN', 'C-REGION', 'O''Brien')")));
        popups::setPickerController(popups::PickerGroup::CategoryValue, &m_pickValue);
        popups::setPickerController(popups::PickerGroup::Category, &m_pickCategory);
        ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
        m_list.setHost(2, &m_account.AccountRecordset);
        ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("North")));
        ASSERT_EQ(m_list.MyOpenRecordset(2), 0);
    }
    void TearDown() override
    {
        m_list.MyCloseRecordset();
        m_pickCategory.MyCloseRecordset();
        m_pickValue.MyCloseRecordset();
        m_account.MyCloseRecordset();
        popups::setPickerController(popups::PickerGroup::CategoryValue, nullptr);
        popups::setPickerController(popups::PickerGroup::Category, nullptr);
        CategoriesTest::TearDown();
    }
    datasource::ClsRecordset& list() { return m_list.CategoryRecordset; }
    // Types into a field of the current row as the grid does; whether a picker was handed back.
    bool type(const char* field, const QString& text)
    {
        EXPECT_TRUE(set(list(), field, Variant::fromString(text)) || text.isEmpty());
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        m_list.TextEvents(nullptr, QString::fromLatin1(field), text, rect, cancel, user, frm, mode);
        if (frm)
            frm->deleteLater();
        return user.Handled;
    }
    QString value(const char* field) { return RecordController::valueOf(list(), QLatin1String(field)).displayText(); }
    QString assignments()
    {
        return rows(QStringLiteral("SELECT A.F_ACCSNAME, C.F_CATNAME, V.F_CATVALUE, R.F_COMMENTS FROM TBLRECCAT AS R "
                                   "INNER JOIN TBLACCOUNT AS A ON A.F_ACCID = R.F_HOSTRECID INNER JOIN TBLCATEGORY AS C "
                                   "ON C.F_CATID = R.F_CATID LEFT JOIN TBLCATVALUE AS V ON V.F_CVID = R.F_CVID "
                                   "ORDER BY A.F_ACCSNAME, C.F_CATNAME"));
    }
    Enum_EditRecord assign(const QString& category, const QString& valueText = {}, const QString& comment = {})
    {
        EXPECT_FALSE(list().NewRecord());
        EXPECT_FALSE(type("CAT_NAME", category));
        if (!valueText.isEmpty()) {
            EXPECT_FALSE(type("F_CATVALUE", valueText));
        }
        if (!comment.isEmpty()) {
            EXPECT_TRUE(set(list(), "F_COMMENTS", Variant::fromString(comment)));
        }
        return list().UpdateRecord();
    }

    accounts::ClsAccount m_account;
    ClsHostCategory m_list;
    ClsPickCategory m_pickCategory;
    ClsPickCategroyValue m_pickValue;
    QString m_north, m_south;
};

TEST_F(HostCategoryTest, ARecordCarriesACategoryOnceAndAChangeUpdatesItsAssignment)
{
    EXPECT_EQ(list().Rows(), 0);
    ASSERT_EQ(assign(QStringLiteral("Size"), QStringLiteral("Large"), QStringLiteral("big")), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(value("F_CATID"), QStringLiteral("C-SIZE"));
    EXPECT_EQ(value("F_CVID"), QStringLiteral("V-LARGE"));
    EXPECT_EQ(assignments(), QStringLiteral("North/Size/Large/big"));
    // The same category again: refused with the fixed message and taken back.
    shown.clear();
    EXPECT_EQ(assign(QStringLiteral("size")), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(shown, QStringList{kCarried});
    EXPECT_EQ(list().Rows(), 1);
    EXPECT_EQ(assignments(), QStringLiteral("North/Size/Large/big"));
    // Quotes are doubled in the look-ups.
    ASSERT_EQ(assign(QStringLiteral("O'Neil")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();

    // A change onto a category the record carries is refused; of the comment alone saved.
    ASSERT_TRUE(moveTo(list(), "CAT_NAME", QStringLiteral("O'Neil")));
    shown.clear();
    EXPECT_FALSE(type("CAT_NAME", QStringLiteral("Size")));
    EXPECT_EQ(value("F_CATVALUE"), QString());
    EXPECT_EQ(list().UpdateRecord(), Enum_EditRecord::E_OtherErr);
    EXPECT_EQ(shown, QStringList{kCarried});
    ASSERT_TRUE(moveTo(list(), "CAT_NAME", QStringLiteral("Size")));
    ASSERT_TRUE(set(list(), "F_COMMENTS", Variant::fromString(QStringLiteral("bigger"))));
    EXPECT_EQ(list().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // A change onto another category updates the assignment and adds none; a picked category (its
    // key through Modify) takes the value off.
    ASSERT_TRUE(moveTo(list(), "CAT_NAME", QStringLiteral("O'Neil")));
    ASSERT_TRUE(set(list(), "F_CATID", Variant::fromString(QStringLiteral("C-REGION"))));
    EXPECT_TRUE(set(list(), "CAT_NAME", Variant::fromString(QStringLiteral("Region"))));
    EXPECT_FALSE(type("F_CATVALUE", QStringLiteral("O'Brien")));
    EXPECT_EQ(value("F_CVID"), QStringLiteral("V-OBRIEN"));
    EXPECT_EQ(list().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(assignments(), QStringLiteral("North/Region/O'Brien/<null>,North/Size/Large/bigger"));

    // Another record: its own list; the same category is free there.
    ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("South")));
    EXPECT_EQ(list().Rows(), 0);
    EXPECT_EQ(assign(QStringLiteral("Size")), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // Back on the first: its two rows, landing on the remembered category.
    m_list.IDValue = Variant::fromString(QStringLiteral("C-REGION"));
    ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("North")));
    EXPECT_EQ(list().Rows(), 2);
    EXPECT_EQ(m_list.GetValue().displayText(), QStringLiteral("C-REGION"));
}

TEST_F(HostCategoryTest, TypedTextFindsPublicCategoriesOfTheHostsTypeAndValuesOfTheRowsCategory)
{
    ASSERT_FALSE(list().NewRecord());
    // A value needs a category: nothing happens.
    EXPECT_FALSE(type("F_CATVALUE", QStringLiteral("Large")));
    EXPECT_EQ(value("F_CVID"), QString());
    // Another type's category and a personal one are not found: the picker is handed back.
    for (const char* name : {"Stage", "Mine", "Siz"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(type("CAT_NAME", QString::fromLatin1(name)));
        EXPECT_EQ(value("F_CATID"), QString());
    }
    EXPECT_FALSE(type("CAT_NAME", QStringLiteral("Size")));
    EXPECT_EQ(value("F_CATID"), QStringLiteral("C-SIZE"));
    // A value the category lacks hands back the value picker, lent this list.
    EXPECT_TRUE(type("F_CATVALUE", QStringLiteral("Huge")));
    EXPECT_EQ(m_pickValue.CategoryRecordset, &list());
    EXPECT_FALSE(type("F_CATVALUE", QStringLiteral("Small")));
    EXPECT_EQ(value("F_CVID"), QStringLiteral("V-SMALL"));
    // Emptied texts clear what they name.
    EXPECT_FALSE(type("F_CATVALUE", QString()));
    EXPECT_EQ(value("F_CVID"), QString());
    EXPECT_FALSE(type("CAT_NAME", QString()));
    EXPECT_EQ(value("F_CATID"), QString());
    // A name cannot be blanked as a change.
    EXPECT_FALSE(set(list(), "CAT_NAME", Variant::fromString(QString())));
    discard(list());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(HostCategoryTest, ARowChangedThenDeletedRemovesTheStoredAssignment)
{
    ASSERT_TRUE(execute(
        QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID) VALUES ('%1', 'C-SIZE', 'V-LARGE')").arg(m_north)));
    ASSERT_EQ(m_list.MyOpenRecordset(2), 0);
    ASSERT_EQ(list().Rows(), 1);
    ASSERT_TRUE(set(list(), "F_CATID", Variant::fromString(QStringLiteral("C-REGION"))));
    m_boxes->enqueueAnswers({ui::MessageAnswer::No, ui::MessageAnswer::Yes});
    (void)list().DeleteRecord();
    EXPECT_EQ(list().Rows(), 1);
    (void)list().DeleteRecord();
    EXPECT_EQ(list().UpdateRecord(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_boxes->records().size(), 2);
    EXPECT_EQ(assignments(), QString());
}

TEST_F(HostCategoryTest, NoRowsWithoutARecordAndNoChangeByAUserWhoMayNotChangeIt)
{
    // The host in query mode: nothing, and the server is not asked.
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    EXPECT_EQ(list().Rows(), 0);
    (void)m_account.AccountRecordset.CancelQuery();

    // The runner may browse his accounts but not change them.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 1 WHERE F_RECTYPEIDX = 1 AND F_UID = 5")));
    userright::DataCenterRightSource source(m_dc->DataCenter());
    userright::PersonalInformation user;
    ASSERT_TRUE(user.LoadFromDB(source).ok());
    RecordingRightsPort port;
    userright::MdlProcessOperation operations(user, source, port);
    records::RecordServices services = records::recordServices();
    services.operations = &operations;
    records::setRecordServices(services);
    ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("North")));
    EXPECT_EQ(assign(QStringLiteral("Size")), Enum_EditRecord::E_Defeat);
    ASSERT_FALSE(port.shown.isEmpty());
    EXPECT_TRUE(port.shown.last().contains(QStringLiteral("5593")) || port.shown.last().contains(QStringLiteral("update")))
        << port.shown.last().toStdString();
    EXPECT_EQ(list().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(assignments(), QString());
    services.operations = nullptr;
    records::setRecordServices(services);
}

TEST_F(HostCategoryTest, ThePickersListOneTypeAndTheOpenersCategory)
{
    ASSERT_EQ(m_pickCategory.MyOpenRecordset(2), 0);
    const auto names = [](datasource::ClsRecordset& ds, const char* field) {
        QStringList out;
        for (qint32 row = 1; row <= ds.Rows(); ++row)
            out << RecordController::valueOf(ds, QLatin1String(field), row).displayText();
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(names(m_pickCategory.CategoryRecordset, "F_CATNAME"), QStringLiteral("O'Neil,Region,Size"));
    // The same mode: nothing fetched again; another mode: fetched.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLCATEGORY WHERE F_CATID = 'C-ONEIL'")));
    ASSERT_EQ(m_pickCategory.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_pickCategory.CategoryRecordset.Rows(), 3);
    ASSERT_EQ(m_pickCategory.MyOpenRecordset(1), 0);
    EXPECT_EQ(names(m_pickCategory.CategoryRecordset, "F_CATNAME"), QStringLiteral("Stage"));
    // A query narrows the type, never widens it.
    ASSERT_EQ(m_pickCategory.MyOpenRecordset(2), 0);
    ASSERT_FALSE(m_pickCategory.CategoryRecordset.NewQuery());
    (void)set(m_pickCategory.CategoryRecordset, "F_CATNAME", Variant::fromString(QStringLiteral("S%")));
    (void)m_pickCategory.CategoryRecordset.ExecuteQuery();
    EXPECT_EQ(names(m_pickCategory.CategoryRecordset, "F_CATNAME"), QStringLiteral("Size"));
    // A new category of the picker's type; the name rule.
    (void)m_pickCategory.CategoryRecordset.CancelQuery();
    ASSERT_FALSE(m_pickCategory.CategoryRecordset.NewRecord());
    EXPECT_EQ(RecordController::valueOf(m_pickCategory.CategoryRecordset, QStringLiteral("F_CATTYPEIDX")).displayText(),
              QStringLiteral("2"));
    ASSERT_TRUE(set(m_pickCategory.CategoryRecordset, "F_CATNAME", Variant::fromString(QStringLiteral("region"))));
    EXPECT_EQ(m_pickCategory.CategoryRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(lastShown(), QStringLiteral("info|Error|同一类型的记录不允许有相同的类别。"));
    discard(m_pickCategory.CategoryRecordset);

    // The values of the opener's current row's category only.
    ASSERT_FALSE(list().NewRecord());
    EXPECT_FALSE(type("CAT_NAME", QStringLiteral("Size")));
    m_pickValue.CategoryRecordset = &list();
    ASSERT_EQ(m_pickValue.MyOpenRecordset(), 0);
    EXPECT_EQ(names(m_pickValue.CategoryValueRecordset, "F_CATVALUE"), QStringLiteral("Large,Small"));
    ASSERT_FALSE(m_pickValue.CategoryValueRecordset.NewRecord(QStringLiteral("F_CATVALUE"),
                                                              Variant::fromString(QStringLiteral("large"))));
    EXPECT_EQ(m_pickValue.CategoryValueRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(lastShown(), QStringLiteral("info|Error|同一类别不允许有相同的评价名称。"));
    ASSERT_TRUE(set(m_pickValue.CategoryValueRecordset, "F_CATVALUE", Variant::fromString(QStringLiteral("Huge"))));
    EXPECT_EQ(m_pickValue.CategoryValueRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CATID FROM TBLCATVALUE WHERE F_CATVALUE = 'Huge'")), QStringLiteral("C-SIZE"));
    m_pickValue.MyCloseRecordset();
    EXPECT_EQ(m_pickValue.CategoryRecordset, nullptr);
    discard(list());
}

} // namespace
} // namespace qv::categories::test
