// What the category tests share: the account tests' data server and session, the signed-in user
// (the runner, 5) given the category cells of the public range before he logs in (or the cells a
// test names), the two category instances and the value controller over that session, and small
// helpers to type into rows and read them back.
#pragma once

#include "accountsfixture.h"

#include "clscategoriescategory.h"
#include "clscategoryvalues.h"

namespace qv::categories::test {

using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;
using records::RecordController;

// The category cells of the public range: New 0x200, Update 0x400, Delete 0x800 of record type 19.
inline constexpr qint32 kCategoryCells = 0xE00;
inline const QString kDuplicateName = QStringLiteral("info|Error|相同类型的类别名称不允许重复。");

class CategoriesTest : public accounts::test::AccountsServerTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.problem().isEmpty()) << m_host.problem().toStdString();
        ASSERT_TRUE(m_host.execute(
            QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_RECTYPEIDX = 19 AND F_UID = 5").arg(cells)));
        AccountsServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_values.setCategories(&m_personal, &m_public);
    }
    void TearDown() override
    {
        m_values.MyCloseRecordset();
        m_personal.MyCloseRecordset();
        m_public.MyCloseRecordset();
        AccountsServerTest::TearDown();
    }

    datasource::ClsRecordset& categories() { return m_personal.CategoriesCategory; }
    datasource::ClsRecordset& values() { return m_values.CategoriesValuesRecordset; }
    static bool set(datasource::ClsRecordset& ds, const char* field, const Variant& value)
    {
        return !ds.Modify(QString::fromLatin1(field), value);
    }
    // Types text into a type column of the current category row as the grid does: the cell takes
    // it, then the controller hears of it. Whether a pop-up is to be shown (the type list).
    bool typeInto(const char* column, const QString& text)
    {
        EXPECT_TRUE(set(categories(), column, Variant::fromString(text)));
        controls::Rect rect{};
        bool cancel = false;
        controls::User user{};
        QWidget* frm = nullptr;
        qint32 mode = 0;
        m_personal.TextEvents(nullptr, QString::fromLatin1(column), text, rect, cancel, user, frm, mode);
        if (frm)
            frm->deleteLater();
        return user.Handled;
    }
    // Adds a category of that name, typing the type's English name, and saves it.
    Enum_EditRecord addCategory(const QString& name, const QString& type = QStringLiteral("Account"))
    {
        EXPECT_FALSE(categories().NewRecord());
        EXPECT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(name)));
        EXPECT_FALSE(typeInto("CATTYPE_ENAME", type));
        return categories().UpdateRecord();
    }
    Enum_EditRecord addValue(const QString& name)
    {
        EXPECT_FALSE(values().NewRecord());
        EXPECT_TRUE(set(values(), "F_CATVALUE", Variant::fromString(name)));
        return values().UpdateRecord();
    }
    // Takes a pending change back completely (each undo takes one step).
    static void discard(datasource::ClsRecordset& ds)
    {
        for (int step = 0; step < 8 && ds.EditStatus() != Enum_EditStatus::E_Default; ++step)
            (void)ds.UndoRecord();
    }
    // The row of the list whose name is name made current; false when there is none.
    static bool moveTo(datasource::ClsRecordset& ds, const char* field, const QString& name)
    {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (RecordController::valueOf(ds, QString::fromLatin1(field), row).displayText() == name) {
                ds.setAbsolutePosition(row);
                return true;
            }
        }
        return false;
    }
    QString rows(const QString& sql) { return m_host.fixture().rows(sql); }
    QString categoryRows()
    {
        return rows(QStringLiteral(
            "SELECT F_CATNAME, F_UID, F_ISPUBLIC, F_CATTYPEIDX FROM TBLCATEGORY ORDER BY F_CATTYPEIDX, F_CATNAME"));
    }
    QString valueRows()
    {
        return rows(QStringLiteral("SELECT C.F_CATNAME, V.F_CATVALUE FROM TBLCATVALUE AS V INNER JOIN TBLCATEGORY AS C "
                                   "ON C.F_CATID = V.F_CATID ORDER BY C.F_CATNAME, V.F_CATVALUE"));
    }
    QString lastShown() const { return shown.isEmpty() ? QString() : shown.last(); }

    qint32 cells = kCategoryCells;
    ClsCategoriesCategory m_personal{false};
    ClsCategoriesCategory m_public{true};
    ClsCategoryValues m_values;
};

} // namespace qv::categories::test
