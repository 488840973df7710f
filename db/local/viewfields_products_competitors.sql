-- Field definitions of the competitors list (companies: accounts; a new one is made with its name,
-- phone, fax, web address and description, SaveToDB the TBLACCOUNT columns written) and of a
-- competitor's products (SaveToDB: the TBLPRODUCT columns the controller writes; the company and the
-- competitor's flag are the controller's). A product's company is picked among the accounts, its
-- unit among the suggested units.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('CompetitorList', 1, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Competitor ID', '竞争对手编号', 'Competitors', 'F_ACCSNAME', 0),
    ('CompetitorList', 2, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 160, 1, 'Competitor', '竞争对手', NULL, NULL, NULL),
    ('CompetitorList', 3, 'F_ACCTEL', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Main Phone#', '电话', NULL, NULL, NULL),
    ('CompetitorList', 4, 'F_ACCFAX', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Main Fax#', '传真', NULL, NULL, NULL),
    ('CompetitorList', 5, 'F_ACCURL', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 1, 'URL', '网址', NULL, NULL, NULL),
    ('CompetitorList', 6, 'F_ACCDESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 2000, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CompetitorList', 7, 'M_ADDR_DETAIL', 3, NULL, NULL, 1, 1, 0, 0, 0, 256, 0, 'Address', '地址', NULL, NULL, NULL),
    ('CompetitorList', 8, 'M_ADDR_CITY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'City', '城市', NULL, NULL, NULL),
    ('CompetitorList', 9, 'M_ADDR_PROVINCE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'State', '省份', NULL, NULL, NULL),
    ('CompetitorList', 10, 'M_ADDR_POSTALCODE', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Zip', '邮编', NULL, NULL, NULL),
    ('CompetitorList', 11, 'M_ADDR_COUNTRY', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Country', '国家', NULL, NULL, NULL),
    ('CompetitorList', 12, 'PRODUCT_COUNT', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Products', '产品数', NULL, NULL, NULL),
    ('CompetitorList', 13, 'OPPORTUNITY_COUNT', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Opportunities', '商机数', NULL, NULL, NULL),
    ('CompetitorList', 14, 'CPTTTYPE_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Type', '类型', NULL, NULL, NULL),
    ('CompetitorList', 15, 'F_CPTTSTATUS', 3, NULL, NULL, 1, 1, 0, 0, 0, 16, 0, 'Status', '状态', NULL, NULL, NULL),
    ('CompetitorList', 16, 'M_IND_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Industry', '行业', NULL, NULL, NULL),
    ('CompetitorList', 17, 'M_ADDR_SITE', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Site', '地区', NULL, NULL, NULL),
    ('CompetitorList', 18, 'CPTTRANK_NAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Threat', '威胁等级', NULL, NULL, NULL),
    ('CompetitorList', 19, 'CPTTRANK_CNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Threat (Chinese)', '威胁等级中文名', NULL, NULL, NULL),
    ('CompetitorProduct', 1, 'F_PRDID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Product ID', '产品编号', 'CompetitorProduct', 'F_PRDNAME', 0),
    ('CompetitorProduct', 2, 'F_PRDNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Product', '产品', NULL, NULL, NULL),
    ('CompetitorProduct', 3, 'F_PRDSPEC', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Model', '型号', NULL, NULL, NULL),
    ('CompetitorProduct', 4, 'F_PRDNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Part Number', '产品代码', NULL, NULL, NULL),
    ('CompetitorProduct', 5, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('CompetitorProduct', 6, 'F_ISEFFECTIVE', 1, NULL, NULL, 1, 0, 1, 1, 0, 1, 1, 'Active', '有效', NULL, NULL, NULL),
    ('CompetitorProduct', 7, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Company ID', '公司编号', NULL, NULL, NULL),
    ('CompetitorProduct', 8, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Company', '公司', NULL, NULL, NULL);

UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName = 'CompetitorProduct' AND Name = 'F_ISEFFECTIVE';
-- A product's company is picked (the product list writes F_ACCID with it), and its unit picked or
-- typed (the save names the type of that name and unit).
UPDATE ViewFields SET Edit = 1 WHERE ViewName = 'ProductAllProduct' AND Name IN ('F_ACCID', 'ACC_SNAME', 'PRDTMPLT_UNIT');
