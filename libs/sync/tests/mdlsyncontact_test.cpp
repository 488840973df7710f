// The contact transfer's match test as a table, in both languages, and the index a run finds a
// card's first matching row by.
#include "contactfieldmap.h"
#include "goldenfiles.h"
#include "mdlsyncontact.h"
#include "vcardcodec.h"

#include "datevalue.h"
#include "language.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qv::sync {
namespace {

// The override is shared state that the converters and matchers read, so a test that changes the
// language holds one of these and later tests see the setting as it was. Scopes that nest must end
// in reverse order, which block scope ensures.
struct LanguageScope {
    // The initializer reads the old override before the body sets the new one; read after the set,
    // the old value would be lost.
    explicit LanguageScope(text::Language l) : previous(text::languageOverride()) { text::setLanguageOverride(l); }
    // A failed ASSERT returns from the test early, and the restore still happens because it sits
    // in the destructor.
    ~LanguageScope() { text::setLanguageOverride(previous); }
    // Empty when no override was in force, and handed back empty, so "no override" is restored as
    // such and not as a fixed language.
    std::optional<text::Language> previous;
};

// Keeps a missing value apart from an empty one: nullptr gives Null, "" gives an empty text. The
// match table depends on the difference, since a NULL given name does not act like an empty one
// there.
Variant textOrNull(const char* s)
{
    return s ? Variant::fromString(QString::fromUtf8(s)) : Variant::null();
}

// A null company leaves the organization list empty, while "" makes a list of one empty entry.
// Both forms stand for a card without a company, and the table uses both.
VCard card(const char* family, const char* given, const char* company)
{
    VCard c;
    c.name.family = QString::fromUtf8(family);
    c.name.given = QString::fromUtf8(given);
    if (company) c.organization = QStringList{QString::fromUtf8(company)};
    return c;
}

// The match compares the joined names and the company, ignoring letter case. "Lim" + "Ing" and
// "Li" + "Ming" both join to "liming" and so match. A NULL in one name column empties the row's
// whole name: the row Li/NULL fails against the card "Li" but matches a card without names.
TEST(IsSameContact, Table)
{
    // The first three texts build the card, the next three the row. A nullptr company leaves the
    // card's organization unset, and a nullptr row text becomes a Null column.
    const struct {
        const char* what;
        text::Language language;
        const char* family;
        const char* given;
        const char* company;
        const char* surname;
        const char* givenName;
        const char* shortName;
        bool same;
    } cases[] = {
        {"names joined without a separator", text::Language::Chinese, "Lim", "Ing", nullptr, "Li", "Ming", nullptr, true},
        {"letter case", text::Language::Chinese, "li", "MING", "acme", "LI", "ming", "ACME", true},
        {"spaces around the names and the card's company", text::Language::Chinese, " Li ", " Ming", " Acme ", "Li ", " Ming", "Acme", true},
        {"spaces around the account's short name count", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", " Acme", false},
        {"a NULL given name is the empty name", text::Language::Chinese, "Li", "", nullptr, "Li", nullptr, nullptr, false},
        {"which matches a card without names", text::Language::Chinese, "", "", nullptr, "Li", nullptr, nullptr, true},
        {"no companies on either side", text::Language::Chinese, "Li", "Ming", "", "Li", "Ming", "", true},
        {"one name under two companies", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", "Beta", false},
        {"a company on one side only", text::Language::Chinese, "Li", "Ming", "Acme", "Li", "Ming", nullptr, false},
        // A card's family name is the surname in every language.
        {"English: the card's family name is the surname", text::Language::English, "Li", "Ming", nullptr, "Li", "Ming", nullptr, true},
        {"English: the names the other way round do not match", text::Language::English, "Ming", "Li", nullptr, "Li", "Ming", nullptr, false},
        {"Chinese: the same rule", text::Language::Chinese, "Ming", "Li", nullptr, "Li", "Ming", nullptr, false},
    };
    for (const auto& c : cases) {
        // Made anew for each case and gone at the end of the pass, so a case never runs in the
        // language of the one before it.
        LanguageScope language(c.language);
        // The order is surname, given name, company short name. The members are filled by
        // position, so swapping two would still compile and turn the expected results round.
        const ContactRowNames row{textOrNull(c.surname), textOrNull(c.givenName), textOrNull(c.shortName)};
        EXPECT_EQ(IsSameContact(card(c.family, c.given, c.company), row), c.same) << c.what;
    }
}

TEST(IsSameContact, TheIndexFindsTheFirstRowOfAKey)
{
    // The index is given its language directly, so this test needs no LanguageScope.
    ContactMatchIndex index(text::Language::Chinese);
    // The numbers start at 1 because first() answers 0 for a card without a row.
    index.add({textOrNull("Li"), textOrNull("Ming"), textOrNull("Acme")}, 1);
    index.add({textOrNull("Wang"), textOrNull("Fang"), Variant::null()}, 2);
    // Differs from row 1 in letter case alone, so both have one key. Adding it must not replace
    // the entry of row 1.
    index.add({textOrNull("LI"), textOrNull("ming"), textOrNull("ACME")}, 3);
    EXPECT_EQ(index.first(card("Li", "Ming", "Acme")), 1) << "two rows match: the first in recordset order";
    EXPECT_EQ(index.first(card("Wang", "Fang", nullptr)), 2);
    // The names are those of row 2, but that row has no company and the card has one, so nothing
    // matches.
    EXPECT_EQ(index.first(card("Wang", "Fang", "Acme")), 0);
}

// The contact map as the local database carries it, with the frame's joined columns for the company
// and the business address (read into cards only).
const QList<SynMapRow>& contactMap()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid and the tests share one list.
    static const QList<SynMapRow> map = [] {
        QList<SynMapRow> m;
        // Each pair is the local column first and the contact property second. The order matters
        // to the missing-column test below, which needs F_SURNAME to come before F_EMAIL.
        for (const auto& [column, name] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"F_SURNAME", "LastName"}, {"F_GIVENNAME", "FirstName"}, {"F_PREFIX", "Title"},
                 {"F_SCNTCTUNUSED1", "Suffix"}, {"F_NICKNAME", "NickName"}, {"F_BIRTHDAY", "Birthday"},
                 {"F_ANNUAL", "Anniversary"}, {"F_SPOUSENAME", "Spouse"}, {"ACC_SNAME", "CompanyName"},
                 {"F_DEPT", "Department"}, {"F_JOBTITLE", "JobTitle"}, {"F_CNTCTDESCRIPT", "Body"}, {"F_EMAIL", "Email1Address"},
                 {"F_OFFICETEL", "BusinessTelephoneNumber"}, {"F_OFFICEFAX", "BusinessFaxNumber"},
                 {"F_HOMETEL", "HomeTelephoneNumber"}, {"F_MOBILETEL", "MobileTelephoneNumber"},
                 {"F_ASSNAME", "AssistantName"}, {"F_ASSTEL", "AssistantTelephoneNumber"},
                 {"F_ADDRDETAIL", "HomeAddressStreet"}, {"F_ADDRCITY", "HomeAddressCity"},
                 {"F_ADDRPROVINCE", "HomeAddressState"}, {"F_POSTALCODE", "HomeAddressPostalCode"},
                 {"F_ADDRCOUNTRY", "HomeAddressCountry"}, {"ADDR_CITY", "BusinessAddressCity"},
                 {"ADDR_PROVINCE", "BusinessAddressState"}, {"ADDR_COUNTRY", "BusinessAddressCountry"}}) {
            // Filled by position: the column lands in EnglishName and the property in OutlookName,
            // the two members rowOf reads further down.
            m.append({QString::fromLatin1(column), QString::fromLatin1(name)});
        }
        return m;
    }();
    return map;
}

