// The card as a document: its properties in the order read, each with its group, parameters and value
// as written, unknown ones as well as known ones, so a card goes back out holding all it held. The
// stream reader (VCardReader) finds the cards and their lines; the typed card of the transfers
// (vcard.h) is read from the same lines by the codec (vcardcodec.h).
#pragma once

#include "contentline.h"
#include "contentlinewriter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qv::sync {

using VCardParam = ContentParam;

// A property kept as read: value still escaped as it stood on the (unfolded) line, in UTF-8 (well-formed:
// the reader replaces bad sequences as Qt's decoder does, and converts a value of another charset it
// knows), so it goes back out without a conversion; only under a CHARSET Qt does not know are the
// octets those that came.
struct VCardProperty {
    QString group;
    QString name; // upper case
    QList<VCardParam> params;
    QByteArray rawValue;
    friend bool operator==(const VCardProperty&, const VCardProperty&) = default;
};

// One VCARD: every property between BEGIN and END, in order (VERSION among them).
struct VCardDocument {
    QList<VCardProperty> properties;
    friend bool operator==(const VCardDocument&, const VCardDocument&) = default;
};

// The property of a line, kept whole: group as written, name upper-cased, parameters parsed, value made
// well-formed UTF-8 (bad sequences replaced) and otherwise left as it stands.
[[nodiscard]] VCardProperty keptProperty(const ContentLine& line);
// A kept value: the octets as they stand when they are UTF-8, else as Qt's decoder reads them.
[[nodiscard]] QByteArray keptValue(QByteArrayView value);
// The same for a value under params: one in the charset a CHARSET parameter names is converted once
// into UTF-8 and the parameter dropped (it would be false then); under a charset Qt does not know,
// the octets and the parameter stay as they came.
[[nodiscard]] QByteArray keptValue(QByteArrayView value, QList<ContentParam>* params);
// Writes the property as one content line (group, name, parameters, value as kept). A value that is
// not UTF-8 (set by a caller) is made so first, unless a CHARSET parameter names its octets.
void appendProperty(ContentLineWriter* writer, const VCardProperty& property);

// Every VCARD in data, in order. False with a message naming the line when the text is not a vCard
// stream; documents read before the fault are left in documents.
[[nodiscard]] bool readVCardDocuments(QByteArrayView data, QList<VCardDocument>* documents, QString* error);
// The document as a VCARD block with CRLF line ends, appended to out.
void appendVCardDocument(QByteArray* out, const VCardDocument& document);

} // namespace qv::sync

Q_DECLARE_TYPEINFO(qv::sync::VCardProperty, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::sync::VCardDocument, Q_RELOCATABLE_TYPE);
