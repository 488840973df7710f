// MailMerge.Fields: the merge fields of the main document in document order, found in simple
// fields (w:fldSimple) and in complex fields (w:fldChar begin/separate/end around w:instrText that
// may be split over any number of runs), in paragraphs, table cells and inline containers alike.
// A field counts when the first word of its code is MERGEFIELD in any letter case; fields nested
// in another field's code or result are left where they are and not listed, like every other field.
#pragma once

#include "wordrange.h"

#include "value/result.h"

#include <QList>
#include <QString>

namespace qv::docx {

class WordDocument;

// The name a MERGEFIELD code names, without its switches and quotes; empty for any other code.
[[nodiscard]] QString mergeFieldName(const QString& code);

class MailMergeField {
public:
    // A field from its first node (the w:fldSimple or the run of its begin mark) and, for a
    // complex field, the run of its end mark.
    MailMergeField() = default; // no field: select() fails
    MailMergeField(WordDocument& document, XmlNode* first, XmlNode* last, QString code)
        : m_document(&document), m_first(first), m_last(last), m_code(std::move(code)) {}
    // The field code as stored, spaces included.
    [[nodiscard]] QString code() const { return m_code; }
    // Selects the whole field, so that typing replaces it. Fails for a field that does not begin
    // and end in one paragraph.
    [[nodiscard]] Status select();

private:
    WordDocument* m_document = nullptr;
    XmlNode* m_first = nullptr;
    XmlNode* m_last = nullptr;
    QString m_code;
};

class MailMergeFields {
public:
    explicit MailMergeFields(WordDocument& document);
    [[nodiscard]] int count() const { return int(m_fields.size()); }
    // Item(i), 1-based; SubscriptOutOfRange outside 1..count.
    [[nodiscard]] Result<MailMergeField> item(int index) const;

private:
    WordDocument& m_document;
    QList<MailMergeField> m_fields;
};

} // namespace qv::docx
