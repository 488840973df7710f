-- Column titles of the proposal and contract grids (lists and tabs) and field titles of their
-- sheets, both languages. An account or opportunity name leads to its record.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Proposals', 1, 'F_PPSNO', 'Proposals', '建议书', 1, 90, 'Proposal #', '建议书号', NULL, NULL),
    ('Proposals', 2, 'F_PPSNAME', 'Proposals', '建议书', 2, 160, 'Proposal', '建议书', NULL, NULL),
    ('Proposals', 3, 'F_REVISION', 'Proposals', '建议书', 3, 40, 'Ver', '版本', NULL, NULL),
    ('Proposals', 4, 'ACC_SNAME', 'Proposals', '建议书', 4, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('Proposals', 5, 'OPP_NAME', 'Proposals', '建议书', 5, 140, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Proposals', 6, 'F_PPSDLVDATE', 'Proposals', '建议书', 6, 90, 'Dlv. Date', '交付日期', 'yyyy-mm-dd', NULL),
    ('Proposals', 7, 'NODE_NAME', 'Proposals', '建议书', 7, 110, 'Template', '模板', NULL, NULL),
    ('Proposals', 8, 'AUDIT_STATUS', 'Proposals', '建议书', 8, 60, 'Audit Status', '审核状态', NULL, NULL),
    ('Proposals', 9, 'PRIM_LOGINNAME', 'Proposals', '建议书', 9, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Proposals', 10, 'F_DESCRIPT', 'Proposals', '建议书', 10, 200, 'Description', '描述', NULL, NULL),
    ('Contracts', 1, 'F_SCNO', 'Contracts', '合同', 1, 90, 'Contract #', '合同号', NULL, NULL),
    ('Contracts', 2, 'F_SCNAME', 'Contracts', '合同', 2, 160, 'Contract', '合同', NULL, NULL),
    ('Contracts', 3, 'ACC_SNAME', 'Contracts', '合同', 3, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('Contracts', 4, 'OPP_NAME', 'Contracts', '合同', 4, 140, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Contracts', 5, 'F_SCSDATE', 'Contracts', '合同', 5, 90, 'Sig. Date', '签订日期', 'yyyy-mm-dd', NULL),
    ('Contracts', 6, 'CURR_CODE', 'Contracts', '合同', 6, 60, 'Currency', '货币', NULL, NULL),
    ('Contracts', 7, 'F_TTVALUE', 'Contracts', '合同', 7, 90, 'Total', '总额', NULL, NULL),
    ('Contracts', 8, 'F_TTPAYVALUE', 'Contracts', '合同', 8, 90, 'Paid', '已付金额', NULL, NULL),
    ('Contracts', 9, 'AUDIT_STATUS', 'Contracts', '合同', 9, 60, 'Audit Status', '审核状态', NULL, NULL),
    ('Contracts', 10, 'PRIM_LOGINNAME', 'Contracts', '合同', 10, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Contracts', 11, 'F_DESCRIPT', 'Contracts', '合同', 11, 200, 'Description', '描述', NULL, NULL),
    ('Proposal', 1, 'F_PPSNO', 'Proposal', '建议书', 1, 90, 'Proposal #', '建议书号', NULL, NULL),
    ('Proposal', 2, 'F_PPSNAME', 'Proposal', '建议书', 2, 90, 'Proposal', '建议书', NULL, NULL),
    ('Proposal', 3, 'F_REVISION', 'Proposal', '建议书', 3, 90, 'Ver', '版本', NULL, NULL),
    ('Proposal', 4, 'F_PPSDLVDATE', 'Proposal', '建议书', 4, 90, 'Dlv. Date', '交付日期', NULL, NULL),
    ('Proposal', 5, 'F_DESCRIPT', 'Proposal', '建议书', 5, 90, 'Description', '描述', NULL, NULL),
    ('Proposal', 6, 'ACC_SNAME', 'Proposal', '建议书', 6, 90, 'Account', '客户', NULL, NULL),
    ('Proposal', 7, 'OPP_NAME', 'Proposal', '建议书', 7, 90, 'Opportunity', '商机', NULL, NULL),
    ('Proposal', 8, 'CONTACT_SURNAME', 'Proposal', '建议书', 8, 90, 'Contact', '联系人', NULL, NULL),
    ('Proposal', 9, 'NODE_NAME', 'Proposal', '建议书', 9, 90, 'Template', '模板', NULL, NULL),
    ('Proposal', 10, 'AUDIT_STATUS', 'Proposal', '建议书', 10, 90, 'Audit Status', '审核状态', NULL, NULL),
    ('Proposal', 11, 'PRIM_LOGINNAME', 'Proposal', '建议书', 11, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Contract', 1, 'F_SCNO', 'Contract', '合同', 1, 90, 'Contract #', '合同号', NULL, NULL),
    ('Contract', 2, 'F_SCNAME', 'Contract', '合同', 2, 90, 'Contract', '合同', NULL, NULL),
    ('Contract', 3, 'F_SCSDATE', 'Contract', '合同', 3, 90, 'Sig. Date', '签订日期', NULL, NULL),
    ('Contract', 4, 'F_DESCRIPT', 'Contract', '合同', 4, 90, 'Description', '描述', NULL, NULL),
    ('Contract', 5, 'ACC_SNAME', 'Contract', '合同', 5, 90, 'Account', '客户', NULL, NULL),
    ('Contract', 6, 'OPP_NAME', 'Contract', '合同', 6, 90, 'Opportunity', '商机', NULL, NULL),
    ('Contract', 7, 'CONTACT_SURNAME', 'Contract', '合同', 7, 90, 'Contact', '联系人', NULL, NULL),
    ('Contract', 8, 'PL_NAME', 'Contract', '合同', 8, 90, 'Price List', '价格表', NULL, NULL),
    ('Contract', 9, 'NODE_NAME', 'Contract', '合同', 9, 90, 'Template', '模板', NULL, NULL),
    ('Contract', 10, 'AUDIT_STATUS', 'Contract', '合同', 10, 90, 'Audit Status', '审核状态', NULL, NULL),
    ('Contract', 11, 'PRIM_LOGINNAME', 'Contract', '合同', 11, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('ContractProducts', 1, 'PRD_NAME', 'Products', '产品清单', 1, 180, 'Product', '产品', NULL, NULL),
    ('ContractProducts', 2, 'F_PRDCOUNT', 'Products', '产品清单', 2, 80, 'Quantity', '数量', NULL, NULL),
    ('ContractProducts', 3, 'F_NETPRICE', 'Products', '产品清单', 3, 90, 'Net Price', '成交价', NULL, NULL),
    ('ContractProducts', 4, 'SMALL_TOTAL', 'Products', '产品清单', 4, 90, 'Amount', '金额', NULL, NULL),
    ('ContractProducts', 5, 'F_DESCRIPT', 'Products', '产品清单', 5, 220, 'Description', '描述', NULL, NULL),
    ('ContractPayments', 1, 'F_PAYDATE', 'Payments', '付款记录', 1, 100, 'Date', '付款日期', NULL, NULL),
    ('ContractPayments', 2, 'F_PAYAMOUNT', 'Payments', '付款记录', 2, 100, 'Amount', '付款金额', NULL, NULL),
    ('ContractPayments', 3, 'F_PAYNOTE', 'Payments', '付款记录', 3, 320, 'Note', '备注', NULL, NULL);

-- The type and state: grid columns of both lists and fields of both sheets.
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Proposals', 11, 'PPSTYPE_DESCRIPT', 'Proposals', '建议书', 11, 100, 'Type', '类型', NULL, NULL),
    ('Proposals', 12, 'PPSSTATUS_DESCRIPT', 'Proposals', '建议书', 12, 90, 'Status', '状态', NULL, NULL),
    ('Contracts', 12, 'SCTYPE_DESCRIPT', 'Contracts', '合同', 12, 100, 'Type', '类型', NULL, NULL),
    ('Contracts', 13, 'SCSTATUS_DESCRIPT', 'Contracts', '合同', 13, 90, 'Status', '状态', NULL, NULL),
    ('Proposal', 12, 'PPSTYPE_DESCRIPT', 'Proposal', '建议书', 12, 90, 'Type', '类型', NULL, NULL),
    ('Proposal', 13, 'PPSSTATUS_DESCRIPT', 'Proposal', '建议书', 13, 90, 'Status', '状态', NULL, NULL),
    ('Contract', 12, 'SCTYPE_DESCRIPT', 'Contract', '合同', 12, 90, 'Type', '类型', NULL, NULL),
    ('Contract', 13, 'SCSTATUS_DESCRIPT', 'Contract', '合同', 13, 90, 'Status', '状态', NULL, NULL);

-- The type and status cells of the proposal and contract grids show their list button, so that the
-- lists open from the grid (the button, F4, Alt+Down) as they do from the sheet.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
WHERE (ColumnName = 'Proposals' AND Name IN ('PPSTYPE_DESCRIPT', 'PPSSTATUS_DESCRIPT'))
   OR (ColumnName = 'Contracts' AND Name IN ('SCTYPE_DESCRIPT', 'SCSTATUS_DESCRIPT'));

-- The template lists and sheets.
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ProposalTemplates', 1, 'F_PPSTNAME', 'Proposal Templates', '建议书模板', 1, 200, 'Template', '模板', NULL, NULL),
    ('ProposalTemplates', 2, 'F_ISACTIVATED', 'Proposal Templates', '建议书模板', 2, 60, 'Active', '启用', NULL, NULL),
    ('ProposalTemplates', 3, 'CREATOR_LOGINNAME', 'Proposal Templates', '建议书模板', 3, 90, 'Creator', '创建者', NULL, NULL),
    ('ProposalTemplates', 4, 'F_CREATTIME', 'Proposal Templates', '建议书模板', 4, 130, 'Created', '创建时间', NULL, NULL),
    ('ProposalTemplates', 5, 'F_DESCRIPT', 'Proposal Templates', '建议书模板', 5, 300, 'Description', '描述', NULL, NULL),
    ('ContractTemplates', 1, 'F_SCTNAME', 'Contract Templates', '合同模板', 1, 200, 'Template', '模板', NULL, NULL),
    ('ContractTemplates', 2, 'F_ISACTIVATED', 'Contract Templates', '合同模板', 2, 60, 'Active', '启用', NULL, NULL),
    ('ContractTemplates', 3, 'CREATOR_LOGINNAME', 'Contract Templates', '合同模板', 3, 90, 'Creator', '创建者', NULL, NULL),
    ('ContractTemplates', 4, 'F_CREATTIME', 'Contract Templates', '合同模板', 4, 130, 'Created', '创建时间', NULL, NULL),
    ('ContractTemplates', 5, 'F_DESCRIPT', 'Contract Templates', '合同模板', 5, 300, 'Description', '描述', NULL, NULL),
    ('ProposalTemplate', 1, 'F_PPSTNAME', 'Proposal Template', '建议书模板', 1, 90, 'Template', '模板', NULL, NULL),
    ('ProposalTemplate', 2, 'F_DESCRIPT', 'Proposal Template', '建议书模板', 2, 90, 'Description', '描述', NULL, NULL),
    ('ProposalTemplate', 3, 'F_ISACTIVATED', 'Proposal Template', '建议书模板', 3, 90, 'Active', '启用', NULL, NULL),
    ('ProposalTemplate', 4, 'CREATOR_LOGINNAME', 'Proposal Template', '建议书模板', 4, 90, 'Creator', '创建者', NULL, NULL),
    ('ProposalTemplate', 5, 'F_CREATTIME', 'Proposal Template', '建议书模板', 5, 90, 'Created', '创建时间', NULL, NULL),
    ('ContractTemplate', 1, 'F_SCTNAME', 'Contract Template', '合同模板', 1, 90, 'Template', '模板', NULL, NULL),
    ('ContractTemplate', 2, 'F_DESCRIPT', 'Contract Template', '合同模板', 2, 90, 'Description', '描述', NULL, NULL),
    ('ContractTemplate', 3, 'F_ISACTIVATED', 'Contract Template', '合同模板', 3, 90, 'Active', '启用', NULL, NULL),
    ('ContractTemplate', 4, 'CREATOR_LOGINNAME', 'Contract Template', '合同模板', 4, 90, 'Creator', '创建者', NULL, NULL),
    ('ContractTemplate', 5, 'F_CREATTIME', 'Contract Template', '合同模板', 5, 90, 'Created', '创建时间', NULL, NULL);
