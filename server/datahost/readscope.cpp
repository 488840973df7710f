// The rules are composed from the declarations as dialect text of the server's own (plain names
// checked, the user's numbers written in) and parsed once, at log-in; from then on they are trees.
#include "readscope.h"

#include "datahosterrors.h"
#include "framequery.h"

#include "db/database.h"
#include "db/dberrors.h"
#include "db/schemacatalogue.h"
#include "sql/parser.h"

#include "authorityenums.h"
#include "permissionrules.h"
#include "tdbuser.h"

#include <QRegularExpression>
#include <QSet>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace qv::datahost {
namespace {

// The ranges of one record type, by the category of its authority word. A range of -1 is none.
struct Ranges {
    qint32 self = -1;       // the user's own records: on the access list, or owned
    qint32 mine = -1;       // the further rows of the user's own (assigned, shared from); -1: with self
    qint32 team = -1;       // records owned in the user's team
    qint32 all = -1;        // every record
    qint32 other = -1;      // a second range that reads every row (the competitor range of products)
    qint32 publicRows = -1; // the range that reads the rows everyone reads (templates: the public range)
};

Ranges rangesOf(qint32 category)
{
    switch (category) {
    case 0x1000000:
        return {observa::arATS_Self, -1, observa::arATS_Team, observa::arATS_All, -1, -1};
    case 0x2000000:
        return {observa::arATAS_Self, observa::arATAS_AssignedTo, observa::arATAS_Team, observa::arATAS_All, -1, -1};
    case 0x4000000:
        return {observa::arATSS_Self, observa::arATSS_SharedFrom, observa::arATSS_Team, observa::arATSS_All, -1, -1};
    case 0x8000000:
        return {-1, -1, -1, observa::arOC_OurCompany, observa::arOC_Competitor, -1};
    case 0x10000000:
        return {observa::arPP_Personal, -1, -1, -1, -1, observa::arPP_Public};
    default:
        return {};
    }
}

// One row of SYSTBLREADSCOPE.
struct Declaration {
    QString table;
    qint32 type = 0;
    qint32 category = 0;
    QString key;
    QString owner;
    QString mine;
    QString publicRows;
    bool administratorsReadAll = false;
    QString parent;    // the record table a row hangs on (none: a declaration of the table's own rows)
    QString parentKey; // its key column
    QString link;      // the column of this table naming the record
};

// What one declaration gives the user: every row, or the terms of which a row meets one (the rows
// everyone reads apart).
struct Grant {
    bool everyRow = false;
    QStringList terms;
    QStringList publicTerms;
};

bool plainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

ErrorInfo badDeclaration(const QString& table, const QString& why)
{
    return db::layerError(db::err::BadArgument,
                          QStringLiteral("The read scope of %1 cannot be used: %2").arg(table, why));
}

Result<QList<Declaration>> readDeclarations(db::Database& connection)
{
    auto rows = connection.query(QStringLiteral(
        "SELECT S.F_RSTABLE, S.F_RECTYPEIDX, COALESCE( R.F_RECBITSMASK, 0 ), S.F_RSKEY, S.F_RSOWNER, S.F_RSMINE, "
        "S.F_RSPUBLIC, S.F_RSADMINALL, S.F_RSPARENT, S.F_RSPARENTKEY, S.F_RSLINK FROM SYSTBLREADSCOPE AS S LEFT JOIN "
        "SYSTBLRECTYPE AS R ON R.F_RECTYPEIDX = "
        "S.F_RECTYPEIDX"));
    if (!rows.ok())
        return rows.error();
    QList<Declaration> out;
    const Recordset& r = rows.value();
    for (int i = 0; i < r.recordCount(); ++i) {
        Declaration d;
        d.table = r.value(i, 0).displayText().trimmed().toUpper();
        d.type = r.value(i, 1).toLong().valueOr(0);
        d.category = r.value(i, 2).toLong().valueOr(0) & 0x7F000000;
        d.key = r.value(i, 3).displayText().trimmed().toUpper();
        d.owner = r.value(i, 4).displayText().trimmed().toUpper();
        d.mine = r.value(i, 5).displayText().trimmed();
        d.publicRows = r.value(i, 6).displayText().trimmed();
        d.administratorsReadAll = r.value(i, 7).toLong().valueOr(0) != 0;
        d.parent = r.value(i, 8).displayText().trimmed().toUpper();
        d.parentKey = r.value(i, 9).displayText().trimmed().toUpper();
        d.link = r.value(i, 10).displayText().trimmed().toUpper();
        if (!d.parent.isEmpty() && (d.parentKey.isEmpty() || d.link.isEmpty()))
            return badDeclaration(d.table, QStringLiteral("its record table has no key or link column."));
        for (const QString& name : {d.table, d.key, d.owner, d.parent, d.parentKey, d.link}) {
            if (!name.isEmpty() && !plainName(name))
                return badDeclaration(d.table, QStringLiteral("'%1' is not a plain name.").arg(name));
        }
        if (d.table.isEmpty())
            return badDeclaration(d.table, QStringLiteral("it names no table."));
        out << d;
    }
    return out;
}

// "( text )" for a condition of the declaration, with the user's macros written in.
QString bracketed(const QString& condition, qint32 uid, qint32 team)
{
    return QStringLiteral("( ") + FrameQuery::expandUserMacros(condition, uid, team) + QStringLiteral(" )");
}

// True when the declaration's rows are told by their record id alone (the access list), so that the
// rows hanging on such a record can be told by the id they name without reading the record.
bool byKeyAlone(const Declaration& d)
{
    if (d.type == 0 || d.key.isEmpty() || !d.owner.isEmpty() || !d.mine.isEmpty() || !d.parent.isEmpty())
        return false;
    QString rest = d.publicRows;
    rest.replace(d.table + u'.' + d.key, QString(), Qt::CaseInsensitive);
    return !rest.contains(d.table + u'.', Qt::CaseInsensitive);
}

// The grant of a declaration for the user. keyAt, for a declaration told by its key alone, names the
// record id elsewhere (a hanging row's link column); else the declaration's own key column is read.
Grant grantOf(const Declaration& d, qint32 uid, qint32 team, qint32 word, bool administrator, const QString& keyAt = {})
{
    Grant g;
    if (d.type == 0) {
        // Personal rows: the user's own alone (an administrator keeps some of them for every user).
        if (d.mine.isEmpty() || (administrator && d.administratorsReadAll))
            g.everyRow = true;
        else
            g.terms << bracketed(d.mine, uid, team);
        // Rows every user reads beside his own (shared suggestions, the calendar shares that name
        // him): read, never written as his; the shared rows are an administrator's to keep.
        if (!g.everyRow && !d.publicRows.isEmpty()) {
            if (administrator)
                g.terms << bracketed(d.publicRows, uid, team);
            else
                g.publicTerms << bracketed(d.publicRows, uid, team);
        }
        return g;
    }
    const auto allowed = [&](qint32 range) {
        if (range < 0)
            return false;
        const auto decision = observa::permissionrules::decide(d.type, range, observa::opSelect, word);
        return decision.ok() && (decision.status == observa::psEnabled || decision.status == observa::psUnknown);
    };
    const Ranges ranges = rangesOf(d.category);
    // A declaration that names the user's own rows (forecast snapshots by their member) is read by
    // them, not by the public range that reads a whole table of templates.
    const bool owned = !d.key.isEmpty() || !d.owner.isEmpty() || !d.mine.isEmpty();
    if (allowed(ranges.all) || allowed(ranges.other)
        || (ranges.publicRows >= 0 && !owned && d.publicRows.isEmpty() && allowed(ranges.publicRows))) {
        g.everyRow = true;
        return g;
    }
    const QString user = QString::number(uid);
    const QString column = d.table + u'.';
    const QString key = keyAt.isEmpty() ? column + d.key : keyAt;
    // Team 0 holds the users without a team: it is nobody's team. The team's users are a set the
    // database makes once a statement (a few rows of the users).
    const bool teamRange = team != 0 && allowed(ranges.team);
    const QString members =
        QStringLiteral(" IN ( SELECT QV_TEAM.F_UID FROM TBLUSER AS QV_TEAM WHERE QV_TEAM.F_TEAMID = ")
        + QString::number(team) + QStringLiteral(" )");
    if (!d.key.isEmpty()) {
        // One probe of the record's rows of the access list (an index by record that holds the user
        // and the owner flag, so the list's rows are not read): the user's own row, or the owner's
        // row with the owner in his team.
        QStringList readers;
        if (allowed(ranges.self))
            readers << QStringLiteral("QV_ACL.F_UID = ") + user;
        if (teamRange)
            readers << QStringLiteral("( QV_ACL.F_ISPRIMARY = 1 AND QV_ACL.F_UID") + members + QStringLiteral(" )");
        if (!readers.isEmpty())
            g.terms << QStringLiteral("EXISTS ( SELECT 1 FROM TBLACL AS QV_ACL WHERE QV_ACL.F_RECID = ") + key
                    + QStringLiteral(" AND ( ") + readers.join(QStringLiteral(" OR ")) + QStringLiteral(" ) )");
    } else if (!d.owner.isEmpty()) {
        if (teamRange)
            g.terms << column + d.owner + members;
        if (allowed(ranges.self))
            g.terms << column + d.owner + QStringLiteral(" = ") + user;
    }
    if (!d.mine.isEmpty() && allowed(ranges.mine >= 0 ? ranges.mine : ranges.self))
        g.terms << bracketed(d.mine, uid, team);
    if (!d.publicRows.isEmpty() && (ranges.publicRows < 0 || allowed(ranges.publicRows))) {
        QString rows = d.publicRows;
        if (!keyAt.isEmpty())
            rows.replace(column + d.key, keyAt, Qt::CaseInsensitive);
        g.publicTerms << bracketed(rows, uid, team);
    }
    return g;
}

} // namespace

