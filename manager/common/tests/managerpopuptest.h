// What the system manager's pop-up tests share: a main window with a field to open pop-ups beside,
// a data source with one field of each kind the pop-ups write, and a data session that answers
// list queries from memory (a query it does not hold is refused).
#pragma once

#include "globalproperty.h"
#include "sessionports.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "datevalue.h"
#include "mdlprocessform.h"
#include "popformregistry.h"
#include "recordset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>

#include <ostream>

namespace qv {
// Values show as their kind and text in failures.
inline void PrintTo(const Variant& value, std::ostream* out)
{
    *out << varTypeName(value.type()).toStdString() << " " << value.displayText().toStdString();
}
} // namespace qv

namespace qv::manager::test {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

// Stands in for the server: login succeeds, queries are looked up by their exact text, updates are
// refused and there is no rights object. Tests fill sources beforehand and read queries
// afterwards.
class MemoryData final : public DataPort {
public:
    qint32 Login() override { return 0; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return true; }
    ErrorInfo errInfo() override { return {}; }
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        // Recorded before the lookup, so a refused query shows up in the list as well.
        queries << vQueryString;
        const auto it = sources.constFind(vQueryString);
        // A refusal leaves the caller's recordset as it was, so closing old rows is up to the
        // routine that asked.
        if (it == sources.cend())
            return -1;
        // The entry stays in sources, so the same query can be asked again. The result of
        // moveFirst is dropped because a source without rows is still a good answer.
        vRecordset = *it;
        (void)vRecordset.moveFirst();
        return 0;
    }
    qint32 Update(const QString&, const QString&, const QString&, const QString&) override { return -1; }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }

    QHash<QString, Recordset> sources;
    QStringList queries;
};

// A one-column source of texts; a null pointer makes a Null row.
inline Recordset column(const char* name, std::initializer_list<const char*> rows)
{
    Recordset rs(QList<FieldInfo>{FieldInfo{QLatin1String(name), VarType::String, 50, true}});
    for (const char* row : rows)
        (void)rs.appendRow({row ? Variant::fromString(QString::fromUtf8(row)) : Variant::null()});
    return rs;
}

// The day number of a date at midnight.
inline double dayOf(int y, int m, int d)
{
    return dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value();
}

// The pop-up code keeps its state in statics (the frame record, the form registry and the
// installed data session), so the fixture resets them both before and after a test, and no test
// depends on the one that ran before it.
class ManagerPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Number and date texts follow the default locale, so it is fixed here for the same result
        // on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        screens::MdlProcessForm::resetForTests();
        // Cleared before installPopups, because clearing afterwards would drop whatever that call
        // registers.
        screens::PopFormRegistry::clear();
        GlobalProperty::installPopups(&data);
        addField("F_TEXT", Enum_FieldType::F_Text);
        addField("F_NUM", Enum_FieldType::F_Numeral, Enum_NumType::N_Float);
        addField("F_PCT", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent);
        addField("F_CURR", Enum_FieldType::F_Currency);
        addField("F_DATE", Enum_FieldType::F_Date);
        // One row with the position on it gives the pop-ups a current record to read and write.
        ds.setRows(1);
        ds.setAbsolutePosition(1);

        main.setObjectName(QStringLiteral("frmGlobalMain"));
        main.resize(420, 260);
        field = new QLineEdit(&main);
        field->setGeometry(120, 40, 180, 24);
        main.move(40, 40);
        main.show();
        screens::MdlProcessForm::setMainWindow(&main);
        // The window must be shown and active before setFocus, as keyboard focus goes only to a
        // widget in the active window.
        activate(&main);
        field->setFocus();
    }

    void TearDown() override
    {
        // Deleting one window can take another with it, so the list holds QPointers, which turn
        // null, and deleting null does nothing. main is left out because it is a member of the
        // fixture.
        QList<QPointer<QWidget>> owned;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->parentWidget() == &main)
                owned << w;
        for (const QPointer<QWidget>& w : owned)
            delete w.data();
        // Events still pending from the closed windows run while the data session is installed.
        QApplication::processEvents();
        GlobalProperty::uninstallPopups();
        screens::MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        QLocale::setDefault(QLocale::c());
    }

    // Fields are made editable. numType counts for numeral fields only; the others just keep the
    // default.
    ClsFields* addField(const char* name, Enum_FieldType type, Enum_NumType numType = Enum_NumType::N_Integer)
    {
        ClsFields* f = ds.Add(QLatin1String(name));
        f->FieldType = type;
        f->NumType = numType;
        f->Edit = true;
        f->DefinedSize = 200;
        return f;
    }

    // The field's rectangle in screen twips at 15 per pixel.
    [[nodiscard]] screens::PopRect anchor() const
    {
        // right() is the last pixel inside, hence the + 1: a field at x = 160 and 180 px wide has
        // right() 339 and ends at 340 * 15 = 5100 twips.
        const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
        return {r.left() * 15, r.top() * 15, (r.right() + 1) * 15, (r.bottom() + 1) * 15};
    }

    static void activate(QWidget* window)
    {
        // Show and close events that are still queued run first, and the second round delivers the
        // activation itself.
        QApplication::processEvents();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    [[nodiscard]] Variant value(const char* name) { return ds.Item(QString::fromLatin1(name))->GetValue(); }
    void store(const char* name, const Variant& v)
    {
        // Lives until the end of the function, so it covers the assignment below.
        datasource::QuietAssignment quiet;
        (void)ds.Item(QString::fromLatin1(name))->SetValue(v);
    }

    // Members are destroyed in reverse order: main and its child windows go first, then the data
    // source they point to, then the session.
    MemoryData data;
    ClsRecordset ds;
    QWidget main;
    QLineEdit* field = nullptr;
};

} // namespace qv::manager::test
