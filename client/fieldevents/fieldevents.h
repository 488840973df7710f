// FieldEvents: the field-button and typed-text handlers of an entity controller as three tables of
// data, so that accounts, opportunities and the later areas answer their grids' and sheets' field
// events the same way. The button table names per field when its button works (always, outside or
// only inside query mode, with which fields of the record filled in), the pop-up it opens and with
// what; the empty-text table which fields a cleared field empties; the look-up table how typed text
// is found (a server list or a table, matched column by column), what the first row found writes
// into the record and which pop-up is handed back when nothing matches.
//
// Mapping and write lists may leave a pair out while a field of the record holds a value (the
// forecast currency follows the opportunity's only while no revenue was entered). Every value
// placed into a look-up's condition is a literal of common/sqlliteral.
#pragma once

#include "controldefs.h"
#include "mdlprocessform.h"
#include "poplaunchers.h"

#include "variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QObject;
class QWidget;

namespace qv {
class Recordset;
}
namespace qv::client {
class MdlDataCenter;
}
namespace qv::datasource {
class ClsRecordset;
}

namespace qv::fieldevents {

// One pair of a mapping or write list: target field of the record <- column of the picked or found
// row. With unlessSet, the pair is left out while that field of the record holds a value.
struct Pair {
    QString target;
    QString source;
    QString unlessSet;
};
using Pairs = QList<Pair>;

// What one event brings: the controller's data source, the field, the typed text, where the
// pop-up goes and who owns it, and the controller itself for the pop-ups that call it back (the
// child-row editor's parent, the currency pop-up's column data source).
struct Event {
    datasource::ClsRecordset& ds;
    QString field;
    QString text;
    QWidget* parentForm = nullptr;
    screens::PopRect at;
    QObject* controller = nullptr;
    client::MdlDataCenter* session = nullptr;
};

enum class Popup {
    Text,      // multi-line text editor of the field
    DateTime,  // date editor of the field
    ListText,  // text list: source (a table, a select or a local list), column listName
    ListID,    // key list: keyField and nameField from source's listKey and listName
    Pick,      // picker of keyField: rows of source (a table) or of server list `list`, columns listName
    PickNew,   // pick-or-new picker of keyField, picker kind `list`
    // Pick-or-new with the typed text in textField when the user may create records of his own
    // of newRightModule's type (accounts unless named), else the plain picker of server list `list`.
    PickOrNew,
    NewDelete, // child-row editor of kind `list` for keyField
    Currency,  // currency pop-up over the column set named by source
};

struct Opener {
    Popup popup = Popup::Text;
    QString keyField;
    QString nameField;
    QString source;
    QString listKey;
    QString listName;
    qint32 list = 0;
    Pairs pairs;
    // ListID handed back for typed text: starts at the text instead of the field's value.
    bool startWithText = false;
    QString textField;
    // A source that depends on the record or the user; empty text: source as given.
    std::function<QString(const Event&)> sourceOf;
    // The value an editor starts at while the field holds none (empty text or null).
    std::function<Variant(const Event&)> startWhenEmpty = {};
    // Runs just before the pop-up opens or loads (the one-shot filter of the next pick list).
    std::function<void(const Event&)> prepare = {};
    // Emptied right after the pop-up was opened or loaded, whether or not it came up: what the
    // choice about to be made will decide again.
    QStringList nullsAfter = {};
    // PickOrNew: the record type whose own new records the user must be allowed (2 accounts,
    // 1 opportunities).
    qint32 newRightModule = 2;
    // Pick: the list's own condition; empty, the list opens empty until the user finds (a short
    // list gives popups::PickConditions::kAllRows to show its rows at once).
    QString condition = {};
};

// The openers most rows are made of: a pop-up on its own, a list of one column's texts of a
// source, and a list of keys shown by their names (startWithText: it starts at the typed text).
[[nodiscard]] Opener plain(Popup popup);
[[nodiscard]] Opener textList(const char* source, const char* column);
[[nodiscard]] Opener keyList(const char* keyField, const char* nameField, const char* source, const char* listKey,
                             const char* listName, bool startWithText = false);
// The keys of a small enumeration table (key, English name, Chinese name) listed by their names in
// the language in use; the field's key and name columns take the pick.
[[nodiscard]] Opener nameList(const char* keyField, const char* nameField, const char* table, const char* key,
                              const char* name, const char* chineseName, bool startWithText = false);

enum class When { Always, NotInQuery, InQueryOnly };

struct ButtonRule {
    QString field;
    When when = When::Always;
    // Fields of the record that must hold a value for the button to open anything.
    QStringList needs;
    Opener open;
    // Runs just before the pop-up opens.
    std::function<void(const Event&)> before;
    // Runs instead when a field of needs holds no value: tells the user why nothing opens.
    std::function<void(const Event&)> whyNot = {};
};

// A field's rules run in table order; a rule may hold only while another field holds a value
// (onlyIfSet) or holds none (unlessSet), as it is when the rule's turn comes.
struct EmptyRule {
    QString field;
    QStringList nulls;
    QString onlyIfSet = {};
    QString unlessSet = {};
};

// One term of a look-up's condition: column = the typed text, the text without surrounding blanks,
// the record's value of field (a number), or its value as a text literal, the term left out while
// the field holds no value (a key that narrows the look-up when the record has one). A list whose
// names the user reads in Chinese under a Chinese language is matched on that column instead.
struct Match {
    enum class From { Typed, Trimmed, Field, FieldTextIfSet };
    QString column;
    From from = From::Typed;
    QString field;
    QString chineseColumn = {};
};

struct LookupRule {
    QString field;
    // Without a value in each of these fields the text finds nothing: `nulls` are emptied instead.
    QStringList needs;
    QStringList nulls;
    // The rows: server list listId, else select * from table.
    qint32 listId = 0;
    QString table;
    QList<Match> match;
    Pairs writes;
    // Looks at the row found before anything is written: true refuses it (the rule has said why and
    // set cancel); nothing is written.
    std::function<bool(const Event&, Recordset& found, bool& cancel)> refuse;
    Opener notFound;
    // A text nothing has is kept as typed (a new name the save makes a row of): the fields the rule
    // writes are emptied and nothing opens.
    bool keepsUnknownText = false;
};

// What most tables are written with: field names, a column matched against the typed text, and a
// text lookup (the rows of server list listId, else of table) with what a found row writes and what
// opens when nothing is found.
[[nodiscard]] QStringList names(std::initializer_list<const char*> list);
[[nodiscard]] Match typed(const char* column);
// The typed text against column, or against chineseColumn under a Chinese interface: the name typed
// is the one the list shows.
[[nodiscard]] Match typedName(const char* column, const char* chineseColumn);
[[nodiscard]] LookupRule lookup(const char* field, qint32 listId, const char* table, QList<Match> match, Pairs writes,
                                Opener notFound);
// The account of a record named by its short name (ACC_SNAME, key F_ACCID, server list 2): the
// picker its button opens, and the pick-or-new handed back with the typed text when no account has it.
[[nodiscard]] Opener accountPicker();
[[nodiscard]] Opener accountNotFound();

class FieldEvents {
public:
    FieldEvents(QList<ButtonRule> buttons, QList<EmptyRule> empties, QList<LookupRule> lookups);

