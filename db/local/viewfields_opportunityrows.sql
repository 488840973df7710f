-- Field definitions of an opportunity's products and competitors, and of the product picker. SaveToDB
-- marks a column of TBLOPPVSPRD or TBLOPPCPTT the controller writes; the product's and the
-- competitor's names are picked or looked up, never saved; the opportunity's key is the controller's.
-- A competitor's products are no column of the rows: the controller reads them after the rows.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('OpportunityProduct', 1, 'F_RECID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Row ID', '行编号', 'OpportunityProduct', 'F_PRDNAME', 0),
    ('OpportunityProduct', 2, 'F_OPPID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('OpportunityProduct', 3, 'F_PRDID', 3, NULL, NULL, 1, 0, 1, 1, 0, 36, 1, 'Product ID', '产品编号', NULL, NULL, NULL),
    ('OpportunityProduct', 4, 'F_PRDNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 0, 'Product', '产品', NULL, NULL, NULL),
    ('OpportunityProduct', 5, 'F_PRDSPEC', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Model', '型号', NULL, NULL, NULL),
    ('OpportunityProduct', 6, 'PRDLINE_DESCRIPT', 3, NULL, NULL, 1, 1, 0, 1, 0, 128, 0, 'Product Line', '产品线', NULL, NULL, NULL),
    ('OpportunityProduct', 7, 'F_PRDCOUNT', 5, NULL, 1, 1, 0, 1, 1, 0, 8, 1, 'Quantity', '数量', NULL, NULL, NULL),
    ('OpportunityProduct', 8, 'F_REFPRICE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Price', '参考价格', NULL, NULL, NULL),
    ('OpportunityProduct', 9, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 2000, 1, 'Description', '描述', NULL, NULL, NULL),
    ('OpportunityCompetitor', 1, 'F_CPTTACCID', 3, NULL, NULL, 1, 0, 1, 1, 0, 36, 1, 'Competitor ID', '竞争对手编号', 'OpportunityCompetitor', 'F_ACCSNAME', 0),
    ('OpportunityCompetitor', 2, 'F_OPPID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Opportunity ID', '商机编号', NULL, NULL, NULL),
    ('OpportunityCompetitor', 3, 'F_ACCSNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 160, 0, 'Competitor', '竞争对手', NULL, NULL, NULL),
    ('OpportunityCompetitor', 4, 'F_CPTTRANKIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Threat ID', '威胁等级编号', NULL, NULL, NULL),
    ('OpportunityCompetitor', 5, 'CPTTRANK_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 32, 0, 'Threat', '威胁等级', NULL, NULL, NULL),
    ('OpportunityCompetitor', 6, 'CPTTRANK_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 32, 0, 'Threat (Chinese)', '威胁等级中文名', NULL, NULL, NULL),
    ('OpportunityCompetitor', 7, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 2000, 1, 'Note', '备注', NULL, NULL, NULL),
    ('OpportunityCompetitor', 8, 'CPTT_PRODUCTS', 3, NULL, NULL, 0, 1, 0, 0, 0, 2000, 0, 'Competitor''s Products', '竞争对手的产品', NULL, NULL, NULL),
    ('PickProduct', 1, 'F_PRDID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Product ID', '产品编号', 'PickProduct', 'F_PRDNAME', 0),
    ('PickProduct', 2, 'F_PRDNAME', 3, NULL, NULL, 1, 0, 1, 0, 0, 128, 1, 'Product', '产品', NULL, NULL, NULL),
    ('PickProduct', 3, 'F_PRDSPEC', 3, NULL, NULL, 1, 1, 1, 0, 0, 64, 1, 'Model', '型号', NULL, NULL, NULL),
    ('PickProduct', 4, 'F_PRDNO', 3, NULL, NULL, 1, 1, 1, 0, 0, 32, 1, 'Part Number', '产品代码', NULL, NULL, NULL);

-- A new product row counts one piece.
UPDATE ViewFields SET DefaultValue = 1 WHERE ViewName = 'OpportunityProduct' AND Name = 'F_PRDCOUNT';
