// The desktop's empty dates (4501-01-01 and 1899-12-30) are no date on the way into the card either,
// so a contact without a birthday never gains one.
#include "contactfieldmap.h"

#include "datevalue.h"

#include <algorithm>

namespace qv::sync {

namespace {

using namespace Qt::StringLiterals;

// Each row ties a field name to a card property, a type selector and a part number. The part is an
// index into the arrays of namePart and addressPart, or into the organization list: LastName with
// 0 is the family name, Title with 3 the prefixes. Neither helper checks the range, so a part must
// stay within 0 to 4 for N and 0 to 6 for Adr. The functions here do not look at the direction;
// honouring it is up to whoever walks the rows.
constexpr ContactFieldRow kRows[] = {
    {"FirstName"_L1, CardProperty::N, {}, 1, FieldDirection::Both},
    {"LastName"_L1, CardProperty::N, {}, 0, FieldDirection::Both},
    {"Suffix"_L1, CardProperty::N, {}, 4, FieldDirection::Both},
    {"Title"_L1, CardProperty::N, {}, 3, FieldDirection::Both},
    {"NickName"_L1, CardProperty::Nickname, {}, 0, FieldDirection::Both},
    {"Birthday"_L1, CardProperty::Birthday, {}, 0, FieldDirection::Both},
    {"Anniversary"_L1, CardProperty::Anniversary, {}, 0, FieldDirection::Both},
    {"Spouse"_L1, CardProperty::Related, "spouse"_L1, 0, FieldDirection::Both},
    {"CompanyName"_L1, CardProperty::Org, {}, 0, FieldDirection::ToCard},
    {"Department"_L1, CardProperty::Org, {}, 1, FieldDirection::Both},
    {"JobTitle"_L1, CardProperty::Title, {}, 0, FieldDirection::Both},
    {"Body"_L1, CardProperty::Note, {}, 0, FieldDirection::Both},
    {"Email1Address"_L1, CardProperty::Email, {}, 0, FieldDirection::Both},
    {"BusinessTelephoneNumber"_L1, CardProperty::Tel, "work,voice"_L1, 0, FieldDirection::Both},
    {"BusinessFaxNumber"_L1, CardProperty::Tel, "work,fax"_L1, 0, FieldDirection::Both},
    {"HomeTelephoneNumber"_L1, CardProperty::Tel, "home,voice"_L1, 0, FieldDirection::Both},
    {"MobileTelephoneNumber"_L1, CardProperty::Tel, "cell"_L1, 0, FieldDirection::Both},
    {"AssistantName"_L1, CardProperty::Related, "x-assistant"_L1, 0, FieldDirection::Both},
    {"AssistantTelephoneNumber"_L1, CardProperty::Tel, "x-assistant"_L1, 0, FieldDirection::Both},
    {"BusinessAddressStreet"_L1, CardProperty::Adr, "work"_L1, 2, FieldDirection::ToCard},
    {"BusinessAddressCity"_L1, CardProperty::Adr, "work"_L1, 3, FieldDirection::ToCard},
    {"BusinessAddressState"_L1, CardProperty::Adr, "work"_L1, 4, FieldDirection::ToCard},
    {"BusinessAddressPostalCode"_L1, CardProperty::Adr, "work"_L1, 5, FieldDirection::ToCard},
    {"BusinessAddressCountry"_L1, CardProperty::Adr, "work"_L1, 6, FieldDirection::ToCard},
    {"HomeAddressStreet"_L1, CardProperty::Adr, "home"_L1, 2, FieldDirection::Both},
    {"HomeAddressCity"_L1, CardProperty::Adr, "home"_L1, 3, FieldDirection::Both},
    {"HomeAddressState"_L1, CardProperty::Adr, "home"_L1, 4, FieldDirection::Both},
    {"HomeAddressPostalCode"_L1, CardProperty::Adr, "home"_L1, 5, FieldDirection::Both},
    {"HomeAddressCountry"_L1, CardProperty::Adr, "home"_L1, 6, FieldDirection::Both},
};

// Each entry is compared whole, ignoring case: "CELL" matches "cell", but a single entry
// "work,voice" would not match "work".
bool hasType(const QStringList& types, QLatin1StringView type)
{
    return std::any_of(types.cbegin(), types.cend(), [type](const QString& t) { return t.compare(type, Qt::CaseInsensitive) == 0; });
}

QStringList typesOf(QLatin1StringView selector)
{
    return QString(selector).split(u',');
}

// Whether an entry of the row's property is the row's: for a TEL one of its slot, for another one
// holding its type.
bool picks(const ContactFieldRow& row, const QStringList& types)
{
    // Comparing slots instead of type lists lets a number typed only "work" answer for the
    // "work,voice" row, since both give slot 4. No TEL row has slot 0, so a number without a slot
    // is never picked.
    if (row.property == CardProperty::Tel) return phoneSlotOf(types) == phoneSlotOf(typesOf(row.selector));
    // The selector is taken as one type here, so a RELATED or ADR row cannot list several
    // separated by commas.
    return hasType(types, row.selector);
}

// The first entry the row picks, const or not.
template <typename List>
auto findEntry(List& list, const ContactFieldRow& row) -> decltype(&list.first())
{
    // The pointer returned points into the list itself, so it is valid only until the list gains
    // or loses an entry.
    for (auto& entry : list) {
        if (picks(row, entry.types)) return &entry;
    }
    return nullptr;
}

template <typename Name>
auto namePart(Name& n, int part)
{
    // The order is that of the components of N, which the part numbers in the rows rely on. Taking
    // the type from the member makes the pointers const for a const name, so one helper serves
    // both reading and writing.
    decltype(&n.family) parts[] = {&n.family, &n.given, &n.additional, &n.prefixes, &n.suffixes};
    return parts[part];
}

template <typename Address>
auto addressPart(Address& a, int part)
{
    decltype(&a.street) parts[] = {&a.poBox, &a.extended, &a.street, &a.locality, &a.region, &a.postalCode, &a.country};
    return parts[part];
}

// Types, group and parameters do not count: an address with nothing but TYPE=home is empty.
bool isEmptyAddress(const VCardAddress& a)
{
    return a.poBox.isEmpty() && a.extended.isEmpty() && a.street.isEmpty() && a.locality.isEmpty() && a.region.isEmpty()
           && a.postalCode.isEmpty() && a.country.isEmpty();
}

// An empty card text becomes a missing value, the counterpart of textOf, which turns a missing
// value into empty text.
Variant textValue(const QString& s)
{
    return s.isEmpty() ? Variant() : Variant::fromString(s);
}

Variant dateValue(const QDate& d)
{
    if (!d.isValid()) return {};
    // The day is stored as midnight. One that cannot be converted reads as missing, like an
    // invalid date.
    const Result<double> day = dates::fromDateTime(d, QTime(0, 0));
    return day.ok() ? Variant::fromDate(day.value()) : Variant();
}

QString textOf(const Variant& v)
{
    return v.isMissing() ? QString() : v.displayText();
}

QDate dateOf(const Variant& v)
{
    // A missing value and an empty text both mean that no date is set, and so does a value that
    // does not convert to a date; the null date returned makes setDate clear the member.
    if (v.isMissing() || (v.isString() && v.displayText().isEmpty())) return {};
    const Result<double> day = v.toDate();
    if (!day.ok()) return {};
    const QDate d = dates::toDate(day.value());
    if (d == QDate(4501, 1, 1) || d == QDate(1899, 12, 30)) return {};
    return d;
}

// An entry's value: one that is the same leaves the entry as it was read; another changes its value
// alone, so its TYPE, PREF, group and parameters stay; none removes it (and only it). A field without an
// entry gains one of the given types.
void setEntry(QList<VCardTyped>& list, VCardTyped* entry, const QString& text, const QStringList& types)
{
    if (entry) {
        if (text.isEmpty()) {
            // The index comes from pointer arithmetic, so the entry must point into this very
            // list, with no change to the list since it was found.
            list.removeAt(entry - list.data());
        } else if (entry->value != text) {
            entry->value = text;
        }
    } else if (!text.isEmpty()) {
        list.append({types, text});
    }
}

// A day set where the card had one of another form: a day the system holds replaces a partial date or
// a text the card kept unmapped (the card would otherwise name two).
void setDate(VCard& card, QDate* member, QDate day, QStringView property)
{
    // Clearing the date, or setting the day already held, leaves the unmapped properties alone. A
    // card whose partial BDAY was kept unmapped therefore keeps it when a missing birthday is
    // written.
    if (day.isValid() && day != *member)
        card.unmapped.removeIf([property](const VCardProperty& p) { return p.name == property; });
    *member = day;
}

} // namespace

std::span<const ContactFieldRow> contactFieldRows()
{
    return kRows;
}

// The name must match exactly, case included. An unknown field gives null; a found row lies in the
// static table and stays valid.
const ContactFieldRow* contactFieldRow(QStringView field)
{
    const auto* it = std::find_if(std::cbegin(kRows), std::cend(kRows), [field](const ContactFieldRow& r) { return r.field == field; });
    return it == std::cend(kRows) ? nullptr : it;
}

// The order of the tests decides for numbers with several types: work and cell together give 2,
// work and fax 3, home and work 4. A home fax gives 0, so it is not taken for the home telephone.
int phoneSlotOf(const QStringList& types)
{
    if (hasType(types, "x-assistant"_L1)) return 1;
    if (hasType(types, "cell"_L1)) return 2;
    if (hasType(types, "work"_L1)) return hasType(types, "fax"_L1) ? 3 : 4;
    if (hasType(types, "home"_L1) && !hasType(types, "fax"_L1)) return 5;
    return 0;
}

Variant cardFieldValue(const VCard& card, const ContactFieldRow& row)
{
    switch (row.property) {
    case CardProperty::N: return textValue(*namePart(card.name, row.part));
    case CardProperty::Nickname: return textValue(card.nicknames.value(0));
    case CardProperty::Birthday: return dateValue(card.birthday);
    case CardProperty::Anniversary: return dateValue(card.anniversary);
    // A list shorter than the part gives an empty text, so Department is missing on a card that
    // names only the company.
    case CardProperty::Org: return textValue(card.organization.value(row.part));
    case CardProperty::Title: return textValue(card.title);
    case CardProperty::Note: return textValue(card.note);
    case CardProperty::Email: return textValue(card.emails.isEmpty() ? QString() : card.emails.first().value);
    case CardProperty::Related:
    case CardProperty::Tel: {
        // Both lists are members of the card, so the choice makes no copy and the pointer found
        // stays valid.
        const VCardTyped* t = findEntry(row.property == CardProperty::Tel ? card.phones : card.related, row);
        return textValue(t ? t->value : QString());
    }
    case CardProperty::Adr: {
        const VCardAddress* a = findEntry(card.addresses, row);
        return a ? textValue(*addressPart(*a, row.part)) : Variant();
    }
    }
    return {};
}

void setCardFieldValue(VCard& card, const ContactFieldRow& row, const Variant& value)
{
    const QString text = textOf(value);
    switch (row.property) {
    case CardProperty::N:
        *namePart(card.name, row.part) = text;
        return;
    case CardProperty::Nickname:
        // Only the first nickname is the field: setting "Cy" on Al, Bo gives Cy, Bo, while an
        // empty text leaves Bo, which is then read as the field.
        if (!card.nicknames.isEmpty()) card.nicknames.removeFirst();
        if (!text.isEmpty()) card.nicknames.prepend(text);
        return;
    case CardProperty::Birthday:
        setDate(card, &card.birthday, dateOf(value), u"BDAY");
        return;
    case CardProperty::Anniversary:
        setDate(card, &card.anniversary, dateOf(value), u"ANNIVERSARY");
        return;
    case CardProperty::Org:
        while (card.organization.size() <= row.part) card.organization.append(QString());
        // The loop before it pads the list so that this index exists: Department "Sales" on a card
        // without ORG gives an empty company, then Sales. Trailing empty entries are dropped
        // afterwards, but an empty company before a department stays and keeps the positions
        // right.
        card.organization[row.part] = text;
        while (!card.organization.isEmpty() && card.organization.last().isEmpty()) card.organization.removeLast();
        return;
    case CardProperty::Title:
        card.title = text;
        return;
    case CardProperty::Note:
        card.note = text;
        return;
    case CardProperty::Email: {
        // The first address is the field: changed in place, its types and parameters kept; the others
        // stay as they are.
        VCardTyped* first = card.emails.isEmpty() ? nullptr : &card.emails.first();
        setEntry(card.emails, first, text, {});
        return;
    }
    case CardProperty::Related:
    case CardProperty::Tel: {
        // The first entry the row picks is the field; a new one has the row's types.
        QList<VCardTyped>& list = row.property == CardProperty::Tel ? card.phones : card.related;
        // A new "work,voice" number gets both types, so the same row finds it again by its slot.
        setEntry(list, findEntry(list, row), text, typesOf(row.selector));
        return;
    }
    case CardProperty::Adr: {
        VCardAddress* a = findEntry(card.addresses, row);
        if (!a) {
            // Clearing a part of an address the card does not have must not create an empty one.
            if (text.isEmpty()) return;
            // The new address carries the row's types, so the rows for its other parts find this
            // entry and fill it instead of adding more.
            card.addresses.append(VCardAddress{typesOf(row.selector), {}, {}, {}, {}, {}, {}, {}});
            a = &card.addresses.last();
        }
        *addressPart(*a, row.part) = text;
        if (isEmptyAddress(*a)) card.addresses.removeIf([&row](const VCardAddress& x) { return picks(row, x.types); });
        return;
    }
    }
}

} // namespace qv::sync