// Midnight of the given day. The result is unwrapped unchecked, so callers must pass a date that
// exists, such as 1980-02-29 in a leap year.
Variant day(int y, int m, int d)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}

// One contact row: every column of the map, the ones not given Null.
ContactColumn row(const QHash<QString, Variant>& values)
{
    // Captures the hash by value because callers pass temporaries such as row(liMing()); a
    // reference would dangle once the full expression ends.
    return [values](const QString& column) -> std::optional<Variant> {
        // A column without a value answers with a Null inside the optional. An empty optional
        // would mean that the row has no such column, which makes FillOlContact fail with -1.
        return values.contains(column) ? values.value(column) : Variant::null();
    };
}

// Sets both a prefix and a suffix, so each language has one to carry and one to drop. The
// semicolon in the street and the ampersand in the company exercise the card's text escaping, and
// the leap day exercises the date. F_ANNUAL is absent on purpose and reads as Null.
QHash<QString, Variant> liMing()
{
    return {{QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Li"))},
            {QStringLiteral("F_GIVENNAME"), Variant::fromString(QStringLiteral("Ming"))},
            {QStringLiteral("F_PREFIX"), Variant::fromString(QStringLiteral("Dr."))},
            {QStringLiteral("F_SCNTCTUNUSED1"), Variant::fromString(QStringLiteral("Jr."))},
            {QStringLiteral("F_BIRTHDAY"), day(1980, 2, 29)},
            {QStringLiteral("ACC_SNAME"), Variant::fromString(QStringLiteral("O'Brien & Co"))},
            {QStringLiteral("F_DEPT"), Variant::fromString(QStringLiteral("Sales"))},
            {QStringLiteral("F_EMAIL"), Variant::fromString(QStringLiteral("li.ming@example.com"))},
            {QStringLiteral("F_OFFICETEL"), Variant::fromString(QStringLiteral("(010) 8888-1234 ext 5"))},
            {QStringLiteral("F_OFFICEFAX"), Variant::fromString(QStringLiteral("010 8888 1235"))},
            {QStringLiteral("F_MOBILETEL"), Variant::fromString(QStringLiteral("139 0000 0000"))},
            {QStringLiteral("F_ASSNAME"), Variant::fromString(QStringLiteral("Wang Fang"))},
            {QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("1 Chang'an Ave; Flat 2"))},
            {QStringLiteral("F_ADDRCITY"), Variant::fromString(QString::fromUtf8("北京"))},
            {QStringLiteral("ADDR_PROVINCE"), Variant::fromString(QStringLiteral("Zhejiang"))}};
}

