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

// ADR: the seven components (post office box, extended address, street, locality, region, postal code,
// country) with the TYPE values (lower case: "work", "home").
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
    friend bool operator==(const VCardAddress&, const VCardAddress&) = default;
};

// TEL, EMAIL and RELATED: a value with its TYPE values (lower case).
struct VCardTyped {
    QStringList types;
    QString value;
    QString group{}; // as an address's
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
    QList<VCardTyped> phones;
    QList<VCardTyped> emails;
    QList<VCardAddress> addresses;
    QList<VCardTyped> related;
    QList<VCardProperty> unmapped; // in the order read, written after the mapped ones
    friend bool operator==(const VCard&, const VCard&) = default;
};

} // namespace qv::sync

// Made of Qt's implicitly shared values only: a list of cards grows by moving its memory.
Q_DECLARE_TYPEINFO(qv::sync::VCardAddress, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCardTyped, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCard, Q_RELOCATABLE_TYPE);
