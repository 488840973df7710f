// What the grid pop-up tests share: the client's own field definitions and column titles (the
// local database as the build makes it), lists answered from memory by list id, a parent record
// whose owner can refuse a key, a save or a new row, and the error and information boxes recorded.
#pragma once

#include "popuptestsupport.h"

#include "gridpopup.h"
#include "pickconditions.h"

#include "db/connection.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "screenports.h"
#include "grid.h"
#include "griderrorbox.h"
#include "localdatabase.h"
#include "localtemplate.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTemporaryDir>

#include <iostream>

namespace qv::popups::test {

using datasource::Enum_EditRecord;

// The owner of a record: saves what it is asked to, unless told to refuse.
class RecordOwner : public datasource::ClsRecordsetListener {
public:
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        ++saves;
        // A failed save keeps the change pending (a refusal by the server would undo it).
        Update_Succeed = refuseSave ? Enum_EditRecord::E_Defeat : Enum_EditRecord::E_Succeed;
    }
    void ModifyBefore(const QString& FieldName, const Variant&, bool& Cancel) override
    {
        modified << FieldName;
        if (refusedFields.contains(FieldName, Qt::CaseInsensitive))
            Cancel = true;
    }
    void NewRecordBefore(bool& Cancel) override { Cancel = refuseNew; }
    void DataSourceInitUser(const QString&, const QString&) override
    {
        if (source)
            source->SFRecordset = initial;
    }

    ClsRecordset* source = nullptr;
    Recordset initial;
    QStringList refusedFields;
    QStringList modified;
    bool refuseSave = false;
    bool refuseNew = false;
    int saves = 0;
};

// The rights the pop-ups ask: every right granted unless denied by (module, scope, operation).
class FakeRights : public screens::ScreenRights {
public:
    bool LoadFromDB(qint32&, QString&) override { return true; }
    bool HavePermission(qint32 module, qint32 scope, qint32 operation, std::optional<qint32>) override
    {
        asked << QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation);
        return !denied.contains(QStringLiteral("%1,%2,%3").arg(module).arg(scope).arg(operation));
    }
    QStringList denied;
    QStringList asked;
};

