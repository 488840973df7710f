// The contact field table: every field it maps is written into the content line it names, read back
// from the card to the value written, and kept apart from the fields beside it; one field set empty
// leaves no trace. The cases name each row's line, so a row that moves to another property or TYPE
// fails here.
#include "contactfieldmap.h"
#include "datevalue.h"
#include "vcardcodec.h"

#include <gtest/gtest.h>

#include <set>

namespace qv::sync {
namespace {

Variant fieldDay(int y, int m, int d)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}

Variant fieldText(const char* utf8)
{
    return Variant::fromString(QString::fromUtf8(utf8));
}

struct FieldCase {
    const char* field;
    Variant value;
    QByteArray line; // the content line of a card holding only this field
    FieldDirection direction;
};

const QList<FieldCase>& fieldCases()
{
    static const QList<FieldCase> cases{
        {"FirstName", fieldText("Ming"), "N:;Ming;;;", FieldDirection::Both},
        {"LastName", fieldText("\xE6\x9D\x8E"), "N:\xE6\x9D\x8E;;;;", FieldDirection::Both},
        {"Suffix", fieldText("Jr."), "N:;;;;Jr.", FieldDirection::Both},
        {"Title", fieldText("Dr."), "N:;;;Dr.;", FieldDirection::Both},
        {"NickName", fieldText("Xiao, Ming"), "NICKNAME:Xiao\\, Ming", FieldDirection::Both},
        {"Birthday", fieldDay(1980, 2, 29), "BDAY:19800229", FieldDirection::Both},
        {"Anniversary", fieldDay(2005, 10, 1), "ANNIVERSARY:20051001", FieldDirection::Both},
        {"Spouse", fieldText("Wang Fang"), "RELATED;VALUE=text;TYPE=spouse:Wang Fang", FieldDirection::Both},
        {"CompanyName", fieldText("Acme; East"), "ORG:Acme\\; East", FieldDirection::ToCard},
        {"Department", fieldText("Sales"), "ORG:;Sales", FieldDirection::Both},
        {"JobTitle", fieldText("Manager"), "TITLE:Manager", FieldDirection::Both},
        {"Body", fieldText("Met in Hangzhou; call\nafter 5"), "NOTE:Met in Hangzhou\\; call\\nafter 5", FieldDirection::Both},
        {"Email1Address", fieldText("li@example.com"), "EMAIL:li@example.com", FieldDirection::Both},
        {"BusinessTelephoneNumber", fieldText("+86 10 1"), "TEL;VALUE=text;TYPE=work,voice:+86 10 1", FieldDirection::Both},
        {"BusinessFaxNumber", fieldText("+86 10 2"), "TEL;VALUE=text;TYPE=work,fax:+86 10 2", FieldDirection::Both},
        {"HomeTelephoneNumber", fieldText("+86 10 3"), "TEL;VALUE=text;TYPE=home,voice:+86 10 3", FieldDirection::Both},
        {"MobileTelephoneNumber", fieldText("139 4"), "TEL;VALUE=text;TYPE=cell:139 4", FieldDirection::Both},
        {"AssistantName", fieldText("Zhao"), "RELATED;VALUE=text;TYPE=x-assistant:Zhao", FieldDirection::Both},
        {"AssistantTelephoneNumber", fieldText("+86 10 5"), "TEL;VALUE=text;TYPE=x-assistant:+86 10 5", FieldDirection::Both},
        {"BusinessAddressStreet", fieldText("1 Main St\nFloor 2"), "ADR;TYPE=work:;;1 Main St\\nFloor 2;;;;", FieldDirection::ToCard},
        {"BusinessAddressCity", fieldText("\xE5\x8C\x97\xE4\xBA\xAC"), "ADR;TYPE=work:;;;\xE5\x8C\x97\xE4\xBA\xAC;;;", FieldDirection::ToCard},
        {"BusinessAddressState", fieldText("BJ"), "ADR;TYPE=work:;;;;BJ;;", FieldDirection::ToCard},
        {"BusinessAddressPostalCode", fieldText("100080"), "ADR;TYPE=work:;;;;;100080;", FieldDirection::ToCard},
        {"BusinessAddressCountry", fieldText("China"), "ADR;TYPE=work:;;;;;;China", FieldDirection::ToCard},
        {"HomeAddressStreet", fieldText("12 Elm St"), "ADR;TYPE=home:;;12 Elm St;;;;", FieldDirection::Both},
        {"HomeAddressCity", fieldText("Springfield"), "ADR;TYPE=home:;;;Springfield;;;", FieldDirection::Both},
        {"HomeAddressState", fieldText("IL"), "ADR;TYPE=home:;;;;IL;;", FieldDirection::Both},
        {"HomeAddressPostalCode", fieldText("62701"), "ADR;TYPE=home:;;;;;62701;", FieldDirection::Both},
        {"HomeAddressCountry", fieldText("USA"), "ADR;TYPE=home:;;;;;;USA", FieldDirection::Both},
    };
    return cases;
}

const ContactFieldRow& mapRowOf(const char* field)
{
    const ContactFieldRow* row = contactFieldRow(QString::fromLatin1(field));
    EXPECT_NE(row, nullptr) << field;
    static const ContactFieldRow kNone{};
    return row ? *row : kNone;
}

VCard cardReadBack(const VCard& card)
{
    QList<VCard> cards;
    QString error;
    EXPECT_TRUE(readVCards(writeVCard(card), &cards, &error)) << error.toStdString();
    return cards.value(0);
}

TEST(ContactFieldMap, EveryRowHasACaseAndEveryCaseARow)
{
    std::set<QString> rows;
    for (const ContactFieldRow& r : contactFieldRows()) EXPECT_TRUE(rows.insert(QString(r.field)).second) << QString(r.field).toStdString();
    std::set<QString> cases;
    for (const FieldCase& c : fieldCases()) cases.insert(QString::fromLatin1(c.field));
    EXPECT_EQ(rows, cases);
    EXPECT_EQ(contactFieldRow(u"NoSuchField"), nullptr);
}

TEST(ContactFieldMap, EachFieldGoesIntoItsLineAndComesBack)
{
    for (const FieldCase& c : fieldCases()) {
        const ContactFieldRow& row = mapRowOf(c.field);
        EXPECT_EQ(row.direction, c.direction) << c.field;
        VCard card;
        setCardFieldValue(card, row, c.value);
        const QByteArray written = writeVCard(card);
        EXPECT_TRUE(written.contains("\r\n" + c.line + "\r\n")) << c.field << "\n" << written.constData();
        EXPECT_EQ(cardFieldValue(cardReadBack(card), row), c.value) << c.field;
        // Set empty again, the field leaves nothing behind: no line, no empty entry.
        setCardFieldValue(card, row, Variant());
        EXPECT_EQ(cardFieldValue(card, row), Variant()) << c.field;
        EXPECT_EQ(writeVCard(card), writeVCard(VCard())) << c.field;
    }
}

TEST(ContactFieldMap, AllFieldsOnOneCardKeepApartThroughARoundTrip)
{
    VCard card;
    for (const FieldCase& c : fieldCases()) setCardFieldValue(card, mapRowOf(c.field), c.value);
    // Written a second time, a field replaces its own entry and nothing beside it.
    for (const FieldCase& c : fieldCases()) setCardFieldValue(card, mapRowOf(c.field), c.value);
    const VCard back = cardReadBack(card);
    EXPECT_EQ(back.phones.size(), 5);
    EXPECT_EQ(back.related.size(), 2);
    EXPECT_EQ(back.addresses.size(), 2);
    for (const FieldCase& c : fieldCases()) {
        EXPECT_EQ(cardFieldValue(back, mapRowOf(c.field)), c.value) << c.field;
    }
}

TEST(ContactFieldMap, EntriesOtherProgramsWroteArePickedByTheirTypes)
{
    // A card from elsewhere: 3.0 types in another case and order, a preferred work phone, a home fax
    // that is no field's, and a second work address after the first.
    const QByteArray stream = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Li;Ming;;;\r\n"
                              "TEL;TYPE=VOICE,WORK,PREF:+86 1\r\nTEL;TYPE=HOME;TYPE=FAX:+86 2\r\nTEL;CELL:139\r\n"
                              "ADR;TYPE=WORK:;;First;;;;\r\nADR;TYPE=work:;;Second;;;;\r\nEND:VCARD\r\n";
    QList<VCard> cards;
    QString error;
    ASSERT_TRUE(readVCards(stream, &cards, &error)) << error.toStdString();
    ASSERT_EQ(cards.size(), 1);
    const struct {
        const char* field;
        Variant value;
    } cases[] = {
        {"BusinessTelephoneNumber", fieldText("+86 1")}, {"HomeTelephoneNumber", Variant()}, {"BusinessFaxNumber", Variant()},
        {"MobileTelephoneNumber", fieldText("139")},     {"BusinessAddressStreet", fieldText("First")},
    };
    for (const auto& c : cases) EXPECT_EQ(cardFieldValue(cards.first(), mapRowOf(c.field)), c.value) << c.field;
}

} // namespace
} // namespace qv::sync