// Tells three outcomes apart: the text of a value, "NULL" for a column to be emptied, and "(left
// out)" for a column the list does not name. The first entry of a column decides.
QString valueOf(const QList<ContactColumnValue>& values, const char* column)
{
    for (const ContactColumnValue& v : values) {
        if (v.column == QLatin1String(column)) return v.value.isNull() ? QStringLiteral("NULL") : v.value.displayText();
    }
    return QStringLiteral("(left out)");
}

// Runs one contact into a card and the card back into columns. In English the prefix goes over and
// the suffix does not; in Chinese it is the reverse. On the way back the unused column is left
// out, not NULL, so the result does not ask for the contact's own value to be emptied.
TEST(ContactConversion, TheLanguageRulesBothWays)
{
    const struct {
        text::Language language;
        const char* family;
        const char* given;
        const char* prefixes;
        const char* suffixes;
        const char* title; // F_PREFIX read back
        const char* suffix; // F_SCNTCTUNUSED1 read back
    } cases[] = {
        {text::Language::English, "Li", "Ming", "Dr.", "", "Dr.", "(left out)"},
        {text::Language::Chinese, "Li", "Ming", "", "Jr.", "(left out)", "Jr."},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        VCard card;
        card.uid = QStringLiteral("C1");
        QString error;
        // One second of slack, so that a revision cut to whole seconds is still not earlier than
        // the start.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        ASSERT_EQ(FillOlContact(contactMap(), row(liMing()), card, &error), 0) << error.toStdString();
        EXPECT_TRUE(card.rev >= before && card.rev <= QDateTime::currentDateTimeUtc()) << "the card's revision is its writing";
        EXPECT_EQ(card.name.family, QString::fromUtf8(c.family));
        EXPECT_EQ(card.name.given, QString::fromUtf8(c.given));
        EXPECT_EQ(card.name.prefixes, QString::fromUtf8(c.prefixes)) << "Title only in English";
        EXPECT_EQ(card.name.suffixes, QString::fromUtf8(c.suffixes)) << "Suffix only in Chinese";
        // The company comes first and the department second, although they come from two columns,
        // ACC_SNAME and F_DEPT.
        EXPECT_EQ(card.organization, (QStringList{QStringLiteral("O'Brien & Co"), QStringLiteral("Sales")}));
        EXPECT_EQ(card.birthday, QDate(1980, 2, 29));
        EXPECT_FALSE(card.anniversary.isValid()) << "no date, no property";
        QList<ContactColumnValue> values;
        ASSERT_EQ(ReadOlContact(contactMap(), card, &values), ContactRead::Values);
        // Each name comes back to its own column.
        EXPECT_EQ(valueOf(values, "F_SURNAME"), u"Li");
        EXPECT_EQ(valueOf(values, "F_GIVENNAME"), u"Ming");
        EXPECT_EQ(valueOf(values, "F_PREFIX"), QString::fromUtf8(c.title));
        EXPECT_EQ(valueOf(values, "F_SCNTCTUNUSED1"), QString::fromUtf8(c.suffix));
        EXPECT_EQ(valueOf(values, "F_BIRTHDAY"), day(1980, 2, 29).displayText());
        // The card has no anniversary, and its column comes back as NULL, not left out: unlike the
        // prefix and suffix, this field is read in both languages.
        EXPECT_EQ(valueOf(values, "F_ANNUAL"), u"NULL");
        // The number keeps its brackets, spaces and extension; nothing on either way reformats it.
        EXPECT_EQ(valueOf(values, "F_OFFICETEL"), u"(010) 8888-1234 ext 5");
        EXPECT_EQ(valueOf(values, "F_ADDRCITY"), QString::fromUtf8("北京"));
        EXPECT_EQ(valueOf(values, "F_DEPT"), u"Sales");
        // The company and the business address become the account and its address, not columns.
        EXPECT_EQ(valueOf(values, "ACC_SNAME"), u"NULL");
        EXPECT_EQ(valueOf(values, "ADDR_PROVINCE"), u"NULL");
    }
}

