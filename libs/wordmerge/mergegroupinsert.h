// Inserting a whole merge group into a template at the document's selection: a "Grid" group as a
// two-row table (display names over merge fields, one column per displayed field), a "List" group
// as the merge field of its first field on a line numbered "1.". Either is covered by a bookmark
// named after the group's GroupName. The group is looked up in the catalogue by the key of the
// node the user chose.
#pragma once

#include "clsmergetree.h"

#include "value/variant.h"

namespace qv::docx {
class WordDocument;
}

namespace qv::wordmerge {

// Inserts the group as a table. False when every step ran; True after the failure was reported
// (procedure "CreateTable"). A GroupName that cannot name a bookmark fails before anything is
// inserted; a later failure leaves what was inserted until then.
[[nodiscard]] bool CreateTable(docx::WordDocument& document, const ClsMergeTree& catalogue, const Variant& nodeKey);
// Inserts the group's first field as a numbered line, the text before it on the line included.
// False on success; True after the failure was reported ("CreateList").
[[nodiscard]] bool CreateList(docx::WordDocument& document, const ClsMergeTree& catalogue, const Variant& nodeKey);

} // namespace qv::wordmerge
