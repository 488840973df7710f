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
#include <QString>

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

} // namespace qv::sync
