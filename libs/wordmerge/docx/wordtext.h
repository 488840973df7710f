// Text-level editing of WordprocessingML paragraphs: places between and inside runs, splitting a
// run (its properties copied to both halves), inserting typed text and fields, removing a stretch
// of a paragraph while keeping bookmark marks, and writing paragraph properties in the order the
// file format prescribes. Places are direct children of a w:p; content nested in hyperlinks or
// content controls counts as one unit.
#pragma once

#include "xmlnode.h"

#include <QString>

#include <optional>
#include <vector>

namespace qv::docx {

// A place in a paragraph: before child `index`, `offset` characters into it when that child is a run.
struct Position {
    XmlNode* paragraph = nullptr;
    int index = 0;
    int offset = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

namespace wml {

inline constexpr QStringView P = u"w:p";
inline constexpr QStringView R = u"w:r";
inline constexpr QStringView T = u"w:t";
inline constexpr QStringView PPr = u"w:pPr";
inline constexpr QStringView RPr = u"w:rPr";
inline constexpr QStringView Tbl = u"w:tbl";
inline constexpr QStringView Tr = u"w:tr";
inline constexpr QStringView Tc = u"w:tc";
inline constexpr QStringView Body = u"w:body";
inline constexpr QStringView FldChar = u"w:fldChar";
inline constexpr QStringView InstrText = u"w:instrText";
inline constexpr QStringView FldSimple = u"w:fldSimple";
inline constexpr QStringView BookmarkStart = u"w:bookmarkStart";
inline constexpr QStringView BookmarkEnd = u"w:bookmarkEnd";

// An element named "w:<local>".
[[nodiscard]] std::unique_ptr<XmlNode> element(QStringView local);
// "w:<local>" with one attribute w:val.
[[nodiscard]] std::unique_ptr<XmlNode> valElement(QStringView local, const QString& value);

// The index of the first child after the paragraph's properties.
[[nodiscard]] int contentStart(const XmlNode* paragraph);
// The paragraph's properties, made when missing.
XmlNode* paragraphProperties(XmlNode* paragraph);
// Puts child into properties (a w:pPr, w:rPr, w:tblPr or w:tcPr) in the order the format
// prescribes, replacing a child of the same name.
void setProperty(XmlNode* properties, std::unique_ptr<XmlNode> child);

// Characters a run shows (text, tabs, breaks); field marks and codes count 0.
[[nodiscard]] int runLength(const XmlNode* run);
// Whether the run holds a field mark of the type ("begin", "separate", "end").
[[nodiscard]] bool hasFieldChar(const XmlNode* run, QStringView type);
// For a run that begins a field, the index of the run that ends it in the same paragraph; -1 when
// the field does not end in this paragraph.
[[nodiscard]] int fieldEndIndex(const XmlNode* paragraph, int beginIndex);
// Whether the child counts for nothing when the cursor moves (properties, bookmark marks, ...).
[[nodiscard]] bool isZeroWidth(const XmlNode* child);

// Makes `at` fall between two children, splitting a run when it points inside one, and answers
// the child index there. `at` is updated to (index, 0).
int splitAt(Position& at);
// A copy of the run properties that new text at the place should carry: the run before it, else
// the run after it, else the paragraph mark's. nullptr when there are none.
[[nodiscard]] std::unique_ptr<XmlNode> runPropertiesAt(const XmlNode* paragraph, int index);
// The properties of the first run that shows characters between two places of one paragraph
// (inside a field: its result; inside a simple field or a hyperlink: their runs), which text typed
// over that stretch takes, as word processors do; nullopt when nothing there shows a character.
[[nodiscard]] std::optional<std::unique_ptr<XmlNode>> shownRunProperties(const Position& from, const Position& to);
// A run of text (spaces kept) with a copy of the properties.
[[nodiscard]] std::unique_ptr<XmlNode> textRun(const QString& text, const XmlNode* runProperties);
// The runs of a complex field with code " <code> " and the result text (no result part when the
// result is empty).
[[nodiscard]] std::vector<std::unique_ptr<XmlNode>> fieldRuns(const QString& code, const QString& result,
                                                        const XmlNode* runProperties);

// Removes what lies between two places of one paragraph (from <= to), keeping bookmark marks so
// that every bookmark stays whole. Answers the place where the removed content stood.
Position removeBetween(Position from, Position to);

// Whether a place is at the start / end of its paragraph's content (zero-width children aside).
[[nodiscard]] bool isAtStart(const Position& at);
[[nodiscard]] Position paragraphStart(XmlNode* paragraph);
[[nodiscard]] Position paragraphEnd(XmlNode* paragraph);

// One character (or one field) to the right / left inside the paragraph; false at its end / start.
bool stepRight(Position& at);
bool stepLeft(Position& at);

// The nearest ancestor (or the node itself) of the name; nullptr when there is none.
[[nodiscard]] XmlNode* ancestor(XmlNode* node, QStringView name);

} // namespace wml
} // namespace qv::docx
