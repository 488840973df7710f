-- Field definitions of the price-list data sources: the lists (every list the user may browse and
-- those awaiting his audit share one set), a list's items with their product, the quantity
-- discounts of one item, the list's market orientations and pricing goals. SaveToDB marks a column
-- of the table the controller writes (TBLPRICELIST, TBLPRICEITEM, TBLDCTITEM, TBLPLMKTORT,
-- TBLPLPRICEGOAL), never a key the controller sets itself, a stamp, the audit state or F_LOCKED;
-- the joined names are read, never saved. An orientation's and a goal's name is picked from its
-- table's names (the cell's button), never typed.

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PricePriceList', 1, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Price List ID', '价格表编号', 'PriceLists', 'F_PLNAME', 0),
    ('PricePriceList', 2, 'F_PLNAME', 3, NULL, NULL, 1, 0, 1, 1, 0, 128, 1, 'Price List', '价格表', NULL, NULL, NULL),
    ('PricePriceList', 3, 'F_EDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Valid From', '生效日期', NULL, NULL, NULL),
    ('PricePriceList', 4, 'F_TDATE', 2, 2, NULL, 1, 1, 1, 1, 0, 8, 1, 'Valid To', '失效日期', NULL, NULL, NULL),
    ('PricePriceList', 5, 'F_PLCURRIDX', 5, NULL, 0, 1, 1, 1, 1, 0, 4, 1, 'Currency Index', '货币索引', NULL, NULL, NULL),
    ('PricePriceList', 6, 'CURR_CODE', 3, NULL, NULL, 1, 1, 1, 1, 0, 16, 0, 'Currency', '货币', NULL, NULL, NULL),
    ('PricePriceList', 7, 'CURR_SIGN', 3, NULL, NULL, 1, 1, 0, 1, 0, 8, 0, 'Sign', '货币符号', NULL, NULL, NULL),
    ('PricePriceList', 8, 'F_PLCURREXRT', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Rate', '汇率', NULL, NULL, NULL),
    ('PricePriceList', 9, 'F_TARGETMARKET', 3, NULL, NULL, 1, 1, 1, 1, 0, 255, 1, 'Target Market', '目标市场', NULL, NULL, NULL),
    ('PricePriceList', 10, 'F_DESCRIPT', 3, NULL, NULL, 1, 1, 1, 1, 0, 1024, 1, 'Description', '描述', NULL, NULL, NULL),
    ('PricePriceList', 11, 'MAIN_MARKET_ORIENTATION', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Market Orientation', '市场定位', NULL, NULL, NULL),
    ('PricePriceList', 12, 'MAIN_PRICE_GOAL', 3, NULL, NULL, 1, 1, 0, 0, 0, 160, 0, 'Pricing Goal', '定价目标', NULL, NULL, NULL),
    ('PricePriceList', 13, 'F_LOCKED', 7, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Locked', '锁定', NULL, NULL, NULL),
    ('PricePriceList', 14, 'F_ABANDONED', 1, NULL, NULL, 1, 1, 0, 0, 0, 1, 0, 'Discarded', '已废弃', NULL, NULL, NULL),
    ('PricePriceList', 15, 'F_AUDITSTIDX', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Audit State', '审核状态编号', NULL, NULL, NULL),
    ('PricePriceList', 16, 'AUDIT_STATUS', 8, NULL, NULL, 1, 1, 0, 0, 0, 4, 0, 'Audit Status', '审核状态', NULL, NULL, NULL),
    ('PricePriceList', 17, 'F_SUBMITTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Submitted', '提交时间', NULL, NULL, NULL),
    ('PricePriceList', 18, 'F_ARNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Audit Rule', '审核规则', NULL, NULL, NULL),
    ('PricePriceList', 19, 'F_AUDITTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Audited', '审核时间', NULL, NULL, NULL),
    ('PricePriceList', 20, 'F_CREATORID', 5, NULL, 0, 1, 1, 0, 0, 0, 4, 0, 'Creator ID', '创建人编号', NULL, NULL, NULL),
    ('PricePriceList', 21, 'CREATOR_LOGINNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Creator', '创建人', NULL, NULL, NULL),
    ('PricePriceList', 22, 'F_CREATTIME', 2, 0, NULL, 1, 1, 0, 0, 0, 8, 0, 'Created', '创建时间', NULL, NULL, NULL),
    ('PricePriceList', 23, 'MAIN_MARKET_ORIENTATION_CNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Market Orientation (Chinese)', '市场定位（中文）', NULL, NULL, NULL),
    ('PricePriceList', 24, 'MAIN_PRICE_GOAL_CNAME', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Pricing Goal (Chinese)', '定价目标（中文）', NULL, NULL, NULL),
    -- The sheet's competition strategy: no table names strategies yet, so no row brings one.
    ('PricePriceList', 25, 'CMPTSTTG_NAME', 3, NULL, NULL, 0, 1, 0, 0, 0, 64, 0, 'Competition Strategy', '竞争策略', NULL, NULL, NULL);

INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PricePriceDetail', 1, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Price List ID', '价格表编号', 'PriceItems', 'PRD_NAME', 0),
    ('PricePriceDetail', 2, 'F_PRDID', 3, NULL, NULL, 1, 0, 1, 1, 0, 36, 1, 'Product ID', '产品编号', NULL, NULL, NULL),
    ('PricePriceDetail', 3, 'PRD_NAME', 3, NULL, NULL, 1, 1, 1, 1, 0, 128, 0, 'Product', '产品', NULL, NULL, NULL),
    ('PricePriceDetail', 4, 'F_CATPRICE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Price', '价格', NULL, NULL, NULL),
    ('PricePriceDetail', 5, 'F_LOWPRICE', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Lowest Price', '最低价格', NULL, NULL, NULL),

    ('PricePriceDetailEx', 1, 'F_DCTIID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Discount ID', '折扣编号', 'PriceDiscounts', 'F_ZBEGINPOINT', 0),
    ('PricePriceDetailEx', 2, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Price List ID', '价格表编号', NULL, NULL, NULL),
    ('PricePriceDetailEx', 3, 'F_PRDID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Product ID', '产品编号', NULL, NULL, NULL),
    ('PricePriceDetailEx', 4, 'F_ZBEGINPOINT', 5, NULL, 1, 1, 0, 1, 1, 0, 8, 1, 'From Quantity', '起始数量', NULL, NULL, NULL),
    ('PricePriceDetailEx', 5, 'F_ZUPPERLIMIT', 5, NULL, 1, 1, 1, 1, 1, 0, 8, 1, 'Up To Quantity', '截止数量', NULL, NULL, NULL),
    ('PricePriceDetailEx', 6, 'F_DIUPRICE', 5, NULL, 1, 1, 0, 1, 1, 0, 8, 1, 'Unit Price', '单价', NULL, NULL, NULL),

    ('PriceMarketOrientation', 1, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Price List ID', '价格表编号', 'PriceMarketOrientations', 'MKTORT_NAME', 0),
    ('PriceMarketOrientation', 2, 'F_MKTORTIDX', 5, NULL, 0, 1, 0, 1, 1, 0, 4, 1, 'Orientation Index', '市场定位索引', NULL, NULL, NULL),
    ('PriceMarketOrientation', 3, 'MKTORT_NAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Market Orientation', '市场定位', NULL, NULL, NULL),
    ('PriceMarketOrientation', 4, 'MKTORT_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Chinese Name', '中文名称', NULL, NULL, NULL),
    ('PriceMarketOrientation', 5, 'F_ISPRIMARY', 1, NULL, NULL, 1, 1, 1, 0, 1, 1, 1, 'Primary', '主要', NULL, NULL, NULL),

    ('PricePricingGoal', 1, 'F_PLID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Price List ID', '价格表编号', 'PricePricingGoals', 'PRZGOAL_NAME', 0),
    ('PricePricingGoal', 2, 'F_PRZGOALIDX', 5, NULL, 0, 1, 0, 1, 1, 0, 4, 1, 'Goal Index', '定价目标索引', NULL, NULL, NULL),
    ('PricePricingGoal', 3, 'PRZGOAL_NAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Pricing Goal', '定价目标', NULL, NULL, NULL),
    ('PricePricingGoal', 4, 'PRZGOAL_CNAME', 3, NULL, NULL, 1, 1, 0, 1, 0, 64, 0, 'Chinese Name', '中文名称', NULL, NULL, NULL),
    ('PricePricingGoal', 5, 'F_ISPRIMARY', 1, NULL, NULL, 1, 1, 1, 0, 1, 1, 1, 'Primary', '主要', NULL, NULL, NULL);

-- A new orientation or goal is not the primary one until the user marks it.
UPDATE ViewFields SET DefaultValue = 0 WHERE ViewName IN ('PriceMarketOrientation', 'PricePricingGoal') AND Name = 'F_ISPRIMARY';

-- The product picker of an item: our own products the user may pick, found by name.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, NumType, IsData, EnableNull, Edit, Copy, IsMain, DefinedSize, SaveToDB,
                        EnglishDisplayName, ChineseDisplayName, FieldObject, OrderByField1, OrderByAscending1)
VALUES
    ('PickPriceProduct', 1, 'F_PRDID', 3, NULL, NULL, 1, 1, 0, 0, 0, 36, 0, 'Product ID', '产品编号', 'PickPriceProduct', 'F_PRDNAME', 0),
    ('PickPriceProduct', 2, 'F_PRDNAME', 3, NULL, NULL, 1, 0, 0, 0, 0, 128, 0, 'Product', '产品', NULL, NULL, NULL),
    ('PickPriceProduct', 3, 'F_PRDSPEC', 3, NULL, NULL, 1, 1, 0, 0, 0, 64, 0, 'Model', '型号', NULL, NULL, NULL),
    ('PickPriceProduct', 4, 'F_PRDNO', 3, NULL, NULL, 1, 1, 0, 0, 0, 32, 0, 'Part Number', '产品代码', NULL, NULL, NULL);
