// SQLite's side of the dialect's writing: the hooks of DialectWriter. See sqliterenderer.h for what the
// dialect's values and operators become.
#pragma once

#include "dialectwriter.h"

namespace qv::sql::detail {

class SqliteWriter final : public DialectWriter {
public:
    using DialectWriter::DialectWriter;

protected:
    [[nodiscard]] QString name(const QString& name) const override;
    [[nodiscard]] QString parameterMarker(size_t number) const override;
    // A bound value carries its own type in SQLite, the same at each use.
    [[nodiscard]] bool sharesEqualValues() const override { return true; }
    [[nodiscard]] QString storedDate(const QString& storedText) const override;
    [[nodiscard]] Result<QString> uncertainDate(const Expr& column, const DateStamp& stamp, const Expr& literal,
                                                const Scope& scope) override;
    [[nodiscard]] QString looseArithmetic(const QString& op, const QString& left, const QString& right) const override;
    [[nodiscard]] QString exclusiveOr(const QString& left, const QString& right) const override;
    [[nodiscard]] Result<QString> like(const Expr& e, const Scope& scope) override;
    [[nodiscard]] Result<QString> functionCall(const Expr& e, const QStringList& args) override;
    [[nodiscard]] Result<QString> conversion(const Expr& e, const Scope& scope) override;
    [[nodiscard]] Result<QString> systemValue(const Expr& e, const QString& upper) const override;
    [[nodiscard]] QString binaryLiteral(const QString& hexDigits) const override;
    [[nodiscard]] QString derivedAlias(const QString& alias) const override;
    [[nodiscard]] QString rowIdentity() const override;
    [[nodiscard]] Result<QString> columnDefault(const QString& table, const QString& column,
                                                int position) const override;
};

} // namespace qv::sql::detail
