// The name and the company are joined by a line feed, which neither side's trimmed texts end in, so a
// name that ends where the other's company begins cannot make two keys equal.
#include "mdlsyncontact.h"

#include "syncwrite.h"

#include "clssynoutlook.h"
#include "contactfieldmap.h"
#include "db/connection.h"
#include "mdlpermission.h"
#include "mdlsynpublicprocess.h"
#include "proxy/datacenter.h"
#include "recordwrite.h"
#include "runcache.h"
#include "accountinfo.h"
#include "sqlliteral.h"
#include "synctexts.h"

#include <QDateTime>
#include <QTimeZone>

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

void setContactNames(VCard& card, const QString& surname, const QString& givenName)
{
    card.name.family = surname;
    card.name.given = givenName;
}

void splitFullName(const QString& fullName, QString* surname, QString* givenName)
{
    const QString name = fullName.simplified();
    surname->clear();
    givenName->clear();
    if (name.isEmpty())
        return;
    if (!name.contains(u' ') && name.front().script() == QChar::Script_Han) {
        *surname = name.left(1);
        *givenName = name.mid(1);
        return;
    }
    const qsizetype last = name.lastIndexOf(u' ');
    *surname = last < 0 ? name : name.mid(last + 1);
    *givenName = last < 0 ? QString() : name.left(last);
}

void contactNamesOf(const VCard& card, QString* surname, QString* givenName)
{
    *surname = card.name.family;
    *givenName = card.name.given;
    if (surname->trimmed().isEmpty() && givenName->trimmed().isEmpty())
        splitFullName(card.formattedName, surname, givenName);
}

QString contactCardKey(const VCard& card, text::Language)
{
    QString surname;
    QString given;
    contactNamesOf(card, &surname, &given);
    const QString name = surname.trimmed() + given.trimmed();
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
    const ContactFieldRow* row = contactFieldRow(OutlookName);
    return row ? cardFieldValue(card, *row) : Variant();
}

void setContactProperty(VCard& card, const QString& OutlookName, const Variant& value)
{
    if (const ContactFieldRow* row = contactFieldRow(OutlookName)) setCardFieldValue(card, *row, value);
}

