// Reads a stream of vCards a line at a time: BEGIN:VCARD and END:VCARD bound each card, every other line
// between them is one of its properties. What a property means is left to the reader's caller (the
// document of vcarddocument.h, the typed card of vcardcodec.h).
#pragma once

#include "contentline.h"
#include "contentlinereader.h"

#include <QByteArrayView>
#include <QString>

namespace qv::sync {

class VCardReader {
public:
    enum class Step {
        Begin,    // a card starts
        Property, // one of its lines: line()
        End,      // the card is complete
        Done,     // the stream ended after a whole card (or held none)
        Failed,   // not a vCard stream: error() names the line; nothing more is read
    };

    explicit VCardReader(QByteArrayView data);

    [[nodiscard]] Step next();
    // The line of the last Property step (a quoted-printable value decoded); its views are valid until
    // the next step.
    [[nodiscard]] const ContentLine& line() const { return m_line; }
    [[nodiscard]] const QString& error() const { return m_error; }

private:
    Step fail(QString error);

    // A quoted-printable line is handed out decoded, its encoding parameter dropped: a property reads
    // and is written back as plain text. Its parameters and value are then these buffers.
    void decodeQuotedPrintable();

    ContentLineReader m_lines;
    ContentLine m_line;
    QByteArray m_params;
    QByteArray m_value;
    QString m_error;
    bool m_inCard = false;
    bool m_failed = false;
    int m_begunAt = 0;
};

} // namespace qv::sync
