// The vCard codec: content lines (unfolding, folding at 75 octets on a character boundary of the
// UTF-8 text), parameters (quoted values, the caret escapes of RFC 6868) and the text escapes of
// values. Reading takes 3.0 and 4.0 (3.0's bare parameters such as "TEL;WORK:" are TYPE values);
// writing gives 4.0 with CRLF line ends. Dates of 4501-01-01 and 1899-12-30 are the desktop's empty
// dates and are read as none, so a card exported with them carries no false birthday.
#pragma once

#include "vcard.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qv::sync {

// Every VCARD in data, in order. False with a message naming the line when the text is not a vCard
// stream; cards read before the fault are left in cards.
[[nodiscard]] bool readVCards(QByteArrayView data, QList<VCard>* cards, QString* error);
// The card as a 4.0 VCARD block.
[[nodiscard]] QByteArray writeVCard(const VCard& card);
// The same, appended to out: a stream of many cards is written into one buffer.
void appendVCard(QByteArray* out, const VCard& card);

namespace detail {
// One logical line folded: physical lines of at most 75 octets before CRLF, continuations begin with
// a space, and no cut falls inside a UTF-8 sequence.
[[nodiscard]] QByteArray foldLine(const QByteArray& line);
// The same, appended to out.
void appendFolded(QByteArray* out, QByteArrayView line);
// Text value escapes: backslash, newline, comma and semicolon.
[[nodiscard]] QString escapeText(const QString& text);
// Splits value at the unescaped separator and unescapes each piece.
[[nodiscard]] QStringList splitUnescape(QStringView value, QChar separator);
[[nodiscard]] QString unescapeText(QStringView value);
} // namespace detail

} // namespace qv::sync