namespace {

// The card property a map name stands for in a language; "" when the language carries it not.
QString propertyIn(const QString& OutlookName, text::Language language)
{
    const bool chinese = language == text::Language::Chinese;
    if (OutlookName == u"Suffix") return chinese ? OutlookName : QString();
    if (OutlookName == u"Title") return language == text::Language::English ? OutlookName : QString();
    return OutlookName;
}

bool isHan(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// The name as a Chinese reader writes it: family name first, no space where a Han character meets
// another part ("王芳"), a space between Latin parts ("Li Ming").
QString chineseFormattedName(const VCardName& name)
{
    QString out;
    for (const QString* part : {&name.prefixes, &name.family, &name.additional, &name.given, &name.suffixes}) {
        const QString p = part->trimmed();
        if (p.isEmpty()) continue;
        if (!out.isEmpty() && !isHan(out.back()) && !isHan(p.front())) out += u' ';
        out += p;
    }
    return out;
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
        if (property.isEmpty()) continue;
        // A text the column holds cut to its size (a long NOTE, a long name) is the card's own: the
        // card keeps it whole rather than taking the cut back.
        const Variant had = contactProperty(card, property);
        if (had.isString() && value->isString() && had.displayText() != value->displayText()) {
            const qint32 size = TextFieldSize(row.EnglishName);
            if (size > 0 && CutToByteLength(had.displayText(), size) == value->displayText()) continue;
        }
        setContactProperty(filled, property, *value);
    }
    // FN follows the name just written, else a renamed contact kept showing its old name elsewhere;
    // empty lets the card's writer form it in the English reading order. A card whose name did not
    // change keeps the FN it had (with its titles and middle names as its owner wrote them).
    // A card named by its FN alone gains the N its FN was read as, and keeps that FN.
    VCardName named = card.name;
    contactNamesOf(card, &named.family, &named.given);
    if (filled.name != named || card.formattedName.isEmpty())
        filled.formattedName = language == text::Language::Chinese ? chineseFormattedName(filled.name) : QString();
    // Other address books order and merge cards by their revision.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    filled.rev = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), QTimeZone::utc());
    card = std::move(filled);
    return 0;
}

ContactRead ReadOlContact(const QList<SynMapRow>& map, const VCard& original, QList<ContactColumnValue>* values)
{
    values->clear();
    const text::Language language = syncLanguage();
    // The names a card gives: its N's parts, or its FN where it has no N; a card naming no one at all
    // is not taken.
    VCard card = original;
    contactNamesOf(original, &card.name.family, &card.name.given);
    if (card.name.family.trimmed().isEmpty() && card.name.given.trimmed().isEmpty())
        return ContactRead::NoName;
    for (const SynMapRow& row : map) {
        const QString property = propertyIn(row.OutlookName, language);
        if (property.isEmpty() && (row.OutlookName == u"Suffix" || row.OutlookName == u"Title")) {
            continue; // the other language's column is neither written nor changed
        }
        // Only the fields the table reads back: the company and the business address become the
        // contact's account and address instead.
        const ContactFieldRow* field = contactFieldRow(row.OutlookName);
        Variant value = field && field->direction == FieldDirection::Both ? contactProperty(card, property) : Variant::null();
        if (value.isEmpty()) value = Variant::null();
        values->append({row.EnglishName, value});
    }
    return ContactRead::Values;
}

namespace {

struct BusinessAddress {
    QString country, state, city, street, postalCode;
    [[nodiscard]] bool isEmpty() const
    {
        return country.isEmpty() && state.isEmpty() && city.isEmpty() && street.isEmpty() && postalCode.isEmpty();
    }
};

BusinessAddress businessAddressOf(const VCard& card)
{
    const auto part = [&card](const char* name) { return textOf(contactProperty(card, QString::fromLatin1(name))); };
    return {part("BusinessAddressCountry"), part("BusinessAddressState"), part("BusinessAddressCity"),
            part("BusinessAddressStreet"), part("BusinessAddressPostalCode")};
}

QString companyOf(const VCard& card)
{
    return card.organization.value(0);
}

// A text column of a row, "" for none.
QString cell(const Recordset& rs, int row, const char* column)
{
    const Variant v = rs.value(row, rs.fieldIndex(QString::fromLatin1(column)));
    return v.isMissing() ? QString() : v.displayText();
}

Variant keyValue(const QString& key)
{
    return key.isEmpty() ? Variant::null() : Variant::fromString(key);
}

// The contact's account and address cells, by the card's company: found, or made under the rights
// (the account and its address).
qint16 contactAccountCells(recordwrite::RecordRow& row, const VCard& card)
{
    QString account;
    QString address;
    const QString company = companyOf(card);
    if (!company.isEmpty()) {
        QString mainAddress;
        if (FindAccount(company, &account, &mainAddress) < 0) {
            return -1;
        }
        if (account.isEmpty()) (void)AddAccount(company, account);
        (void)AddContactAddress(address, account, mainAddress, card);
    }
    return AppendSynCell(row, QStringLiteral("F_ACCID"), keyValue(account)) < 0
                   || AppendSynCell(row, QStringLiteral("F_CNTADDRID"), keyValue(address)) < 0
               ? -1
               : 0;
}

} // namespace

qint16 FindAccount(const QString& ShortName, QString* AccountKey, QString* MainAddressKey)
{
    AccountKey->clear();
    if (MainAddressKey) MainAddressKey->clear();
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server) {
        return -1;
    }
    if (const RunCache* run = RunCache::current()) {
        if (const auto it = run->accounts.constFind(ShortName); it != run->accounts.cend()) {
            *AccountKey = it->key;
            if (MainAddressKey) *MainAddressKey = it->mainAddress;
            return 0;
        }
    }
    Recordset accounts;
    if (server->OpenRecordset(accounts, QStringLiteral("AccountMyAccount"), QString(),
                              sqlliteral::RowText().text(QStringLiteral("F_ACCSNAME"), ShortName).equalities())
        < 0) {
        return -1;
    }
    if (accounts.recordCount() == 0) {
        return 0;
    }
    *AccountKey = cell(accounts, 0, "F_ACCID");
    if (MainAddressKey) *MainAddressKey = cell(accounts, 0, "M_ADDR_ID");
    return 0;
}

