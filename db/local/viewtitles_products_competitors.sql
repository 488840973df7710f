-- Column titles of the competitors list, the competitor sheet and a competitor's products, and the
-- product sheet's company and competitor's flag, both languages.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Competitors', 1, 'F_ACCSNAME', 'Competitors', '竞争对手', 1, 180, 'Competitor', '竞争对手', NULL, NULL),
    ('Competitors', 2, 'F_ACCTEL', 'Competitors', '竞争对手', 2, 110, 'Main Phone#', '电话', NULL, NULL),
    ('Competitors', 3, 'F_ACCURL', 'Competitors', '竞争对手', 3, 150, 'URL', '网址', NULL, NULL),
    ('Competitors', 4, 'M_ADDR_CITY', 'Competitors', '竞争对手', 4, 90, 'City', '城市', NULL, NULL),
    ('Competitors', 7, 'CPTTRANK_NAME', 'Competitors', '竞争对手', 7, 80, 'Threat', '威胁等级', NULL, NULL),
    ('Competitors', 5, 'PRODUCT_COUNT', 'Competitors', '竞争对手', 5, 70, 'Products', '产品数', NULL, NULL),
    ('Competitors', 6, 'OPPORTUNITY_COUNT', 'Competitors', '竞争对手', 6, 90, 'Opportunities', '商机数', NULL, NULL),
    ('Competitor', 1, 'F_ACCSNAME', 'Competitor', '竞争对手', 1, 90, 'Competitor', '竞争对手', NULL, NULL),
    ('Competitor', 2, 'F_ACCTEL', 'Competitor', '竞争对手', 2, 90, 'Main Phone#', '电话', NULL, NULL),
    ('Competitor', 3, 'F_ACCFAX', 'Competitor', '竞争对手', 3, 90, 'Main Fax#', '传真', NULL, NULL),
    ('Competitor', 4, 'F_ACCURL', 'Competitor', '竞争对手', 4, 90, 'URL', '网址', NULL, NULL),
    ('Competitor', 5, 'F_ACCDESCRIPT', 'Competitor', '竞争对手', 5, 90, 'Description', '描述', NULL, NULL),
    ('Competitor', 6, 'M_ADDR_DETAIL', 'Competitor', '竞争对手', 6, 90, 'Address', '地址', NULL, NULL),
    ('Competitor', 7, 'M_ADDR_CITY', 'Competitor', '竞争对手', 7, 90, 'City', '城市', NULL, NULL),
    ('Competitor', 8, 'M_ADDR_PROVINCE', 'Competitor', '竞争对手', 8, 90, 'State', '省份', NULL, NULL),
    ('Competitor', 9, 'M_ADDR_POSTALCODE', 'Competitor', '竞争对手', 9, 90, 'Zip', '邮编', NULL, NULL),
    ('Competitor', 10, 'M_ADDR_COUNTRY', 'Competitor', '竞争对手', 10, 90, 'Country', '国家', NULL, NULL),
    ('Competitor', 11, 'CPTTTYPE_NAME', 'Competitor', '竞争对手', 11, 90, 'Type', '类型', NULL, NULL),
    ('Competitor', 12, 'F_CPTTSTATUS', 'Competitor', '竞争对手', 12, 90, 'Status', '状态', NULL, NULL),
    ('Competitor', 13, 'M_IND_NAME', 'Competitor', '竞争对手', 13, 90, 'Industries', '行业', NULL, NULL),
    ('Competitor', 14, 'M_ADDR_SITE', 'Competitor', '竞争对手', 14, 90, 'Site', '地区', NULL, NULL),
    ('Competitor', 15, 'CPTTRANK_NAME', 'Competitor', '竞争对手', 15, 90, 'Threat', '威胁等级', NULL, NULL),
    ('Product', 8, 'ACC_SNAME', 'Product', '产品', 8, 90, 'Company', '公司', NULL, NULL),
    ('Product', 9, 'F_ISCOMPETITOR', 'Product', '产品', 9, 90, 'Competitor''s', '竞争对手产品', NULL, NULL),
    ('Product', 10, 'F_PRDCOST', 'Product', '产品', 10, 90, 'Cost', '成本', NULL, NULL),
    ('CompetitorProducts', 1, 'F_PRDNAME', 'Products', '产品', 1, 170, 'Product', '产品', NULL, NULL),
    ('CompetitorProducts', 2, 'F_PRDSPEC', 'Products', '产品', 2, 100, 'Model', '型号', NULL, NULL),
    ('CompetitorProducts', 3, 'F_PRDNO', 'Products', '产品', 3, 90, 'Part Number', '产品代码', NULL, NULL),
    ('CompetitorProducts', 4, 'F_ISEFFECTIVE', 'Products', '产品', 4, 50, 'Active', '有效', NULL, NULL),
    ('CompetitorProducts', 5, 'F_DESCRIPT', 'Products', '产品', 5, 250, 'Description', '描述', NULL, NULL);

-- The product list's unit and company cells show their list button, as the sheet's do.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE ColumnName = 'Products' AND Name IN ('PRDTMPLT_UNIT', 'ACC_SNAME');