Result<std::unique_ptr<ReadScope>> ReadScope::load(db::Database& connection, const observa::TDBUser& user,
                                                   bool administrator)
{
    auto declarations = readDeclarations(connection);
    if (!declarations.ok())
        return declarations.error();
    const qint32 uid = user.UID();
    const qint32 team = user.TEAMID();
    const auto wordOf = [&](qint32 type) {
        if (type <= 0)
            return qint32(0);
        auto word = user.RECAUTH(type);
        return word.ok() ? word.value().SumAuth : qint32(0);
    };

    // The grants of every declaration of a table, joined: a row is read where any of them lets it.
    // The declarations of the records a table's rows hang on are kept apart: each must let the row
    // be read as well.
    struct Joined {
        bool everyRow = false;
        bool personal = false;
        bool ownRows = false; // some declaration is of the table's own rows
        QStringList terms;
        QList<Declaration> own;
        QList<Declaration> parents;
        QStringList personalPublic; // rows of personal tables everyone reads but no one writes as his
        QStringList sharedRows;     // those rows, for administrators too
    };
    QHash<QString, Joined> joined;
    QStringList order;
    for (const Declaration& d : declarations.value()) {
        if (!joined.contains(d.table))
            order << d.table;
        Joined& j = joined[d.table];
        if (!d.parent.isEmpty()) {
            j.parents << d;
            continue;
        }
        const Grant g = grantOf(d, uid, team, wordOf(d.type), administrator);
        j.ownRows = true;
        j.own << d;
        j.personal = j.personal || d.type == 0;
        j.everyRow = j.everyRow || g.everyRow;
        j.terms += g.terms + g.publicTerms;
        if (d.type == 0)
            j.personalPublic += g.publicTerms;
        if (d.type == 0 && !d.publicRows.isEmpty())
            j.sharedRows << bracketed(d.publicRows, uid, team);
    }

    // The condition of a table as text: its own rows' terms, and for each record table its rows hang
    // on, "no record there that the user may not read". Empty: every row.
    // Where every record table the rows hang on is told by the record id alone, a row is told by the
    // id it names: a look-up in the sets of the user's grant, no read of the record (record ids are
    // unique across the record tables, as the access list has them). The record tables are grouped
    // by the user's grant on them; with one grant the id alone decides (a row naming no record passes
    // as the grant lets such an id); with several, a row is read when its record is in a group whose
    // grant lets it, the largest group taking the ids of no other (so only the other groups' records
    // are probed, by key). Empty: every row; none: the records must be read.
    const auto byRecordIdOfOneLink = [&](const QString& table,
                                         const QList<Declaration>& parents) -> std::optional<QString> {
        if (parents.isEmpty())
            return QString();
        struct Group {
            QString grant; // "*": every record; else the grant's terms joined, the rows everyone reads apart
            QStringList publicTerms;
            QStringList members; // "EXISTS ( SELECT 1 FROM P WHERE P.K = link )" per record table
        };
        QList<Group> groups;
        const QString link = table + u'.';
        for (const Declaration& p : parents) {
            const auto found = joined.constFind(p.parent);
            if (found == joined.constEnd() || !found->parents.isEmpty() || found->own.isEmpty())
                return std::nullopt;
            bool everyRow = false;
            QStringList terms;
            QStringList publicTerms;
            for (const Declaration& d : found->own) {
                // Told by the id alone only where the row names the record by its key (a document
                // node names its host by the host's root node, not by the host's id).
                if (!byKeyAlone(d) || d.key != p.parentKey)
                    return std::nullopt;
                const Grant g = grantOf(d, uid, team, wordOf(d.type), administrator, link + p.link);
                everyRow = everyRow || g.everyRow;
                terms += g.terms;
                publicTerms += g.publicTerms;
            }
            const QString grant = everyRow ? QStringLiteral("*") : terms.join(QStringLiteral(" OR "));
            auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.grant == grant; });
            if (group == groups.end())
                group = groups.insert(groups.end(), Group{grant, {}, {}});
            for (const QString& t : publicTerms)
                if (!group->publicTerms.contains(t))
                    group->publicTerms << t;
            group->members << QStringLiteral("EXISTS ( SELECT 1 FROM ") + p.parent + QStringLiteral(" WHERE ")
                    + p.parent + u'.' + p.parentKey + QStringLiteral(" = ") + link + p.link + QStringLiteral(" )");
        }
        const auto readable = [](const Group& g) {
            QStringList terms = g.publicTerms;
            if (!g.grant.isEmpty())
                terms.prepend(g.grant);
            return terms.isEmpty() ? QString()
                                   : QStringLiteral("( ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
        };
        if (groups.size() == 1) {
            if (groups.first().grant == u'*')
                return QString();
            const QString text = readable(groups.first());
            return text.isEmpty() ? QStringLiteral("1 = 0") : text;
        }
        const auto largest = std::max_element(groups.begin(), groups.end(), [](const Group& l, const Group& r) {
            return l.members.size() < r.members.size();
        });
        QStringList terms;
        QStringList others;
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            if (g == largest)
                continue;
            const QString member =
                QStringLiteral("( ") + g->members.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
            others << g->members;
            const QString text = readable(*g);
            if (g->grant == u'*')
                terms << member;
            else if (!text.isEmpty())
                terms << QStringLiteral("( ") + member + QStringLiteral(" AND ") + text + QStringLiteral(" )");
        }
        const QString notOthers = QStringLiteral("NOT ( ") + others.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
        if (largest->grant == u'*')
            terms << notOthers;
        else if (const QString text = readable(*largest); !text.isEmpty())
            terms << QStringLiteral("( ") + notOthers + QStringLiteral(" AND ") + text + QStringLiteral(" )");
        return terms.isEmpty() ? QStringLiteral("1 = 0")
                               : QStringLiteral("( ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    };
    // A row that names records by several columns (a link of an opportunity and a contact) is read
    // when each record it names may be: one condition per column, all met.
    const auto byRecordId = [&](const QString& table, const QList<Declaration>& parents) -> std::optional<QString> {
        QStringList links;
        for (const Declaration& p : parents)
            if (!links.contains(p.link))
                links << p.link;
        if (links.size() <= 1)
            return byRecordIdOfOneLink(table, parents);
        QStringList all;
        for (const QString& link : links) {
            QList<Declaration> named;
            for (const Declaration& p : parents)
                if (p.link == link)
                    named << p;
            const auto text = byRecordIdOfOneLink(table, named);
            if (!text.has_value())
                return std::nullopt;
            if (!text->isEmpty())
                all << *text;
        }
        return all.join(QStringLiteral(" AND "));
    };
    // The condition of a table's own rows (empty: every row, or no declaration of its own rows).
    const auto ownText = [](const Joined& j) {
        if (!j.ownRows || j.everyRow)
            return QString();
        return j.terms.isEmpty() ? QStringLiteral("1 = 0")
                                 : QStringLiteral("( ") + j.terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    };
    QHash<QString, QString> texts;
    QStringList resolving;
    std::function<Result<QString>(const QString&)> textOf = [&](const QString& table) -> Result<QString> {
        if (const auto known = texts.constFind(table); known != texts.constEnd())
            return *known;
        if (resolving.contains(table) || resolving.size() > 8)
            return badDeclaration(table, QStringLiteral("its records hang on one another."));
        const auto found = joined.constFind(table);
        if (found == joined.constEnd())
            return badDeclaration(table, QStringLiteral("it is not declared."));
        resolving << table;
        QStringList all;
        if (const QString own = ownText(*found); !own.isEmpty())
            all << own;
        if (const auto byId = byRecordId(table, found->parents); byId.has_value()) {
            if (!byId->isEmpty())
                all << *byId;
        } else {
            for (const Declaration& p : found->parents) {
                auto parent = textOf(p.parent);
                if (!parent.ok())
                    return parent.error();
                if (parent.value().isEmpty())
                    continue;
                // One probe of the record by its key; the CASE reads an unknown (a Null owner) as "not
                // readable".
                all << QStringLiteral("NOT EXISTS ( SELECT 1 FROM ") + p.parent + QStringLiteral(" WHERE ") + p.parent
                        + u'.' + p.parentKey + QStringLiteral(" = ") + table + u'.' + p.link
                        + QStringLiteral(" AND CASE WHEN ( ") + parent.value()
                        + QStringLiteral(" ) THEN 0 ELSE 1 END = 1 )");
            }
        }
        resolving.removeLast();
        const QString text = all.join(QStringLiteral(" AND "));
        texts.insert(table, text);
        return text;
    };

    auto scope = std::make_unique<ReadScope>();
    for (const QString& table : order) {
        auto text = textOf(table);
        if (!text.ok())
            return text.error();
        Rule rule;
        rule.personal = joined[table].personal;
        if (!joined[table].sharedRows.isEmpty())
            rule.sharedRowsText = QStringLiteral("( ") + joined[table].sharedRows.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
        if (!text.value().isEmpty()) {
            auto tree = sql::Parser::expression(text.value());
            if (!tree.ok())
                return badDeclaration(table, tree.error().text());
            rule.tree = std::shared_ptr<const sql::Expr>(std::move(tree).value());
            if (rule.personal) {
                rule.personalText = QStringLiteral("( ") + text.value() + QStringLiteral(" )");
                rule.sharedText = rule.personalText;
            }
            if (rule.personal && !joined[table].personalPublic.isEmpty())
                rule.personalText = QStringLiteral("( ") + rule.personalText + QStringLiteral(" AND NOT ( ")
                    + joined[table].personalPublic.join(QStringLiteral(" OR ")) + QStringLiteral(" ) )");
            // A row joined on its link to a record the statement reads within the scope hangs on a
            // record the user reads: its own rows' condition is what is left to meet.
            // A row naming records by several columns must meet each: one join does not vouch for it.
            const Joined& j = joined[table];
            QSet<QString> linkColumns;
            for (const Declaration& p : j.parents)
                linkColumns.insert(p.link);
            if (!j.parents.isEmpty() && linkColumns.size() == 1) {
                auto hanging = std::make_shared<sql::HangingRows>();
                for (const Declaration& p : j.parents)
                    hanging->links.push_back({p.parent, p.parentKey, p.link});
                if (const QString own = ownText(j); !own.isEmpty()) {
                    auto ownTree = sql::Parser::expression(own);
                    if (!ownTree.ok())
                        return badDeclaration(table, ownTree.error().text());
                    rule.ownTree = std::shared_ptr<const sql::Expr>(std::move(ownTree).value());
                    hanging->ownCondition = rule.ownTree.get();
                }
                rule.hanging = std::move(hanging);
            }
        }
        scope->m_rules.insert(table, std::move(rule));
    }

    auto frames =
        connection.query(QStringLiteral("SELECT F_QINAME, F_RECTYPEIDX, F_ACCESSRANGE FROM SYSTBLQUERYRANGE"));
    if (!frames.ok())
        return frames.error();
    const Recordset& f = frames.value();
    for (int i = 0; i < f.recordCount(); ++i) {
        const qint32 type = f.value(i, 1).toLong().valueOr(0);
        const qint32 range = f.value(i, 2).toLong().valueOr(0);
        const auto decision = observa::permissionrules::decide(type, range, observa::opSelect, wordOf(type));
        const bool open =
            decision.ok() && (decision.status == observa::psEnabled || decision.status == observa::psUnknown);
        scope->m_frames.insert(f.value(i, 0).displayText().trimmed().toUpper(), open);
    }
    return scope;
}

