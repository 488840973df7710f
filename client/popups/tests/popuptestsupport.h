// What the pop-up tests share: a host window with a field to open pop-ups beside, a data source with
// one field of each kind the pop-ups write, list sources answered from memory, and message boxes
// recorded instead of shown.
#pragma once

#include "clsrecordset.h"
#include "mdlprocessform.h"
#include "popformregistry.h"
#include "popupregistration.h"
#include "popupservices.h"

#include "datevalue.h"
#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

namespace qv {
// Values show as their kind and text in failures.
inline void PrintTo(const Variant& value, std::ostream* out)
{
    *out << varTypeName(value.type()).toStdString() << " " << value.displayText().toStdString();
}
} // namespace qv

namespace qv::popups::test {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_DateType;
using datasource::Enum_EditStatus;
using datasource::Enum_FieldType;
using datasource::Enum_NumType;

// List sources from memory; a name that is not held fails as an unreadable source does.
class MemoryPort : public PopupDataPort {
public:
    qint16 openRecordsetByString(Recordset& rs, const QString& text) override
    {
        opened << text;
        const auto it = sources.constFind(text);
        if (it == sources.cend())
            return -1;
        rs = *it;
        (void)rs.moveFirst();
        return 0;
    }
    Variant serverTimeOfDay() override { return timeOfDay; }
    void showError(const QString& name) override { errors << name; }
    // The rows of a list id: none under the no-rows condition, those of one account under an
    // account condition, all of them otherwise.
    qint16 openRecordsetByID(Recordset& rs, qint32 listId, const QString& condition, const QString& orderBy,
                             const QString&, const QString& masterRecordID) override
    {
        listCalls.append({listId, condition, orderBy, masterRecordID});
        const auto it = lists.constFind(listId);
        if (it == lists.cend())
            return -1;
        const QString account = condition.startsWith(QLatin1String("F_ACCID='")) ? condition.mid(9).chopped(1) : QString();
        const int accountColumn = it->fieldIndex(u"F_ACCID");
        rs = it->filtered([&](const Recordset& rows, int row) {
            if (condition == QLatin1String(" 1 <> 1 "))
                return false;
            return account.isEmpty() || accountColumn < 0
                || rows.value(row, accountColumn).displayText() == account;
        });
        (void)rs.moveFirst();
        return 0;
    }

    struct ListCall {
        qint32 listId = 0;
        QString condition;
        QString orderBy;
        QString masterRecordID;
    };
    QHash<qint32, Recordset> lists;
    QList<ListCall> listCalls;
    QHash<QString, Recordset> sources;
    QStringList opened;
    QStringList errors;
    Variant timeOfDay;
};

// A source with the named columns and rows.
inline Recordset source(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    QList<FieldInfo> fields;
    for (int c = 0; c < columns.size(); ++c) {
        VarType type = VarType::String;
        for (const QList<Variant>& row : rows) {
            if (!row.value(c).isMissing()) {
                type = row.value(c).type();
                break;
            }
        }
        fields.append(FieldInfo{columns.at(c), type, 50, true});
    }
    Recordset rs(fields);
    for (const QList<Variant>& row : rows)
        (void)rs.appendRow(row);
    return rs;
}

inline Variant text(const char* s)
{
    return Variant::fromString(QString::fromUtf8(s));
}

inline double dayOf(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return dates::fromDateTime(QDate(y, m, d), QTime(h, n, s)).value();
}

// Refuses the changes of one field (the data source's ModifyBefore handler cancels them).
class Refuser : public datasource::ClsRecordsetListener {
public:
    void ModifyBefore(const QString& FieldName, const Variant&, bool& Cancel) override
    {
        if (FieldName.compare(field, Qt::CaseInsensitive) == 0)
            Cancel = true;
    }
    QString field;
};

class PopupTest : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        screens::MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        registerPopupForms();
        setPopupDataPort(&port);
        port.sources.insert(QStringLiteral("PROB"), [] {
            QList<QList<Variant>> rows;
            for (int i = 0; i <= 100; i += 10)
                rows.append({Variant::fromString(QString::number(i))});
            return source({"PROB"}, rows);
        }());
        addField("F_TEXT", Enum_FieldType::F_Text);
        addField("F_NUM", Enum_FieldType::F_Numeral, Enum_NumType::N_Float);
        addField("F_PCT", Enum_FieldType::F_Numeral, Enum_NumType::N_Percent);
        addField("F_CURR", Enum_FieldType::F_Currency);
        addField("F_DATE", Enum_FieldType::F_Date);
        addField("F_ID", Enum_FieldType::F_Numeral, Enum_NumType::N_Integer);
        addField("F_NAME", Enum_FieldType::F_Text);
        ds.setRows(1);
        ds.setAbsolutePosition(1);
        ds.addListener(&refuser);

        host.setObjectName(QStringLiteral("Host"));
        host.resize(420, 260);
        field = new QLineEdit(&host);
        field->setGeometry(120, 40, 180, 24);
        host.move(40, 40);
        host.show();
        activate(&host);
        field->setFocus();
    }

    void TearDown() override
    {
        // Pop-ups owned by the host go with it; those they own go with them.
        QList<QPointer<QWidget>> owned;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &host && w->parentWidget() == &host)
                owned << w;
        for (const QPointer<QWidget>& w : owned)
            delete w.data();
        screens::MdlProcessForm::resetForTests();
        screens::PopFormRegistry::clear();
        setPopupDataPort(nullptr);
        QLocale::setDefault(QLocale::c());
    }

    ClsFields* addField(const char* name, Enum_FieldType type, Enum_NumType numType = Enum_NumType::N_Integer)
    {
        ClsFields* f = ds.Add(QLatin1String(name));
        f->FieldType = type;
        f->NumType = numType;
        f->Edit = true;
        f->DefinedSize = 200;
        return f;
    }

    // The anchor rectangle of the field, screen twips at 15 per pixel.
    [[nodiscard]] screens::PopRect anchor() const
    {
        const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
        return {r.left() * 15, r.top() * 15, (r.right() + 1) * 15, (r.bottom() + 1) * 15};
    }

    // The line selected, -1 for none (the list's current line alone is no choice).
    static int selectedLine(QListWidget* list)
    {
        const QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? -1 : list->row(items.first());
    }

    // The opener has the focus back once its window is active again.
    [[nodiscard]] bool openerHasFocus()
    {
        QApplication::processEvents();
        return host.focusWidget() == field;
    }

    // Window activations the code asked for land first, then window becomes the active one.
    static void activate(QWidget* window)
    {
        QApplication::processEvents();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    [[nodiscard]] Variant value(const char* name) { return ds.Item(QString::fromLatin1(name))->GetValue(); }
    void store(const char* name, const Variant& v)
    {
        datasource::QuietAssignment quiet;
        (void)ds.Item(QString::fromLatin1(name))->SetValue(v);
    }

    std::shared_ptr<ui::RecordingMessageBoxPort> boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort scopedBoxes{boxes};
    MemoryPort port;
    ClsRecordset ds;
    Refuser refuser;
    QWidget host;
    QLineEdit* field = nullptr;
};

} // namespace qv::popups::test