// The language sets the order of the two names and the characters set the separator. In Chinese, 王
// and 芳 join without a space, Li and Ming take one, and the mixed 欧阳 and Ming take none. English
// puts the given name first with a space.
TEST(ContactConversion, TheFormattedNameFollowsTheNameInTheLanguagesOrder)
{
    const struct {
        text::Language language;
        const char* surname;
        const char* givenName;
        const char* formatted; // FN as written
    } cases[] = {
        {text::Language::Chinese, "王", "芳", "王芳"},
        {text::Language::Chinese, "Li", "Ming", "Li Ming"},
        {text::Language::Chinese, "欧阳", "Ming", "欧阳Ming"},
        // English reads the given name first.
        {text::Language::English, "Li", "Ming", "Ming Li"},
    };
    for (const auto& c : cases) {
        LanguageScope language(c.language);
        QHash<QString, Variant> values{{QStringLiteral("F_SURNAME"), Variant::fromString(QString::fromUtf8(c.surname))},
                                       {QStringLiteral("F_GIVENNAME"), Variant::fromString(QString::fromUtf8(c.givenName))}};
        // A map of the two name columns alone, so the fill asks the row for nothing else and the
        // outcome depends on the names only.
        const QList<SynMapRow> map{{QStringLiteral("F_SURNAME"), QStringLiteral("LastName")},
                                   {QStringLiteral("F_GIVENNAME"), QStringLiteral("FirstName")}};
        VCard card;
        card.formattedName = QStringLiteral("Old Name"); // as fetched before the contact was renamed
        // Differs from every surname in the table, so the fill sees a changed name and replaces
        // the old formatted one.
        card.name.family = QStringLiteral("Old");
        QString error;
        ASSERT_EQ(FillOlContact(map, row(values), card, &error), 0) << error.toStdString();
        const QString written = QString::fromUtf8(writeVCard(card));
        // The line breaks on both sides make this a test of the whole FN line; a longer name that
        // merely contains the expected one would fail.
        EXPECT_TRUE(written.contains(QStringLiteral("\r\nFN:") + QString::fromUtf8(c.formatted) + QStringLiteral("\r\n")))
            << c.surname << " " << c.givenName << ": " << written.toStdString();
    }
}

