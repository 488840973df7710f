// The product data source's events reach the controller through one small listener; the write is
// the records base's one row save, so a product save answers like every other record save.
#include "clsproduct.h"

#include "productstexts.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdldatasource.h"
#include "recordwrite.h"
#include "proxy/datacenter.h"
#include "recordset.h"
#include "rowtext.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::products {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

const QString kProductTable = QStringLiteral("TBLPRODUCT");
const QString kProductKey = QStringLiteral("F_PRDID");

using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::names;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::typed;
using fieldevents::When;

fieldevents::Opener templateList(bool startWithText = false)
{
    return keyList("F_PRDTID", "PRDTMPLT_NAME", "TBLPRDTMPLT", "F_PRDTID", "F_PRDTNAME", startWithText);
}

// A type name nobody has yet is a new type: kept as typed, made with its unit when the product is
// saved.
fieldevents::LookupRule typeLookup()
{
    fieldevents::LookupRule rule = lookup("PRDTMPLT_NAME", 0, "TBLPRDTMPLT", {typed("F_PRDTNAME")},
                                          {{"F_PRDTID", "F_PRDTID", {}}}, templateList(true));
    rule.keepsUnknownText = true;
    return rule;
}

fieldevents::Opener lineList(bool startWithText = false)
{
    return keyList("F_PRDLINEID", "PRDLINE_DESCRIPT", "TBLPRDLINE", "F_PRDLINEID", "F_PRDLINEDESCRIPT", startWithText);
}

// A line name nobody has yet is a new line: kept as typed, made under the product's type when the
// product is saved.
fieldevents::LookupRule lineLookup()
{
    fieldevents::LookupRule rule = lookup("PRDLINE_DESCRIPT", 0, "TBLPRDLINE", {typed("F_PRDLINEDESCRIPT")},
                                          {{"F_PRDLINEID", "F_PRDLINEID", {}}}, lineList(true));
    rule.keepsUnknownText = true;
    return rule;
}

// The units suggested for a type, those of the language in use.
fieldevents::Opener unitList()
{
    fieldevents::Opener o = fieldevents::textList("TUCPRDUNIT", "F_PRDUNIT");
    o.sourceOf = [](const fieldevents::Event&) { return QStringLiteral("Select F_PRDUNIT, F_LANGUAGE from TUCPRDUNIT"); };
    return o;
}

// The company that makes the product (a competitor's for a competitor's product), among the
// accounts the user reads: picked from the account list, whose New makes one; a name no account
// has opens the list at it, with New taking the name typed.
fieldevents::Opener companyPicker()
{
    return fieldevents::accountPicker();
}

const fieldevents::FieldEvents& productFields()
{
    static const fieldevents::FieldEvents events(
        {{"PRDTMPLT_NAME", When::Always, {}, templateList(), {}},
         {"PRDLINE_DESCRIPT", When::Always, {}, lineList(), {}},
         {"F_DESCRIPT", When::Always, {}, plain(Popup::Text), {}},
         {"ACC_SNAME", When::NotInQuery, {}, companyPicker(), {}},
         {"PRDTMPLT_UNIT", When::Always, {}, unitList(), {}}},
        {{QStringLiteral("PRDTMPLT_NAME"), names({"F_PRDTID", "PRDTMPLT_NAME"})},
         {QStringLiteral("PRDLINE_DESCRIPT"), names({"F_PRDLINEID", "PRDLINE_DESCRIPT"})},
         {QStringLiteral("ACC_SNAME"), names({"F_ACCID", "ACC_SNAME"})}},
        {typeLookup(), lineLookup(),
         lookup("ACC_SNAME", 2, "TBLACCOUNT", {typed("F_ACCSNAME")}, {{"F_ACCID", "F_ACCID", {}}},
                fieldevents::accountNotFound())});
    return events;
}


