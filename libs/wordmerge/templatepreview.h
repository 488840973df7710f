// A read-only view of a template beside the merge-field tree: its paragraphs and tables as text,
// merge fields as «Name», other fields by their result, bookmarks marked where they begin and end,
// and the document's selection (a red bar for an insertion point, a highlight for a stretch). A
// click puts the document's insertion point where the click falls: inside a run at that character,
// beside a field or another unit (before its middle: before it). Tables nested deeper than a few
// levels show their text only; nothing here changes the document but its selection.
#pragma once

#include "wordrange.h"

#include <QTextEdit>

#include <functional>
#include <vector>

namespace qv::docx {
class WordDocument;
}

namespace qv::wordmerge {

class TemplatePreview : public QTextEdit {
    Q_OBJECT
public:
    explicit TemplatePreview(QWidget* parent = nullptr);

    // Shows the document (nullptr: nothing) as it is now.
    void showDocument(docx::WordDocument* document);
    // Shows the document again (after an edit, a reload or a selection change).
    void refresh() { showDocument(m_document); }
    // The document place a point of the viewport stands for; nullopt beside the text.
    [[nodiscard]] std::optional<docx::Position> placeAt(const QPoint& viewportPoint) const;
    // The viewport point of the middle of the n-th shown character of the text (tests).
    [[nodiscard]] QPoint pointOfCharacter(int documentPosition) const;
    // The position in the shown text where a text first appears; -1 when it does not.
    [[nodiscard]] int positionOfText(const QString& text) const { return toPlainText().indexOf(text); }

    // Called after a click moved the insertion point.
    std::function<void()> onSelectionMoved;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A stretch of the shown text and the document place it stands for.
    struct Segment {
        int from = 0;   // position in the shown text
        int length = 0;
        docx::XmlNode* paragraph = nullptr;
        int index = 0;  // child of the paragraph
        int offset = 0; // characters into the run where the stretch begins
        bool unit = false; // a field, mark or nested content: only before or after it
        int afterIndex = 0; // for a unit: the child after it
    };
    friend class PreviewWriter;

    docx::WordDocument* m_document = nullptr;
    std::vector<Segment> m_segments; // in shown order
    // The paragraph each block shows.
    std::vector<docx::XmlNode*> m_paragraphs; // by the block's user state
};

} // namespace qv::wordmerge
