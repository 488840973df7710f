// The opportunity fields' editors as tables of the shared field-event engine. The forecast currency
// follows the opportunity's (or the account's) only while no forecast revenue was entered, so the
// pairs that would write it are left out while FORE_REVENUE holds a value. A typed account short
// name is found without its surrounding blanks, while the pick-or-new picker starts a new account
// with the text exactly as typed.
#include "clsopportunity.h"

#include "fieldevents.h"
#include "mdldatacenter.h"
#include "mdlprocessform.h"
#include "sqlliteral.h"

#include <exception>

namespace qv::opportunities {

using datasource::Enum_EditStatus;
using fieldevents::ButtonRule;
using fieldevents::EmptyRule;
using fieldevents::Event;
using fieldevents::keyList;
using fieldevents::lookup;
using fieldevents::LookupRule;
using fieldevents::Match;
using fieldevents::Opener;
using fieldevents::Pairs;
using fieldevents::plain;
using fieldevents::Popup;
using fieldevents::textList;
using fieldevents::typed;
using fieldevents::typedName;
using fieldevents::When;

namespace {

// As the third member of a pair this lets the pair apply only while FORE_REVENUE is empty; an
// empty third member leaves the pair unconditional.
const QString kNoRevenue = QStringLiteral("FORE_REVENUE");

// The account mapping: the three forecast-currency pairs only while no revenue was entered.
Pairs accountPairs()
{
    // Each pair names the opportunity's column first and the account's column second, so one
    // source column can feed two targets: CURR_CODE fills both CURR_CODE and FORE_CURR_CODE. With
    // an account whose F_ACCCURRIDX is 3 and no revenue, F_OPPCURRIDX and FORE_CURR_IDX both
    // become 3; with a revenue of 5000 only F_OPPCURRIDX does. F_ACCID is not among the pairs,
    // unlike in the typed lookup of ACC_SNAME, which has a list of its own. A column added here
    // has to be added there too, or picking and typing an account would fill different fields.
    return {{"ACC_SNAME", "F_ACCSNAME", {}},
            {"F_OPPADDRID", "M_ADDR_ID", {}},
            {"ADDR_DETAIL", "M_ADDR_DETAIL", {}},
            {"ADDR_CITY", "M_ADDR_CITY", {}},
            {"ADDR_PROVINCE", "M_ADDR_PROVINCE", {}},
            {"ADDR_COUNTRY", "M_ADDR_COUNTRY", {}},
            {"ADDR_POSTALCODE", "M_ADDR_POSTALCODE", {}},
            {"F_OPPCURRIDX", "F_ACCCURRIDX", {}},
            {"CURR_CODE", "CURR_CODE", {}},
            {"FORE_CURR_IDX", "F_ACCCURRIDX", kNoRevenue},
            {"FORE_CURR_CODE", "CURR_CODE", kNoRevenue},
            {"FORE_CURR_SIGN", "CURR_SIGN", kNoRevenue},
            {"ADDR_SITE", "M_ADDR_SITE", {}},
            {"ACC_TYPE", "F_ACCTYPE", {}}};
}

// The key F_OPPCURRIDX is missing here on purpose: currencyPicker gets it as its key field, and
// the typed lookup of CURR_CODE lists it among its own pairs.
Pairs currencyPairs()
{
    return {{"CURR_CODE", "F_CURRCODE", {}},
            {"FORE_CURR_IDX", "F_CURRIDX", kNoRevenue},
            {"FORE_CURR_CODE", "F_CURRCODE", kNoRevenue},
            {"FORE_CURR_SIGN", "F_CURRSIGN", kNoRevenue}};
}

// No revenue condition here: these pairs serve a forecast currency the user chose himself, which
// must take effect even when a revenue is already entered. The key FORE_CURR_IDX is handed to
// currencyPicker separately.
Pairs forecastCurrencyPairs()
{
    return {{"FORE_CURR_CODE", "F_CURRCODE", {}}, {"FORE_CURR_SIGN", "F_CURRSIGN", {}}};
}

// The stages of the record's sales method, in their order.
Opener stageList()
{
    // The rows depend on the record's method, so the statement is built by sourceOf for the event
    // at hand. The opener itself sits in a table built once, where a fixed statement would keep
    // serving the method of the first record.
    Opener o = keyList("F_SSTAGEIDX", "SSTAGE_NAME", "", "F_SSTAGEIDX", "F_SSTAGENAME");
    // For a method with F_SMETHODIDX 4 the condition reads F_SMETHODIDX=4. The value goes through
    // sqlLiteral as a numeral, so it stands in the statement without text quotes.
    o.sourceOf = [](const Event& e) {
        const Variant method = records::RecordController::valueOf(e.ds, QStringLiteral("F_SMETHODIDX"));
        return QStringLiteral("select * from VW_SALESTAGE where F_SMETHODIDX=")
            + sqlliteral::sqlLiteral(method, datasource::Enum_FieldType::F_Numeral, QString())
            + QStringLiteral(" order by F_SSTAGEORDER");
    };
    return o;
}

// Serves both currencies of the record, from the button as well as from typed text; only the key
// field and the pairs tell them apart.
Opener currencyPicker(const char* keyField, Pairs pairs)
{
    Opener o = plain(Popup::Pick);
    // keyField is the record's column and listKey the list's: the picked row's F_CURRIDX ends up
    // in F_OPPCURRIDX or FORE_CURR_IDX. That is why the pairs handed in need not carry the key.
    o.keyField = QLatin1String(keyField);
    o.listKey = QStringLiteral("F_CURRIDX");
    o.listName = QStringLiteral("PickCurrency");
    o.source = QStringLiteral("TURCURRENCY");
    o.pairs = std::move(pairs);
    return o;
}

// For fields whose choices are rows the user may also add or delete in the popup. The kind is
// passed on as the list number, and the pairs copy the chosen row's columns into the opportunity.
Opener childRows(qint32 kind, const char* keyField, Pairs pairs)
{
    Opener o = plain(Popup::NewDelete);
    o.list = kind;
    o.keyField = QLatin1String(keyField);
    o.pairs = std::move(pairs);
    return o;
}

// The closing reasons the user keeps and those offered to every user (-1).
Opener closingReasons()
{
    Opener o = textList("", "F_OCLSRDESCRIPT");
    o.sourceOf = [](const Event& e) {
        // Without a session the user becomes -1, so both halves of the condition ask for the same
        // rows and only the shared reasons are listed. User 12 gets F_UID=12 or F_UID=-1, his own
        // and the shared ones.
        const qint32 user = e.session ? e.session->UserID : -1;
        return QStringLiteral("select F_OCLSRDESCRIPT, F_LANGUAGE from TPCOPPCLSRSN where F_UID=%1 or F_UID=-1")
            .arg(QString::number(user));
    };
    return o;
}

// The tables hold no state of their own: a rule reaches the controller through the event.
const fieldevents::FieldEvents& opportunityFields()
{
    // Built on the first call and then shared by every ClsOpportunity for the life of the program.
    // Whatever depends on the record, the user or the controller therefore has to be worked out
    // inside a callback from its Event; a value captured here would stay that of the first use.
    static const fieldevents::FieldEvents events = [] {
        // The shared account picker is taken as a copy and only its pairs are replaced, so other
        // users of fieldevents::accountPicker() do not see the opportunity's columns.
        Opener accountPicker = fieldevents::accountPicker();
        accountPicker.pairs = accountPairs();

        Opener currency = plain(Popup::Currency);
        currency.source = QStringLiteral("OpportunityRevenue");

        // A rule gives the field, when its button answers, the fields it depends on, what opens,
        // and a callback that receives the event. SSTAGE_NAME depends on F_SMETHODIDX and
        // ADDR_DETAIL on F_ACCID, since a stage list without a method or an address list without
        // an account has nothing to belong to.
        QList<ButtonRule> buttons{
            {"F_OPPDESCRIPT", When::Always, {}, plain(Popup::Text), {}},
            {"F_OPPCLSDATE", When::Always, {}, plain(Popup::DateTime), {}},
            {"FORE_PROBABILITY", When::Always, {}, textList("PROB", "PROB"), {}},
            {"ADDR_PROVINCE", When::Always, {}, textList("TUCPROVINCE", "F_ADDRPROVINCE"), {}},
            {"ADDR_COUNTRY", When::Always, {}, textList("TUCCOUNTRY", "F_ADDRCOUNTRY"), {}},
            {"F_OCLSRDESCRIPT", When::Always, {}, closingReasons(), {}},
            {"SMETHOD_NAME", When::Always, {},
             keyList("F_SMETHODIDX", "SMETHOD_NAME", "VW_SALEMETHOD", "F_SMETHODIDX", "F_SMETHODNAME"), {}},
            {"SSTAGE_NAME", When::NotInQuery, {QStringLiteral("F_SMETHODIDX")}, stageList(), {}},
            {"CLUESRC_DESCRIPT", When::Always, {},
             keyList("F_CLUESRCIDX", "CLUESRC_DESCRIPT", "TURCLUESRC", "F_CLUESRCIDX", "F_CLUESRCDESCRIPT"), {}},
            {"CURR_CODE", When::Always, {}, currencyPicker("F_OPPCURRIDX", currencyPairs()), {}},
            {"FORE_CURR_CODE", When::Always, {}, currencyPicker("FORE_CURR_IDX", forecastCurrencyPairs()), {}},
            {"ACC_SNAME", When::Always, {}, accountPicker, {}},
            // A new or copied opportunity's team is the one in memory: it shows the user's forecast.
            {"PRIM_LOGINNAME", When::NotInQuery, {},
             childRows(150, "PRIM_ID",
                       {{"PRIM_LOGINNAME", "USER_LOGINNAME", {}},
                        {"PRIM_EMAIL", "USER_EMAIL", {}},
                        {"PRIM_OFFICEFAX", "USER_OFFICEFAX", {}},
                        {"PRIM_TEAMID", "USERTEAM_ID", {}}}),
             [](const Event& e) {
                 // The cast gives null when the event carries no controller or one of another
                 // class; the forecast is then simply not copied.
                 auto* self = qobject_cast<ClsOpportunity*>(e.controller);
                 const Enum_EditStatus status = e.ds.EditStatus();
                 // Only an added or copied record takes this path; in any other status
                 // SalesTeamRecordset is left untouched.
                 if (self && (status == Enum_EditStatus::E_AddNew || status == Enum_EditStatus::E_Copy))
                     self->CopyForecastToUserMember(self->SalesTeamRecordset);
             }},
            {"ADDR_DETAIL", When::NotInQuery, {QStringLiteral("F_ACCID")},
             childRows(151, "F_OPPADDRID",
                       {{"ADDR_DETAIL", "F_ADDRDETAIL", {}},
                        {"ADDR_CITY", "F_ADDRCITY", {}},
                        {"ADDR_PROVINCE", "F_ADDRPROVINCE", {}},
                        {"ADDR_COUNTRY", "F_ADDRCOUNTRY", {}},
                        {"ADDR_POSTALCODE", "F_POSTALCODE", {}},
                        {"ADDR_SITE", "F_ADDRSITE", {}}}),
             {}},
            {"FORE_REVENUE", When::Always, {}, currency, {}},
        };

        // Turns a list of literals into the QStringList that the rules hold, so the field groups
        // below stay readable.
        const auto nulls = [](std::initializer_list<const char*> names) {
            QStringList list;
            for (const char* n : names)
                list << QLatin1String(n);
            return list;
        };
        // Emptying a shown name has to null the key behind it as well, or the record would keep
        // pointing at a method, stage or currency the user can no longer see. Each rule therefore
        // lists the text together with its key and whatever was copied along with it. Emptying
        // CURR_CODE does not touch the FORE_CURR fields, which have a rule of their own.
        QList<EmptyRule> empties{
            {QStringLiteral("SSTAGE_NAME"), nulls({"SSTAGE_NAME", "F_SSTAGEIDX"})},
            {QStringLiteral("SMETHOD_NAME"), nulls({"SMETHOD_NAME", "F_SMETHODIDX"})},
            // The currencies stay: they are the opportunity's, not the account's.
            {QStringLiteral("ACC_SNAME"),
             nulls({"ACC_SNAME", "F_ACCID", "F_OPPADDRID", "ADDR_DETAIL", "ADDR_CITY", "ADDR_PROVINCE", "ADDR_COUNTRY",
                    "ADDR_POSTALCODE", "ADDR_SITE", "ACC_TYPE"})},
            {QStringLiteral("CLUESRC_DESCRIPT"), nulls({"CLUESRC_DESCRIPT", "F_CLUESRCIDX"})},
            {QStringLiteral("CURR_CODE"), nulls({"CURR_CODE", "F_OPPCURRIDX"})},
            {QStringLiteral("FORE_CURR_CODE"), nulls({"FORE_CURR_CODE", "FORE_CURR_IDX", "FORE_CURR_SIGN"})},
        };

        // The lists opened from typed text are separate openers from those of the buttons, because
        // startWithText is set on these: they begin at what the user typed, while a button opens
        // its list without any text.
        Opener methodList = keyList("F_SMETHODIDX", "SMETHOD_NAME", "VW_SALEMETHOD", "F_SMETHODIDX", "F_SMETHODNAME");
        methodList.startWithText = true;
        Opener stages = stageList();
        stages.startWithText = true;

        // Two matches have to hold at once: the method comes from the record's own F_SMETHODIDX
        // and the name from the typed text. If methods 1 and 2 both have a stage called Proposal,
        // typing it in a record of method 2 finds the stage of method 2; by name alone the stage
        // of the wrong method could be stored.
        LookupRule stage = lookup("SSTAGE_NAME", 0, "VW_SALESTAGE",
                                  {{QStringLiteral("F_SMETHODIDX"), Match::From::Field, QStringLiteral("F_SMETHODIDX")},
                                   typed("F_SSTAGENAME")},
                                  {{"F_SSTAGEIDX", "F_SSTAGEIDX", {}}}, stages);
        // A stage cannot stand without a method.
        stage.needs = nulls({"F_SMETHODIDX"});
        // Key and name are listed together so that neither is left behind without the other.
        stage.nulls = nulls({"F_SSTAGEIDX", "SSTAGE_NAME"});

        // Takes the same pairs as the picker, so an account reached through this popup fills the
        // same columns as one picked with the button.
        Opener accountNotFound = fieldevents::accountNotFound();
        accountNotFound.pairs = accountPairs();
        // The pairs follow accountPairs() with two differences: F_ACCID is written here
        // explicitly, and ACC_SNAME is not written. The three forecast-currency pairs keep their
        // revenue condition, so typing an account is no way around it.
        LookupRule account = lookup("ACC_SNAME", 0, "", {{QStringLiteral("F_ACCSNAME"), Match::From::Trimmed, {}}},
                                    {{"F_ACCID", "F_ACCID", {}},
                                     {"F_OPPADDRID", "M_ADDR_ID", {}},
                                     {"ADDR_DETAIL", "M_ADDR_DETAIL", {}},
                                     {"ADDR_CITY", "M_ADDR_CITY", {}},
                                     {"ADDR_PROVINCE", "M_ADDR_PROVINCE", {}},
                                     {"ADDR_COUNTRY", "M_ADDR_COUNTRY", {}},
                                     {"ADDR_POSTALCODE", "M_ADDR_POSTALCODE", {}},
                                     {"ADDR_SITE", "M_ADDR_SITE", {}},
                                     {"F_OPPCURRIDX", "F_ACCCURRIDX", {}},
                                     {"CURR_CODE", "CURR_CODE", {}},
                                     {"FORE_CURR_IDX", "F_ACCCURRIDX", kNoRevenue},
                                     {"FORE_CURR_CODE", "CURR_CODE", kNoRevenue},
                                     {"FORE_CURR_SIGN", "CURR_SIGN", kNoRevenue},
                                     {"ACC_TYPE", "F_ACCTYPE", {}}},
                                    accountNotFound);
        // The same list number that the competitor rows use for looking up and picking accounts.
        account.listId = 2;

        Opener sourceList = keyList("F_CLUESRCIDX", "CLUESRC_DESCRIPT", "TURCLUESRC", "F_CLUESRCIDX", "F_CLUESRCDESCRIPT");
        // A lookup pairs the typed text with a column, gives the pairs to copy from the row found,
        // and ends with the opener that lets the user choose otherwise. Unlike the pickers, the
        // lookups must list the key among their pairs. The clue source has two name columns to
        // match but writes F_CLUESRCDESCRIPT back into the field. Typing USD in CURR_CODE while
        // FORE_REVENUE is 5000 changes CURR_CODE and F_OPPCURRIDX and leaves the forecast currency
        // as it is.
        QList<LookupRule> lookups{
            lookup("SMETHOD_NAME", 0, "VW_SALEMETHOD", {typed("F_SMETHODNAME")}, {{"F_SMETHODIDX", "F_SMETHODIDX", {}}},
                   methodList),
            stage,
            account,
            lookup("CLUESRC_DESCRIPT", 0, "TURCLUESRC", {typedName("F_CLUESRCDESCRIPT", "F_CLUESRCCDESCRIPT")},
                   {{"F_CLUESRCIDX", "F_CLUESRCIDX", {}}, {"CLUESRC_DESCRIPT", "F_CLUESRCDESCRIPT", {}}}, sourceList),
            lookup("CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")},
                   {{"CURR_CODE", "F_CURRCODE", {}},
                    {"F_OPPCURRIDX", "F_CURRIDX", {}},
                    {"FORE_CURR_IDX", "F_CURRIDX", kNoRevenue},
                    {"FORE_CURR_CODE", "F_CURRCODE", kNoRevenue},
                    {"FORE_CURR_SIGN", "F_CURRSIGN", kNoRevenue}},
                   currencyPicker("F_OPPCURRIDX", currencyPairs())),
            lookup("FORE_CURR_CODE", 0, "TURCURRENCY", {typed("F_CURRCODE")},
                   {{"FORE_CURR_CODE", "F_CURRCODE", {}},
                    {"FORE_CURR_IDX", "F_CURRIDX", {}},
                    {"FORE_CURR_SIGN", "F_CURRSIGN", {}}},
                   currencyPicker("FORE_CURR_IDX", forecastCurrencyPairs())),
        };
        return fieldevents::FieldEvents(std::move(buttons), std::move(empties), std::move(lookups));
    }();
    return events;
}

} // namespace

