-- Column titles of an opportunity's products and competitors and of the product picker, both
-- languages. The threat rank shows by its name in the user's language (the controller reads the
-- Chinese name into the column under a Chinese interface).

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('OpportunityProducts', 1, 'F_PRDNAME', 'Products', '产品', 1, 170, 'Product', '产品', NULL, NULL),
    ('OpportunityProducts', 2, 'F_PRDSPEC', 'Products', '产品', 2, 100, 'Model', '型号', NULL, NULL),
    ('OpportunityProducts', 3, 'PRDLINE_DESCRIPT', 'Products', '产品', 3, 110, 'Product Line', '产品线', NULL, NULL),
    ('OpportunityProducts', 4, 'F_PRDCOUNT', 'Products', '产品', 4, 70, 'Quantity', '数量', NULL, NULL),
    ('OpportunityProducts', 5, 'F_REFPRICE', 'Products', '产品', 5, 90, 'Price', '参考价格', NULL, NULL),
    ('OpportunityProducts', 6, 'F_DESCRIPT', 'Products', '产品', 6, 220, 'Description', '描述', NULL, NULL),
    ('OpportunityCompetitors', 1, 'F_ACCSNAME', 'Competitors', '竞争对手', 1, 180, 'Competitor', '竞争对手', NULL, NULL),
    ('OpportunityCompetitors', 2, 'CPTTRANK_NAME', 'Competitors', '竞争对手', 2, 90, 'Threat', '威胁等级', NULL, NULL),
    ('OpportunityCompetitors', 3, 'F_DESCRIPT', 'Competitors', '竞争对手', 3, 300, 'Note', '备注', NULL, NULL),
    ('OpportunityCompetitors', 4, 'CPTT_PRODUCTS', 'Competitors', '竞争对手', 4, 260, 'Competitor''s Products', '竞争对手的产品', NULL, NULL),
    ('PickProduct', 1, 'F_PRDNAME', 'Products', '产品', 1, 170, 'Product', '产品', NULL, NULL),
    ('PickProduct', 2, 'F_PRDSPEC', 'Products', '产品', 2, 100, 'Model', '型号', NULL, NULL),
    ('PickProduct', 3, 'F_PRDNO', 'Products', '产品', 3, 90, 'Part Number', '产品代码', NULL, NULL);

-- The product, competitor and threat cells show their list button (F4 and Alt+Down open it too); a
-- note opens its editor.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
 WHERE (ColumnName = 'OpportunityProducts' AND Name = 'F_PRDNAME')
    OR (ColumnName = 'OpportunityCompetitors' AND Name IN ('F_ACCSNAME', 'CPTTRANK_NAME'));
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 1
 WHERE (ColumnName = 'OpportunityProducts' AND Name = 'F_DESCRIPT')
    OR (ColumnName = 'OpportunityCompetitors' AND Name = 'F_DESCRIPT');
