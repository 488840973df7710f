// Which part of a card carries which field of a contact, as one table: a row names the field (the
// field-map name of SynRelation.OutlookName, which the local database pairs with a TBLCONTACT column),
// the card property and component that carry it, the TYPE values that pick the property's entry among
// several, and whether a card's value is read back into the system or only written from it. Reading
// and writing a field is one rule per kind of property, driven by the row.
#pragma once

#include "variant.h"
#include "vcard.h"

#include <QLatin1StringView>
#include <QStringView>

#include <span>

namespace qv::sync {

// The card properties the contact fields live in.
enum class CardProperty { N, Nickname, Birthday, Anniversary, Org, Title, Note, Email, Related, Tel, Adr };

enum class FieldDirection {
    Both,   // written into the card and read back from it
    ToCard, // written only: the system keeps it elsewhere (the company and business address become
            // the contact's account and its address)
};

struct ContactFieldRow {
    QLatin1StringView field;    // the field-map name
    CardProperty property;
    QLatin1StringView selector; // TYPE values, comma-separated: those an entry is picked by and written
                                // with (a TEL by the slot they make, see phoneSlotOf); empty: the first
    int part;                   // the component of N, ORG or ADR (in the format's order); else 0
    FieldDirection direction;
};

// Every mapped field, one row each.
[[nodiscard]] std::span<const ContactFieldRow> contactFieldRows();
// The row of a field-map name; nullptr for a name the table does not know.
[[nodiscard]] const ContactFieldRow* contactFieldRow(QStringView field);

// The field's value in the card: a text, or a date for the date properties; Empty where the card lacks
// it.
[[nodiscard]] Variant cardFieldValue(const VCard& card, const ContactFieldRow& row);
// Sets the field in the card; Empty, Null or an empty text removes it (and an entry left empty).
void setCardFieldValue(VCard& card, const ContactFieldRow& row, const Variant& value);

// Which phone slot TYPE values fill: the first of assistant, cell, work (fax or voice) and home (not
// fax) that they hold; 0 for none. Two phones of one slot are the same field.
[[nodiscard]] int phoneSlotOf(const QStringList& types);

} // namespace qv::sync