class GridPopupTest : public PopupTest {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString path = s_dir->filePath(QStringLiteral("Base.idb"));
        s_path = path;
        const Status built =
            qv::schema::testing::LocalTemplate::build(path, localdb::sqlFilesOf(QStringLiteral(QUORVEL_LOCALDB_DIR)));
        ASSERT_TRUE(built.ok()) << built.error().description.toStdString();
        Result<Recordset> fields = localdb::readViewFields(path);
        ASSERT_TRUE(fields.ok());
        s_fields = new Recordset(std::move(fields).value());
        db::Connection::Options options;
        options.path = path;
        options.systemViews = false;
        auto opened = db::Connection::open(options);
        ASSERT_TRUE(opened.ok());
        auto titles = opened.value()->query(QStringLiteral("SELECT * FROM ViewTitles ORDER BY ColumnName, Ordinal"));
        ASSERT_TRUE(titles.ok());
        s_titles = new Recordset(std::move(titles).value());
    }
    static void TearDownTestSuite()
    {
        delete s_fields;
        delete s_titles;
        delete s_dir;
        s_fields = s_titles = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        PopupTest::SetUp();
        setViewFields(s_fields);
        setViewTitles(s_titles);
        setPopupRights(&rights);
        PickConditions::instance().clear();
        dialogs::ErrorReporter::instance().setBoxRunner([this](QDialog& box) {
            QStringList texts{box.windowTitle()};
            for (const QLabel* label : box.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            for (const QTextEdit* edit : box.findChildren<QTextEdit*>())
                texts << edit->toPlainText();
            for (const QPlainTextEdit* edit : box.findChildren<QPlainTextEdit*>())
                texts << edit->toPlainText();
            infoBoxes << texts.join(QLatin1Char('|'));
            box.close();
        });
        port.lists.insert(5, users());
        port.lists.insert(2, accounts());
        grid::setGridErrorBoxRunner([this](dialogs::FrmShowErr& box) {
            gridErrors << box.titleLine() + QLatin1Char('|') + box.description();
        });
    }

    void TearDown() override
    {
        // Pop-ups freed on close go before the records they point at.
        QApplication::processEvents();
        PopupTest::TearDown();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setViewFields(nullptr);
        setViewTitles(nullptr);
        setPopupRights(nullptr);
        PickConditions::instance().clear();
        dialogs::ErrorReporter::instance().setBoxRunner({});
        grid::setGridErrorBoxRunner({});
        for (const QString& e : gridErrors)
            std::cerr << "grid error box: " << e.toStdString() << "\n";
    }

    static Recordset users()
    {
        QList<QList<Variant>> rows;
        const char* names[][4] = {{"alice", "Adams", "Alice", "Sales"},   {"bob", "Brown", "Bob", "Sales"},
                                  {"carol", "Clark", "Carol", "Support"}, {"dave", "Dean", "Dave", "Sales"},
                                  {"erin", "Evans", "Erin", "Support"},   {"frank", "Ford", "Frank", "Sales"}};
        for (int i = 0; i < 6; ++i)
            rows.append({Variant::fromLong(101 + i), text(names[i][0]), text(names[i][1]), text(names[i][2]),
                         text("Mr/Ms"), text("Representative"), Variant::null(), text(names[i][3]),
                         Variant::fromLong(i % 2 + 1)});
        return source({"F_UID", "F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_UJOBTITLE", "F_UDUTY",
                       "TEAM_NAME", "F_TEAMID"},
                      rows);
    }

    static Recordset accounts()
    {
        QList<QList<Variant>> rows;
        const char* names[][4] = {{"A-1", "Acme Tools", "Shanghai", "CN"},
                                  {"A-2", "Bright Foods", "Boston", "US"},
                                  {"A-3", "Cedar Logistics", "Hamburg", "DE"}};
        for (auto& n : names)
            rows.append({text(n[0]), text(n[1]), text("Customer"), text("Active"), text(n[2]), text(n[3]),
                         text(QByteArray(n[0]).append("-M").constData())});
        return source({"F_ACCID", "F_ACCSNAME", "F_ACCTYPE", "F_ACCSTATUS", "M_ADDR_CITY", "M_ADDR_COUNTRY", "M_ADDR_ID"},
                      rows);
    }

    // A record with text fields of these names (one row, current), saved by owner.
    static void makeRecord(ClsRecordset& rs, const QStringList& names, RecordOwner* owner, qint32 rows = 1)
    {
        for (const QString& name : names) {
            ClsFields* f = rs.Add(name);
            f->FieldType = Enum_FieldType::F_Text;
            f->Edit = true;
            f->DefinedSize = 200;
        }
        QList<FieldInfo> columns;
        for (const QString& name : names)
            columns.append(FieldInfo{name, VarType::String, 200, true});
        owner->initial = Recordset(columns);
        for (qint32 r = 0; r < rows; ++r)
            (void)owner->initial.appendRow(QList<Variant>(names.size(), Variant::null()));
        owner->source = &rs;
        rs.addListener(owner);
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)rs.InitDataSource();
        if (rows > 0)
            rs.setAbsolutePosition(1);
    }

    // A record with the fields of a client view, no rows, saved by owner.
    static void makeFromView(ClsRecordset& rs, const char* view, RecordOwner* owner)
    {
        ASSERT_FALSE(rs.ReadFieldsInformation(viewFields(), QString::fromLatin1(view)));
        QList<FieldInfo> columns;
        for (const ClsFields* f : rs.NewEnum())
            columns.append(FieldInfo{f->Name, VarType::Empty, 0, true});
        owner->initial = Recordset(columns);
        owner->source = &rs;
        rs.addListener(owner);
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        (void)rs.InitDataSource();
    }

    static Variant valueIn(ClsRecordset& rs, const char* name, qint32 row = 0)
    {
        return valueOf(&rs, QString::fromLatin1(name), row);
    }

    static void put(ClsRecordset& rs, const char* name, const Variant& v, qint32 row = 0)
    {
        datasource::QuietAssignment quiet;
        (void)fieldOf(&rs, QString::fromLatin1(name))->SetValue(v, row);
    }

    // The pop-up that a launcher opened last, its set-up run as at its first activation.
    template<class Form>
    Form* newest()
    {
        const QList<QWidget*> forms = screens::MdlProcessForm::PopFrms();
        QPointer<Form> form = forms.isEmpty() ? nullptr : qobject_cast<Form*>(forms.last());
        if (form) {
            activate(form);
            if (form)
                form->Form_Activate();
            QApplication::processEvents();
        }
        // A set-up that failed has closed the pop-up meanwhile.
        return form && form->isVisible() ? form.data() : nullptr;
    }

    // Every shown button and labelled field of the box (a label's key goes to its buddy) has an
    // access key of its own; at least `least` of them show.
    static void expectOwnAccessKeys(QWidget* box, int least)
    {
        QStringList texts;
        for (const QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(box) && !b->text().isEmpty())
                texts << b->text();
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisibleTo(box) && l->buddy())
                texts << l->text();
        QStringList seen;
        for (const QString& text : texts) {
            const QString key = QKeySequence::mnemonic(text).toString();
            EXPECT_FALSE(key.isEmpty()) << text.toStdString() << " has no access key";
            EXPECT_FALSE(seen.contains(key)) << text.toStdString() << " repeats " << key.toStdString();
            seen << key;
        }
        EXPECT_GE(texts.size(), least) << texts.join(u'|').toStdString();
    }

    // Puts the focus into the pop-up's grid, as the user's click would.
    static void focusGrid(GridPopup* form)
    {
        activate(form);
        form->Grid1()->setFocus();
        QApplication::processEvents();
    }

    // The grid's user command, as its button raises it.
    static void command(GridPopup* form, const char* name)
    {
        static_cast<grid::GridListener*>(form)->UserCommand(QString::fromLatin1(name));
        QApplication::processEvents();
    }

    static void screenshot(QWidget* window, const QString& name)
    {
        QDir().mkpath(QStringLiteral(QUORVEL_SCREENSHOT_DIR));
        window->grab().save(QStringLiteral(QUORVEL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline QString s_path;
    static inline Recordset* s_fields = nullptr;
    static inline Recordset* s_titles = nullptr;
    FakeRights rights;
    QStringList infoBoxes;
    QStringList gridErrors;
};

} // namespace qv::popups::test
