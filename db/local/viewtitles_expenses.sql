-- Column titles of the expense grids and field titles of their record sheets and currency sheets,
-- both languages. A grid's key names columns of the data source its screen binds: Expenses and
-- AuditExpenses the report scopes, ExpenseItems the items, ExpenseItemHotels the nights, ChildContact
-- the contacts of an item or a night; a sheet's key the fields its kind shows. The currency sheets
-- show an amount with its currency and rate: the report's cash advance, total and paid amount, an
-- item's amount and each of a night's nine amounts. Jump values: a report's number and name lead to
-- the report ("F_EPID"), an expense type to its type ("F_EPITYPEIDX"), an account to the account.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Expenses', 1, 'F_EPNO', 'Expenses', '费用', 1, 90, 'Expense #', '费用单号', NULL, 'F_EPID'),
    ('Expenses', 2, 'F_EPTITLE', 'Expenses', '费用', 2, 140, 'Name', '名称', NULL, 'F_EPID'),
    ('Expenses', 3, 'F_EPSDATE', 'Expenses', '费用', 3, 80, 'Start Date', '开始日期', 'yyyy-mm-dd', NULL),
    ('Expenses', 4, 'F_EPEDATE', 'Expenses', '费用', 4, 80, 'End Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('Expenses', 5, 'ACC_SNAME', 'Expenses', '费用', 5, 140, 'Account', '客户', NULL, 'F_ACCID'),
    ('Expenses', 6, 'OPP_NAME', 'Expenses', '费用', 6, 140, 'Opportunity', '商机', NULL, NULL),
    ('Expenses', 7, 'F_ORGCHARGENO', 'Expenses', '费用', 7, 80, 'Charge #', '费用代码', NULL, NULL),
    ('Expenses', 8, 'F_EPTTAMOUNT', 'Expenses', '费用', 8, 90, 'Total Amount', '总额', NULL, NULL),
    ('Expenses', 9, 'TTCURR_SIGN', 'Expenses', '费用', 9, 80, 'Total Sign', '总额货币符号', NULL, NULL),
    ('Expenses', 10, 'F_EPPAYAMOUNT', 'Expenses', '费用', 10, 90, 'Paid Amount', '应付金额', NULL, NULL),
    ('Expenses', 11, 'AUDIT_STATUS', 'Expenses', '费用', 11, 85, 'Audit Status', '审核状态', NULL, NULL),
    ('Expenses', 12, 'REPORTOR_SURNAME', 'Expenses', '费用', 12, 80, 'Reporter', '报告人', NULL, NULL),
    ('Expenses', 13, 'F_CREATTIME', 'Expenses', '费用', 13, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Expense', 1, 'F_EPNO', 'Expense', '费用', 1, 90, 'Expense #', '费用单号', NULL, NULL),
    ('Expense', 2, 'F_EPTITLE', 'Expense', '费用', 2, 90, 'Name', '名称', NULL, NULL),
    ('Expense', 3, 'F_EPDESCRIPT', 'Expense', '费用', 3, 90, 'Description', '描述', NULL, NULL),
    ('Expense', 4, 'F_ORGCHARGENO', 'Expense', '费用', 4, 90, 'Charge #', '费用代码', NULL, NULL),
    ('Expense', 5, 'ACC_SNAME', 'Expense', '费用', 5, 90, 'Account', '客户', NULL, 'F_ACCID'),
    ('Expense', 6, 'OPP_NAME', 'Expense', '费用', 6, 90, 'Opportunity', '商机', NULL, NULL),
    ('Expense', 7, 'F_CREATTIME', 'Expense', '费用', 7, 90, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL),
    ('Expense', 8, 'F_EPADVPAID', 'Expense', '费用', 8, 90, 'Cash Advance', '预支现金', NULL, NULL),
    ('Expense', 9, 'F_EPTTAMOUNT', 'Expense', '费用', 9, 90, 'Total Amount', '总额', NULL, NULL),
    ('Expense', 10, 'F_EPPAYAMOUNT', 'Expense', '费用', 10, 90, 'Paid Amount', '应付金额', NULL, NULL),
    ('Expense', 11, 'AUDIT_STATUS', 'Expense', '费用', 11, 90, 'Audit Status', '审核状态', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AuditExpenses', 1, 'F_EPNO', 'Audit Expenses', '费用审核', 1, 90, 'Expense #', '费用单号', NULL, 'F_EPID'),
    ('AuditExpenses', 2, 'F_EPTITLE', 'Audit Expenses', '费用审核', 2, 140, 'Name', '名称', NULL, 'F_EPID'),
    ('AuditExpenses', 3, 'F_EPSDATE', 'Audit Expenses', '费用审核', 3, 80, 'Start Date', '开始日期', 'yyyy-mm-dd', NULL),
    ('AuditExpenses', 4, 'F_EPEDATE', 'Audit Expenses', '费用审核', 4, 80, 'End Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('AuditExpenses', 5, 'ACC_SNAME', 'Audit Expenses', '费用审核', 5, 140, 'Account', '客户', NULL, 'F_ACCID'),
    ('AuditExpenses', 6, 'OPP_NAME', 'Audit Expenses', '费用审核', 6, 140, 'Opportunity', '商机', NULL, NULL),
    ('AuditExpenses', 7, 'F_ORGCHARGENO', 'Audit Expenses', '费用审核', 7, 80, 'Charge #', '费用代码', NULL, NULL),
    ('AuditExpenses', 8, 'F_EPTTAMOUNT', 'Audit Expenses', '费用审核', 8, 90, 'Total Amount', '总额', NULL, NULL),
    ('AuditExpenses', 9, 'TTCURR_SIGN', 'Audit Expenses', '费用审核', 9, 80, 'Total Sign', '总额货币符号', NULL, NULL),
    ('AuditExpenses', 10, 'F_EPPAYAMOUNT', 'Audit Expenses', '费用审核', 10, 90, 'Paid Amount', '应付金额', NULL, NULL),
    ('AuditExpenses', 11, 'AUDIT_STATUS', 'Audit Expenses', '费用审核', 11, 85, 'Audit Status', '审核状态', NULL, NULL),
    ('AuditExpenses', 12, 'REPORTOR_SURNAME', 'Audit Expenses', '费用审核', 12, 80, 'Reporter', '报告人', NULL, NULL),
    ('AuditExpenses', 13, 'F_CREATTIME', 'Audit Expenses', '费用审核', 13, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItems', 1, 'F_EPISDATE', 'Expense Items', '费用项目', 1, 80, 'Start Date', '开始日期', 'yyyy-mm-dd', NULL),
    ('ExpenseItems', 2, 'F_EPIEDATE', 'Expense Items', '费用项目', 2, 80, 'End Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('ExpenseItems', 3, 'EPITYPE_NAME', 'Expense Items', '费用项目', 3, 110, 'Expense Type', '费用类型', NULL, 'F_EPITYPEIDX'),
    ('ExpenseItems', 4, 'F_EPIDESCRIPT', 'Expense Items', '费用项目', 4, 140, 'Description', '描述', NULL, NULL),
    ('ExpenseItems', 5, 'F_EPIAMOUNT', 'Expense Items', '费用项目', 5, 80, 'Amount', '金额', NULL, NULL),
    ('ExpenseItems', 6, 'CURR_SIGN', 'Expense Items', '费用项目', 6, 55, 'Sign', '货币符号', NULL, NULL),
    ('ExpenseItems', 7, 'F_EPIEXRATE', 'Expense Items', '费用项目', 7, 60, 'Rate', '汇率', NULL, NULL),
    ('ExpenseItems', 8, 'AMOUNT_X', 'Expense Items', '费用项目', 8, 125, 'Converted Amount', '折算金额', NULL, NULL),
    ('ExpenseItems', 9, 'EPCURR_SIGN', 'Expense Items', '费用项目', 9, 80, 'Report Sign', '报告货币符号', NULL, NULL),
    ('ExpenseItems', 10, 'PAYMTHD_DESCRIPT', 'Expense Items', '费用项目', 10, 100, 'Payment Type', '付款方式', NULL, NULL),
    ('ExpenseItems', 11, 'F_EPIESTABLISH', 'Expense Items', '费用项目', 11, 110, 'Establishment', '商户', NULL, NULL),
    ('ExpenseItems', 12, 'F_EPICITY', 'Expense Items', '费用项目', 12, 80, 'City', '城市', NULL, NULL),
    ('ExpenseItems', 13, 'ACC_SNAME', 'Expense Items', '费用项目', 13, 120, 'Account', '客户', NULL, 'F_ACCID'),
    ('ExpenseItems', 14, 'OPP_NAME', 'Expense Items', '费用项目', 14, 120, 'Opportunity', '商机', NULL, NULL),
    ('ExpenseItems', 15, 'M_CONTACT_SURNAME', 'Expense Items', '费用项目', 15, 80, 'Contact', '联系人', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItem', 1, 'F_EPISDATE', 'Expense Item', '费用项目', 1, 90, 'Start Date', '开始日期', NULL, NULL),
    ('ExpenseItem', 2, 'F_EPIEDATE', 'Expense Item', '费用项目', 2, 90, 'End Date', '结束日期', NULL, NULL),
    ('ExpenseItem', 3, 'F_EPIDESCRIPT', 'Expense Item', '费用项目', 3, 90, 'Description', '描述', NULL, NULL),
    ('ExpenseItem', 4, 'F_ORGCHARGENO', 'Expense Item', '费用项目', 4, 90, 'Charge #', '费用代码', NULL, NULL),
    ('ExpenseItem', 5, 'ACC_SNAME', 'Expense Item', '费用项目', 5, 90, 'Account', '客户', NULL, 'F_ACCID'),
    ('ExpenseItem', 6, 'OPP_NAME', 'Expense Item', '费用项目', 6, 90, 'Opportunity', '商机', NULL, NULL),
    ('ExpenseItem', 7, 'F_EPIAMOUNT', 'Expense Item', '费用项目', 7, 90, 'Amount', '金额', NULL, NULL),
    ('ExpenseItem', 8, 'EPITYPE_NAME', 'Expense Item', '费用项目', 8, 90, 'Expense Type', '费用类型', NULL, 'F_EPITYPEIDX'),
    ('ExpenseItem', 9, 'F_EPIESTABLISH', 'Expense Item', '费用项目', 9, 90, 'Establishment', '商户', NULL, NULL),
    ('ExpenseItem', 10, 'PAYMTHD_DESCRIPT', 'Expense Item', '费用项目', 10, 90, 'Payment Type', '付款方式', NULL, NULL),
    ('ExpenseItem', 11, 'M_CONTACT_SURNAME', 'Expense Item', '费用项目', 11, 90, 'Contact', '联系人', NULL, NULL),
    ('ExpenseItem', 12, 'M_CONTACT_GIVENNAME', 'Expense Item', '费用项目', 12, 90, 'Given Name', '名', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotels', 1, 'F_HEPIDATE', 'Hotel Nights', '住宿明细', 1, 80, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('ExpenseItemHotels', 2, 'F_ROOMRATE', 'Hotel Nights', '住宿明细', 2, 75, 'Room Rate', '房费', NULL, NULL),
    ('ExpenseItemHotels', 3, 'F_ROOMTAX', 'Hotel Nights', '住宿明细', 3, 70, 'Room Tax', '房税', NULL, NULL),
    ('ExpenseItemHotels', 4, 'F_OTHERTAX', 'Hotel Nights', '住宿明细', 4, 85, 'Other Taxes', '其他税费', NULL, NULL),
    ('ExpenseItemHotels', 5, 'F_BUSINESSPHN', 'Hotel Nights', '住宿明细', 5, 105, 'Business Phone', '公务电话', NULL, NULL),
    ('ExpenseItemHotels', 6, 'F_PERSONALPHN', 'Hotel Nights', '住宿明细', 6, 105, 'Personal Phone', '私人电话', NULL, NULL),
    ('ExpenseItemHotels', 7, 'F_BREAKFAST', 'Hotel Nights', '住宿明细', 7, 70, 'Breakfast', '早餐', NULL, NULL),
    ('ExpenseItemHotels', 8, 'F_LUNCH', 'Hotel Nights', '住宿明细', 8, 70, 'Lunch', '午餐', NULL, NULL),
    ('ExpenseItemHotels', 9, 'F_DINNER', 'Hotel Nights', '住宿明细', 9, 70, 'Dinner', '晚餐', NULL, NULL),
    ('ExpenseItemHotels', 10, 'F_MISC', 'Hotel Nights', '住宿明细', 10, 70, 'Misc.', '杂费', NULL, NULL),
    ('ExpenseItemHotels', 11, 'EPICURR_SIGN', 'Hotel Nights', '住宿明细', 11, 55, 'Sign', '货币符号', NULL, NULL),
    ('ExpenseItemHotels', 12, 'ACC_SNAME', 'Hotel Nights', '住宿明细', 12, 120, 'Account', '客户', NULL, 'F_ACCID'),
    ('ExpenseItemHotels', 13, 'OPP_NAME', 'Hotel Nights', '住宿明细', 13, 120, 'Opportunity', '商机', NULL, NULL),
    ('ExpenseItemHotels', 14, 'F_ORGCHARGENO', 'Hotel Nights', '住宿明细', 14, 80, 'Charge #', '费用代码', NULL, NULL),
    ('ExpenseItemHotels', 15, 'M_CONTACT_SURNAME', 'Hotel Nights', '住宿明细', 15, 80, 'Contact', '联系人', NULL, NULL),
    ('ExpenseItemHotels', 16, 'F_HEPIMEMO', 'Hotel Nights', '住宿明细', 16, 140, 'Memo', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ChildContact', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Surname', '姓', NULL, NULL),
    ('ChildContact', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'Given Name', '名', NULL, NULL),
    ('ChildContact', 3, 'F_JOBTITLE', 'Contacts', '联系人', 3, 100, 'Job Title', '职务', NULL, NULL),
    ('ChildContact', 4, 'F_ISPRIMARY', 'Contacts', '联系人', 4, 80, 'Primary', '主要联系人', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseCashAdvance', 1, 'F_EPADVPAID', 'Cash Advance', '预支现金', 1, 90, 'Cash Advance', '预支现金', NULL, NULL),
    ('ExpenseCashAdvance', 2, 'ADVCURR_CODE', 'Cash Advance', '预支现金', 2, 60, 'Advance Currency', '预支货币', NULL, NULL),
    ('ExpenseCashAdvance', 3, 'F_EPADVCURREXRT', 'Cash Advance', '预支现金', 3, 60, 'Advance Rate', '预支汇率', NULL, NULL),
    ('ExpenseCashAdvance', 4, 'F_EPADVDATE', 'Cash Advance', '预支现金', 4, 90, 'Advance Date', '预支日期', 'yyyy-mm-dd', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseTotalAmount', 1, 'F_EPTTAMOUNT', 'Total Amount', '总额', 1, 90, 'Total Amount', '总额', NULL, NULL),
    ('ExpenseTotalAmount', 2, 'TTCURR_CODE', 'Total Amount', '总额', 2, 60, 'Total Currency', '总额货币', NULL, NULL),
    ('ExpenseTotalAmount', 3, 'F_EPTTCURREXRT', 'Total Amount', '总额', 3, 60, 'Total Rate', '总额汇率', NULL, NULL),
    ('ExpenseTotalAmount', 4, 'F_EPTTDATE', 'Total Amount', '总额', 4, 90, 'Total Date', '总额日期', 'yyyy-mm-dd', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpensePaidAmount', 1, 'F_EPPAYAMOUNT', 'Paid Amount', '应付金额', 1, 90, 'Paid Amount', '应付金额', NULL, NULL),
    ('ExpensePaidAmount', 2, 'TTCURR_CODE', 'Paid Amount', '应付金额', 2, 60, 'Total Currency', '总额货币', NULL, NULL),
    ('ExpensePaidAmount', 3, 'TTCURR_SIGN', 'Paid Amount', '应付金额', 3, 40, 'Total Sign', '总额货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemCurrencyAmount', 1, 'F_EPIAMOUNT', 'Amount', '金额', 1, 90, 'Amount', '金额', NULL, NULL),
    ('ExpenseItemCurrencyAmount', 2, 'CURR_CODE', 'Amount', '金额', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemCurrencyAmount', 3, 'F_EPIEXRATE', 'Amount', '金额', 3, 60, 'Rate', '汇率', NULL, NULL),
    ('ExpenseItemCurrencyAmount', 4, 'AMOUNT_X', 'Amount', '金额', 4, 90, 'Converted Amount', '折算金额', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelRoomRate', 1, 'F_ROOMRATE', 'Room Rate', '房费', 1, 90, 'Room Rate', '房费', NULL, NULL),
    ('ExpenseItemHotelRoomRate', 2, 'EPICURR_CODE', 'Room Rate', '房费', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelRoomRate', 3, 'EPICURR_SIGN', 'Room Rate', '房费', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelRoomTax', 1, 'F_ROOMTAX', 'Room Tax', '房税', 1, 90, 'Room Tax', '房税', NULL, NULL),
    ('ExpenseItemHotelRoomTax', 2, 'EPICURR_CODE', 'Room Tax', '房税', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelRoomTax', 3, 'EPICURR_SIGN', 'Room Tax', '房税', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelOtherTaxes', 1, 'F_OTHERTAX', 'Other Taxes', '其他税费', 1, 90, 'Other Taxes', '其他税费', NULL, NULL),
    ('ExpenseItemHotelOtherTaxes', 2, 'EPICURR_CODE', 'Other Taxes', '其他税费', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelOtherTaxes', 3, 'EPICURR_SIGN', 'Other Taxes', '其他税费', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelBusinessPhone', 1, 'F_BUSINESSPHN', 'Business Phone', '公务电话', 1, 90, 'Business Phone', '公务电话', NULL, NULL),
    ('ExpenseItemHotelBusinessPhone', 2, 'EPICURR_CODE', 'Business Phone', '公务电话', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelBusinessPhone', 3, 'EPICURR_SIGN', 'Business Phone', '公务电话', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelPersonalPhone', 1, 'F_PERSONALPHN', 'Personal Phone', '私人电话', 1, 90, 'Personal Phone', '私人电话', NULL, NULL),
    ('ExpenseItemHotelPersonalPhone', 2, 'EPICURR_CODE', 'Personal Phone', '私人电话', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelPersonalPhone', 3, 'EPICURR_SIGN', 'Personal Phone', '私人电话', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelBreakfast', 1, 'F_BREAKFAST', 'Breakfast', '早餐', 1, 90, 'Breakfast', '早餐', NULL, NULL),
    ('ExpenseItemHotelBreakfast', 2, 'EPICURR_CODE', 'Breakfast', '早餐', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelBreakfast', 3, 'EPICURR_SIGN', 'Breakfast', '早餐', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelLunch', 1, 'F_LUNCH', 'Lunch', '午餐', 1, 90, 'Lunch', '午餐', NULL, NULL),
    ('ExpenseItemHotelLunch', 2, 'EPICURR_CODE', 'Lunch', '午餐', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelLunch', 3, 'EPICURR_SIGN', 'Lunch', '午餐', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelDinner', 1, 'F_DINNER', 'Dinner', '晚餐', 1, 90, 'Dinner', '晚餐', NULL, NULL),
    ('ExpenseItemHotelDinner', 2, 'EPICURR_CODE', 'Dinner', '晚餐', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelDinner', 3, 'EPICURR_SIGN', 'Dinner', '晚餐', 3, 40, 'Sign', '货币符号', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ExpenseItemHotelMisc', 1, 'F_MISC', 'Misc.', '杂费', 1, 90, 'Misc.', '杂费', NULL, NULL),
    ('ExpenseItemHotelMisc', 2, 'EPICURR_CODE', 'Misc.', '杂费', 2, 60, 'Currency', '货币', NULL, NULL),
    ('ExpenseItemHotelMisc', 3, 'EPICURR_SIGN', 'Misc.', '杂费', 3, 40, 'Sign', '货币符号', NULL, NULL);
