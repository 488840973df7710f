-- Column titles of the correspondence grids and the template picker, both languages. Jump values: an
-- opportunity name leads to the opportunity ("F_OPPID"), an account name to the account ("F_ACCID"),
-- a recipient's e-mail address starts a message ("Email").

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Correspondence', 1, 'FILE__NAME', 'Correspondence Requests', '我的信函请求', 1, 150, 'Document', '文档', NULL, NULL),
    ('Correspondence', 2, 'F_CRSPDNAME', 'Correspondence Requests', '我的信函请求', 2, 120, 'Request Name', '请求名称', NULL, NULL),
    ('Correspondence', 3, 'OPP_NAME', 'Correspondence Requests', '我的信函请求', 3, 150, 'Opportunity', '商机', NULL, 'F_OPPID'),
    ('Correspondence', 4, 'F_SHIPTIME', 'Correspondence Requests', '我的信函请求', 4, 120, 'Ship Time', '发送时间', NULL, NULL),
    ('Correspondence', 5, 'DLVRMTHD_NAME', 'Correspondence Requests', '我的信函请求', 5, 90, 'Delivery Method', '发送方式', NULL, NULL),
    ('Correspondence', 6, 'F_CRSPDTMFRM', 'Correspondence Requests', '我的信函请求', 6, 90, 'Time Frame', '时间范围', NULL, NULL),
    ('Correspondence', 7, 'F_CRSPDDESCRIPT', 'Correspondence Requests', '我的信函请求', 7, 200, 'Description', '描述', NULL, NULL),
    ('Correspondence', 8, 'F_CREATTIME', 'Correspondence Requests', '我的信函请求', 8, 150, 'Created', '创建时间', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CorrespondenceRecipients', 1, 'F_SURNAME', 'Recipients', '收件人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('CorrespondenceRecipients', 2, 'F_GIVENNAME', 'Recipients', '收件人', 2, 80, 'First Name', '名', NULL, NULL),
    ('CorrespondenceRecipients', 3, 'F_PREFIX', 'Recipients', '收件人', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('CorrespondenceRecipients', 4, 'F_JOBTITLE', 'Recipients', '收件人', 4, 100, 'Job Title', '职务', NULL, NULL),
    ('CorrespondenceRecipients', 5, 'ACC_SNAME', 'Recipients', '收件人', 5, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('CorrespondenceRecipients', 6, 'F_OFFICETEL', 'Recipients', '收件人', 6, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('CorrespondenceRecipients', 7, 'F_OFFICEFAX', 'Recipients', '收件人', 7, 100, 'Office Fax', '办公传真', NULL, NULL),
    ('CorrespondenceRecipients', 8, 'F_MOBILETEL', 'Recipients', '收件人', 8, 100, 'Mobile Phone', '移动电话', NULL, NULL),
    ('CorrespondenceRecipients', 9, 'F_EMAIL', 'Recipients', '收件人', 9, 150, 'E-mail', '电子邮件', NULL, 'Email'),
    ('CorrespondenceRecipients', 10, 'O_ADDR_DETAIL', 'Recipients', '收件人', 10, 160, 'Office Address', '办公地址', NULL, NULL),
    ('CorrespondenceRecipients', 11, 'O_ADDR_CITY', 'Recipients', '收件人', 11, 90, 'Office City', '办公城市', NULL, NULL),
    ('CorrespondenceRecipients', 12, 'O_ADDR_PROVINCE', 'Recipients', '收件人', 12, 100, 'Office State', '办公省份', NULL, NULL),
    ('CorrespondenceRecipients', 13, 'O_ADDR_POSTALCODE', 'Recipients', '收件人', 13, 80, 'Office Zip', '办公邮编', NULL, NULL),
    ('CorrespondenceRecipients', 14, 'O_ADDR_COUNTRY', 'Recipients', '收件人', 14, 80, 'Office Country', '办公国家', NULL, NULL),
    ('CorrespondenceRecipients', 15, 'F_CNTCTDESCRIPT', 'Recipients', '收件人', 15, 160, 'Description', '描述', NULL, NULL),
    ('CorrespondenceRecipients', 16, 'F_DCNTCTUNUSED1', 'Recipients', '收件人', 16, 90, 'User Date', '自定义日期', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CorrespondencePersonalTemplates', 1, 'FILE__NAME', 'Personal Templates', '个人模板', 1, 160, 'Template', '模板', NULL, 'FILE__NAME'),
    ('CorrespondencePersonalTemplates', 2, 'FILE__TYPE', 'Personal Templates', '个人模板', 2, 100, 'Document Type', '文档类型', NULL, NULL),
    ('CorrespondencePersonalTemplates', 3, 'FILE__SIZE', 'Personal Templates', '个人模板', 3, 100, 'Document Size', '文档大小', NULL, NULL),
    ('CorrespondencePersonalTemplates', 4, 'F_CRSPDTMPLTDESCRIPT', 'Personal Templates', '个人模板', 4, 220, 'Description', '描述', NULL, NULL),
    ('CorrespondencePersonalTemplates', 5, 'CREATOR_LOGINNAME', 'Personal Templates', '个人模板', 5, 90, 'Creator', '创建人', NULL, NULL),
    ('CorrespondencePersonalTemplates', 6, 'F_CREATTIME', 'Personal Templates', '个人模板', 6, 150, 'Created', '创建时间', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('CorrespondencePublicTemplates', 1, 'FILE__NAME', 'Public Templates', '公共模板', 1, 160, 'Template', '模板', NULL, 'FILE__NAME'),
    ('CorrespondencePublicTemplates', 2, 'FILE__TYPE', 'Public Templates', '公共模板', 2, 100, 'Document Type', '文档类型', NULL, NULL),
    ('CorrespondencePublicTemplates', 3, 'FILE__SIZE', 'Public Templates', '公共模板', 3, 100, 'Document Size', '文档大小', NULL, NULL),
    ('CorrespondencePublicTemplates', 4, 'F_CRSPDTMPLTDESCRIPT', 'Public Templates', '公共模板', 4, 220, 'Description', '描述', NULL, NULL),
    ('CorrespondencePublicTemplates', 5, 'CREATOR_LOGINNAME', 'Public Templates', '公共模板', 5, 90, 'Creator', '创建人', NULL, NULL),
    ('CorrespondencePublicTemplates', 6, 'F_CREATTIME', 'Public Templates', '公共模板', 6, 150, 'Created', '创建时间', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickCorresopndenceTemplates', 1, 'FILE__NAME', 'Templates', '模板', 1, 160, 'Template', '模板', NULL, NULL),
    ('PickCorresopndenceTemplates', 2, 'F_ISPUBLIC', 'Templates', '模板', 2, 50, 'Public', '公共', NULL, NULL),
    ('PickCorresopndenceTemplates', 3, 'F_CRSPDTMPLTDESCRIPT', 'Templates', '模板', 3, 220, 'Description', '描述', NULL, NULL),
    ('PickCorresopndenceTemplates', 4, 'CREATOR_LOGINNAME', 'Templates', '模板', 4, 90, 'Creator', '创建人', NULL, NULL);

-- The fields with an editor behind them show its button in the cell (0 a list's arrow, 1 an
-- ellipsis for a picker or a text editor).
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 1
 WHERE ColumnName IN ('CorrespondencePersonalTemplates', 'CorrespondencePublicTemplates') AND Name = 'F_CRSPDTMPLTDESCRIPT';
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 1
 WHERE ColumnName = 'Correspondence' AND Name IN ('FILE__NAME', 'OPP_NAME', 'F_CRSPDDESCRIPT');
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName = 'Correspondence' AND Name IN ('F_SHIPTIME', 'DLVRMTHD_NAME', 'F_CRSPDTMFRM');
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 1
 WHERE ColumnName = 'CorrespondenceRecipients' AND Name IN ('ACC_SNAME', 'F_CNTCTDESCRIPT', 'O_ADDR_DETAIL');
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName = 'CorrespondenceRecipients' AND Name IN ('F_PREFIX', 'O_ADDR_PROVINCE', 'O_ADDR_COUNTRY', 'F_DCNTCTUNUSED1');