qint16 PrefetchAccounts(const QStringList& ShortNames)
{
    RunCache* run = RunCache::current();
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!run || !server) {
        return 0;
    }
    QStringList names;
    for (const QString& name : ShortNames) {
        if (!name.isEmpty() && !run->accounts.contains(name) && !names.contains(name)) names << name;
    }
    if (names.isEmpty()) {
        return 0;
    }
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : std::as_const(names)) quoted << sqlliteral::quoteText(name);
    Recordset accounts;
    // The same frame and column as one look-up, so the same rows and collation answer.
    if (server->OpenRecordset(accounts, QStringLiteral("AccountMyAccount"), QString(),
                              QStringLiteral("F_ACCSNAME IN (") + quoted.join(u',') + u')')
        < 0) {
        return -1;
    }
    QHash<QString, int> rows;
    bool exact = true; // every row answered a name as given (no match by the collation alone)
    for (int row = 0; row < accounts.recordCount(); ++row) {
        const QString name = cell(accounts, row, "F_ACCSNAME");
        ++rows[name];
        exact = exact && names.contains(name);
    }
    for (const QString& name : std::as_const(names)) {
        // A name several accounts share is left to the look-up itself, which takes the frame's first.
        const int n = rows.value(name);
        if (n == 0 && exact) {
            run->accounts.insert(name, {});
        } else if (n == 1) {
            for (int row = 0; row < accounts.recordCount(); ++row) {
                if (cell(accounts, row, "F_ACCSNAME") == name)
                    run->accounts.insert(name, {cell(accounts, row, "F_ACCID"), cell(accounts, row, "M_ADDR_ID")});
            }
        }
    }
    return 0;
}

