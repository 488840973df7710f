// One contact card in the vCard format: reads versions 3.0 and 4.0, writes 4.0. The properties the
// contact transfer maps have typed members; every other property is kept as read (group, parameters and
// raw value) and written back unchanged, so a card edited by another program loses nothing it held.
// Text is kept unescaped in the members; the kept properties are those of the card's document
// (vcarddocument.h), and the codec (vcardcodec.h) reads and writes the card over the content lines.
#pragma once

#include "vcarddocument.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::sync {

// N: the five components, each a list in the format; the members hold the items joined by ",".
struct VCardName {
    QString family;
    QString given;
    QString additional;
    QString prefixes;
    QString suffixes;
    [[nodiscard]] bool isEmpty() const;
    friend bool operator==(const VCardName&, const VCardName&) = default;
};

// What a TEL, EMAIL, ADR or RELATED carried besides its TYPE values and its value, kept so the entry goes
// back out as its owner wrote it.
struct VCardEntryForm {
    int prefRank = 0;             // PREF's rank as read (1 to 100); 0 for none or 3.0's TYPE=pref
    bool uri = false;             // written as a URI (a TEL's "tel:" scheme is not in the value)
    QList<ContentParam> params{}; // the other parameters (LABEL, GEO, ALTID, X-...), as read
    friend bool operator==(const VCardEntryForm&, const VCardEntryForm&) = default;
};

// ADR: the seven components (post office box, extended address, street, locality, region, postal code,
// country) with the TYPE values (lower case: "work", "home"; "pref" for a preferred one).
struct VCardAddress {
    QStringList types;
    QString poBox;
    QString extended;
    QString street;
    QString locality;
    QString region;
    QString postalCode;
    QString country;
    // The property's group ("item3" of "item3.ADR"), which ties it to the card's other lines of that
    // group (a label another program gave it); empty for none.
    QString group{};
    VCardEntryForm form{};
    friend bool operator==(const VCardAddress&, const VCardAddress&) = default;
};

// TEL, EMAIL and RELATED: a value with its TYPE values (lower case).
struct VCardTyped {
    QStringList types;
    QString value;
    QString group{}; // as an address's
    VCardEntryForm form{};
    friend bool operator==(const VCardTyped&, const VCardTyped&) = default;
};

struct VCard {
    QString uid;
    QDateTime rev;        // UTC; invalid = no REV
    QString formattedName; // FN; written from N when empty
    VCardName name;
    QStringList nicknames;
    QString title;
    QStringList organization; // ORG: the name, then its units
    QDate birthday;       // invalid = no BDAY
    QDate anniversary;    // invalid = no ANNIVERSARY
    // The BDAY and ANNIVERSARY lines as read (group, parameters, value), written back in their place
    // while the day they give is the member's, so a time, a zone or a parameter stays as it was.
    std::optional<VCardProperty> birthdayAsRead;
    std::optional<VCardProperty> anniversaryAsRead;
    QString note;         // NOTE (the first)
    QList<VCardTyped> phones;
    QList<VCardTyped> emails;
    QList<VCardAddress> addresses;
    QList<VCardTyped> related;
    QList<VCardProperty> unmapped; // in the order read, written after the mapped ones
    friend bool operator==(const VCard&, const VCard&) = default;
};

} // namespace qv::sync

// Made of Qt's implicitly shared values only: a list of cards grows by moving its memory.
Q_DECLARE_TYPEINFO(qv::sync::VCardEntryForm, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCardAddress, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCardTyped, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCard, Q_RELOCATABLE_TYPE);
