-- Field definitions of the product list: every product, own and competitors', with its template's
-- name and unit, its line and its company. SaveToDB marks a column of TBLPRODUCT the controller
-- writes; the joined names are read, never saved.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('ProductAllProduct', 1, 'F_PRDID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Product ID', '产品编号', 'Products', 'F_PRDNAME', 0),
    ('ProductAllProduct', 2, 'F_PRDNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Product', '产品', NULL, NULL, NULL),
    ('ProductAllProduct', 3, 'F_PRDSPEC', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 1, 'Model', '型号', NULL, NULL, NULL),
    ('ProductAllProduct', 4, 'F_PRDNO', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 1, 'Part Number', '产品代码', NULL, NULL, NULL),
    ('ProductAllProduct', 5, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 256, 1, 'Description', '描述', NULL, NULL, NULL),
    ('ProductAllProduct', 6, 'F_ISEFFECTIVE', 1, NULL, NULL, 1, 0, 1, 1, 0, 1, 1, 'Active', '有效', NULL, NULL, NULL),
    ('ProductAllProduct', 7, 'F_ISCOMPETITOR', 1, NULL, NULL, 1, 0, 1, 1, 0, 1, 1, 'Competitor''s', '竞争对手产品', NULL, NULL, NULL),
    ('ProductAllProduct', 8, 'F_PRDTID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Type ID', '产品类型编号', NULL, NULL, NULL),
    ('ProductAllProduct', 9, 'PRDTMPLT_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 64, 0, 'Type', '产品类型', NULL, NULL, NULL),
    ('ProductAllProduct', 10, 'PRDTMPLT_UNIT', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Unit', '单位', NULL, NULL, NULL),
    ('ProductAllProduct', 11, 'F_PRDLINEID', 3, NULL, NULL, 1, 1, 1, 1, 0, 36, 1, 'Product Line ID', '产品线编号', NULL, NULL, NULL),
    ('ProductAllProduct', 12, 'PRDLINE_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Product Line', '产品线', NULL, NULL, NULL),
    ('ProductAllProduct', 13, 'F_ACCID', 3, NULL, NULL, 1, 1, 0, 1, 0, 36, 1, 'Company ID', '公司编号', NULL, NULL, NULL),
    ('ProductAllProduct', 14, 'ACC_SNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 160, 0, 'Company', '公司', NULL, NULL, NULL),
    -- What the product costs us, in the own company's currency (the costing and profit reports read it).
    ('ProductAllProduct', 15, 'F_PRDCOST', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Cost', '成本', NULL, NULL, NULL);

-- A new product is active and the own company's.
UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName = 'ProductAllProduct' AND Name = 'F_ISEFFECTIVE';
UPDATE ViewFields SET DefaultValue = 0 WHERE ViewName = 'ProductAllProduct' AND Name = 'F_ISCOMPETITOR';
