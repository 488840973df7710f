// The document's bookmarks (w:bookmarkStart/w:bookmarkEnd pairs of the main document), in
// document order. Names follow the rule word processors keep: a letter first, then letters, digits
// and underscores, at most 40 characters; Add refuses any other name before it changes anything,
// and moves a bookmark of the same name (letter case not counted) instead of making a second.
#pragma once

#include "wordrange.h"

#include "value/result.h"

#include <QString>

namespace qv::docx {

class WordDocument;

class Bookmark {
public:
    Bookmark() = default; // no bookmark: select() fails
    Bookmark(WordDocument& document, XmlNode* start) : m_document(&document), m_start(start) {}
    [[nodiscard]] QString name() const;
    // Selects what the bookmark covers.
    [[nodiscard]] Status select();
    // The place of the mark that opens / closes the bookmark.
    [[nodiscard]] XmlNode* startNode() const { return m_start; }
    [[nodiscard]] XmlNode* endNode() const;

private:
    WordDocument* m_document = nullptr;
    XmlNode* m_start = nullptr;
};

class Bookmarks {
public:
    explicit Bookmarks(WordDocument& document) : m_document(document) {}
    // Whether a name is one word processors accept for a bookmark.
    [[nodiscard]] static bool isValidName(const QString& name);
    // Bookmarks.Add: covers the range (text, a cell, a column or a whole table).
    [[nodiscard]] Result<Bookmark> add(const QString& name, const Range& range);
    [[nodiscard]] int count() const;
    // Item(i), 1-based; SubscriptOutOfRange outside 1..count.
    [[nodiscard]] Result<Bookmark> item(int index) const;

private:
    [[nodiscard]] QList<XmlNode*> starts() const;
    WordDocument& m_document;
};

} // namespace qv::docx