    // The field's button: at E_Nothing nothing; else the first rule of the field whose condition
    // holds opens its pop-up (its before and the opener's prepare first, the opener's nullsAfter
    // then). Answers whether one was opened (the pop-up's own failure aside).
    bool button(const Event& event) const;
    // Typed text: nothing in query mode or without a record. An empty text empties the field's
    // empty-text list; other text is looked up, the first row found written, or the not-found
    // pop-up loaded into frm (between its opener's prepare and nullsAfter) with user.Handled set.
    // A failed read ends the event, reported under "TextEvents" (a list read has shown the
    // session's refusal itself; a table read's is shown here).
    void text(const Event& event, bool& cancel, controls::User& user, QWidget*& frm) const;

    // The pairs of a list that apply to the record's current values, as the pop-ups take them.
    [[nodiscard]] static screens::PopFieldPairList pairsFor(datasource::ClsRecordset& ds, const Pairs& pairs);
    [[nodiscard]] static bool hasValue(datasource::ClsRecordset& ds, const QString& field);
    // Whether the data source is in query mode.
    [[nodiscard]] static bool inQuery(datasource::ClsRecordset& ds);
    // The value the opener's editor starts at.
    [[nodiscard]] static Variant startValue(const Event& event, const Opener& opener);

    [[nodiscard]] const ButtonRule* buttonRule(const QString& field, bool query) const;
    [[nodiscard]] const LookupRule* lookupRule(const QString& field) const;

private:
    bool open(const Event& event, const Opener& opener) const;
    QWidget* load(const Event& event, const Opener& opener) const;

    QList<ButtonRule> m_buttons;
    QList<EmptyRule> m_empties;
    QList<LookupRule> m_lookups;
};

} // namespace qv::fieldevents
