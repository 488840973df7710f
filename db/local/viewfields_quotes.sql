-- Field definitions of the quotation lists (own, team's, all and those of an account, a contact or
-- an opportunity), of a quotation's lines and of its terms, both languages. SaveToDB marks a column
-- of TBLQTLIST, TBLQTITEM or TBLQTTERM the controllers write with the saved fields; the number, the
-- totals, the audit state and the lock are the server's (it numbers a quotation when it is first
-- saved, prices its lines from the price list and keeps the totals), so they are read, never saved.
-- A line's list price is the server's too; its net price is saved only when the user typed one (a
-- price agreed by hand). The list scopes share their set name (FieldObject), so a saved query of one
-- fits the others. F_LOCKED makes an approved quotation's row read-only.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('QuoteMyQuote', 1, 'F_QTLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Quote ID', '报价编号', 'Quotes', 'F_QTLNO', 1),
    ('QuoteMyQuote', 2, 'F_QTLNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Quote #', '报价单号', NULL, NULL, NULL),
    ('QuoteMyQuote', 3, 'F_REVISION', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Ver', '版本', NULL, NULL, NULL),
    ('QuoteMyQuote', 4, 'F_QTLNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'Quote', '报价', NULL, NULL, NULL),
    ('QuoteMyQuote', 5, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('QuoteMyQuote', 6, 'F_ACCID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Account ID', '客户编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 7, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 160, 0, 'Account', '客户', NULL, NULL, NULL),
    ('QuoteMyQuote', 8, 'F_OPPID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 9, 'OPP_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Opportunity', '商机', NULL, NULL, NULL),
    ('QuoteMyQuote', 10, 'F_CNTCTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Contact ID', '联系人编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 11, 'CONTACT_SURNAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Contact', '联系人', NULL, NULL, NULL),
    ('QuoteMyQuote', 12, 'CONTACT_GIVENNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Given Name', '名', NULL, NULL, NULL),
    ('QuoteMyQuote', 13, 'F_QTLTIME', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Qt. Date', '报价日期', NULL, NULL, NULL),
    ('QuoteMyQuote', 14, 'F_QTLVALIDITY', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Validity', '有效期', NULL, NULL, NULL),
    ('QuoteMyQuote', 15, 'F_QTLCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('QuoteMyQuote', 16, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('QuoteMyQuote', 17, 'CURR_SIGN', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Currency Sign', '货币符号', NULL, NULL, NULL),
    ('QuoteMyQuote', 18, 'F_PLID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Price List ID', '价格表编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 19, 'PL_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Price List', '价格表', NULL, NULL, NULL),
    ('QuoteMyQuote', 20, 'F_TTPRICE', 4, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Item Total', '项目合计', NULL, NULL, NULL),
    ('QuoteMyQuote', 21, 'F_TTRDISCOUNT', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Discount %', '折扣%', NULL, NULL, NULL),
    ('QuoteMyQuote', 22, 'TOTAL_DISCOUNT', 4, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Total Discount', '折扣额', NULL, NULL, NULL),
    ('QuoteMyQuote', 23, 'F_TTVALUE', 4, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Total', '总计', NULL, NULL, NULL),
    ('QuoteMyQuote', 24, 'F_DSCNTRSN', 3, NULL, NULL, 1, 1, 1, 1, 0, 255, 1, 'Discount Reason', '折扣原因', NULL, NULL, NULL),
    ('QuoteMyQuote', 25, 'F_LOCKED', 7, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Locked', '锁定', NULL, NULL, NULL),
    ('QuoteMyQuote', 26, 'F_AUDITSTIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Audit State', '审核状态', NULL, NULL, NULL),
    ('QuoteMyQuote', 27, 'F_SHARED', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Shared', '共享', NULL, NULL, NULL),
    ('QuoteMyQuote', 28, 'ACL_UID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Member ID', '成员编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 29, 'PRIM_ID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner ID', '负责人编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 30, 'PRIM_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Sales Team', '销售小组', NULL, NULL, NULL),
    ('QuoteMyQuote', 31, 'PRIM_TEAMID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Owner Team', '负责人部门', NULL, NULL, NULL),
    ('QuoteMyQuote', 32, 'F_CREATTIME', 2, 1, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('QuoteMyQuote', 33, 'F_QTLTYPEIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Type Index', '类型索引', NULL, NULL, NULL),
    ('QuoteMyQuote', 34, 'QTLTYPE_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('QuoteMyQuote', 35, 'QTLTYPE_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Type (Chinese)', '类型中文名', NULL, NULL, NULL),
    ('QuoteMyQuote', 36, 'F_QTLSTATUSIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Status Index', '状态索引', NULL, NULL, NULL),
    ('QuoteMyQuote', 37, 'QTLSTATUS_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Status', '状态', NULL, NULL, NULL),
    ('QuoteMyQuote', 38, 'QTLSTATUS_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Status (Chinese)', '状态中文名', NULL, NULL, NULL),
    ('QuoteMyQuote', 39, 'F_QTLTMPLTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Template ID', '模板编号', NULL, NULL, NULL),
    ('QuoteMyQuote', 40, 'TFILE__NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Template', '模板', NULL, NULL, NULL),
    ('QuoteMyQuote', 41, 'AUDIT_STATUS', 8, NULL, NULL, 1, 1, 0, 0, 0, 4, 0, 'Audit Status', '审核状态', NULL, NULL, NULL);

-- The totals are in the quotation's currency.
UPDATE ViewFields SET SymbolName = 'CURR_SIGN' WHERE ViewName = 'QuoteMyQuote' AND FieldType = 4;

-- The other lists have the same fields.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue)
SELECT 'QuoteMyTeamQuote', Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue FROM ViewFields WHERE ViewName = 'QuoteMyQuote';
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue)
SELECT 'QuoteAllQuote', Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue FROM ViewFields WHERE ViewName = 'QuoteMyQuote';
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue)
SELECT 'OpportunityQuote', Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue FROM ViewFields WHERE ViewName = 'QuoteMyQuote';
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue)
SELECT 'AccountQuote', Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue FROM ViewFields WHERE ViewName = 'QuoteMyQuote';
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue)
SELECT 'ContactQuote', Ordinal, Name, FieldType, DateType, NumType, SymbolName, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB, EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1, DefaultValue FROM ViewFields WHERE ViewName = 'QuoteMyQuote';

-- A document's lines (the quotation's here; a contract's products read the same columns).
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('QuoteDetail', 1, 'F_HOSTRECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Document ID', '单据编号', 'QuoteItems', 'F_SEQUENCENO', 0),
    ('QuoteDetail', 2, 'F_SEQUENCENO', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Line', '行号', NULL, NULL, NULL),
    ('QuoteDetail', 3, 'F_PRDID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Product ID', '产品编号', NULL, NULL, NULL),
    ('QuoteDetail', 4, 'PRD_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Product', '产品', NULL, NULL, NULL),
    ('QuoteDetail', 5, 'PRD_NO', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Part Number', '产品代码', NULL, NULL, NULL),
    ('QuoteDetail', 6, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Description', '描述', NULL, NULL, NULL),
    ('QuoteDetail', 7, 'F_PRDCOUNT', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Quantity', '数量', NULL, NULL, NULL),
    ('QuoteDetail', 8, 'F_CATPRICE', 5, NULL, 1, 1, 1, 0, 1, 0, 8, 0, 'List Price', '目录价', NULL, NULL, NULL),
    ('QuoteDetail', 9, 'F_NETPRICE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 0, 'Price', '单价', NULL, NULL, NULL),
    ('QuoteDetail', 10, 'SMALL_TOTAL', 5, NULL, 1, 1, 1, 0, 1, 0, 8, 0, 'Line Total', '小计', NULL, NULL, NULL),
    ('QuoteDetail', 11, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 0, 'Price List ID', '价格表编号', NULL, NULL, NULL),
    -- The discount in per cent of the list price: read from the net price, typed it sets the net price.
    ('QuoteDetail', 12, 'DISCOUNT_RATE', 5, NULL, 1, 0, 1, 1, 0, 0, 8, 0, 'Discount %', '折扣 %', NULL, NULL, NULL);
UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName = 'QuoteDetail' AND Name = 'F_PRDCOUNT';

-- A quotation's terms, in their order.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('QuoteTerm', 1, 'F_QTTMID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Term ID', '条款编号', 'QuoteTerms', 'F_SEQUENCENO', 0),
    ('QuoteTerm', 2, 'F_QTLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Quote ID', '报价编号', NULL, NULL, NULL),
    ('QuoteTerm', 3, 'F_SEQUENCENO', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'No.', '序号', NULL, NULL, NULL),
    ('QuoteTerm', 4, 'F_CONTENT', 3, NULL, NULL, 1, 1, 1, 1, 0, 0, 1, 'Term', '条款', NULL, NULL, NULL);
