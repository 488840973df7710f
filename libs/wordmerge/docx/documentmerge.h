// Joins .docx documents into one, the first one's package carrying the result: each further
// document's body follows as a section of its own (the section before it ends where the joined
// document's page settings did), so the result holds one section per source. Styles, numbering and
// headers come from the first document; a later document whose body points into its own package
// (pictures, links, embedded objects: any relationship id) is refused with its place named, rather
// than joined with references the result does not hold.
#pragma once

#include "value/result.h"

#include <QString>
#include <QStringList>

namespace qv::docx {

// Writes the documents of sources, in order, into target as one document. Fails, writing nothing,
// when a source cannot be read or cannot be joined, or when there is no source.
[[nodiscard]] Status mergeDocuments(const QStringList& sources, const QString& target);

} // namespace qv::docx