// A formatted name may hold more than the name parts do. Rebuilt from Doe and John, it would lose
// "Mr.", "Richter James" and "Sr.", so the fill leaves it alone while family and given name equal
// the row's.
TEST(ContactConversion, ACardWhoseNameDidNotChangeKeepsItsFormattedName)
{
    for (const text::Language language : {text::Language::English, text::Language::Chinese}) {
        LanguageScope scope(language);
        QHash<QString, Variant> values{{QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Doe"))},
                                       {QStringLiteral("F_GIVENNAME"), Variant::fromString(QStringLiteral("John"))}};
        const QList<SynMapRow> map{{QStringLiteral("F_SURNAME"), QStringLiteral("LastName")},
                                   {QStringLiteral("F_GIVENNAME"), QStringLiteral("FirstName")}};
        VCard card;
        card.name.family = QStringLiteral("Doe");
        card.name.given = QStringLiteral("John");
        card.formattedName = QStringLiteral("Mr. John Richter James Doe Sr.");
        QString error;
        ASSERT_EQ(FillOlContact(map, row(values), card, &error), 0) << error.toStdString();
        EXPECT_EQ(card.formattedName, u"Mr. John Richter James Doe Sr.");
        // Renamed: FN follows the new name.
        values.insert(QStringLiteral("F_GIVENNAME"), Variant::fromString(QStringLiteral("Jane")));
        // The same card is filled a second time. Its given name is still John from the first fill,
        // so Jane counts as a change.
        ASSERT_EQ(FillOlContact(map, row(values), card, &error), 0) << error.toStdString();
        EXPECT_NE(card.formattedName, u"Mr. John Richter James Doe Sr.");
        EXPECT_TRUE(QString::fromUtf8(writeVCard(card)).contains(QStringLiteral("Jane")));
    }
}

TEST(ContactConversion, EmptyDatesNamesAndMissingColumns)
{
    LanguageScope language(text::Language::Chinese);
    // The desktop's empty dates are no date.
    for (const QDate& empty : {QDate(4501, 1, 1), QDate(1899, 12, 30)}) {
        VCard card;
        // Goes through the single-property setter, without a map or a row, so only the handling of
        // the date is tested.
        setContactProperty(card, QStringLiteral("Birthday"), day(empty.year(), empty.month(), empty.day()));
        EXPECT_FALSE(card.birthday.isValid()) << empty.toString(Qt::ISODate).toStdString();
    }
    // A card arrives with the name it has: N's parts, else its FN read as a full name; only a card
    // naming no one gives nothing to write.
    const struct {
        const char* family;
        const char* given;
        const char* formatted;
        // Expected texts as valueOf gives them, so "NULL" here means a Null column and not a name.
        const char* surname; // F_SURNAME read
        const char* givenName;
    } names[] = {
        {"", "Ming", "", "NULL", "Ming"},
        {"Li", "", "", "Li", "NULL"},
        {"", "", "Sherlock Holmes", "Holmes", "Sherlock"},
        {"", "", "Mary Jane Watson", "Watson", "Mary Jane"},
        {"", "", "张伟", "张", "伟"},
        {"", "", "Madonna", "Madonna", "NULL"},
        {"Holmes", "Sherlock", "Mr. S. Holmes", "Holmes", "Sherlock"},
    };
    // One list serves all the reads. ReadOlContact must replace its contents, since valueOf takes
    // the first entry of a column and would otherwise show an earlier card's name.
    QList<ContactColumnValue> values;
    for (const auto& n : names) {
        VCard card;
        card.name.family = QString::fromUtf8(n.family);
        card.name.given = QString::fromUtf8(n.given);
        card.formattedName = QString::fromUtf8(n.formatted);
        ASSERT_EQ(ReadOlContact(contactMap(), card, &values), ContactRead::Values) << n.formatted;
        // N wins over FN: "Mr. S. Holmes" is ignored when N has Holmes and Sherlock. Without N,
        // the last word of "Mary Jane Watson" is the surname and the rest the given name, 张伟
        // splits after its first character, and the single word "Madonna" is all surname.
        EXPECT_EQ(valueOf(values, "F_SURNAME"), QString::fromUtf8(n.surname)) << n.formatted;
        EXPECT_EQ(valueOf(values, "F_GIVENNAME"), QString::fromUtf8(n.givenName)) << n.formatted;
    }
    VCard nameless;
    // A job title names no one, so the read reports NoName even though the card is not empty.
    nameless.title = QStringLiteral("no name at all");
    EXPECT_EQ(ReadOlContact(contactMap(), nameless, &values), ContactRead::NoName);
    // The list still held the last card's values before this read, so NoName has to clear it too.
    EXPECT_TRUE(values.isEmpty());
    // A column the row lacks: the card stays as it was, and the column is named.
    VCard card;
    card.name.family = QStringLiteral("Zhang");
    QString error;
    // Every column exists except F_EMAIL. The others answer with an empty text, which is a value
    // and not a missing column.
    const ContactColumn lacking = [](const QString& column) -> std::optional<Variant> {
        if (column == u"F_EMAIL") return std::nullopt;
        return Variant::fromString(column == u"F_SURNAME" ? QStringLiteral("Li") : QString());
    };
    EXPECT_EQ(FillOlContact(contactMap(), lacking, card, &error), -1);
    // F_SURNAME stands before F_EMAIL in the map and would have given "Li". The card still has its
    // old name, so the fill must collect every column before it changes the card.
    EXPECT_EQ(card.name.family, u"Zhang");
    EXPECT_EQ(error, u"F_EMAIL=");
    // Cleared values remove their properties; a card of another program keeps what the map lacks.
    VCard other;
    // The work number belongs to a mapped column, F_OFFICETEL, whereas the map has no column for a
    // pager.
    other.phones = {{{QStringLiteral("work")}, QStringLiteral("1")}, {{QStringLiteral("pager")}, QStringLiteral("2")}};
    other.addresses = {{{QStringLiteral("home")}, {}, {}, QStringLiteral("Old Street"), {}, {}, {}, {}}};
    ASSERT_EQ(FillOlContact(contactMap(), row({{QStringLiteral("F_SURNAME"), Variant::fromString(QStringLiteral("Li"))},
                                              {QStringLiteral("F_GIVENNAME"), Variant::fromString(QStringLiteral("Ming"))}}),
                            other, &error),
              0);
    // The row's F_OFFICETEL is Null, so the work entry is removed. The pager stays because no
    // mapped column speaks for it.
    EXPECT_EQ(other.phones, (QList<VCardTyped>{{{QStringLiteral("pager")}, QStringLiteral("2")}}));
    // All the home address columns are Null, so the whole entry goes instead of staying behind as
    // an empty address.
    EXPECT_TRUE(other.addresses.isEmpty());
}

// The Python script reads the same file independently of readVCards. Comparing the two dumps
// catches a mistake that the writer and the reader here share, which a plain round trip would not
// show.
TEST(ContactConversion, WrittenCardsReadBackInPython)
{
    QTemporaryDir dir;
    for (const text::Language l : {text::Language::English, text::Language::Chinese}) {
        LanguageScope language(l);
        VCard card;
        card.uid = QStringLiteral("contact-1");
        QString error;
        ASSERT_EQ(FillOlContact(contactMap(), row(liMing()), card, &error), 0);
        const QString file = dir.filePath(QStringLiteral("c%1.vcf").arg(int(l)));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(writeVCard(card));
        // Closing flushes the buffered bytes; both readers open the file by its name afterwards
        // and need all of it.
        out.close();
        QList<VCard> read;
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(readVCards(in.readAll(), &read, &error)) << error.toStdString();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(testing::runPythonDump(QStringLiteral("vcard_dump.py"), file).toStdString(),
                  testing::dumpVCard(read.first()).toStdString());
        // The dumps show that two readers agree on the file; these comparisons show that the file
        // says what the card held.
        EXPECT_EQ(read.first().name, card.name);
        EXPECT_EQ(read.first().phones, card.phones);
        EXPECT_EQ(read.first().addresses, card.addresses);
    }
}

// The row a contact becomes of a card, as the database hands it back: the columns the card gives, and
// the company and business address as the account and address made of them.
ContactColumn rowOf(const VCard& card)
{
    QList<ContactColumnValue> values;
    // A card naming no one has no row. The corpus test checks for NoName before it calls this, so
    // it never uses the empty result.
    if (ReadOlContact(contactMap(), card, &values) != ContactRead::Values) return {};
    QHash<QString, Variant> columns;
    for (const ContactColumnValue& v : values) columns.insert(v.column, v.value);
    for (const SynMapRow& m : contactMap()) {
        const ContactFieldRow* field = contactFieldRow(m.OutlookName);
        // ReadOlContact gives the read-into-cards-only columns as NULL, so this must run after the
        // loop above and replace them. Without it, filling the card again would clear its company
        // and business address.
        if (field && field->direction == FieldDirection::ToCard) columns.insert(m.EnglishName, cardFieldValue(card, *field));
    }
    return row(columns);
}

// Readable forms of a card's members, for comparing and for the failure's message.
std::string text(const QString& s)
{
    return s.toStdString();
}
// Chosen over the list template below for a string list, because a plain function wins over a
// template that matches equally well. The functions share their name with the language namespace,
// yet text::Language still resolves, as a name before :: is never looked up as a function.
std::string text(const QStringList& l)
{
    return l.join(u'|').toStdString();
}
std::string text(const VCardName& n)
{
    return text(QStringList{n.family, n.given, n.additional, n.prefixes, n.suffixes});
}
// Includes the preference rank, the uri mark and each parameter with its values, so an entry that
// keeps its value but loses one of these still fails the comparison.
std::string text(const VCardEntryForm& f)
{
    std::string out = "pref=" + std::to_string(f.prefRank) + (f.uri ? " uri" : "");
    for (const ContentParam& p : f.params) out += ";" + text(p.name) + "=" + text(p.values);
    return out;
}
std::string text(const VCardTyped& t)
{
    return text(t.group) + "." + text(t.types) + " " + text(t.form) + ":" + text(t.value);
}
std::string text(const VCardAddress& a)
{
    return text(a.group) + "." + text(a.types) + " " + text(a.form) + ":"
           + text(QStringList{a.poBox, a.extended, a.street, a.locality, a.region, a.postalCode, a.country});
}
std::string text(const VCardProperty& p)
{
    // A kept property has no simple text form, so it is written through the codec as a document of
    // one property.
    QByteArray out;
    appendVCardDocument(&out, VCardDocument{{p}});
    return out.toStdString();
}
// Stands below the other overloads because it calls them per item, and for Qt's own types only
// those declared before it are found. One line per item makes order and number part of the
// comparison.
template <typename T>
std::string text(const QList<T>& list)
{
    std::string out;
    for (const T& item : list) out += text(item) + "\n";
    return out;
}

// What must come back of a card: every member but the revision and the date lines' spelling (4.0's
// basic form on the way out), and the formatted name where the card had one.
void expectSameCard(const VCard& back, const VCard& card, const std::string& where)
{
    EXPECT_EQ(text(back.uid), text(card.uid)) << where;
    // A card without a formatted name may gain one when written, so that is not counted as a
    // difference.
    if (!card.formattedName.isEmpty()) {
        EXPECT_EQ(text(back.formattedName), text(card.formattedName)) << where;
    }
    EXPECT_EQ(text(back.name), text(card.name)) << where;
    EXPECT_EQ(text(back.nicknames), text(card.nicknames)) << where;
    EXPECT_EQ(text(back.title), text(card.title)) << where;
    EXPECT_EQ(text(back.note), text(card.note)) << where;
    EXPECT_EQ(text(back.organization), text(card.organization)) << where;
    EXPECT_EQ(back.birthday, card.birthday) << where;
    EXPECT_EQ(back.anniversary, card.anniversary) << where;
    EXPECT_EQ(text(back.phones), text(card.phones)) << where;
    EXPECT_EQ(text(back.emails), text(card.emails)) << where;
    EXPECT_EQ(text(back.addresses), text(card.addresses)) << where;
    EXPECT_EQ(text(back.related), text(card.related)) << where;
    EXPECT_EQ(text(back.unmapped), text(card.unmapped)) << where;
    // Repeats the comparison through the field table, since the lists above may be equal while a
    // mapped field is what a contact really receives; it also covers fields added to the table
    // later.
    for (const ContactFieldRow& field : contactFieldRows()) {
        EXPECT_EQ(cardFieldValue(back, field).displayText().toStdString(), cardFieldValue(card, field).displayText().toStdString())
            << where << " " << field.field.data();
    }
}

// Every card of the address books other programs wrote, read where they lie: read, written, read
// again, and taken into a contact and written back from it unchanged, in both languages; every mapped
// field and every kept property comes back as it was.
TEST(ContactConversion, EveryRealWorldCardComesBackWithAllItHad)
{
    const QDir corpus(QStringLiteral(QUORVEL_CORPUS_DIR));
    // The corpus is optional: without it the test is reported as skipped, neither failed nor
    // silently passed.
    if (!corpus.exists()) GTEST_SKIP() << "the real-world files are not beside the project: " << corpus.path().toStdString();
    // Counts over both languages, so each card counts twice.
    int cards = 0;
    for (const text::Language l : {text::Language::English, text::Language::Chinese}) {
        LanguageScope language(l);
        for (const QString& folder : corpus.entryList({QStringLiteral("vcard-*")}, QDir::Dirs)) {
            const QDir files(corpus.filePath(folder));
            for (const QString& name : files.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
                QFile file(files.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
                QList<VCard> read;
                QString error;
                ASSERT_TRUE(readVCards(file.readAll(), &read, &error)) << name.toStdString() << ": " << error.toStdString();
                for (qsizetype i = 0; i < read.size(); ++i) {
                    const VCard& card = read[i];
                    const std::string where = (folder + u'/' + name + u'#' + QString::number(i)).toStdString();
                    // Counted before the NoName branch, so cards that cannot become a contact are
                    // included.
                    ++cards;
                    // Written and read again.
                    QList<VCard> again;
                    ASSERT_TRUE(readVCards(writeVCard(card), &again, &error)) << where << ": " << error.toStdString();
                    ASSERT_EQ(again.size(), 1) << where;
                    expectSameCard(again.first(), card, where);
                    // Into a contact and back: a card naming no one is not taken, and says so.
                    QList<ContactColumnValue> values;
                    if (ReadOlContact(contactMap(), card, &values) == ContactRead::NoName) {
                        QString surname;
                        QString given;
                        // NoName is checked against the function that derives the names: both must
                        // be blank once trimmed, so a card with any usable name cannot be dropped
                        // here.
                        contactNamesOf(card, &surname, &given);
                        EXPECT_TRUE(surname.trimmed().isEmpty() && given.trimmed().isEmpty()) << where;
                        continue;
                    }
                    // Starts as a copy, so entries that no column carries, such as unmapped
                    // properties, must survive the fill untouched.
                    VCard written = card;
                    ASSERT_EQ(FillOlContact(contactMap(), rowOf(card), written, &error), 0) << where << ": " << error.toStdString();
                    if (card.name.isEmpty()) written.name = card.name; // named by its FN: the card gains an N
                    expectSameCard(written, card, where);
                    QList<VCard> back;
                    ASSERT_TRUE(readVCards(writeVCard(written), &back, &error)) << where << ": " << error.toStdString();
                    ASSERT_EQ(back.size(), 1) << where;
                    // The N taken from FN was removed before writing, but the name is reset again
                    // so that only the rest of the card is compared.
                    if (card.name.isEmpty()) back.first().name = card.name;
                    // Compared with the card that was already written and read once, so both sides
                    // have been through the codec and differ only by the trip through the contact.
                    expectSameCard(back.first(), again.first(), where);
                }
            }
        }
    }
    // Guards against a pass over empty folders. With each card counted twice, the corpus needs at
    // least 21 cards: 21 give 42, while 20 give just 40.
    EXPECT_GT(cards, 40);
}

} // namespace
} // namespace qv::sync