// The end of keeping a typed name: a name no row has (id empty) is made as a new row of its table,
// the field shows the name as the table spells it, and the product's key points at the row.
qint32 pointAtNamed(records::RecordController::SaveTransaction& save, ClsRecordset& ds, ClsFields* key, QString id, const QString& name,
                    const QString& storedName, const QString& shownField, const recordwrite::RecordTable& table,
                    const sqlliteral::RowText& row)
{
    if (id.isEmpty()) {
        const Result<QString> made = save.server().NewGUID();
        if (!made.ok())
            return save.fail(records::Failed);
        id = made.value();
        if (recordwrite::insertRecord(save.server(), table, id, row) < 0)
            return save.failCall();
    }
    if (storedName != name) {
        if (ClsFields* shown = records::RecordController::fieldOf(ds, shownField))
            (void)shown->SetValue(Variant::fromString(storedName), 0);
    }
    if (key->GetValue(0).displayText() != id)
        (void)key->SetValue(Variant::fromString(id), 0);
    return records::Saved;
}

} // namespace

class ClsProduct::Events : public datasource::ClsRecordsetListener {
public:
    explicit Events(ClsProduct& owner) : m_owner(owner) {}
    // Runs after the base's question: a product the server would not delete (still in use, or no
    // right) is refused while its row is still in the list, so the row never leaves it.
    void DeleteRecordBefore(bool& cancel) override
    {
        if (!cancel && !m_owner.serverWouldDelete())
            cancel = true;
    }
    // A deletion said Yes to reaches the server at once.
    void DeleteRecordAfter() override { (void)m_owner.ProductsRecordset.UpdateRecord(); }

private:
    ClsProduct& m_owner;
};

ClsProduct::ClsProduct(QObject* parent) : QObject(parent), m_events(std::make_unique<Events>(*this))
{
    declareList({.sources = {{&ProductsRecordset, {}, {}}},
                 .keyField = kProductKey,
                 .scopes = {{1, QStringLiteral("ProductAllProduct"), true, 902}},
                 .fetchSource = QStringLiteral("EventProductsRecordset_DataSourceInitUser"),
                 .asksBeforeDelete = true});
    ProductsRecordset.addListener(m_events.get());
}

ClsProduct::~ClsProduct()
{
    leaveList();
    ProductsRecordset.removeListener(m_events.get());
}

const fieldevents::FieldEvents* ClsProduct::fieldTable() const
{
    return &productFields();
}

