// The name and the company are joined by a line feed, which neither side's trimmed texts end in, so a
// name that ends where the other's company begins cannot make two keys equal.
#include "mdlsyncontact.h"

#include "clssynoutlook.h"
#include "datevalue.h"
#include "db/connection.h"
#include "synctexts.h"

#include <algorithm>
#include <cstring>

namespace qv::sync {

namespace {

QString textOrEmpty(const Variant& v)
{
    return v.isMissing() ? QString() : v.displayText();
}

QString keyOf(const QString& name, const QString& company)
{
    return name.toUpper() + u'\n' + company.toUpper();
}

} // namespace

QString contactRowKey(const ContactRowNames& row)
{
    const QString name = row.surname.isMissing() || row.givenName.isMissing()
                             ? QString()
                             : row.surname.displayText().trimmed() + row.givenName.displayText().trimmed();
    return keyOf(name, textOrEmpty(row.accountShortName));
}

QString contactCardKey(const VCard& card, text::Language language)
{
    const QString family = card.name.family.trimmed();
    const QString given = card.name.given.trimmed();
    // Compared in the order the row's surname and given name were written into the card.
    const QString name = language == text::Language::Chinese ? family + given : given + family;
    const QString company = card.organization.isEmpty() ? QString() : card.organization.first().trimmed();
    return keyOf(name, company);
}

bool IsSameContact(const VCard& card, const ContactRowNames& row)
{
    return contactCardKey(card, syncLanguage()) == contactRowKey(row);
}

void ContactMatchIndex::add(const ContactRowNames& row, qint32 pos)
{
    const QString key = contactRowKey(row);
    if (!m_first.contains(key)) m_first.insert(key, pos);
}

qint32 ContactMatchIndex::first(const VCard& card) const
{
    return m_first.value(contactCardKey(card, m_language), 0);
}

namespace {

// How a TEL, RELATED or ADR of the card is told by its types.
enum class Slot { None, BusinessPhone, BusinessFax, HomePhone, Mobile, AssistantPhone };

bool hasType(const QStringList& types, const char* type)
{
    return std::any_of(types.cbegin(), types.cend(),
                       [type](const QString& t) { return t.compare(QLatin1String(type), Qt::CaseInsensitive) == 0; });
}

Slot phoneSlot(const QStringList& types)
{
    if (hasType(types, "x-assistant")) return Slot::AssistantPhone;
    if (hasType(types, "cell")) return Slot::Mobile;
    if (hasType(types, "work")) return hasType(types, "fax") ? Slot::BusinessFax : Slot::BusinessPhone;
    if (hasType(types, "home") && !hasType(types, "fax")) return Slot::HomePhone;
    return Slot::None;
}

const struct {
    const char* name;
    Slot slot;
    QStringList types;
} kPhones[] = {
    {"BusinessTelephoneNumber", Slot::BusinessPhone, {QStringLiteral("work"), QStringLiteral("voice")}},
    {"BusinessFaxNumber", Slot::BusinessFax, {QStringLiteral("work"), QStringLiteral("fax")}},
    {"HomeTelephoneNumber", Slot::HomePhone, {QStringLiteral("home"), QStringLiteral("voice")}},
    {"MobileTelephoneNumber", Slot::Mobile, {QStringLiteral("cell")}},
    {"AssistantTelephoneNumber", Slot::AssistantPhone, {QStringLiteral("x-assistant")}},
};

// The five parts of an address by the name's ending.
QString* addressPart(VCardAddress& a, QStringView part)
{
    if (part == u"Street") return &a.street;
    if (part == u"City") return &a.locality;
    if (part == u"State") return &a.region;
    if (part == u"PostalCode") return &a.postalCode;
    if (part == u"Country") return &a.country;
    return nullptr;
}

// "BusinessAddressCity" -> work, City; "HomeAddressStreet" -> home, Street.
bool addressName(const QString& name, const char** type, QStringView* part)
{
    for (const auto& [prefix, t] : {std::pair{"BusinessAddress", "work"}, std::pair{"HomeAddress", "home"}}) {
        if (name.startsWith(QLatin1String(prefix))) {
            *type = t;
            *part = QStringView(name).mid(qsizetype(std::strlen(prefix)));
            VCardAddress probe;
            return addressPart(probe, *part) != nullptr;
        }
    }
    return false;
}

// The first entry of a list with the type (an ADR or a RELATED), const or not.
template <typename List>
auto findTyped(List& list, const char* type) -> decltype(&list.first())
{
    for (auto& entry : list) {
        if (hasType(entry.types, type)) return &entry;
    }
    return nullptr;
}

QString textOf(const Variant& v)
{
    return v.isMissing() ? QString() : v.displayText();
}

Variant textValue(const QString& s)
{
    return s.isEmpty() ? Variant() : Variant::fromString(s);
}

Variant dateValue(const QDate& d)
{
    if (!d.isValid()) return {};
    const Result<double> day = dates::fromDateTime(d, QTime(0, 0));
    return day.ok() ? Variant::fromDate(day.value()) : Variant();
}

QDate dateOf(const Variant& v)
{
    if (v.isMissing() || (v.isString() && v.displayText().isEmpty())) return {};
    const Result<double> day = v.toDate();
    if (!day.ok()) return {};
    const QDate d = dates::toDate(day.value());
    // The desktop's empty dates mean none.
    if (d == QDate(4501, 1, 1) || d == QDate(1899, 12, 30)) return {};
    return d;
}

} // namespace

qint16 LoadFieldMap(const QString& QuorvelTblName, QList<SynMapRow>* map)
{
    map->clear();
    db::Connection::Options options;
    options.path = synState().LocalCnnString;
    options.readOnly = true;
    auto connection = db::Connection::open(options);
    if (!connection.ok()) {
        return -1;
    }
    auto rows = connection.value()->query(
        QStringLiteral("SELECT EnglishName, OutlookName FROM SynRelation WHERE QuorvelTblName = ?1 ORDER BY rowid"),
        {Variant::fromString(QuorvelTblName)});
    if (!rows.ok()) {
        return -1;
    }
    for (int r = 0; r < rows.value().recordCount(); ++r) {
        map->append({rows.value().value(r, 0).displayText(), rows.value().value(r, 1).displayText()});
    }
    return 0;
}

Variant contactProperty(const VCard& card, const QString& OutlookName)
{
    const QString& n = OutlookName;
    if (n == u"FirstName") return textValue(card.name.given);
    if (n == u"LastName") return textValue(card.name.family);
    if (n == u"Suffix") return textValue(card.name.suffixes);
    if (n == u"Title") return textValue(card.name.prefixes);
    if (n == u"NickName") return textValue(card.nicknames.isEmpty() ? QString() : card.nicknames.first());
    if (n == u"Birthday") return dateValue(card.birthday);
    if (n == u"Anniversary") return dateValue(card.anniversary);
    if (n == u"CompanyName") return textValue(card.organization.value(0));
    if (n == u"Department") return textValue(card.organization.value(1));
    if (n == u"JobTitle") return textValue(card.title);
    if (n == u"Email1Address") return textValue(card.emails.isEmpty() ? QString() : card.emails.first().value);
    if (n == u"Spouse" || n == u"AssistantName") {
        const VCardTyped* r = findTyped(card.related, n == u"Spouse" ? "spouse" : "x-assistant");
        return textValue(r ? r->value : QString());
    }
    for (const auto& p : kPhones) {
        if (n == QLatin1String(p.name)) {
            for (const VCardTyped& t : card.phones) {
                if (phoneSlot(t.types) == p.slot) return textValue(t.value);
            }
            return {};
        }
    }
    const char* type = nullptr;
    QStringView part;
    if (addressName(n, &type, &part)) {
        const VCardAddress* a = findTyped(card.addresses, type);
        if (!a) return {};
        VCardAddress copy = *a;
        return textValue(*addressPart(copy, part));
    }
    return {};
}

void setContactProperty(VCard& card, const QString& OutlookName, const Variant& value)
{
    const QString& n = OutlookName;
    const QString text = textOf(value);
    if (n == u"FirstName") {
        card.name.given = text;
    } else if (n == u"LastName") {
        card.name.family = text;
    } else if (n == u"Suffix") {
        card.name.suffixes = text;
    } else if (n == u"Title") {
        card.name.prefixes = text;
    } else if (n == u"NickName") {
        if (!card.nicknames.isEmpty()) card.nicknames.removeFirst();
        if (!text.isEmpty()) card.nicknames.prepend(text);
    } else if (n == u"Birthday") {
        card.birthday = dateOf(value);
    } else if (n == u"Anniversary") {
        card.anniversary = dateOf(value);
    } else if (n == u"CompanyName" || n == u"Department") {
        const int index = n == u"CompanyName" ? 0 : 1;
        while (card.organization.size() <= index) card.organization.append(QString());
        card.organization[index] = text;
        while (!card.organization.isEmpty() && card.organization.last().isEmpty()) card.organization.removeLast();
    } else if (n == u"JobTitle") {
        card.title = text;
    } else if (n == u"Email1Address") {
        if (!card.emails.isEmpty()) card.emails.removeFirst();
        if (!text.isEmpty()) card.emails.prepend({{}, text});
    } else if (n == u"Spouse" || n == u"AssistantName") {
        const char* type = n == u"Spouse" ? "spouse" : "x-assistant";
        card.related.removeIf([type](const VCardTyped& r) { return hasType(r.types, type); });
        if (!text.isEmpty()) card.related.append({{QString::fromLatin1(type)}, text});
    } else {
        for (const auto& p : kPhones) {
            if (n == QLatin1String(p.name)) {
                card.phones.removeIf([&p](const VCardTyped& t) { return phoneSlot(t.types) == p.slot; });
                if (!text.isEmpty()) card.phones.append({p.types, text});
                return;
            }
        }
        const char* type = nullptr;
        QStringView part;
        if (!addressName(n, &type, &part)) {
            return;
        }
        VCardAddress* a = findTyped(card.addresses, type);
        if (!a) {
            if (text.isEmpty()) return;
            card.addresses.append(VCardAddress{{QString::fromLatin1(type)}, {}, {}, {}, {}, {}, {}, {}});
            a = &card.addresses.last();
        }
        *addressPart(*a, part) = text;
        const bool empty = a->poBox.isEmpty() && a->extended.isEmpty() && a->street.isEmpty() && a->locality.isEmpty()
                           && a->region.isEmpty() && a->postalCode.isEmpty() && a->country.isEmpty();
        if (empty) card.addresses.removeIf([type](const VCardAddress& x) { return hasType(x.types, type); });
    }
}

namespace {

// The card property a map name stands for in a language; "" when the language carries it not.
QString propertyIn(const QString& OutlookName, text::Language language)
{
    const bool chinese = language == text::Language::Chinese;
    if (OutlookName == u"FirstName") return chinese ? OutlookName : QStringLiteral("LastName");
    if (OutlookName == u"LastName") return chinese ? OutlookName : QStringLiteral("FirstName");
    if (OutlookName == u"Suffix") return chinese ? OutlookName : QString();
    if (OutlookName == u"Title") return language == text::Language::English ? OutlookName : QString();
    return OutlookName;
}

} // namespace

qint16 FillOlContact(const QList<SynMapRow>& map, const ContactColumn& column, VCard& card, QString* error)
{
    const text::Language language = syncLanguage();
    // Built whole and taken only when every column was there, so a failure leaves the card as it was.
    VCard filled = card;
    for (const SynMapRow& row : map) {
        const std::optional<Variant> value = column(row.EnglishName);
        if (!value) {
            if (error) *error = row.EnglishName + u'=';
            return -1;
        }
        const QString property = propertyIn(row.OutlookName, language);
        if (!property.isEmpty()) setContactProperty(filled, property, *value);
    }
    card = std::move(filled);
    return 0;
}

ContactRead ReadOlContact(const QList<SynMapRow>& map, const VCard& card, QList<ContactColumnValue>* values)
{
    values->clear();
    const text::Language language = syncLanguage();
    for (const SynMapRow& row : map) {
        if ((row.OutlookName == u"LastName" && card.name.family.isEmpty())
            || (row.OutlookName == u"FirstName" && card.name.given.isEmpty())) {
            values->clear();
            return ContactRead::NoName;
        }
    }
    static const QStringList kReadBack{
        QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("Suffix"), QStringLiteral("Title"),
        QStringLiteral("Birthday"), QStringLiteral("Anniversary"), QStringLiteral("NickName"), QStringLiteral("Spouse"),
        QStringLiteral("HomeAddressCountry"), QStringLiteral("HomeAddressState"), QStringLiteral("HomeAddressCity"),
        QStringLiteral("HomeAddressStreet"), QStringLiteral("HomeAddressPostalCode"), QStringLiteral("JobTitle"),
        QStringLiteral("Department"), QStringLiteral("AssistantName"), QStringLiteral("BusinessTelephoneNumber"),
        QStringLiteral("BusinessFaxNumber"), QStringLiteral("MobileTelephoneNumber"), QStringLiteral("HomeTelephoneNumber"),
        QStringLiteral("AssistantTelephoneNumber"), QStringLiteral("Email1Address")};
    for (const SynMapRow& row : map) {
        const QString property = propertyIn(row.OutlookName, language);
        if (property.isEmpty() && (row.OutlookName == u"Suffix" || row.OutlookName == u"Title")) {
            continue; // the other language's column is neither written nor changed
        }
        // The company and the business address become the contact's account and address instead.
        Variant value = kReadBack.contains(row.OutlookName) ? contactProperty(card, property) : Variant::null();
        if (value.isEmpty()) value = Variant::null();
        values->append({row.EnglishName, value});
    }
    return ContactRead::Values;
}

} // namespace qv::sync
