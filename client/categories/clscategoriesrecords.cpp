// The buttons are rows of the shared field-event tables: the common rows, then the kind's. A stage
// list is read over the opportunity's sales method as a quoted literal, with a blank before "order by".
#include "clscategoriesrecords.h"

#include "clspickcategory.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "pickercontrollers.h"
#include "poplaunchers.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::categories {

using fieldevents::ButtonRule;
using fieldevents::Event;
using fieldevents::Opener;
using fieldevents::Popup;
using fieldevents::When;

namespace {

// Fills a PickNew opener: keyField is the column of this list that takes the picked key, code the
// number of the picker's list. Each pair names this list's column first and the picker's second,
// so {"CAT_NAME", "F_CATNAME"} shows the picked category's name beside its key.
Opener pickNew(const char* keyField, qint32 code, fieldevents::Pairs pairs)
{
    Opener o = fieldevents::plain(Popup::PickNew);
    o.keyField = QLatin1String(keyField);
    o.list = code;
    o.pairs = std::move(pairs);
    return o;
}

// Filled as in pickNew, but it opens the NewDelete pop-up. That pop-up looks up the list through
// the controller it gets as its parent, so a rule using this opener works only with an event that
// carries the controller, as ButtonEvents below passes it.
Opener rowsOf(const char* keyField, qint32 code, fieldevents::Pairs pairs)
{
    Opener o = fieldevents::plain(Popup::NewDelete);
    o.keyField = QLatin1String(keyField);
    o.list = code;
    o.pairs = std::move(pairs);
    return o;
}

// The needs list names the columns that the button depends on, and before is a step run with the
// press. It defaults to an empty function, and among the rules here only the F_CATVALUE one gives
// it, to lend its row to the picker.
ButtonRule rule(const char* field, When when, QStringList needs, Opener open,
                std::function<void(const Event&)> before = {})
{
    return ButtonRule{QLatin1String(field), when, std::move(needs), std::move(open), std::move(before)};
}

// The pairs that a picked account fills in: its short name, its address key and five address
// columns. The prefix is put before the target columns only: "" gives ADDR_CITY and "O_" gives
// O_ADDR_CITY, both from M_ADDR_CITY. Key and texts are written from the same picked row, so the
// shown address matches the key in addressKey.
fieldevents::Pairs accountPairs(const char* addressKey, const char* prefix)
{
    const QString p = QLatin1String(prefix);
    return {{QStringLiteral("ACC_SNAME"), QStringLiteral("F_ACCSNAME"), {}},
            {QLatin1String(addressKey), QStringLiteral("M_ADDR_ID"), {}},
            {p + QStringLiteral("ADDR_DETAIL"), QStringLiteral("M_ADDR_DETAIL"), {}},
            {p + QStringLiteral("ADDR_CITY"), QStringLiteral("M_ADDR_CITY"), {}},
            {p + QStringLiteral("ADDR_PROVINCE"), QStringLiteral("M_ADDR_PROVINCE"), {}},
            {p + QStringLiteral("ADDR_COUNTRY"), QStringLiteral("M_ADDR_COUNTRY"), {}},
            {p + QStringLiteral("ADDR_POSTALCODE"), QStringLiteral("M_ADDR_POSTALCODE"), {}}};
}

// A text list of the user's own entries plus the shared ones kept under F_UID -1. For
// userList("TPCACCTYPE", "F_ACCTYPE") and user 12 the source is "Select F_ACCTYPE from TPCACCTYPE
// where F_UID=12 or F_UID=-1"; with no session the number is 0.
Opener userList(const char* table, const char* column)
{
    Opener o = fieldevents::textList("", column);
    const QString select = QStringLiteral("Select %1 from %2 where F_UID=").arg(QLatin1String(column), QLatin1String(table));
    // The text is captured by value, since the opener lives on in a static table long after this
    // function returns. The user is read from the event at each press, so a later login gets its
    // own entries.
    o.sourceOf = [select](const Event& e) {
        return select + QString::number(e.session ? e.session->UserID : 0) + QStringLiteral(" or F_UID=-1");
    };
    return o;
}

// Gives the field table of a kind. The three tables are built once and shared by all controllers,
// so a rule must not keep anything of one controller or row: what changes from press to press has
// to come from the Event.
const fieldevents::FieldEvents& fieldsOf(ClsCategoriesRecords::Kind kind, qint32 pickerCode)
{
    // Puts the three common buttons first and adds those of the kind, so a new common button
    // belongs in the list at the top and a new kind needs a case in the switch.
    const auto make = [](ClsCategoriesRecords::Kind k, qint32 code) {
        QList<ButtonRule> buttons{
            // Also in query mode, so that the list can be queried by category.
            rule("CAT_NAME", When::Always, {}, pickNew("F_CATID", code, {{"CAT_NAME", "F_CATNAME", {}}})),
            rule("F_CATVALUE", When::NotInQuery, {QStringLiteral("F_CATID")},
                 pickNew("F_CATVALUE", 7, {{"F_CATVALUE", "F_CATVALUE", {}}}),
                 [](const Event& e) {
                     // The value picker needs the row whose category limits its list, so this data
                     // source is lent to it. The picker is shared with other lists and keeps a
                     // plain pointer, hence the lending at each press: the last list that opened
                     // it is the one it reads. A picker of another type, or none, is passed over.
                     if (auto* values = dynamic_cast<ClsPickCategroyValue*>(
                             popups::pickerController(popups::PickerGroup::CategoryValue)))
                         values->CategoryRecordset = &e.ds;
                 }),
            rule("F_COMMENTS", When::Always, {}, fieldevents::plain(Popup::Text)),
        };
        switch (k) {
        case ClsCategoriesRecords::Kind::Opportunity: {
            Opener revenue = fieldevents::plain(Popup::Currency);
            revenue.source = QStringLiteral("OpportunityRevenue");
            // The currency's key goes to FORE_CURR_IDX, while its code and sign fill the two
            // columns the user sees. All three come from one picked row and must stay together.
            Opener currency = fieldevents::plain(Popup::Pick);
            currency.keyField = QStringLiteral("FORE_CURR_IDX");
            currency.listKey = QStringLiteral("F_CURRIDX");
            currency.listName = QStringLiteral("PickCurrency");
            currency.source = QStringLiteral("TURCURRENCY");
            currency.pairs = {{"FORE_CURR_CODE", "F_CURRCODE", {}}, {"FORE_CURR_SIGN", "F_CURRSIGN", {}}};
            Opener stages = fieldevents::keyList("F_SSTAGEIDX", "SSTAGE_NAME", "", "F_SSTAGEIDX", "F_SSTAGENAME");
            // The select is built at the press, because the stages depend on the sales method of
            // the current row: method 3 lists only the rows whose F_SMETHODIDX is 3, in stage
            // order. The button's rule names F_SMETHODIDX as needed, so the source is meant for
            // rows that have a method.
            stages.sourceOf = [](const Event& e) {
                return QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=")
                    + sqlliteral::quoteText(
                           records::RecordController::valueOf(e.ds, QStringLiteral("F_SMETHODIDX")).displayText())
                    + QStringLiteral(" order by F_SSTAGEORDER");
            };
            // An opportunity takes the address of the picked account into its own columns, without
            // a prefix, and the address key into F_OPPADDRID. The user can afterwards choose
            // another address through ADDR_DETAIL, which writes the same key.
            buttons << rule("ACC_SNAME", When::Always, {}, pickNew("F_ACCID", 2, accountPairs("F_OPPADDRID", "")))
                    << rule("ADDR_DETAIL", When::NotInQuery, {QStringLiteral("F_ACCID")},
                            rowsOf("F_OPPADDRID", 1456, {{"ADDR_DETAIL", "F_ADDRDETAIL", {}}}))
                    << rule("ADDR_PROVINCE", When::Always, {}, fieldevents::textList("TUCPROVINCE", "F_ADDRPROVINCE"))
                    << rule("ADDR_COUNTRY", When::Always, {}, fieldevents::textList("TUCCOUNTRY", "F_ADDRCOUNTRY"))
                    << rule("FORE_REVENUE", When::Always, {}, revenue)
                    << rule("FORE_CURR_CODE", When::Always, {}, currency)
                    << rule("FORE_PROBABILITY", When::Always, {}, fieldevents::textList("PROB", "PROB"))
                    << rule("SSTAGE_NAME", When::NotInQuery, {QStringLiteral("F_SMETHODIDX")}, stages)
                    << rule("CLUESRC_DESCRIPT", When::Always, {},
                            fieldevents::keyList("F_CLUESRCIDX", "CLUESRC_DESCRIPT", "TURCLUESRC", "F_CLUESRCIDX",
                                                 "F_CLUESRCDESCRIPT"))
                    << rule("PRIM_LOGINNAME", When::NotInQuery, {},
                            rowsOf("PRIM_ID", 1450, {{"PRIM_LOGINNAME", "F_ULOGINNAME", {}}}))
                    << rule("F_OPPDESCRIPT", When::Always, {}, fieldevents::plain(Popup::Text))
                    << rule("F_OPPCLSDATE", When::Always, {}, fieldevents::plain(Popup::DateTime));
            break;
        }
        case ClsCategoriesRecords::Kind::Account:
            // An account holds its address itself, so these buttons write the M_ADDR_ columns and
            // M_ADDR_ID directly and need no F_ACCID first. Type and status come from lists that
            // differ by user.
            buttons << rule("M_ADDR_DETAIL", When::NotInQuery, {},
                            rowsOf("M_ADDR_ID", 1457, {{"M_ADDR_DETAIL", "F_ADDRDETAIL", {}}}))
                    << rule("M_ADDR_PROVINCE", When::Always, {}, fieldevents::textList("TUCPROVINCE", "F_ADDRPROVINCE"))
                    << rule("M_ADDR_COUNTRY", When::Always, {}, fieldevents::textList("TUCCOUNTRY", "F_ADDRCOUNTRY"))
                    << rule("F_ACCDESCRIPT", When::Always, {}, fieldevents::plain(Popup::Text))
                    << rule("F_ACCTYPE", When::Always, {}, userList("TPCACCTYPE", "F_ACCTYPE"))
                    << rule("F_ACCSTATUS", When::Always, {}, userList("TPCACCSTATUS", "F_ACCSTATUS"))
                    << rule("M_IND_NAME", When::NotInQuery, {},
                            rowsOf("M_IND_IDX", 1459, {{"M_IND_NAME", "F_INDNAME", {}}}))
                    << rule("PRIM_LOGINNAME", When::NotInQuery, {},
                            rowsOf("PRIM_ID", 1451, {{"PRIM_LOGINNAME", "F_ULOGINNAME", {}}}));
            break;
        case ClsCategoriesRecords::Kind::Contact:
            // A contact's columns for the picked address carry the prefix O_, and the key goes to
            // F_CNTADDRID. The prefix given to accountPairs must match the O_ columns named in the
            // rules that follow.
            buttons << rule("F_PREFIX", When::Always, {}, fieldevents::textList("TUCNAMEPREFIX", "F_PREFIX"))
                    << rule("ACC_SNAME", When::Always, {}, pickNew("F_ACCID", 2, accountPairs("F_CNTADDRID", "O_")))
                    << rule("O_ADDR_DETAIL", When::NotInQuery, {QStringLiteral("F_ACCID")},
                            rowsOf("F_CNTADDRID", 1458, {{"O_ADDR_DETAIL", "F_ADDRDETAIL", {}}}))
                    << rule("O_ADDR_PROVINCE", When::Always, {}, fieldevents::textList("TUCPROVINCE", "F_ADDRPROVINCE"))
                    << rule("O_ADDR_COUNTRY", When::Always, {}, fieldevents::textList("TUCCOUNTRY", "F_ADDRCOUNTRY"))
                    << rule("PRIM_LOGINNAME", When::NotInQuery, {},
                            rowsOf("PRIM_ID", 1452, {{"PRIM_LOGINNAME", "F_ULOGINNAME", {}}}));
            break;
        }
        // The two empty lists are the rules for emptied and for typed text: this table answers
        // buttons only.
        return fieldevents::FieldEvents(std::move(buttons), {}, {});
    };
    // Built on the first call and kept to the end of the program, which is why references to them
    // can be handed out. The codes must agree with the picker codes in tables().
    static const fieldevents::FieldEvents opportunity = make(ClsCategoriesRecords::Kind::Opportunity, 152);
    static const fieldevents::FieldEvents account = make(ClsCategoriesRecords::Kind::Account, 256);
    static const fieldevents::FieldEvents contact = make(ClsCategoriesRecords::Kind::Contact, 358);
    (void)pickerCode;
    switch (kind) {
    case ClsCategoriesRecords::Kind::Opportunity: return opportunity;
    case ClsCategoriesRecords::Kind::Contact: return contact;
    default: return account;
    }
}

} // namespace

