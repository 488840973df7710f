-- Field definitions of the proposal and contract lists and of the records' Proposals and Contracts
-- tabs: one view per kind, every scope of its controller reads it. SaveToDB marks a column of
-- TBLPROPOSAL or TBLSLCNTRCT the controller writes; the number is the server's numbering, read and
-- never written; the joined names, the owner and the audit columns are read only.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ProposalList', 1, 'F_PPSID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Proposal ID', '建议书编号', 'Proposals', 'F_CREATTIME', 1),
    ('ProposalList', 2, 'F_PPSNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Proposal #', '建议书号', NULL, NULL, NULL),
    ('ProposalList', 3, 'F_PPSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Proposal', '建议书', NULL, NULL, NULL),
    ('ProposalList', 4, 'F_REVISION', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Ver', '版本', NULL, NULL, NULL),
    ('ProposalList', 5, 'F_PPSDLVDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Dlv. Date', '交付日期', NULL, NULL, NULL),
    ('ProposalList', 6, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ProposalList', 7, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ProposalList', 8, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ProposalList', 9, 'F_OPPID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('ProposalList', 10, 'OPP_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Opportunity', '商机', NULL, NULL, NULL),
    ('ProposalList', 11, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Contact ID', '联系人编号', NULL, NULL, NULL),
    ('ProposalList', 12, 'CONTACT_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Contact', '联系人', NULL, NULL, NULL),
    ('ProposalList', 13, 'CONTACT_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Given Name', '名', NULL, NULL, NULL),
    ('ProposalList', 14, 'F_PPSTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Template ID', '模板编号', NULL, NULL, NULL),
    ('ProposalList', 15, 'NODE_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Template', '模板', NULL, NULL, NULL),
    ('ProposalList', 16, 'F_NODEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('ProposalList', 17, 'F_LOCKED', 7, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Locked', '锁定', NULL, NULL, NULL),
    ('ProposalList', 18, 'F_AUDITSTIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Audit State', '审核状态编号', NULL, NULL, NULL),
    ('ProposalList', 19, 'AUDIT_STATUS', 8, NULL, NULL, 1, 1, 0, 0, 0, 4, 0, 'Audit Status', '审核状态', NULL, NULL, NULL),
    ('ProposalList', 20, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('ProposalList', 21, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '所有者编号', NULL, NULL, NULL),
    ('ProposalList', 22, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team ID', '所有者团队编号', NULL, NULL, NULL),
    ('ProposalList', 23, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('ProposalList', 24, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('ContractList', 1, 'F_SCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contract ID', '合同编号', 'Contracts', 'F_CREATTIME', 1),
    ('ContractList', 2, 'F_SCNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Contract #', '合同号', NULL, NULL, NULL),
    ('ContractList', 3, 'F_SCNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Contract', '合同', NULL, NULL, NULL),
    ('ContractList', 4, 'F_SCSDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Sig. Date', '签订日期', NULL, NULL, NULL),
    ('ContractList', 5, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ContractList', 6, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('ContractList', 7, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('ContractList', 8, 'F_OPPID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('ContractList', 9, 'OPP_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Opportunity', '商机', NULL, NULL, NULL),
    ('ContractList', 10, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Contact ID', '联系人编号', NULL, NULL, NULL),
    ('ContractList', 11, 'CONTACT_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Contact', '联系人', NULL, NULL, NULL),
    ('ContractList', 12, 'CONTACT_GIVENNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Given Name', '名', NULL, NULL, NULL),
    ('ContractList', 13, 'F_SCTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Template ID', '模板编号', NULL, NULL, NULL),
    ('ContractList', 14, 'NODE_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Template', '模板', NULL, NULL, NULL),
    ('ContractList', 15, 'F_PLID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Price List ID', '价格表编号', NULL, NULL, NULL),
    ('ContractList', 16, 'PL_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Price List', '价格表', NULL, NULL, NULL),
    ('ContractList', 17, 'F_SCCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('ContractList', 18, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('ContractList', 19, 'CURR_SIGN', 3, NULL, NULL, 1, 1, 1, 1, 0, 8, 0, 'Sign', '货币符号', NULL, NULL, NULL),
    ('ContractList', 20, 'F_TTPRICE', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'Item Total', '明细合计', NULL, NULL, NULL),
    ('ContractList', 21, 'F_TTVALUE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Total', '总额', NULL, NULL, NULL),
    ('ContractList', 22, 'F_TTPAYVALUE', 5, NULL, 1, 1, 1, 1, 0, 0, 8, 1, 'Paid', '已付金额', NULL, NULL, NULL),
    ('ContractList', 23, 'F_NODEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('ContractList', 24, 'F_LOCKED', 7, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Locked', '锁定', NULL, NULL, NULL),
    ('ContractList', 25, 'F_AUDITSTIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Audit State', '审核状态编号', NULL, NULL, NULL),
    ('ContractList', 26, 'AUDIT_STATUS', 8, NULL, NULL, 1, 1, 0, 0, 0, 4, 0, 'Audit Status', '审核状态', NULL, NULL, NULL),
    ('ContractList', 27, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('ContractList', 28, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '所有者编号', NULL, NULL, NULL),
    ('ContractList', 29, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team ID', '所有者团队编号', NULL, NULL, NULL),
    ('ContractList', 30, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('ContractList', 31, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

-- The type and state of a document: the index saved, its name picked or typed (the frame's Chinese
-- name shown in its place under a Chinese interface).
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ProposalList', 25, 'F_PPSTYPEIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Type Index', '类型索引', NULL, NULL, NULL),
    ('ProposalList', 26, 'PPSTYPE_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('ProposalList', 27, 'PPSTYPE_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Type (Chinese)', '类型中文名', NULL, NULL, NULL),
    ('ProposalList', 28, 'F_PPSSTATUSIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Status Index', '状态索引', NULL, NULL, NULL),
    ('ProposalList', 29, 'PPSSTATUS_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Status', '状态', NULL, NULL, NULL),
    ('ProposalList', 30, 'PPSSTATUS_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Status (Chinese)', '状态中文名', NULL, NULL, NULL),
    ('ContractList', 32, 'F_SCTYPEIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Type Index', '类型索引', NULL, NULL, NULL),
    ('ContractList', 33, 'SCTYPE_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('ContractList', 34, 'SCTYPE_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Type (Chinese)', '类型中文名', NULL, NULL, NULL),
    ('ContractList', 35, 'F_SCSTATUSIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Status Index', '状态索引', NULL, NULL, NULL),
    ('ContractList', 36, 'SCSTATUS_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Status', '状态', NULL, NULL, NULL),
    ('ContractList', 37, 'SCSTATUS_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Status (Chinese)', '状态中文名', NULL, NULL, NULL);

-- A contract's products (its lines in TBLQTITEM, frame ContractProductList): the line's number is
-- the database's; the product is picked by name, its name read, never saved.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContractProductList', 1, 'F_QTITEMIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Line', '明细编号', 'ContractProducts', 'F_QTITEMIDX', 0),
    ('ContractProductList', 2, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Contract ID', '合同编号', NULL, NULL, NULL),
    ('ContractProductList', 3, 'F_PRDID', 3, NULL, NULL, 1, 0, 1, 1, 0, 36, 1, 'Product ID', '产品编号', NULL, NULL, NULL),
    ('ContractProductList', 4, 'PRD_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Product', '产品', NULL, NULL, NULL),
    ('ContractProductList', 5, 'F_PRDCOUNT', 5, NULL, 1, 1, 0, 1, 1, 0, 8, 1, 'Quantity', '数量', NULL, NULL, NULL),
    ('ContractProductList', 6, 'F_NETPRICE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Net Price', '成交价', NULL, NULL, NULL),
    ('ContractProductList', 7, 'SMALL_TOTAL', 5, NULL, 1, 1, 1, 0, 0, 0, 8, 0, 'Amount', '金额', NULL, NULL, NULL),
    ('ContractProductList', 8, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL);

-- A new line is one piece.
UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName = 'ContractProductList' AND Name = 'F_PRDCOUNT';

-- A contract's payments (TBLSCPAYMENT, frame ContractPayment): date, amount and note typed; the key
-- is the server's, the contract the one the list stands on.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ContractPayment', 1, 'F_SCPAYID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Payment ID', '付款编号', 'ContractPayments', 'F_PAYDATE', 0),
    ('ContractPayment', 2, 'F_SCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Contract ID', '合同编号', NULL, NULL, NULL),
    ('ContractPayment', 3, 'F_PAYDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Date', '付款日期', NULL, NULL, NULL),
    ('ContractPayment', 4, 'F_PAYAMOUNT', 5, NULL, 1, 1, 0, 1, 1, 0, 8, 1, 'Amount', '付款金额', NULL, NULL, NULL),
    ('ContractPayment', 5, 'F_PAYNOTE', 3, NULL, NULL, 1, 1, 1, 1, 0, 255, 1, 'Note', '备注', NULL, NULL, NULL);

-- The proposal and contract templates (frames ProposalTemplate and ContractTemplate): the name,
-- description and whether documents are offered the template are typed; the creator and the time
-- are the server's stamps, the document's root is written by the document window.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ProposalTemplate', 1, 'F_PPSTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Template ID', '模板编号', 'ProposalTemplates', 'F_PPSTNAME', 1),
    ('ProposalTemplate', 2, 'F_PPSTNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Template', '模板', NULL, NULL, NULL),
    ('ProposalTemplate', 3, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ProposalTemplate', 4, 'F_ISACTIVATED', 1, NULL, NULL, 1, 0, 1, 1, 0, 1, 1, 'Active', '启用', NULL, NULL, NULL),
    ('ProposalTemplate', 5, 'F_NODEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('ProposalTemplate', 6, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建者编号', NULL, NULL, NULL),
    ('ProposalTemplate', 7, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Creator', '创建者', NULL, NULL, NULL),
    ('ProposalTemplate', 8, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('ContractTemplate', 1, 'F_SCTID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Template ID', '模板编号', 'ContractTemplates', 'F_SCTNAME', 1),
    ('ContractTemplate', 2, 'F_SCTNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Template', '模板', NULL, NULL, NULL),
    ('ContractTemplate', 3, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ContractTemplate', 4, 'F_ISACTIVATED', 1, NULL, NULL, 1, 0, 1, 1, 0, 1, 1, 'Active', '启用', NULL, NULL, NULL),
    ('ContractTemplate', 5, 'F_NODEID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '文档编号', NULL, NULL, NULL),
    ('ContractTemplate', 6, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建者编号', NULL, NULL, NULL),
    ('ContractTemplate', 7, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Creator', '创建者', NULL, NULL, NULL),
    ('ContractTemplate', 8, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL);

-- A new template is offered to documents at once.
UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName IN ('ProposalTemplate', 'ContractTemplate') AND Name = 'F_ISACTIVATED';
