// A stretch of a document: two places in document order, or a whole table, a table column, a
// table cell, or the end-of-row mark after a row's last cell (where a new last column goes).
#pragma once

#include "wordtext.h"

namespace qv::docx {

struct Range {
    enum class Kind { Text, Cell, Column, Table, EndOfRow };
    Kind kind = Kind::Text;
    Position start;
    Position end;
    XmlNode* table = nullptr; // Column, Table, EndOfRow: the table
    XmlNode* cell = nullptr;  // Cell: the w:tc
    int column = 0;           // Column: 1-based; EndOfRow: the column count plus 1
    int row = 0;              // EndOfRow: 1-based

    [[nodiscard]] bool isCollapsed() const { return kind == Kind::Text && start == end; }
    [[nodiscard]] static Range at(const Position& place) { return {Kind::Text, place, place}; }
    friend bool operator==(const Range&, const Range&) = default;
};

} // namespace qv::docx