// The rows are built once and never changed. Controllers keep references into this list for their
// whole life, so it must stay constant.
const QList<ClsCategoriesRecords::Table>& ClsCategoriesRecords::tables()
{
    static const QList<Table> rows{
        {Kind::Opportunity, QStringLiteral("ClsCategoriesOpportunity"), QStringLiteral("CategoriesOpportunity"), 1401,
         QStringLiteral("F_OPPID"), QStringLiteral("Opportunity"), 152},
        {Kind::Account, QStringLiteral("ClsCategoriesAccount"), QStringLiteral("CategoriesAccount"), 1402,
         QStringLiteral("F_ACCID"), QStringLiteral("Account"), 256},
        {Kind::Contact, QStringLiteral("ClsCategoriesContact"), QStringLiteral("CategoriesContact"), 1403,
         QStringLiteral("F_CNTCTID"), QStringLiteral("Contact"), 358},
    };
    return rows;
}

const ClsCategoriesRecords::Table& ClsCategoriesRecords::tableOf(Kind kind)
{
    for (const Table& t : tables()) {
        if (t.kind == kind)
            return t;
    }
    // Position 1 is the account row, the same kind that fieldsOf falls back to. A row inserted
    // before it would change this fallback.
    return tables().at(1);
}

// m_table refers to the shared row and is not a copy. The one scope is number 1, the value
// MyOpenRecordset gives State, and it takes its view and list number from that row.
ClsCategoriesRecords::ClsCategoriesRecords(Kind kind) : m_table(tableOf(kind))
{
    // The child-row pop-ups ask for the list by its member name.
    declare({.sources = {{&CategoryRecordset, QStringLiteral("CategoryRecordset"), {}}},
             .keyField = QStringLiteral("F_CATID"),
             .scopes = {{1, m_table.view, true, m_table.listId}},
             .fetchSource = QStringLiteral("EventCategoryRecordset_DataSourceInitUser"),
             .serverClock = true});
    IDValue = Variant::fromString(QString());
}