// Common end of both ButtonEvents overloads, so that the two signatures cannot drift apart in
// behaviour.
void ClsOpportunity::buttonEvents(const QString& fieldName, const controls::Rect& rect, QWidget* form)
{
    try {
        // A popup needs a parent window; a caller that names no form gets the main window.
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        (void)opportunityFields().button(
            {OpportunityRecordset, fieldName, QString(), parent, screens::popRectOf(rect), this, session()});
    } catch (const std::exception& ex) {
        // A standard exception ends here and is reported under the event's name, so it does not
        // travel on into the control that raised the event.
        reportException(QStringLiteral("ButtonEvents"), ex);
    }
}

// Common end of both TextEvents overloads. The arguments cancel, user and frm are references
// handed through to the engine, so its answer reaches the calling control directly and nothing
// needs copying back.
void ClsOpportunity::textEvents(QWidget* form, const QString& fieldName, const QString& textValue,
                                const controls::Rect& rect, bool& cancel, controls::User& user, QWidget*& frm)
{
    try {
        QWidget* parent = form ? form : screens::MdlProcessForm::mainWindow();
        // The event carries the typed text as well as the record, the controller and the session,
        // which is what the callbacks in the tables read; the button's event passes an empty text
        // in that place.
        opportunityFields().text(
            {OpportunityRecordset, fieldName, textValue, parent, screens::popRectOf(rect), this, session()}, cancel,
            user, frm);
    } catch (const std::exception& ex) {
        reportException(QStringLiteral("TextEvents"), ex);
    }
}

