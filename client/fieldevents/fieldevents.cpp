// The tables are searched by the field's exact name, as the controls hand it over. A look-up reads
// through the session's reads (a server list or a select of its own), so the server's read scope
// holds for it like for every list.
#include "fieldevents.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "errorreporter.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"
#include "language.h"
#include "mdldatacenter.h"
#include "popform.h"
#include "popupservices.h"
#include "recordset.h"
#include "sqlliteral.h"

namespace qv::fieldevents {

using datasource::ClsFields;
using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

namespace {

// Names are compared without regard to case here, while the rule tables compare theirs exactly.
// The first field that fits wins, and a name the record does not have gives null, which both
// callers check.
ClsFields* fieldOf(ClsRecordset& ds, const QString& name)
{
    for (ClsFields* f : ds.NewEnum()) {
        if (f->Name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

Variant valueOf(ClsRecordset& ds, const QString& name)
{
    const ClsFields* f = fieldOf(ds, name);
    return f ? f->GetValue(0) : Variant();
}

// A name the record lacks is skipped without notice and the outcome of SetValue is dropped, so one
// field that cannot be written does not stop the rest of a list.
void setValue(ClsRecordset& ds, const QString& name, const Variant& value)
{
    if (ClsFields* f = fieldOf(ds, name))
        (void)f->SetValue(value, 0);
}

QString sourceOf(const Event& event, const Opener& opener)
{
    // An opener's own function goes first. An empty answer from it falls back to the fixed source,
    // so a rule can override the source for some records and leave the others alone.
    if (opener.sourceOf) {
        const QString made = opener.sourceOf(event);
        if (!made.isEmpty())
            return made;
    }
    return opener.source;
}

// Builds the where text from the rule's terms in table order, joined by "and". With a Typed term
// on A and a FieldTextIfSet term on B, the result is A=literal and B=literal while the record's
// field holds a value, and A=literal alone while it holds none.
QString conditionOf(const Event& event, const QList<Match>& match)
{
    QStringList terms;
    for (const Match& m : match) {
        QString literal;
        switch (m.from) {
        case Match::From::Typed: literal = sqlliteral::quoteText(event.text); break;
        case Match::From::Trimmed: literal = sqlliteral::quoteText(event.text.trimmed()); break;
        // Written as a number literal and not left out when the field is empty, unlike
        // FieldTextIfSet. A rule that depends on the field can name it in needs, which text()
        // checks before it builds the condition.
        case Match::From::Field:
            literal = sqlliteral::sqlLiteral(valueOf(event.ds, m.field), datasource::Enum_FieldType::F_Numeral, QString());
            break;
        case Match::From::FieldTextIfSet:
            // This continue belongs to the for loop, not to the switch, so the whole term is
            // dropped and no half-built one is added.
            if (!FieldEvents::hasValue(event.ds, m.field))
                continue;
            literal = sqlliteral::quoteText(valueOf(event.ds, m.field).displayText());
            break;
        }
        const bool chinese = !m.chineseColumn.isEmpty() && text::currentLanguage() != text::Language::English;
        terms << (chinese ? m.chineseColumn : m.column) + u'=' + literal;
    }
    return terms.join(QStringLiteral(" and "));
}

} // namespace

FieldEvents::FieldEvents(QList<ButtonRule> buttons, QList<EmptyRule> empties, QList<LookupRule> lookups)
    : m_buttons(std::move(buttons)), m_empties(std::move(empties)), m_lookups(std::move(lookups))
{
}

// An empty string counts as no value, the same as a missing one. A string of blanks does count as
// a value, since nothing is trimmed here.
bool FieldEvents::hasValue(ClsRecordset& ds, const QString& field)
{
    const Variant v = valueOf(ds, field);
    return !v.isMissing() && !(v.isString() && v.stringRef().isEmpty());
}

bool FieldEvents::inQuery(ClsRecordset& ds)
{
    return ds.EditStatus() == Enum_EditStatus::E_Query;
}

// The unlessSet tests are made once, against the record as it stands at the call. The result is a
// snapshot that later writes to the record do not change. The target becomes the host field and
// the source the column of the pop-up's row.
screens::PopFieldPairList FieldEvents::pairsFor(ClsRecordset& ds, const Pairs& pairs)
{
    screens::PopFieldPairList list;
    for (const Pair& p : pairs) {
        if (!p.unlessSet.isEmpty() && hasValue(ds, p.unlessSet))
            continue;
        list.append({p.target, p.source});
    }
    return list;
}

// Table order decides: the first rule whose field and mode both fit is taken. A field may have one
// rule for NotInQuery and another for InQueryOnly, but an Always rule placed before them hides
// both. The pointer leads into m_buttons, so it must not outlive this object.
const ButtonRule* FieldEvents::buttonRule(const QString& field, bool query) const
{
    for (const ButtonRule& r : m_buttons) {
        if (r.field != field)
            continue;
        if ((r.when == When::NotInQuery && query) || (r.when == When::InQueryOnly && !query))
            continue;
        return &r;
    }
    return nullptr;
}

const LookupRule* FieldEvents::lookupRule(const QString& field) const
{
    for (const LookupRule& r : m_lookups) {
        if (r.field == field)
            return &r;
    }
    return nullptr;
}

bool FieldEvents::button(const Event& event) const
{
    ClsRecordset& ds = event.ds;
    if (ds.EditStatus() == Enum_EditStatus::E_Nothing)
        return false;
    const ButtonRule* rule = buttonRule(event.field, inQuery(ds));
    if (!rule)
        return false;
    // The first field without a value ends the event. whyNot then runs once, however many fields
    // are empty, and neither before nor prepare has run yet.
    for (const QString& needed : rule->needs) {
        if (!hasValue(ds, needed)) {
            if (rule->whyNot)
                rule->whyNot(event);
            return false;
        }
    }
    // Both callbacks run before open() reads the record, so what they write there shows in the
    // start value, the pairs and the source.
    if (rule->before)
        rule->before(event);
    const Opener& opener = rule->open;
    if (opener.prepare)
        opener.prepare(event);
    (void)open(event, opener);
    // Emptied after open() has read the start value, key and pairs. Done earlier, the pop-up would
    // start from null.
    for (const QString& name : opener.nullsAfter)
        setValue(ds, name, Variant::null());
    return true;
}

Variant FieldEvents::startValue(const Event& event, const Opener& opener)
{
    if (opener.startWhenEmpty && !hasValue(event.ds, event.field))
        return opener.startWhenEmpty(event);
    return valueOf(event.ds, event.field);
}

bool FieldEvents::open(const Event& event, const Opener& o) const
{
    ClsRecordset* ds = &event.ds;
    QWidget* parent = event.parentForm;
    const Variant value = startValue(event, o);
    const screens::PopFieldPairList pairs = pairsFor(event.ds, o.pairs);
    // Set for every kind of pop-up, also for those whose call takes no pairs. This list is shared,
    // so without the assignment the pairs of an earlier pop-up would still stand in it.
    screens::MdlProcessForm::PopFieldPairs = pairs;
    switch (o.popup) {
    case Popup::Text: (void)screens::ShowPopText(parent, event.at, ds, event.field, value); break;
    case Popup::DateTime: (void)screens::ShowPopDateTime(parent, event.at, ds, event.field, value); break;
    case Popup::ListText:
        (void)screens::ShowPopListText(parent, event.at, ds, event.field, value, sourceOf(event, o), o.listName);
        break;
    case Popup::ListID:
        (void)screens::ShowPopListID(parent, event.at, ds, o.keyField, o.nameField, value, sourceOf(event, o), o.listKey,
                                     o.listName);
        break;
    // The pickers start at the value of keyField, not at the start value of the event's field, so
    // startWhenEmpty does not reach them.
    case Popup::Pick:
        (void)screens::ShowPopPick(parent, event.at, ds, o.keyField, valueOf(event.ds, o.keyField), o.listKey, o.listName,
                                   pairs, sourceOf(event, o), o.list, o.condition, Variant());
        break;
    case Popup::PickNew:
    // From a button both kinds open the same picker. The choice by the user's right is made in
    // load(), for typed text.
    case Popup::PickOrNew:
        (void)screens::ShowPopPickNew(parent, ds, event.at, o.keyField, valueOf(event.ds, o.keyField),
                                      QString::number(o.list), pairs);
        break;
    case Popup::NewDelete:
        (void)screens::ShowPopNewDelete(parent, event.at, o.list, o.keyField, event.controller, pairs);
        break;
    case Popup::Currency:
        (void)screens::ShowPopCurrency(parent, event.at, ds, sourceOf(event, o), event.controller, true);
        break;
    }
    return true;
}

// The counterpart of open() for typed text: it hands the pop-up back to the caller, who passes it
// on in frm. Kinds that have no case here give null.
QWidget* FieldEvents::load(const Event& event, const Opener& o) const
{
    ClsRecordset* ds = &event.ds;
    QWidget* parent = event.parentForm;
    const screens::PopFieldPairList pairs = pairsFor(event.ds, o.pairs);
    screens::MdlProcessForm::PopFieldPairs = pairs;
    const Variant key = valueOf(event.ds, o.keyField);
    switch (o.popup) {
    case Popup::ListID:
        return screens::LoadPopListID(parent, event.at, ds, o.keyField, o.nameField,
                                      o.startWithText ? Variant::fromString(event.text) : valueOf(event.ds, o.nameField),
                                      sourceOf(event, o), o.listKey, o.listName);
    case Popup::PickNew:
        // The picker starts a new record holding the typed text in textField, when one is named.
        return screens::LoadPopPickNew(parent, event.at, ds, o.keyField, key, QString::number(o.list), pairs,
                                       o.textField,
                                       o.textField.isEmpty() ? Variant() : Variant::fromString(event.text));
    // With the right, the picker gets the typed text for a new record. Without it, control falls
    // through to the plain picker, so an opener of this kind must fill listKey and listName as
    // well as textField.
    case Popup::PickOrNew:
        if (popups::havePermission(o.newRightModule, 1, 2))
            return screens::LoadPopPickNew(parent, event.at, ds, o.keyField, key, QString::number(o.list), pairs,
                                           o.textField, Variant::fromString(event.text));
        [[fallthrough]];
    case Popup::Pick:
        return screens::LoadPopPick(parent, event.at, ds, o.keyField, key, o.listKey, o.listName, pairs,
                                    sourceOf(event, o), o.list, o.condition, Variant());
    default: return nullptr;
    }
}

void FieldEvents::text(const Event& event, bool& cancel, controls::User& user, QWidget*& frm) const
{
    ClsRecordset& ds = event.ds;
    if (ds.EditStatus() == Enum_EditStatus::E_Nothing || inQuery(ds))
        return;
    if (event.text.isEmpty()) {
        // Every rule of the field gets its turn, not just the first. The conditions are read
        // afresh each time: if one rule empties A, a later rule with onlyIfSet A no longer
        // applies.
        for (const EmptyRule& r : m_empties) {
            if (r.field != event.field)
                continue;
            if ((!r.onlyIfSet.isEmpty() && !hasValue(ds, r.onlyIfSet))
                || (!r.unlessSet.isEmpty() && hasValue(ds, r.unlessSet)))
                continue;
            for (const QString& name : r.nulls)
                setValue(ds, name, Variant::null());
        }
        return;
    }
    const LookupRule* rule = lookupRule(event.field);
    if (!rule)
        return;
    // One empty field is enough to empty the rule's nulls and end the event. Nothing is read, no
    // pop-up is loaded and user.Handled stays as it was.
    for (const QString& needed : rule->needs) {
        if (!hasValue(ds, needed)) {
            for (const QString& name : rule->nulls)
                setValue(ds, name, Variant::null());
            return;
        }
    }
    if (!event.session)
        return;
    Recordset rs;
    const QString condition = conditionOf(event, rule->match);
    // A text two rows share takes the first by the column the rule writes first (the row's key), so
    // both back-ends and every plan pick the same row; a read without an order may answer in any.
    const QString order = rule->writes.isEmpty() ? QString() : rule->writes.first().source;
    // For table T, a typed match on column C and a first write from column K, the text read is:
    // select * from T where C=literal order by K. The first write's source must therefore be a
    // column the rows can be sorted by. A listId other than 0 makes the table name unused.
    const qint16 fetched = rule->listId != 0
        ? event.session->DCenterOpenRecordsetByID(rs, rule->listId, condition, order)
        : event.session->DCenterOpenRecordsetByString(
              rs, QStringLiteral("select * from ") + rule->table + QStringLiteral(" where ") + condition
                      + (order.isEmpty() ? QString() : QStringLiteral(" order by ") + order));
    if (fetched != 0) {
        rs.close();
        if (rule->listId == 0) {
            // A table's read shows nothing of its own: its failure would pass unseen.
            event.session->ShowDCenterError(QStringLiteral("TextEvents"));
            return;
        }
        qint32 number = 0;
        QString description;
        dialogs::ErrorReporter::instance().ShowErrMessage(QStringLiteral("TextEvents"), number, description);
        return;
    }
    if (rs.isOpen() && rs.recordCount() > 0) {
        (void)rs.moveFirst();
        // refuse sees the recordset on its first row, the one that would be written. Whether it
        // refuses or not, the event ends here without a pop-up, because the text did find
        // something.
        if (!(rule->refuse && rule->refuse(event, rs, cancel))) {
            // The list is decided before the first write: a write may change what it depends on.
            const screens::PopFieldPairList writes = pairsFor(ds, rule->writes);
            for (const screens::PopFieldPair& w : writes)
                setValue(ds, w.HostFieldName, rs.value(w.PopFieldName));
        }
        rs.close();
        return;
    }
    rs.close();
    if (rule->keepsUnknownText) {
        // A pair held back by its unlessSet field is spared here too, so its target keeps its
        // value instead of being emptied.
        for (const screens::PopFieldPair& w : pairsFor(ds, rule->writes))
            setValue(ds, w.HostFieldName, Variant::null());
        return;
    }
    // A pop-up that failed to load still makes the control put the field back as it was.
    if (rule->notFound.prepare)
        rule->notFound.prepare(event);
    frm = load(event, rule->notFound);
    // Follows load(), which still needed the old key, name and pair values of the record.
    for (const QString& name : rule->notFound.nullsAfter)
        setValue(ds, name, Variant::null());
    user.Handled = true;
}

Opener plain(Popup popup)
{
    Opener o;
    o.popup = popup;
    return o;
}

Opener textList(const char* source, const char* column)
{
    Opener o = plain(Popup::ListText);
    o.source = QLatin1String(source);
    o.listName = QLatin1String(column);
    return o;
}

// keyField and nameField are fields of the record, listKey and listName the columns of the source
// that fill them. startWithText matters in load(); a button's list starts at the field's value
// whatever it says.
Opener keyList(const char* keyField, const char* nameField, const char* source, const char* listKey,
               const char* listName, bool startWithText)
{
    Opener o = plain(Popup::ListID);
    o.keyField = QLatin1String(keyField);
    o.nameField = QLatin1String(nameField);
    o.source = QLatin1String(source);
    o.listKey = QLatin1String(listKey);
    o.listName = QLatin1String(listName);
    o.startWithText = startWithText;
    return o;
}

Opener nameList(const char* keyField, const char* nameField, const char* table, const char* key, const char* name,
                const char* chineseName, bool startWithText)
{
    Opener o = keyList(keyField, nameField, "", key, name, startWithText);
    const QString english = QStringLiteral("SELECT %1, %2 FROM %3").arg(QLatin1String(key), QLatin1String(name), QLatin1String(table));
    // The Chinese column is given the English column's name, so one listName fits both. For key K,
    // names N and C and table T the texts are SELECT K, N FROM T and SELECT K, C AS N FROM T.
    const QString chinese = QStringLiteral("SELECT %1, %2 AS %3 FROM %4")
                                .arg(QLatin1String(key), QLatin1String(chineseName), QLatin1String(name), QLatin1String(table));
    // The language is asked each time the list opens, so a rule table built once still follows a
    // later change. The two texts are captured by value and live as long as the opener.
    o.sourceOf = [english, chinese](const Event&) {
        return text::currentLanguage() == text::Language::Chinese ? chinese : english;
    };
    return o;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

Match typed(const char* column)
{
    return {QLatin1String(column), Match::From::Typed, {}};
}

Match typedName(const char* column, const char* chineseColumn)
{
    return {QLatin1String(column), Match::From::Typed, {}, QLatin1String(chineseColumn)};
}

// needs, nulls, refuse and keepsUnknownText keep their defaults; a rule that wants them sets them
// on the result.
LookupRule lookup(const char* field, qint32 listId, const char* table, QList<Match> match, Pairs writes,
                  Opener notFound)
{
    LookupRule r;
    r.field = QLatin1String(field);
    r.listId = listId;
    r.table = QLatin1String(table);
    r.match = std::move(match);
    r.writes = std::move(writes);
    r.notFound = std::move(notFound);
    return r;
}

// The pair carries no unlessSet, so a pick replaces the short name even when one is already there.
Opener accountPicker()
{
    Opener o = plain(Popup::PickNew);
    o.keyField = QStringLiteral("F_ACCID");
    o.list = 2;
    o.pairs = {{"ACC_SNAME", "F_ACCSNAME", {}}};
    return o;
}

// Built on the button's picker, so key, list and pairs stay the same for both. listKey and
// listName serve the plain picker that load() falls back to when the user may not create accounts.
Opener accountNotFound()
{
    Opener o = accountPicker();
    o.popup = Popup::PickOrNew;
    o.listKey = QStringLiteral("F_ACCID");
    o.listName = QStringLiteral("PickAccount");
    o.textField = QStringLiteral("F_ACCSNAME");
    return o;
}

} // namespace qv::fieldevents
