// Fields are found in one walk over the body in document order, with a stack of open complex
// fields so that a code split over many runs, and fields inside other fields, are read right.
#include "wordmailmerge.h"

#include "worddocument.h"
#include "wordselection.h"

namespace qv::docx {

namespace {

constexpr QStringView kKeyword = u"MERGEFIELD";

// The keyword must be a whole word: "MERGEFIELD Name" matches, "MERGEFIELDS" does not. The size is
// compared first, so at() is not reached when nothing follows the keyword.
bool isMergeFieldCode(const QString& code)
{
    const QString trimmed = code.trimmed();
    return trimmed.startsWith(kKeyword, Qt::CaseInsensitive)
           && (trimmed.size() == kKeyword.size() || trimmed.at(kKeyword.size()).isSpace());
}

// A complex field whose end mark has not been met yet. Its code grows while inCode holds, that is
// until its separate mark.
struct OpenField {
    XmlNode* first = nullptr;
    QString code;
    bool inCode = true;
};

} // namespace

// For the code MERGEFIELD "First Name" \* MERGEFORMAT the keyword goes first, then everything from
// the backslash, then the outer spaces and the quotes, which leaves First Name.
QString mergeFieldName(const QString& code)
{
    if (!isMergeFieldCode(code))
        return {};
    QString name = code.trimmed().mid(kKeyword.size());
    const qsizetype sw = name.indexOf(u'\\');
    if (sw >= 0)
        name.truncate(sw);
    name = name.trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The list is built once, here; it holds node pointers and does not follow later edits of the
// document.
MailMergeFields::MailMergeFields(WordDocument& document)
    : m_document(document)
{
    std::vector<OpenField> open;
    document.body()->forEachElement([&](XmlNode* n) {
        if (n->isElement(wml::FldSimple)) {
            const QString code = n->attribute(u"w:instr");
            if (open.empty() && isMergeFieldCode(code))
                m_fields.append(MailMergeField(document, n, n, code));
            return;
        }
        if (n->isElement(wml::InstrText)) {
            // Code text belongs to the innermost open field, so a nested field's code does not mix
            // into that of the field around it.
            if (!open.empty() && open.back().inCode)
                open.back().code += n->innerText();
            return;
        }
        if (!n->isElement(wml::FldChar))
            return;
        const QString type = n->attribute(u"w:fldCharType");
        XmlNode* run = n->parent();
        if (type == QLatin1String("begin")) {
            open.push_back({run, {}, true});
        } else if (type == QLatin1String("separate")) {
            if (!open.empty())
                open.back().inCode = false;
        } else if (type == QLatin1String("end") && !open.empty()) {
            // The field is copied because pop_back() destroys the stack's entry. An empty stack
            // afterwards means it was an outermost field: a MERGEFIELD inside an IF leaves the IF
            // open and is not added.
            const OpenField field = open.back();
            open.pop_back();
            if (open.empty() && isMergeFieldCode(field.code))
                m_fields.append(MailMergeField(document, field.first, run, field.code));
        }
    });
}

Result<MailMergeField> MailMergeFields::item(int index) const
{
    if (index < 1 || index > m_fields.size())
        return ErrorInfo::make(err::SubscriptOutOfRange, {}, QStringLiteral("MailMerge.Fields.Item"));
    return m_fields.at(index - 1);
}

Status MailMergeField::select()
{
    const QString member = QStringLiteral("MailMergeField.Select");
    // Both ends are checked, as an edit may have removed just one of them; a default-constructed
    // field stops at the null document.
    if (!m_document || !m_document->isAttached(m_first) || !m_document->isAttached(m_last))
        return memberError(member, QStringLiteral("The field has been deleted."));
    XmlNode* paragraph = m_first->parent();
    // Positions count children of a paragraph, so a field whose runs sit in another container,
    // such as a hyperlink, is refused.
    if (!paragraph->isElement(wml::P) || m_last->parent() != paragraph)
        return memberError(member, QStringLiteral("The field does not begin and end in one paragraph."));
    const Position from{paragraph, paragraph->indexOf(m_first), 0};
    // The end lies behind the last node: a field in children 2 to 6 is selected from child 2 to
    // child 7.
    const Position to{paragraph, paragraph->indexOf(m_last) + 1, 0};
    m_document->selection().setRange({Range::Kind::Text, from, to});
    return Status::success();
}

} // namespace qv::docx