// Two overloads exist because callers hold the rectangle either as a changeable or as a constant
// reference; this one never changes it.
void ClsOpportunity::ButtonEvents(const QString& fieldName, controls::Rect& rect, QWidget* form)
{
    buttonEvents(fieldName, rect, form);
}

void ClsOpportunity::TextEvents(QWidget* form, const QString& fieldName, const QString& textValue, controls::Rect& rect,
                                bool& cancel, controls::User& user, QWidget*& frm, qint32& mode)
{
    (void)mode;
    // The mode is not read or set, so the caller finds it as he left it.
    textEvents(form, fieldName, textValue, rect, cancel, user, frm);
}

void ClsOpportunity::ButtonEvents(const QString& FieldName, const controls::Rect& Rect, QWidget* ParentForm)
{
    buttonEvents(FieldName, Rect, ParentForm);
}

// TextValue arrives as a changeable reference but is passed on as a constant one: the caller's
// text is not altered here, and corrected names reach the record through the lookup's pairs.
void ClsOpportunity::TextEvents(QWidget* Form, const QString& FieldName, QString& TextValue, const controls::Rect& Rect,
                                bool& Cancel, controls::User& User, QWidget*& Frm, qint32& Mode)
{
    (void)Mode;
    textEvents(Form, FieldName, TextValue, Rect, Cancel, User, Frm);
}

} // namespace qv::opportunities
