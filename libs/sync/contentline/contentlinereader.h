// Reads a stream of content lines: splits it at line feeds (a CR before one is dropped), unfolds a line
// that begins with a space or a tab into the line before it (and, for a quoted-printable value, the line
// after one that ends in "=", its soft line break), and hands out each logical line with the
// number of the physical line it starts on. Plain lines are handed out where they stand in the data;
// only a folded one is joined, into a buffer of the reader's own that the next line reuses.
#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>

namespace qv::sync {

class ContentLineReader {
public:
    explicit ContentLineReader(QByteArrayView data);

    // The next logical line that is not blank; false at the end of the data. The view is valid until
    // the next call (and while the data lives). lineNumber counts physical lines from 1; a stream that
    // starts with a continuation has it joined to an empty line 0.
    [[nodiscard]] bool next(QByteArrayView* line, int* lineNumber);

private:
    QByteArrayView physical();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    int m_lineNo = 0;
    QVarLengthArray<char, 1024> m_joined;
};

} // namespace qv::sync