qint32 ClsProduct::keepTemplate(SaveTransaction& save)
{
    // A type is a name with its unit, shared by every product of both: the product names the one
    // of its typed name and unit, made when there is none yet.
    ClsRecordset& ds = ProductsRecordset;
    const QString name = valueOf(ds, QStringLiteral("PRDTMPLT_NAME")).displayText().trimmed();
    const QString unit = valueOf(ds, QStringLiteral("PRDTMPLT_UNIT")).displayText().trimmed();
    ClsFields* key = fieldOf(ds, QStringLiteral("F_PRDTID"));
    if (!key)
        return records::Saved;
    const bool unitChanged = ds.EditStatus() == Enum_EditStatus::E_Modify
        ? client::IsValueChanged(ds.GetModifyValue(QStringLiteral("PRDTMPLT_UNIT")), valueOf(ds, QStringLiteral("PRDTMPLT_UNIT")))
        : !unit.isEmpty();
    if (name.isEmpty()) {
        // A unit is its type's: a unit given without a type has nowhere to be kept and would be lost
        // after the save. The save is refused and the edit kept, so a type can be named.
        if (unitChanged && !unit.isEmpty()) {
            save.rollBack();
            ProductsTexts::inform(ProductsTexts::Error, ProductsTexts::UnitWithoutType);
            return records::Failed;
        }
        if (!key->GetValue(0).displayText().isEmpty())
            (void)key->SetValue(Variant::null(), 0);
        return records::Saved;
    }
    proxy::DataCenter& server = save.server();
    Recordset found;
    if (server.OpenRecordsetByString(found, QStringLiteral("SELECT F_PRDTID, F_UNIT, F_PRDTNAME FROM TBLPRDTMPLT WHERE F_PRDTNAME = ")
                                                + sqlliteral::quoteText(name))
        != 0)
        return save.failCall();
    // A type picked by its name keeps its own unit; a unit typed or picked names the type of that
    // name and unit; without a unit the type named already, else the first of the name.
    const QString current = key->GetValue(0).displayText();
    const int idColumn = found.fieldIndex(u"F_PRDTID");
    const int unitColumn = found.fieldIndex(u"F_UNIT");
    QString id;
    QString idUnit;
    QString byUnit;
    QString first;
    QString firstUnit;
    QString unitless; // a type of the name saved without a unit
    // The name as the types have it (the look-up matches any case).
    QString storedName = name;
    for (int row = 0; idColumn >= 0 && unitColumn >= 0 && row < found.recordCount(); ++row) {
        const QString rowId = found.value(row, idColumn).displayText();
        const QString rowUnit = found.value(row, unitColumn).displayText();
        if (first.isEmpty()) {
            first = rowId;
            firstUnit = rowUnit;
            if (const int nameColumn = found.fieldIndex(u"F_PRDTNAME"); nameColumn >= 0)
                storedName = found.value(row, nameColumn).displayText();
        }
        if (rowId == current) {
            id = rowId;
            idUnit = rowUnit;
        }
        if (byUnit.isEmpty() && !unit.isEmpty() && rowUnit.compare(unit, Qt::CaseInsensitive) == 0)
            byUnit = rowId;
        if (unitless.isEmpty() && rowUnit.trimmed().isEmpty())
            unitless = rowId;
    }
    // A unit given to a name whose type has none completes that type: no second type of the name
    // is made for it.
    if (!unit.isEmpty() && byUnit.isEmpty() && !unitless.isEmpty()) {
        if (server.Update(QStringLiteral("TBLPRDTMPLT"), QStringLiteral("F_UNIT=") + sqlliteral::quoteText(unit), QString(),
                          QStringLiteral("F_PRDTID=") + sqlliteral::quoteText(unitless))
            < 0)
            return save.failCall();
        byUnit = unitless;
    }
    if (unitChanged && !unit.isEmpty()) {
        id = byUnit;
    } else if (id.isEmpty() && unit.isEmpty() && !first.isEmpty()) {
        id = first;
        idUnit = firstUnit;
    } else if (id.isEmpty() && !unit.isEmpty()) {
        id = byUnit;
    }
    if (!id.isEmpty() && !(unitChanged && !unit.isEmpty())) {
        if (ClsFields* shown = fieldOf(ds, QStringLiteral("PRDTMPLT_UNIT")))
            (void)shown->SetValue(Variant::fromString(idUnit), 0);
    }
    sqlliteral::RowText row;
    row.text(QStringLiteral("F_PRDTNAME"), storedName).textOrNull(QStringLiteral("F_UNIT"), unit);
    return pointAtNamed(save, ds, key, id, name, storedName, QStringLiteral("PRDTMPLT_NAME"),
                        {QStringLiteral("TBLPRDTMPLT"), QStringLiteral("F_PRDTID")}, row);
}

