// The contact transfer's match test: a contact row and a vCard are one person when their names and
// their company names agree. Names are joined without a separator and compared without letter case,
// each trimmed; the card's company (the first ORG component) is trimmed, the row's account short name
// is taken as it stands. A row without a surname or a given name has the empty name.
//
// The names follow the conversion's language rule: in English the contact's surname is written into
// the card's given name and the given name into the family name, so the card's given name is compared
// with the surname; in Chinese each name goes to its own component.
#pragma once

#include "language.h"
#include "variant.h"
#include "vcard.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace qv::sync {

// The three columns of a "ContactMyContact" row the match test reads.
struct ContactRowNames {
    Variant surname;          // F_SURNAME
    Variant givenName;        // F_GIVENNAME
    Variant accountShortName; // ACC_SNAME
};

// The key both sides are compared by: the name and the company, upper-cased.
[[nodiscard]] QString contactRowKey(const ContactRowNames& row);
[[nodiscard]] QString contactCardKey(const VCard& card, text::Language language);

// A contact's surname and given name are the card's family and given name (N, RFC 6350 6.2.2) in
// every language, both ways. A card without them names its contact by FN, split as splitFullName
// reads a full name.
void setContactNames(VCard& card, const QString& surname, const QString& givenName);
void contactNamesOf(const VCard& card, QString* surname, QString* givenName);
// A full name read as a surname and a given name: a name in Han script without blanks by its first
// character (the family name) and the rest ("张伟": 张, 伟); another by its last word (the family name)
// and the words before it ("Sherlock Holmes": Holmes, Sherlock); one word is a surname alone.
void splitFullName(const QString& fullName, QString* surname, QString* givenName);

// True when the card and the row are one person, in the language the library uses now.
[[nodiscard]] bool IsSameContact(const VCard& card, const ContactRowNames& row);

// The rows of a run by their key, so a card finds its first matching row in recordset order without
// a pass over all rows.
class ContactMatchIndex {
public:
    explicit ContactMatchIndex(text::Language language) : m_language(language) {}
    // pos: the row's place in the run's rows, from 1; a later row of the same key is kept behind.
    void add(const ContactRowNames& row, qint32 pos);
    // The first row of the card's key, 0 for none.
    [[nodiscard]] qint32 first(const VCard& card) const;

private:
    text::Language m_language;
    QHash<QString, qint32> m_first;
};

// One row of the field map (the local SynRelation rows of a table, in the table's order).
struct SynMapRow {
    QString EnglishName; // the system column
    QString OutlookName; // the field-map name of the card property
    friend bool operator==(const SynMapRow&, const SynMapRow&) = default;
};
// The map rows of QuorvelTblName from the local database file of the shared state.
[[nodiscard]] qint16 LoadFieldMap(const QString& QuorvelTblName, QList<SynMapRow>* map);

// A card property by its field-map name (libs/sync/vcard/README.md): a text, or a date for "Birthday" and
// "Anniversary"; Empty for a property the card lacks or a name the map does not know.
[[nodiscard]] Variant contactProperty(const VCard& card, const QString& OutlookName);
// Sets it; Empty, Null or an empty text removes it. A name the map does not know sets nothing.
void setContactProperty(VCard& card, const QString& OutlookName, const Variant& value);

// The row's values into the card by the map, in the language the library uses now: "FirstName" and
// "LastName" swap in English, "Suffix" only in Chinese, "Title" only in English, "CompanyName" the
// first ORG component. column answers a column's value, none when the row lacks the column; then
// the card is left as it was, error names the column and -1 is the answer.
using ContactColumn = std::function<std::optional<Variant>(const QString& EnglishName)>;
[[nodiscard]] qint16 FillOlContact(const QList<SynMapRow>& map, const ContactColumn& column, VCard& card,
                                   QString* error);

// What a card gives the map's columns, in map order; a column the language leaves out is absent.
// NoName: the map has a "LastName" (or "FirstName") row and the card's value for it is empty, so
// nothing is to be written.
struct ContactColumnValue {
    QString column;
    Variant value;
    friend bool operator==(const ContactColumnValue&, const ContactColumnValue&) = default;
};
enum class ContactRead { Values, NoName };
[[nodiscard]] ContactRead ReadOlContact(const QList<SynMapRow>& map, const VCard& card,
                                        QList<ContactColumnValue>* values);

// ---- the system side, through the session of the shared state

// Writes the card into TBLCONTACT in one transaction with its account and address: mode 1 a new
// contact (its key in newKey; the data server makes the user its creator), mode 2 the contact contactId. A card without the
// name the map needs writes nothing and answers 0 (written, when given, says which). Any failure
// rolls the contact's account and address back with it and answers -1.
[[nodiscard]] qint16 SaveOlContact(const VCard& card, qint32 mode, const QList<SynMapRow>& map,
                                   const QString& contactId, QString* newKey = nullptr, bool* written = nullptr);
// The user's account of the short name ("AccountMyAccount"): its key and its main address's key,
// both "" when he has none.
[[nodiscard]] qint16 FindAccount(const QString& ShortName, QString* AccountKey, QString* MainAddressKey = nullptr);
// A new account of the short name with its currency index (2 in English, 1 in Chinese) and its
// briefing row; AccountKey "" unless one was made (also when the user may not add accounts).
[[nodiscard]] qint16 AddAccount(const QString& ShortName, QString& AccountKey);
// The accounts of these short names read in one request into the run's cache (RunCache), where
// FindAccount then finds them, or finds that there is none; nothing outside a run. -1 when the read
// failed (the look-ups then ask one by one).
[[nodiscard]] qint16 PrefetchAccounts(const QStringList& ShortNames);
// The address of the card's business address for the contact of account AccountKey: an address of
// the account equal in its five parts is reused; an account without a main address gets it as its
// primary address; otherwise it is a further, non-primary address. The account's main address is
// never overwritten. AddressKey "" for no business address or no right.
[[nodiscard]] qint16 AddContactAddress(QString& AddressKey, const QString& AccountKey, const QString& MainAddressKey,
                                       const VCard& card);

} // namespace qv::sync
