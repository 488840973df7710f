// Results in libpq's binary form, read into exactly the cells their text form gives (pgvalues.h): the
// same field types, the same values bit for bit and the same fallbacks. The binary form spares the
// server its number and date texts and the reader their parsing; it is taken for a statement only
// when every result column's type has a reader here (libpq sets one format for all columns).
//
// What the text path keeps as the server's text (a money value that is not exact to four places, a
// date outside the valid days, infinity, NaN) is written here as the server writes it and read by the
// text path, so the two cannot part. Text-form assumptions this rests on, which the connection sets
// for its session: floats written with their shortest exact digits (extra_float_digits above 0), bytea
// in hex. Read as text because the binary form cannot give the same cheaply: real (its text is the
// float's shortest digits, read as a double) and timestamptz (its text is in the session's zone).
#pragma once

#include "pgvalues.h"

namespace qv::pg {

// Whether results of the built-in type `typeOid` read in binary form here.
[[nodiscard]] bool readsInBinary(unsigned typeOid);

// How much cheaper a column of the type reads in binary form than in text form, in rough units of
// what a text column costs more (negative: dearer). The server makes a buffer for each value it sends
// in binary form, which costs more than it saves for texts, small whole numbers and money, and less
// than it saves for dates and times (whose texts it formats and the reader parses), for float8 and for
// bytea (twice its bytes in hex). A statement takes the binary form when its columns' sum is above 0.
[[nodiscard]] int binaryGain(unsigned typeOid);

enum class BinaryCell {
    Appended,
    TextsFull, // the column's texts are full (as appendTextCell's false)
    Malformed, // the value is not the type's binary form
};

// Appends one cell from its binary form. A type readsInBinary() does not know is taken as a text
// whose binary form is its text (the connection asks the catalogue before it reads such a type so).
[[nodiscard]] BinaryCell appendBinaryCell(const char *data, int size, unsigned typeOid, const ColumnType &type,
                                          Column &cells);

} // namespace qv::pg
