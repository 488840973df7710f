// The vCard codec: the typed card of the transfers (vcard.h) read from and written to a stream of
// VCARDs, over the stream reader (vcardreader.h) and the content lines (contentline.h: unfolding,
// folding at 75 octets on a character boundary, parameters and the text escapes). Reading takes 3.0
// and 4.0 (3.0's bare parameters such as "TEL;WORK:" are TYPE values);
// writing gives 4.0 with CRLF line ends. Dates of 4501-01-01 and 1899-12-30 are the desktop's empty
// dates and are read as none, so a card exported with them carries no false birthday.
#pragma once

#include "vcard.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv::sync {

// Every VCARD in data, in order. False with a message naming the line when the text is not a vCard
// stream; cards read before the fault are left in cards.
[[nodiscard]] bool readVCards(QByteArrayView data, QList<VCard>* cards, QString* error);
// The UIDs of the cards in data, in order, as readVCards() reads them, and false with the same message
// where it refuses the stream, without reading the rest of each card: what a listing needs of a file.
[[nodiscard]] bool scanVCards(QByteArrayView data, QStringList* uids, QString* error);
// The card as a 4.0 VCARD block.
[[nodiscard]] QByteArray writeVCard(const VCard& card);
// The same, appended to out: a stream of many cards is written into one buffer.
void appendVCard(QByteArray* out, const VCard& card);

} // namespace qv::sync