ClsCategoriesRecords::~ClsCategoriesRecords()
{
    // Closes while CategoryRecordset still exists, as members are destroyed only after this body.
    // In a destructor the call reaches this class's own version.
    MyCloseRecordset();
}

// The scope argument is ignored, because each instance has a single scope, fixed by its kind.
qint16 ClsCategoriesRecords::MyOpenRecordset(std::optional<qint32>)
{
    try {
        // Only a closed list reads its definitions and fetches. An open one goes straight to
        // landOn with the rows it has, so setting a new IDValue and calling again is enough to
        // move to another category.
        if (State != 1) {
            State = 1;
            if (prepare(CategoryRecordset, m_table.view))
                return -1;
            (void)initScreenQuery(CategoryRecordset);
            (void)CategoryRecordset.InitDataSource();
        }
        (void)landOn(CategoryRecordset, QStringLiteral("F_CATID"), IDValue);
        return 0;
    } catch (const std::exception&) {
        // Callers test the returned number, so an exception is turned into the same -1 as a failed
        // reading of the definitions.
        return -1;
    }
}

void ClsCategoriesRecords::MyCloseRecordset()
{
    closeSources();
}

// Finds the rule for the pressed field in the kind's table and runs it on the current row. Without
// a form the pop-up gets the main window as its parent, and an exception is reported here and does
// not reach the caller.
void ClsCategoriesRecords::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)fieldsOf(m_table.kind, m_table.pickerCode)
            .button({CategoryRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& e) {
        reportException(QStringLiteral("ButtonEvents"), e);
    }
}

} // namespace qv::categories