const sql::Expr* ReadScope::rule(const QString& table) const
{
    const auto found = m_rules.constFind(table.toUpper());
    return found == m_rules.constEnd() ? nullptr : found->tree.get();
}

const sql::HangingRows* ReadScope::hanging(const QString& table) const
{
    const auto found = m_rules.constFind(table.toUpper());
    return found == m_rules.constEnd() ? nullptr : found->hanging.get();
}

bool ReadScope::hasPersonalRule(const QString& table) const
{
    const auto found = m_rules.constFind(db::upperName(table.trimmed()));
    return found != m_rules.constEnd() && found->personal && found->tree;
}

QString ReadScope::personalRule(const QString& table, bool withShared) const
{
    const auto found = m_rules.constFind(db::upperName(table.trimmed()));
    if (found == m_rules.constEnd() || !found->personal)
        return {};
    return withShared ? found->sharedText : found->personalText;
}

QString ReadScope::sharedRows(const QString& table) const
{
    const auto found = m_rules.constFind(db::upperName(table.trimmed()));
    return found == m_rules.constEnd() ? QString() : found->sharedRowsText;
}

bool ReadScope::governs(const QString& table) const
{
    return m_rules.contains(table.trimmed().toUpper());
}

Status ReadScope::checkFrame(const QString& frameName) const
{
    const auto found = m_frames.constFind(frameName.trimmed().toUpper());
    if (found == m_frames.constEnd() || found.value())
        return {};
    return makeError(errors::BrowseNotAllowed);
}

} // namespace qv::datahost
