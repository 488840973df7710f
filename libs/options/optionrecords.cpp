// Add copies its arguments into a new record and never changes them.
#include "optionrecords.h"

namespace qv::options {

// Builds the records of three option collections and the error value that goes with them. Each Add
// packs its arguments into one record, hands it to the collection's append together with the key,
// and returns append's answer, so a refused record reaches the caller as a failed Result.
ErrorInfo optionCollectionError(quint32 number, const QString& description)
{
    QString text = description;
    // A standard text is filled in only when the caller gave none; a description that was passed
    // in is kept, and any other number with an empty description stays without text.
    if (text.isEmpty() && number == controls::keyederr::KeyAlreadyUsed)
        text = QStringLiteral("This key is already associated with an element of this collection");
    else if (text.isEmpty() && number == controls::keyederr::InvalidProcedureCall)
        text = QStringLiteral("Invalid procedure call or argument");
    return ErrorInfo::make(number, text, QStringLiteral("ZKPOptn"));
}

Result<clsMainOptionColumns::Item> clsMainOptionColumns::Add(
    const QString& TitleName, qint32 TitleID, const QString& ListName, qint32 ListID, const QString& ListSonName,
    qint32 ListSonID, const QString& TitleCaption, const QString& ListCaption, const QString& ListSonCaption,
    bool TitleVisible, qint32 TitlePos, bool ListVisible, bool DefaultVisible, qint32 ListPos, bool ListSonVisible,
    qint32 ListSonPos, const QString& sKey)
{
    // The fields are set by name because many neighbours share a type, and a swapped pair in a
    // positional list would still compile.
    clsMainOptionColumn r;
    r.TitleName = TitleName;
    r.TitleID = TitleID;
    r.ListName = ListName;
    r.ListID = ListID;
    r.ListSonName = ListSonName;
    r.ListSonID = ListSonID;
    r.TitleCaption = TitleCaption;
    r.ListCaption = ListCaption;
    r.ListSonCaption = ListSonCaption;
    r.TitleVisible = TitleVisible;
    r.TitlePos = TitlePos;
    r.ListVisible = ListVisible;
    r.DefaultVisible = DefaultVisible;
    r.ListPos = ListPos;
    r.ListSonVisible = ListSonVisible;
    r.ListSonPos = ListSonPos;
    return append(std::move(r), sKey);
}

Result<clsMainOptionQuerys::Item> clsMainOptionQuerys::Add(qint32 TitleID, qint32 ListID, const QString& DefaultQueryID,
                                                           const QString& DefaultQueryName, const QString& sKey)
{
    // The values are matched by position, so their order must follow the member order of
    // clsMainOptionQuery; swapping the two ids would compile unnoticed.
    return append(clsMainOptionQuery{TitleID, ListID, DefaultQueryID, DefaultQueryName}, sKey);
}

Result<clsMainOptionStartups::Item> clsMainOptionStartups::Add(const QString& ColumnName, const QString& DefaultListName,
                                                               const QString& ColumnCaption, const QString& sKey)
{
    // All three members are filled from texts, so here too only the order keeps name, list and
    // caption apart.
    return append(clsMainOptionStartup{ColumnName, DefaultListName, ColumnCaption}, sKey);
}

} // namespace qv::options
