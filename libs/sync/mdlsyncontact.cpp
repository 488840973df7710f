// The name and the company are joined by a line feed, which neither side's trimmed texts end in, so a
// name that ends where the other's company begins cannot make two keys equal.
#include "mdlsyncontact.h"

#include "synctexts.h"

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

} // namespace qv::sync
