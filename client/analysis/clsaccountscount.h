// ClsAccountsCount: the accounts of the account list counted per value of one column, for a field
// chart: the account type (ClsAccountsType, "F_ACCTYPE" as "Type"), the state of the address
// (ClsAccountsState, "M_ADDR_PROVINCE" as "State") or the main industry (ClsAccountsIndustry,
// "M_IND_NAME" as "Industry"); each row a distinct value by its first occurrence and its "Count".
// Null and Empty make one Null entry; values compare exactly (texts with case). The industry
// count also shows nothing while the list holds nothing (E_Nothing). It counts again whenever the
// list is refreshed.
#pragma once

#include "analysisdata.h"

namespace qv::analysis {

class ClsAccountsCount : public AnalysisData {
public:
    enum class Kind { Type, State, Industry };

    ClsAccountsCount(Kind kind, client::EntityController& accounts);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The host column counted and the name of the value field.
    [[nodiscard]] const char* hostColumn() const;
    [[nodiscard]] const char* valueField() const;

protected:
    void addFields() override;
    void fill(datasource::ClsRecordset& host) override;

private:
    Kind m_kind;
};

class ClsAccountsType : public ClsAccountsCount {
public:
    explicit ClsAccountsType(client::EntityController& accounts) : ClsAccountsCount(Kind::Type, accounts) {}
    [[nodiscard]] datasource::ClsRecordset& AccountsTypeRecordset() { return recordset(); }
};

class ClsAccountsState : public ClsAccountsCount {
public:
    explicit ClsAccountsState(client::EntityController& accounts) : ClsAccountsCount(Kind::State, accounts) {}
    [[nodiscard]] datasource::ClsRecordset& StateRecordset() { return recordset(); }
};

class ClsAccountsIndustry : public ClsAccountsCount {
public:
    explicit ClsAccountsIndustry(client::EntityController& accounts) : ClsAccountsCount(Kind::Industry, accounts) {}
    [[nodiscard]] datasource::ClsRecordset& IndustryRecordset() { return recordset(); }
};

} // namespace qv::analysis
