-- Column titles of the opportunity, sales method and forecast grids and field titles of the
-- opportunity record sheet, both languages. A grid's key names columns of the data source its screen
-- binds; a sheet's key names the fields its kind shows. Jump values: an account name leads to the
-- account ("F_ACCID"), an e-mail address starts a message ("Email").

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Opportunities', 1, 'F_OPPNAME', 'Opportunities', '商机', 1, 160, 'Opportunity', '商机', NULL, NULL),
    ('Opportunities', 2, 'ACC_SNAME', 'Opportunities', '商机', 2, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('Opportunities', 3, 'SMETHOD_NAME', 'Opportunities', '商机', 3, 100, 'Sales Method', '销售方法', NULL, NULL),
    ('Opportunities', 4, 'SSTAGE_NAME', 'Opportunities', '商机', 4, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('Opportunities', 5, 'F_OPPCLSDATE', 'Opportunities', '商机', 5, 90, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('Opportunities', 6, 'FORE_REVENUE', 'Opportunities', '商机', 6, 90, 'Revenue', '收入', NULL, NULL),
    ('Opportunities', 7, 'FORE_CURR_SIGN', 'Opportunities', '商机', 7, 150, 'Forecast Currency Sign', '预测货币符号', NULL, NULL),
    ('Opportunities', 8, 'FORE_PROBABILITY', 'Opportunities', '商机', 8, 50, 'Prob%', '概率%', NULL, NULL),
    ('Opportunities', 9, 'FORE_VALUE', 'Opportunities', '商机', 9, 100, 'Forecast Value', '预测值', NULL, NULL),
    ('Opportunities', 10, 'FORE_SIGNAL', 'Opportunities', '商机', 10, 60, 'Forecast', '预测', NULL, NULL),
    ('Opportunities', 11, 'F_OPPPRIOR', 'Opportunities', '商机', 11, 50, 'Priority', '优先', NULL, NULL),
    ('Opportunities', 12, 'CLUESRC_DESCRIPT', 'Opportunities', '商机', 12, 100, 'Source', '来源', NULL, NULL),
    ('Opportunities', 13, 'ADDR_CITY', 'Opportunities', '商机', 13, 90, 'City', '城市', NULL, NULL),
    ('Opportunities', 14, 'ADDR_PROVINCE', 'Opportunities', '商机', 14, 70, 'State', '省份', NULL, NULL),
    ('Opportunities', 15, 'PRIM_LOGINNAME', 'Opportunities', '商机', 15, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Opportunities', 16, 'F_OCLSRDESCRIPT', 'Opportunities', '商机', 16, 120, 'Close Reason', '结束原因', NULL, NULL),
    ('Opportunities', 17, 'F_CREATTIME', 'Opportunities', '商机', 17, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Opportunity', 1, 'F_OPPNAME', 'Opportunity', '商机', 1, 90, 'Opportunity', '商机', NULL, NULL),
    ('Opportunity', 2, 'F_OPPDESCRIPT', 'Opportunity', '商机', 2, 90, 'Description', '描述', NULL, NULL),
    ('Opportunity', 3, 'PRIM_LOGINNAME', 'Opportunity', '商机', 3, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('Opportunity', 4, 'SSTAGE_NAME', 'Opportunity', '商机', 4, 90, 'Sales Stage', '销售阶段', NULL, NULL),
    ('Opportunity', 5, 'ACC_SNAME', 'Opportunity', '商机', 5, 90, 'Account', '客户', NULL, NULL),
    ('Opportunity', 6, 'ADDR_DETAIL', 'Opportunity', '商机', 6, 90, 'Address', '地址', NULL, NULL),
    ('Opportunity', 7, 'ADDR_CITY', 'Opportunity', '商机', 7, 90, 'City', '城市', NULL, NULL),
    ('Opportunity', 8, 'ADDR_POSTALCODE', 'Opportunity', '商机', 8, 90, 'Zip', '邮编', NULL, NULL),
    ('Opportunity', 9, 'ADDR_PROVINCE', 'Opportunity', '商机', 9, 90, 'State', '省份', NULL, NULL),
    ('Opportunity', 10, 'ADDR_COUNTRY', 'Opportunity', '商机', 10, 90, 'Country', '国家', NULL, NULL),
    ('Opportunity', 11, 'FORE_REVENUE', 'Opportunity', '商机', 11, 90, 'Revenue', '收入', NULL, NULL),
    ('Opportunity', 12, 'F_OPPCLSDATE', 'Opportunity', '商机', 12, 90, 'Close Date', '结束日期', NULL, NULL),
    ('Opportunity', 13, 'FORE_PROBABILITY', 'Opportunity', '商机', 13, 90, 'Prob%', '概率%', NULL, NULL),
    ('Opportunity', 14, 'CLUESRC_DESCRIPT', 'Opportunity', '商机', 14, 90, 'Source', '来源', NULL, NULL),
    ('Opportunity', 15, 'ADDR_SITE', 'Opportunity', '商机', 15, 90, 'Site', '地区', NULL, NULL),
    ('Opportunity', 16, 'FORE_SIGNAL', 'Opportunity', '商机', 16, 90, 'Forecast', '预测', NULL, NULL),
    ('Opportunity', 17, 'SMETHOD_NAME', 'Opportunity', '商机', 17, 90, 'Sales Method', '销售方法', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AccountOpportunities', 1, 'F_OPPNAME', 'Opportunities', '商机', 1, 160, 'Opportunity', '商机', NULL, NULL),
    ('AccountOpportunities', 2, 'ACC_SNAME', 'Opportunities', '商机', 2, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('AccountOpportunities', 3, 'SMETHOD_NAME', 'Opportunities', '商机', 3, 100, 'Sales Method', '销售方法', NULL, NULL),
    ('AccountOpportunities', 4, 'SSTAGE_NAME', 'Opportunities', '商机', 4, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('AccountOpportunities', 5, 'F_OPPCLSDATE', 'Opportunities', '商机', 5, 90, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('AccountOpportunities', 6, 'FORE_REVENUE', 'Opportunities', '商机', 6, 90, 'Revenue', '收入', NULL, NULL),
    ('AccountOpportunities', 7, 'FORE_CURR_SIGN', 'Opportunities', '商机', 7, 150, 'Forecast Currency Sign', '预测货币符号', NULL, NULL),
    ('AccountOpportunities', 8, 'FORE_PROBABILITY', 'Opportunities', '商机', 8, 50, 'Prob%', '概率%', NULL, NULL),
    ('AccountOpportunities', 9, 'FORE_VALUE', 'Opportunities', '商机', 9, 100, 'Forecast Value', '预测值', NULL, NULL),
    ('AccountOpportunities', 10, 'FORE_SIGNAL', 'Opportunities', '商机', 10, 60, 'Forecast', '预测', NULL, NULL),
    ('AccountOpportunities', 11, 'F_OPPPRIOR', 'Opportunities', '商机', 11, 50, 'Priority', '优先', NULL, NULL),
    ('AccountOpportunities', 12, 'CLUESRC_DESCRIPT', 'Opportunities', '商机', 12, 100, 'Source', '来源', NULL, NULL),
    ('AccountOpportunities', 13, 'ADDR_CITY', 'Opportunities', '商机', 13, 90, 'City', '城市', NULL, NULL),
    ('AccountOpportunities', 14, 'ADDR_PROVINCE', 'Opportunities', '商机', 14, 70, 'State', '省份', NULL, NULL),
    ('AccountOpportunities', 15, 'PRIM_LOGINNAME', 'Opportunities', '商机', 15, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('AccountOpportunities', 16, 'F_OCLSRDESCRIPT', 'Opportunities', '商机', 16, 120, 'Close Reason', '结束原因', NULL, NULL),
    ('AccountOpportunities', 17, 'F_CREATTIME', 'Opportunities', '商机', 17, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ContactOpportunity', 1, 'F_OPPNAME', 'Opportunities', '商机', 1, 160, 'Opportunity', '商机', NULL, NULL),
    ('ContactOpportunity', 2, 'ACC_SNAME', 'Opportunities', '商机', 2, 150, 'Account', '客户', NULL, 'F_ACCID'),
    ('ContactOpportunity', 3, 'SMETHOD_NAME', 'Opportunities', '商机', 3, 100, 'Sales Method', '销售方法', NULL, NULL),
    ('ContactOpportunity', 4, 'SSTAGE_NAME', 'Opportunities', '商机', 4, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('ContactOpportunity', 5, 'F_OPPCLSDATE', 'Opportunities', '商机', 5, 90, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('ContactOpportunity', 6, 'FORE_REVENUE', 'Opportunities', '商机', 6, 90, 'Revenue', '收入', NULL, NULL),
    ('ContactOpportunity', 7, 'FORE_CURR_SIGN', 'Opportunities', '商机', 7, 150, 'Forecast Currency Sign', '预测货币符号', NULL, NULL),
    ('ContactOpportunity', 8, 'FORE_PROBABILITY', 'Opportunities', '商机', 8, 50, 'Prob%', '概率%', NULL, NULL),
    ('ContactOpportunity', 9, 'FORE_VALUE', 'Opportunities', '商机', 9, 100, 'Forecast Value', '预测值', NULL, NULL),
    ('ContactOpportunity', 10, 'FORE_SIGNAL', 'Opportunities', '商机', 10, 60, 'Forecast', '预测', NULL, NULL),
    ('ContactOpportunity', 11, 'F_OPPPRIOR', 'Opportunities', '商机', 11, 50, 'Priority', '优先', NULL, NULL),
    ('ContactOpportunity', 12, 'CLUESRC_DESCRIPT', 'Opportunities', '商机', 12, 100, 'Source', '来源', NULL, NULL),
    ('ContactOpportunity', 13, 'PRIM_LOGINNAME', 'Opportunities', '商机', 13, 90, 'Sales Team', '销售小组', NULL, NULL),
    ('ContactOpportunity', 14, 'F_OCLSRDESCRIPT', 'Opportunities', '商机', 14, 120, 'Close Reason', '结束原因', NULL, NULL),
    ('ContactOpportunity', 15, 'F_CREATTIME', 'Opportunities', '商机', 15, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityContact', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('OpportunityContact', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'First Name', '名', NULL, NULL),
    ('OpportunityContact', 3, 'F_PREFIX', 'Contacts', '联系人', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('OpportunityContact', 4, 'F_JOBTITLE', 'Contacts', '联系人', 4, 100, 'Job Title', '职务', NULL, NULL),
    ('OpportunityContact', 6, 'INFLUENCE_DESCRIPT', 'Contacts', '联系人', 6, 90, 'Influence', '影响力', NULL, NULL),
    ('OpportunityContact', 7, 'CONTACT_CONTACTED', 'Contacts', '联系人', 7, 75, 'Contacted', '已联系', NULL, NULL),
    ('OpportunityContact', 8, 'F_OFFICETEL', 'Contacts', '联系人', 8, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('OpportunityContact', 9, 'F_OFFICEFAX', 'Contacts', '联系人', 9, 100, 'Office Fax', '办公传真', NULL, NULL),
    ('OpportunityContact', 10, 'F_MOBILETEL', 'Contacts', '联系人', 10, 100, 'Mobile Phone', '移动电话', NULL, NULL),
    ('OpportunityContact', 11, 'F_EMAIL', 'Contacts', '联系人', 11, 140, 'E-mail', '电子邮件', NULL, 'Email'),
    ('OpportunityContact', 12, 'ACC_SNAME', 'Contacts', '联系人', 12, 140, 'Account', '客户', NULL, 'F_ACCID'),
    ('OpportunityContact', 13, 'ACC_ADDR_PROVINCE', 'Contacts', '联系人', 13, 95, 'Account State', '客户省份', NULL, NULL),
    ('OpportunityContact', 14, 'MANAGER_SURNAME', 'Contacts', '联系人', 14, 130, 'Manager Last Name', '上级姓', NULL, NULL),
    ('OpportunityContact', 15, 'MANAGER_GIVENNAME', 'Contacts', '联系人', 15, 130, 'Manager First Name', '上级名', NULL, NULL),
    ('OpportunityContact', 16, 'CONTACT_COMMENT', 'Contacts', '联系人', 16, 160, 'Comment', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityOrganization', 1, 'F_SURNAME', 'Organization Analysis', '组织结构分析', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('OpportunityOrganization', 2, 'F_GIVENNAME', 'Organization Analysis', '组织结构分析', 2, 80, 'First Name', '名', NULL, NULL),
    ('OpportunityOrganization', 3, 'F_PREFIX', 'Organization Analysis', '组织结构分析', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('OpportunityOrganization', 4, 'F_JOBTITLE', 'Organization Analysis', '组织结构分析', 4, 100, 'Job Title', '职务', NULL, NULL),
    ('OpportunityOrganization', 6, 'INFLUENCE_DESCRIPT', 'Organization Analysis', '组织结构分析', 6, 90, 'Influence', '影响力', NULL, NULL),
    ('OpportunityOrganization', 7, 'CONTACT_CONTACTED', 'Organization Analysis', '组织结构分析', 7, 75, 'Contacted', '已联系', NULL, NULL),
    ('OpportunityOrganization', 8, 'F_OFFICETEL', 'Organization Analysis', '组织结构分析', 8, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('OpportunityOrganization', 9, 'F_OFFICEFAX', 'Organization Analysis', '组织结构分析', 9, 100, 'Office Fax', '办公传真', NULL, NULL),
    ('OpportunityOrganization', 10, 'F_MOBILETEL', 'Organization Analysis', '组织结构分析', 10, 100, 'Mobile Phone', '移动电话', NULL, NULL),
    ('OpportunityOrganization', 11, 'F_EMAIL', 'Organization Analysis', '组织结构分析', 11, 140, 'E-mail', '电子邮件', NULL, 'Email'),
    ('OpportunityOrganization', 12, 'ACC_SNAME', 'Organization Analysis', '组织结构分析', 12, 140, 'Account', '客户', NULL, 'F_ACCID'),
    ('OpportunityOrganization', 13, 'ACC_ADDR_PROVINCE', 'Organization Analysis', '组织结构分析', 13, 95, 'Account State', '客户省份', NULL, NULL),
    ('OpportunityOrganization', 14, 'MANAGER_SURNAME', 'Organization Analysis', '组织结构分析', 14, 130, 'Manager Last Name', '上级姓', NULL, NULL),
    ('OpportunityOrganization', 15, 'MANAGER_GIVENNAME', 'Organization Analysis', '组织结构分析', 15, 130, 'Manager First Name', '上级名', NULL, NULL),
    ('OpportunityOrganization', 16, 'CONTACT_COMMENT', 'Organization Analysis', '组织结构分析', 16, 160, 'Comment', '备注', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('SalesMethods', 1, 'F_ISPRIMARY', 'Sales Methods', '销售方法', 1, 60, 'Primary', '主要', NULL, NULL),
    ('SalesMethods', 2, 'F_SMETHODNAME', 'Sales Methods', '销售方法', 2, 160, 'Sales Method', '销售方法', NULL, NULL),
    ('SalesMethods', 3, 'F_SMETHODDESCRIPT', 'Sales Methods', '销售方法', 3, 300, 'Description', '描述', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('SalesStages', 1, 'SSTAGE_ORDER', 'Sales Stages', '销售阶段', 1, 85, 'Stage Order', '阶段顺序', NULL, NULL),
    ('SalesStages', 2, 'SSTAGE_NAME', 'Sales Stages', '销售阶段', 2, 140, 'Sales Stage', '销售阶段', NULL, NULL),
    ('SalesStages', 3, 'SSTAGE_DESCRIPTION', 'Sales Stages', '销售阶段', 3, 220, 'Description', '描述', NULL, NULL),
    ('SalesStages', 4, 'F_QUOTA', 'Sales Stages', '销售阶段', 4, 90, 'Quota', '定额', NULL, NULL),
    ('SalesStages', 5, 'F_USERQUOTA', 'Sales Stages', '销售阶段', 5, 90, 'User Quota', '自定义定额', NULL, NULL),
    ('SalesStages', 6, 'CURR_SIGN', 'Sales Stages', '销售阶段', 6, 95, 'Currency Sign', '货币符号', NULL, NULL),
    ('SalesStages', 7, 'F_SELFMODIFY', 'Sales Stages', '销售阶段', 7, 80, 'Self Modify', '自行修改', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('ForcastStat', 1, 'F_OFCSDATE', 'Forecast Statistics', '预测统计', 1, 90, 'Date', '日期', 'yyyy-mm-dd', NULL),
    ('ForcastStat', 2, 'F_REVISION', 'Forecast Statistics', '预测统计', 2, 60, 'Revision', '版本', NULL, NULL),
    ('ForcastStat', 3, 'CREATOR_LOGINNAME', 'Forecast Statistics', '预测统计', 3, 90, 'Created By', '创建人', NULL, NULL),
    ('ForcastStat', 4, 'F_CREATTIME', 'Forecast Statistics', '预测统计', 4, 120, 'Created', '创建时间', 'yyyy-mm-dd hh:nn', NULL),
    ('ForcastStat', 5, 'MRMPSN_LOGINNAME', 'Forecast Statistics', '预测统计', 5, 90, 'Modified By', '修改人', NULL, NULL),
    ('ForcastStat', 6, 'F_MRMTIME', 'Forecast Statistics', '预测统计', 6, 120, 'Modified', '修改时间', 'yyyy-mm-dd hh:nn', NULL),
    ('ForcastStat', 7, 'F_MDFCOUNT', 'Forecast Statistics', '预测统计', 7, 90, 'Modifications', '修改次数', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PickOpportunity', 1, 'F_OPPNAME', 'Opportunities', '商机', 1, 160, 'Opportunity', '商机', NULL, NULL),
    ('PickOpportunity', 2, 'ACC_SNAME', 'Opportunities', '商机', 2, 150, 'Account', '客户', NULL, NULL),
    ('PickOpportunity', 3, 'SMETHOD_NAME', 'Opportunities', '商机', 3, 100, 'Sales Method', '销售方法', NULL, NULL),
    ('PickOpportunity', 4, 'SSTAGE_NAME', 'Opportunities', '商机', 4, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('PickOpportunity', 5, 'F_OPPCLSDATE', 'Opportunities', '商机', 5, 90, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('PickOpportunity', 6, 'FORE_REVENUE', 'Opportunities', '商机', 6, 90, 'Revenue', '收入', NULL, NULL),
    ('PickOpportunity', 7, 'FORE_CURR_SIGN', 'Opportunities', '商机', 7, 40, 'Forecast Currency Sign', '预测货币符号', NULL, NULL),
    ('PickOpportunity', 8, 'PRIM_LOGINNAME', 'Opportunities', '商机', 8, 90, 'Sales Team', '销售小组', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AddOpportunity', 1, 'F_OPPNAME', 'Opportunities', '商机', 1, 160, 'Opportunity', '商机', NULL, NULL),
    ('AddOpportunity', 2, 'ACC_SNAME', 'Opportunities', '商机', 2, 150, 'Account', '客户', NULL, NULL),
    ('AddOpportunity', 3, 'SMETHOD_NAME', 'Opportunities', '商机', 3, 100, 'Sales Method', '销售方法', NULL, NULL),
    ('AddOpportunity', 4, 'SSTAGE_NAME', 'Opportunities', '商机', 4, 100, 'Sales Stage', '销售阶段', NULL, NULL),
    ('AddOpportunity', 5, 'F_OPPCLSDATE', 'Opportunities', '商机', 5, 90, 'Close Date', '结束日期', 'yyyy-mm-dd', NULL),
    ('AddOpportunity', 6, 'FORE_REVENUE', 'Opportunities', '商机', 6, 90, 'Revenue', '收入', NULL, NULL),
    ('AddOpportunity', 7, 'FORE_CURR_SIGN', 'Opportunities', '商机', 7, 40, 'Forecast Currency Sign', '预测货币符号', NULL, NULL),
    ('AddOpportunity', 8, 'PRIM_LOGINNAME', 'Opportunities', '商机', 8, 90, 'Sales Team', '销售小组', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunitySalesTeamMembers', 1, 'USER_LOGINNAME', 'Sales Team', '销售小组', 1, 90, 'Login Name', '登录名', NULL, NULL),
    ('OpportunitySalesTeamMembers', 2, 'USER_SURNAME', 'Sales Team', '销售小组', 2, 80, 'Last Name', '姓', NULL, NULL),
    ('OpportunitySalesTeamMembers', 3, 'USER_GIVENNAME', 'Sales Team', '销售小组', 3, 80, 'First Name', '名', NULL, NULL),
    ('OpportunitySalesTeamMembers', 4, 'USER_PREFIX', 'Sales Team', '销售小组', 4, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('OpportunitySalesTeamMembers', 5, 'USER_JOBTITLE', 'Sales Team', '销售小组', 5, 100, 'Job Title', '职务', NULL, NULL),
    ('OpportunitySalesTeamMembers', 6, 'USERTEAM_NAME', 'Sales Team', '销售小组', 6, 100, 'Team Name', '部门', NULL, NULL),
    ('OpportunitySalesTeamMembers', 7, 'F_OFCREVENUE', 'Sales Team', '销售小组', 7, 90, 'Revenue', '收入', NULL, NULL),
    ('OpportunitySalesTeamMembers', 8, 'CURR_SIGN', 'Sales Team', '销售小组', 8, 95, 'Currency Sign', '货币符号', NULL, NULL),
    ('OpportunitySalesTeamMembers', 9, 'F_OFCPRBBLT', 'Sales Team', '销售小组', 9, 50, 'Prob%', '概率%', NULL, NULL),
    ('OpportunitySalesTeamMembers', 10, 'FORE_VALUE', 'Sales Team', '销售小组', 10, 100, 'Forecast Value', '预测值', NULL, NULL),
    ('OpportunitySalesTeamMembers', 11, 'F_OFCTIME', 'Sales Team', '销售小组', 11, 95, 'Forecast Date', '预测日期', 'yyyy-mm-dd', NULL),
    ('OpportunitySalesTeamMembers', 12, 'USER_DUTY', 'Sales Team', '销售小组', 12, 160, 'Duty', '职责', NULL, NULL),
    ('OpportunitySalesTeamMembers', 13, 'ACL_ISPRIMARY', 'Sales Team', '销售小组', 13, 60, 'Primary', '负责人', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityAddresses', 1, 'F_ISPRIMARY', 'Addresses', '地址', 1, 50, 'Primary', '主要', NULL, NULL),
    ('OpportunityAddresses', 2, 'F_ADDRDETAIL', 'Addresses', '地址', 2, 160, 'Address', '地址', NULL, NULL),
    ('OpportunityAddresses', 3, 'F_ADDRCITY', 'Addresses', '地址', 3, 90, 'City', '城市', NULL, NULL),
    ('OpportunityAddresses', 4, 'F_ADDRPROVINCE', 'Addresses', '地址', 4, 70, 'State', '省份', NULL, NULL),
    ('OpportunityAddresses', 5, 'F_POSTALCODE', 'Addresses', '地址', 5, 60, 'Zip', '邮编', NULL, NULL),
    ('OpportunityAddresses', 6, 'F_ADDRCOUNTRY', 'Addresses', '地址', 6, 80, 'Country', '国家', NULL, NULL),
    ('OpportunityAddresses', 7, 'F_ADDRSITE', 'Addresses', '地址', 7, 70, 'Site', '地区', NULL, NULL),
    ('OpportunityAddresses', 8, 'F_ADDRTEL', 'Addresses', '地址', 8, 100, 'Phone', '电话', NULL, NULL),
    ('OpportunityAddresses', 9, 'F_ADDRFAX', 'Addresses', '地址', 9, 100, 'Fax', '传真', NULL, NULL);

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('AddContact', 1, 'F_SURNAME', 'Contacts', '联系人', 1, 80, 'Last Name', '姓', NULL, NULL),
    ('AddContact', 2, 'F_GIVENNAME', 'Contacts', '联系人', 2, 80, 'First Name', '名', NULL, NULL),
    ('AddContact', 3, 'F_PREFIX', 'Contacts', '联系人', 3, 50, 'Mr/Ms', '称谓', NULL, NULL),
    ('AddContact', 4, 'F_JOBTITLE', 'Contacts', '联系人', 4, 100, 'Job Title', '职务', NULL, NULL),
    ('AddContact', 5, 'ACC_SNAME', 'Contacts', '联系人', 5, 150, 'Account', '客户', NULL, NULL),
    ('AddContact', 6, 'F_OFFICETEL', 'Contacts', '联系人', 6, 100, 'Office Phone', '办公电话', NULL, NULL),
    ('AddContact', 7, 'F_EMAIL', 'Contacts', '联系人', 7, 140, 'E-mail', '电子邮件', NULL, NULL);

-- The revenue editor beside the opportunity's revenue: the amount, the forecast currency (its button
-- picks another) and the rate.
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityRevenue', 1, 'FORE_REVENUE', 'Revenue', '收入', 0, 1, 90, 0, 'Revenue', '收入', NULL, NULL),
    ('OpportunityRevenue', 2, 'FORE_CURR_CODE', 'Revenue', '收入', 1, 2, 60, 1, 'Currency', '货币', NULL, NULL),
    ('OpportunityRevenue', 3, 'FORE_CURR_EXRATE', 'Revenue', '收入', 0, 3, 60, 0, 'Exchange Rate', '汇率', NULL, NULL);

-- A linked contact's role is picked from its list (the cell button, Alt+Down or F4).
INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, CommandDisplayMode,
                        DefaultOrder, DefaultWidth, DisplayCommand, EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityContact', 5, 'CONTACT_ROLE', 'Contacts', '联系人', 0, 5, 100, 1, 'Role', '角色', NULL, NULL),
    ('OpportunityOrganization', 5, 'CONTACT_ROLE', 'Organization Analysis', '组织结构分析', 0, 5, 100, 1, 'Role', '角色', NULL, NULL);

-- The list cells of the opportunity grids show their list button, so that the lists open from the
-- grid (the button, F4, Alt+Down) as they do from the sheet.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName IN ('Opportunities', 'AccountOpportunities')
   AND Name IN ('SMETHOD_NAME', 'SSTAGE_NAME', 'FORE_PROBABILITY', 'CLUESRC_DESCRIPT');
-- A contact's opportunities take their stage and probability from the lists; the method is the
-- opportunity's own.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName = 'ContactOpportunity' AND Name IN ('SSTAGE_NAME', 'FORE_PROBABILITY');