qint16 AddAccount(const QString& ShortName, QString& AccountKey)
{
    AccountKey.clear();
    if (!CheckPermission(1, 1, 2)) {
        return 0;
    }
    proxy::DataCenter* server = synState().SynDataCenter;
    const Result<QString> key = server->NewGUID();
    if (!key.ok()) {
        return -1;
    }
    // As on the account screen: the own company's currency and the information row of a new account.
    RunCache* run = RunCache::current();
    const Result<qint32> currency = run && run->ownCurrency ? Result<qint32>(*run->ownCurrency)
                                                             : accountinfo::OwnCurrencyIndex(*server, QStringLiteral("ZKPSync"));
    if (!currency.ok()) {
        return -1;
    }
    if (run) run->ownCurrency = currency.value();
    recordwrite::RecordRow row;
    if (AppendSynCell(row, QStringLiteral("F_ACCSNAME"), Variant::fromString(ShortName)) < 0) {
        return -1;
    }
    // An own company without a currency yet (the client asks for one at sign-in): the language's.
    const qint32 fallback = syncLanguage() == text::Language::Chinese ? 1 : 2;
    row.number(QStringLiteral("F_ACCCURRIDX"), currency.value() > 0 ? currency.value() : fallback);
    if (recordwrite::insertRecord(*server, {QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID")}, key.value(), row) < 0) {
        return -1;
    }
    if (!accountinfo::InsertAccountInfo(*server, key.value(), QStringLiteral("ZKPSync")).ok()) {
        return -1;
    }
    // Its main address is still to come: the name is looked up afresh.
    if (run) run->accounts.remove(ShortName);
    AccountKey = key.value();
    return 0;
}

qint16 AddContactAddress(QString& AddressKey, const QString& AccountKey, const QString& MainAddressKey, const VCard& card)
{
    AddressKey.clear();
    if (!CheckPermission(1, 1, 2) || AccountKey.isEmpty()) {
        return 0;
    }
    const BusinessAddress address = businessAddressOf(card);
    if (address.isEmpty()) {
        return 0;
    }
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!MainAddressKey.isEmpty()) {
        // An address of the account equal in its five parts is the contact's already.
        Recordset existing;
        if (server->OpenRecordset(existing, QStringLiteral("AccountAddress"), AccountKey) < 0) {
            return -1;
        }
        for (int row = 0; row < existing.recordCount(); ++row) {
            const auto same = [&](const char* column, const QString& part) {
                return cell(existing, row, column).compare(part, Qt::CaseInsensitive) == 0;
            };
            if (same("F_ADDRCOUNTRY", address.country) && same("F_ADDRPROVINCE", address.state)
                && same("F_ADDRCITY", address.city) && same("F_ADDRDETAIL", address.street)
                && same("F_POSTALCODE", address.postalCode)) {
                AddressKey = cell(existing, row, "F_ADDRID");
                return 0;
            }
        }
    }
    const Result<QString> key = server->NewGUID();
    if (!key.ok()) {
        return -1;
    }
    recordwrite::RecordRow row;
    const auto text = [](const QString& s) { return s.isEmpty() ? Variant::null() : Variant::fromString(s); };
    if (AppendSynCell(row, QStringLiteral("F_ADDRCOUNTRY"), text(address.country)) < 0
        || AppendSynCell(row, QStringLiteral("F_ADDRPROVINCE"), text(address.state)) < 0
        || AppendSynCell(row, QStringLiteral("F_ADDRCITY"), text(address.city)) < 0
        || AppendSynCell(row, QStringLiteral("F_ADDRDETAIL"), text(address.street)) < 0
        || AppendSynCell(row, QStringLiteral("F_POSTALCODE"), text(address.postalCode)) < 0
        || AppendSynCell(row, QStringLiteral("F_ACCID"), Variant::fromString(AccountKey)) < 0
        || AppendSynCell(row, QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(MainAddressKey.isEmpty())) < 0) {
        return -1;
    }
    if (recordwrite::insertRecord(*server, {QStringLiteral("TBLADDRESS"), QStringLiteral("F_ADDRID")}, key.value(), row) < 0) {
        return -1;
    }
    AddressKey = key.value();
    return 0;
}

qint16 SaveOlContact(const VCard& card, qint32 mode, const QList<SynMapRow>& map, const QString& contactId,
                     QString* newKey, bool* written)
{
    if (written) *written = false;
    proxy::DataCenter* server = synState().SynDataCenter;
    if (!server || (mode != 1 && mode != 2)) {
        return -1;
    }
    QList<ContactColumnValue> values;
    if (ReadOlContact(map, card, &values) == ContactRead::NoName) {
        return 0;
    }
    recordwrite::RecordRow row;
    for (const ContactColumnValue& v : values) {
        if (AppendSynCell(row, v.column, v.value) < 0) {
            return -1;
        }
    }
    // Written as the contact screen writes its record: the data server stamps the creator, the
    // owner and the access list, and checks the user's rights. The account and address are found
    // (or made) in the contact's transaction, so a refused contact leaves none behind.
    const recordwrite::RecordTable table{QStringLiteral("TBLCONTACT"), QStringLiteral("F_CNTCTID")};
    QString key = contactId;
    ItemTransaction transaction(*server);
    while (transaction.next()) {
        recordwrite::RecordRow cells = row;
        bool done = contactAccountCells(cells, card) >= 0;
        if (done && mode == 1) {
            const Result<QString> fresh = server->NewGUID();
            key = fresh.ok() ? fresh.value() : QString();
            done = fresh.ok() && recordwrite::insertRecord(*server, table, key, cells) >= 0;
        } else if (done) {
            done = recordwrite::updateRecord(*server, table, key, cells) >= 0;
        }
        transaction.end(done);
    }
    if (!transaction.committed()) {
        return -1;
    }
    if (mode == 1 && newKey) *newKey = key;
    if (written) *written = true;
    return 0;
}

} // namespace qv::sync
