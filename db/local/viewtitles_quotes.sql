-- Column titles of the quotation lists and tabs, of a quotation's lines and terms, and field titles of
-- the quotation record sheet, both languages. An account name leads to the account ("F_ACCID").

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Quotes', 1, 'F_QTLNO', 'Quotes', '报价', 1, 100, 'Quote #', '报价单号', NULL, NULL),
    ('Quotes', 2, 'F_QTLNAME', 'Quotes', '报价', 2, 160, 'Quote', '报价', NULL, NULL),
    ('Quotes', 3, 'ACC_SNAME', 'Quotes', '报价', 3, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('Quotes', 4, 'OPP_NAME', 'Quotes', '报价', 4, 150, 'Opportunity', '商机', NULL, NULL),
    ('Quotes', 5, 'CURR_CODE', 'Quotes', '报价', 5, 60, 'Currency', '货币', NULL, NULL),
    ('Quotes', 6, 'F_TTPRICE', 'Quotes', '报价', 6, 90, 'Item Total', '项目合计', NULL, NULL),
    ('Quotes', 7, 'F_TTRDISCOUNT', 'Quotes', '报价', 7, 85, 'Discount %', '折扣%', NULL, NULL),
    ('Quotes', 8, 'F_TTVALUE', 'Quotes', '报价', 8, 90, 'Total', '总计', NULL, NULL),
    ('Quotes', 9, 'F_QTLVALIDITY', 'Quotes', '报价', 9, 90, 'Validity', '有效期', 'yyyy-mm-dd', NULL),
    ('Quotes', 10, 'AUDIT_STATUS', 'Quotes', '报价', 10, 95, 'Audit State', '审核状态', NULL, NULL),
    ('Quotes', 11, 'PRIM_LOGINNAME', 'Quotes', '报价', 11, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Quotes', 12, 'F_CREATTIME', 'Quotes', '报价', 12, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Quote', 1, 'F_QTLNO', 'Quote', '报价', 1, 90, 'Quote #', '报价单号', NULL, NULL),
    ('Quote', 2, 'F_REVISION', 'Quote', '报价', 2, 90, 'Ver', '版本', NULL, NULL),
    ('Quote', 3, 'F_QTLNAME', 'Quote', '报价', 3, 90, 'Quote', '报价', NULL, NULL),
    ('Quote', 4, 'QTLTYPE_DESCRIPT', 'Quote', '报价', 4, 90, 'Type', '类型', NULL, NULL),
    ('Quote', 5, 'QTLSTATUS_DESCRIPT', 'Quote', '报价', 5, 90, 'Status', '状态', NULL, NULL),
    ('Quote', 6, 'F_DESCRIPT', 'Quote', '报价', 6, 90, 'Description', '描述', NULL, NULL),
    ('Quote', 7, 'ACC_SNAME', 'Quote', '报价', 7, 90, 'Account', '客户', NULL, NULL),
    ('Quote', 8, 'OPP_NAME', 'Quote', '报价', 8, 90, 'Opportunity', '商机', NULL, NULL),
    ('Quote', 9, 'CONTACT_SURNAME', 'Quote', '报价', 9, 90, 'Contact', '联系人', NULL, NULL),
    ('Quote', 10, 'CONTACT_GIVENNAME', 'Quote', '报价', 10, 90, 'Given Name', '名', NULL, NULL),
    ('Quote', 11, 'F_QTLTIME', 'Quote', '报价', 11, 90, 'Qt. Date', '报价日期', 'yyyy-mm-dd', NULL),
    ('Quote', 12, 'F_QTLVALIDITY', 'Quote', '报价', 12, 90, 'Validity', '有效期', 'yyyy-mm-dd', NULL),
    ('Quote', 13, 'AUDIT_STATUS', 'Quote', '报价', 13, 90, 'Audit Status', '审核状态', NULL, NULL),
    ('Quote', 14, 'PRIM_LOGINNAME', 'Quote', '报价', 14, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Quote', 15, 'PL_NAME', 'Quote', '报价', 15, 90, 'Price List', '价格表', NULL, NULL),
    ('Quote', 16, 'TFILE__NAME', 'Quote', '报价', 16, 90, 'Template', '模板', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('QuoteItems', 1, 'F_SEQUENCENO', 'Quote Details', '报价明细', 1, 40, 'Line', '行号', NULL, NULL),
    ('QuoteItems', 2, 'PRD_NAME', 'Quote Details', '报价明细', 2, 180, 'Product', '产品', NULL, NULL),
    ('QuoteItems', 3, 'PRD_NO', 'Quote Details', '报价明细', 3, 90, 'Part Number', '产品代码', NULL, NULL),
    ('QuoteItems', 4, 'F_PRDCOUNT', 'Quote Details', '报价明细', 4, 70, 'Quantity', '数量', NULL, NULL),
    ('QuoteItems', 5, 'F_CATPRICE', 'Quote Details', '报价明细', 5, 90, 'List Price', '目录价', NULL, NULL),
    ('QuoteItems', 6, 'DISCOUNT_RATE', 'Quote Details', '报价明细', 6, 80, 'Discount %', '折扣 %', NULL, NULL),
    ('QuoteItems', 7, 'F_NETPRICE', 'Quote Details', '报价明细', 7, 90, 'Net Price', '净价', NULL, NULL),
    ('QuoteItems', 8, 'SMALL_TOTAL', 'Quote Details', '报价明细', 8, 100, 'Line Total', '小计', NULL, NULL),
    ('QuoteItems', 9, 'F_DESCRIPT', 'Quote Details', '报价明细', 9, 200, 'Description', '描述', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('QuoteTerms', 1, 'F_SEQUENCENO', 'Quote Terms', '报价条款', 1, 50, 'No.', '序号', NULL, NULL),
    ('QuoteTerms', 2, 'F_CONTENT', 'Quote Terms', '报价条款', 2, 600, 'Term', '条款', NULL, NULL);
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Totals', 1, 'F_DSCNTRSN', 'Totals', '合计', 1, 90, 'Discount Reason', '折扣原因', NULL, NULL),
    ('Totals', 2, 'F_TTPRICE', 'Totals', '合计', 2, 90, 'Item Total', '项目合计', NULL, NULL),
    ('Totals', 3, 'TOTAL_DISCOUNT', 'Totals', '合计', 3, 90, 'Total Discount', '折扣额', NULL, NULL),
    ('Totals', 4, 'F_TTVALUE', 'Totals', '合计', 4, 90, 'Total', '总计', NULL, NULL),
    ('Totals', 5, 'F_TTRDISCOUNT', 'Totals', '合计', 5, 90, 'Discount %', '折扣%', NULL, NULL);
