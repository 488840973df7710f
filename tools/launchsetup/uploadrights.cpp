/*
 * Decides before a logged call is replayed whether the remote session may create rows in a table
 * and whether the call names a user of the local server. The first answer comes from the session's
 * permissions and is remembered per table; the second comes from the logged call alone, by its
 * method or by scanning its SQL fragments for user columns. An empty text from the second check
 * means that no user is named.
 */
#include "uploadrights.h"

#include "authorityenums.h"
#include "logenums.h"
#include "proxy/datacenter.h"
#include "sqlliteral.h"

#include <QSet>

namespace qv::launchsetup {
namespace {

// Columns that hold a user's id; besides these, every column whose name ends in PSNID does.
const QSet<QString>& userColumns()
{
    static const QSet<QString> columns{QStringLiteral("F_UID"), QStringLiteral("F_HOSTUID"), QStringLiteral("F_CREATORID"),
                                       QStringLiteral("F_TEAMHEADID")};
    return columns;
}

bool isUserColumn(const QString& name)
{
    return userColumns().contains(name) || name.endsWith(QStringLiteral("PSNID"));
}

// The first user column named in text outside its quoted literals (and quoted names).
QString userColumnIn(const QString& text)
{
    // Scans without parsing SQL. "F_ACCSNAME = 'F_UID'" gives nothing, while "F_CREATORID = 5"
    // gives F_CREATORID.
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'[') {
            // A doubled quote needs no special case: 'it''s' is skipped as two literals side by
            // side.
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < text.size() && text.at(i) != close)
                ++i;
            ++i;
            continue;
        }
        if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == u'_'))
                ++i;
            // Whole words are compared in capitals, so f_uid matches and F_UIDX does not.
            const QString word = text.mid(start, i - start).toUpper();
            if (isUserColumn(word))
                return word;
            continue;
        }
        ++i;
    }
    return {};
}

} // namespace

Result<bool> UploadCreateRights::maySessionCreate(const QString& table)
{
    const QString name = table.trimmed().toUpper();
    // Each table is asked once per object, so later changes of the rights are not seen. Errors
    // return before the insert below and are asked again.
    if (const auto it = m_known.constFind(name); it != m_known.cend())
        return *it;
    Recordset types;
    if (m_session.OpenRecordsetByString(types, QStringLiteral("SELECT F_RECTYPEIDX FROM SYSTBLRECTYPE WHERE F_MASTERTABLE = ")
                                                   + sqlliteral::quoteText(name))
        != 0)
        return m_session.ErrInfo().error();
    const auto me = m_session.MyInfo();
    if (!me)
        return m_session.ErrInfo().error();
    // Keeps "every answer was no" apart from "there was no answer".
    bool answered = false;
    bool enabled = false;
    for (int row = 0; row < types.recordCount() && !enabled; ++row) {
        const qint32 type = types.value(row, 0).toLong().valueOr(0);
        // One enabled range of one record type is enough, and both loops stop there.
        for (qint32 range = observa::arNoControl; range <= observa::arPP_Public && !enabled; ++range) {
            // A range the type does not have answers an error; it decides nothing.
            const Result<qint32> status = me->PermissionOn(type, range, observa::opNew);
            if (!status.ok() || status.value() == observa::psUnknown || status.value() == observa::psNoOperation)
                continue;
            answered = true;
            enabled = status.value() == observa::psEnabled;
        }
    }
    // A table with no record type, or with no definite status, gets true; only definite answers
    // without an enabled one give false.
    const bool may = enabled || !answered;
    m_known.insert(name, may);
    return may;
}

QString localUserNamed(const observa::TLogFile::LoggedCall& call)
{
    if (call.interfaceCode != observa::dsiDataCenter)
        return {};
    switch (call.methodCode) {
    // These calls hand over a user by their nature, so the parameters are not read.
    case observa::dcShareGrant:
    case observa::dcShareRevoke:
    case observa::dcOwnershipTransfer:
        return QStringLiteral("the user it shares with or hands over to");
    case observa::dcInsert:
    case observa::dcUpdate:
    case observa::dcDelete:
    case observa::dcDeleteEx:
    case observa::dcAbandon:
    case observa::dcRecover:
    case observa::dcDestroy:
    case observa::dcUpdateEx:
        // The table's name is no list; the key an insert names is a value, not a column.
        for (qsizetype i = 1; i < call.params.size(); ++i) {
            // An insert is scanned at 1 and 2, its columns and values; the other methods are
            // scanned to the last parameter.
            if (call.methodCode == observa::dcInsert && i == 3)
                break;
            if (const QString column = userColumnIn(call.params.at(i)); !column.isEmpty())
                return column;
        }
        return {};
    default:
        return {};
    }
}

} // namespace qv::launchsetup