qint32 ClsProduct::keepLine(SaveTransaction& save)
{
    // A line is a name under a type: the product names the line of its typed name (the one of its
    // own type first), made under its type when no line has the name, so that no name is made twice.
    ClsRecordset& ds = ProductsRecordset;
    const QString name = valueOf(ds, QStringLiteral("PRDLINE_DESCRIPT")).displayText().trimmed();
    ClsFields* key = fieldOf(ds, QStringLiteral("F_PRDLINEID"));
    if (!key)
        return records::Saved;
    if (name.isEmpty()) {
        if (!key->GetValue(0).displayText().isEmpty())
            (void)key->SetValue(Variant::null(), 0);
        return records::Saved;
    }
    const QString type = valueOf(ds, QStringLiteral("F_PRDTID")).displayText();
    proxy::DataCenter& server = save.server();
    Recordset found;
    if (server.OpenRecordsetByString(found, QStringLiteral("SELECT F_PRDLINEID, F_PRDTID, F_PRDLINEDESCRIPT FROM TBLPRDLINE "
                                                           "WHERE F_PRDLINEDESCRIPT = ")
                                                + sqlliteral::quoteText(name))
        != 0)
        return save.failCall();
    const QString current = key->GetValue(0).displayText();
    const int idColumn = found.fieldIndex(u"F_PRDLINEID");
    const int typeColumn = found.fieldIndex(u"F_PRDTID");
    const int nameColumn = found.fieldIndex(u"F_PRDLINEDESCRIPT");
    // The line named already, else one of the product's type, else the first of the name.
    int chosen = -1;
    int rank = 0;
    for (int row = 0; idColumn >= 0 && row < found.recordCount(); ++row) {
        const int rowRank = found.value(row, idColumn).displayText() == current                         ? 3
                            : typeColumn >= 0 && found.value(row, typeColumn).displayText() == type ? 2
                                                                                                     : 1;
        if (rowRank > rank) {
            chosen = row;
            rank = rowRank;
        }
    }
    QString id = chosen >= 0 ? found.value(chosen, idColumn).displayText() : QString();
    const QString storedName = chosen >= 0 && nameColumn >= 0 ? found.value(chosen, nameColumn).displayText() : name;
    sqlliteral::RowText row;
    row.text(QStringLiteral("F_PRDLINEDESCRIPT"), name).textOrNull(QStringLiteral("F_PRDTID"), type);
    return pointAtNamed(save, ds, key, id, name, storedName, QStringLiteral("PRDLINE_DESCRIPT"),
                        {QStringLiteral("TBLPRDLINE"), QStringLiteral("F_PRDLINEID")}, row);
}

void ClsProduct::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    if (fieldName == u"PRDTMPLT_NAME" && ProductsRecordset.EditStatus() != Enum_EditStatus::E_Query) {
        Recordset types;
        client::MdlDataCenter* server = session();
        if (server && server->DCenterOpenRecordsetByString(types, QStringLiteral("SELECT F_PRDTID FROM TBLPRDTMPLT")) == 0
            && types.isOpen() && types.recordCount() == 0) {
            ProductsTexts::inform(ProductsTexts::Information, ProductsTexts::NoTypeYet);
            return;
        }
    }
    ListController::ButtonEvents(fieldName, rect, form);
}

bool ClsProduct::serverWouldDelete()
{
    ClsRecordset& ds = ProductsRecordset;
    const Enum_EditStatus status = ds.EditStatus();
    if (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy)
        return true; // not stored yet
    const QString key = records::RecordController::valueOf(ds, kProductKey).displayText();
    if (key.isEmpty())
        return true;
    // The deletion is tried in a transaction that is always rolled back: the server's own rules
    // decide, and its refusal is reported as the save would report it.
    auto trial = SaveTransaction::open(QStringLiteral("m_SaveProductsToDB"));
    if (!trial)
        return true; // no session: the save itself reports it
    const qint32 answer = trial->run([&]() -> qint32 {
        if (recordwrite::deleteRecord(trial->server(), {kProductTable, kProductKey}, key) < 0)
            return trial->failCall();
        trial->rollBack();
        return records::Saved;
    });
    return answer == records::Saved;
}

qint32 ClsProduct::m_SaveProductsToDB()
{
    // Pictures, notes, attachments and category rows of a deleted product go with it (the
    // database's cascades and the server's rules); a product still named elsewhere is refused, and
    // its row comes back.
    QString stored;
    bool adding = false;
    const auto named = [this](SaveTransaction& save) -> qint32 {
        if (const qint32 typed = keepTemplate(save); typed != records::Saved)
            return typed;
        return keepLine(save);
    };
    return saveListRow(QStringLiteral("m_SaveProductsToDB"), {.table = kProductTable, .keyField = kProductKey}, stored, adding,
                       {.before = named, .refusedDeletionComesBack = true});
}

} // namespace qv::products
