-- Column titles of the product grid and field titles of the product sheet, both languages. A
-- company leads to its account.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('Products', 1, 'F_PRDNAME', 'Products', '产品', 1, 160, 'Product', '产品', NULL, NULL),
    ('Products', 2, 'F_PRDSPEC', 'Products', '产品', 2, 100, 'Model', '型号', NULL, NULL),
    ('Products', 3, 'F_PRDNO', 'Products', '产品', 3, 90, 'Part Number', '产品代码', NULL, NULL),
    ('Products', 4, 'PRDTMPLT_NAME', 'Products', '产品', 4, 100, 'Type', '产品类型', NULL, NULL),
    ('Products', 5, 'PRDTMPLT_UNIT', 'Products', '产品', 5, 60, 'Unit', '单位', NULL, NULL),
    ('Products', 6, 'PRDLINE_DESCRIPT', 'Products', '产品', 6, 110, 'Product Line', '产品线', NULL, NULL),
    ('Products', 7, 'F_ISCOMPETITOR', 'Products', '产品', 7, 90, 'Competitor''s', '竞争对手产品', NULL, NULL),
    ('Products', 8, 'ACC_SNAME', 'Products', '产品', 8, 140, 'Company', '公司', NULL, 'F_ACCID'),
    ('Products', 9, 'F_ISEFFECTIVE', 'Products', '产品', 9, 50, 'Active', '有效', NULL, NULL),
    ('Products', 10, 'F_DESCRIPT', 'Products', '产品', 10, 200, 'Description', '描述', NULL, NULL),
    ('Products', 11, 'F_PRDCOST', 'Products', '产品', 11, 80, 'Cost', '成本', NULL, NULL),
    ('Product', 1, 'F_PRDNAME', 'Product', '产品', 1, 90, 'Product', '产品', NULL, NULL),
    ('Product', 2, 'F_PRDSPEC', 'Product', '产品', 2, 90, 'Model', '型号', NULL, NULL),
    ('Product', 3, 'F_PRDNO', 'Product', '产品', 3, 90, 'Part Number', '产品代码', NULL, NULL),
    ('Product', 4, 'PRDLINE_DESCRIPT', 'Product', '产品', 4, 90, 'Product Line', '产品线', NULL, NULL),
    ('Product', 5, 'PRDTMPLT_NAME', 'Product', '产品', 5, 90, 'Type', '产品类型', NULL, NULL),
    ('Product', 6, 'PRDTMPLT_UNIT', 'Product', '产品', 6, 90, 'Unit', '单位', NULL, NULL),
    ('Product', 7, 'F_DESCRIPT', 'Product', '产品', 7, 90, 'Description', '描述', NULL, NULL);
