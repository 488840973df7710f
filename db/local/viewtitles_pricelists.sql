-- Column titles of the price-list grids and field titles of the price-list sheet, both languages.
-- PriceLists the lists, PriceList the sheet, PriceItems a list's products and prices,
-- PriceDiscounts the quantity discounts of one item, PriceMarketOrientations and PricePricingGoals
-- the list's orientations and goals, PickPriceProduct the product picker of an item.

INSERT INTO ViewTitles (ColumnName, Ordinal, Name, EnglishDisplayColumnName, ChineseDisplayColumnName, DefaultOrder, DefaultWidth,
                        EnglishDisplayName, ChineseDisplayName, DisplayFormat, Jump)
VALUES
    ('PriceLists', 1, 'F_PLNAME', 'Price Lists', '价格表', 1, 170, 'Price List', '价格表', NULL, NULL),
    ('PriceLists', 2, 'F_EDATE', 'Price Lists', '价格表', 2, 85, 'Valid From', '生效日期', 'yyyy-mm-dd', NULL),
    ('PriceLists', 3, 'F_TDATE', 'Price Lists', '价格表', 3, 85, 'Valid To', '失效日期', 'yyyy-mm-dd', NULL),
    ('PriceLists', 4, 'CURR_CODE', 'Price Lists', '价格表', 4, 70, 'Currency', '货币', NULL, NULL),
    ('PriceLists', 5, 'AUDIT_STATUS', 'Price Lists', '价格表', 5, 85, 'Audit Status', '审核状态', NULL, NULL),
    ('PriceLists', 6, 'MAIN_MARKET_ORIENTATION', 'Price Lists', '价格表', 6, 150, 'Market Orientation', '市场定位', NULL, NULL),
    ('PriceLists', 7, 'MAIN_PRICE_GOAL', 'Price Lists', '价格表', 7, 150, 'Pricing Goal', '定价目标', NULL, NULL),
    ('PriceLists', 8, 'CREATOR_LOGINNAME', 'Price Lists', '价格表', 8, 90, 'Creator', '创建人', NULL, NULL),
    ('PriceLists', 9, 'F_DESCRIPT', 'Price Lists', '价格表', 9, 200, 'Description', '描述', NULL, NULL),
    ('PriceLists', 10, 'MAIN_MARKET_ORIENTATION_CNAME', 'Price Lists', '价格表', 10, 185, 'Market Orientation (Chinese)', '市场定位（中文）', NULL, NULL),
    ('PriceLists', 11, 'MAIN_PRICE_GOAL_CNAME', 'Price Lists', '价格表', 11, 160, 'Pricing Goal (Chinese)', '定价目标（中文）', NULL, NULL),
    ('PriceList', 1, 'F_PLNAME', 'Price List', '价格表', 1, 90, 'Price List', '价格表', NULL, NULL),
    ('PriceList', 2, 'CURR_CODE', 'Price List', '价格表', 2, 90, 'Currency', '货币', NULL, NULL),
    ('PriceList', 3, 'MAIN_PRICE_GOAL', 'Price List', '价格表', 3, 90, 'Pricing Goal', '定价目标', NULL, NULL),
    ('PriceList', 4, 'F_EDATE', 'Price List', '价格表', 4, 90, 'Valid From', '生效日期', NULL, NULL),
    ('PriceList', 5, 'F_TDATE', 'Price List', '价格表', 5, 90, 'Valid To', '失效日期', NULL, NULL),
    ('PriceList', 6, 'F_DESCRIPT', 'Price List', '价格表', 6, 90, 'Description', '描述', NULL, NULL),
    ('PriceList', 7, 'MAIN_MARKET_ORIENTATION', 'Price List', '价格表', 7, 90, 'Market Orientation', '市场定位', NULL, NULL),
    ('PriceList', 8, 'F_TARGETMARKET', 'Price List', '价格表', 8, 90, 'Target Market', '目标市场', NULL, NULL),
    ('PriceList', 9, 'AUDIT_STATUS', 'Price List', '价格表', 9, 90, 'Audit Status', '审核状态', NULL, NULL),
    ('PriceList', 10, 'F_PLCURREXRT', 'Price List', '价格表', 10, 90, 'Rate', '汇率', NULL, NULL),
    ('PriceList', 11, 'CMPTSTTG_NAME', 'Price List', '价格表', 11, 90, 'Competition Strategy', '竞争策略', NULL, NULL),
    ('PriceItems', 1, 'PRD_NAME', 'Items', '价格明细', 1, 200, 'Product', '产品', NULL, NULL),
    ('PriceItems', 2, 'F_CATPRICE', 'Items', '价格明细', 2, 90, 'Price', '价格', NULL, NULL),
    ('PriceItems', 3, 'F_LOWPRICE', 'Items', '价格明细', 3, 90, 'Lowest Price', '最低价格', NULL, NULL),
    ('PriceDiscounts', 1, 'F_ZBEGINPOINT', 'Quantity Discounts', '数量折扣', 1, 90, 'From Quantity', '起始数量', NULL, NULL),
    ('PriceDiscounts', 2, 'F_ZUPPERLIMIT', 'Quantity Discounts', '数量折扣', 2, 110, 'Up To Quantity', '截止数量', NULL, NULL),
    ('PriceDiscounts', 3, 'F_DIUPRICE', 'Quantity Discounts', '数量折扣', 3, 90, 'Unit Price', '单价', NULL, NULL),
    ('PriceMarketOrientations', 1, 'MKTORT_NAME', 'Market Orientations', '市场定位', 1, 180, 'Market Orientation', '市场定位', NULL, NULL),
    ('PriceMarketOrientations', 2, 'MKTORT_CNAME', 'Market Orientations', '市场定位', 2, 140, 'Chinese Name', '中文名称', NULL, NULL),
    ('PriceMarketOrientations', 3, 'F_ISPRIMARY', 'Market Orientations', '市场定位', 3, 60, 'Primary', '主要', NULL, NULL),
    ('PricePricingGoals', 1, 'PRZGOAL_NAME', 'Pricing Goals', '定价目标', 1, 180, 'Pricing Goal', '定价目标', NULL, NULL),
    ('PricePricingGoals', 2, 'PRZGOAL_CNAME', 'Pricing Goals', '定价目标', 2, 140, 'Chinese Name', '中文名称', NULL, NULL),
    ('PricePricingGoals', 3, 'F_ISPRIMARY', 'Pricing Goals', '定价目标', 3, 60, 'Primary', '主要', NULL, NULL),
    ('PickPriceProduct', 1, 'F_PRDNAME', 'Products', '产品', 1, 180, 'Product', '产品', NULL, NULL),
    ('PickPriceProduct', 2, 'F_PRDSPEC', 'Products', '产品', 2, 100, 'Model', '型号', NULL, NULL),
    ('PickPriceProduct', 3, 'F_PRDNO', 'Products', '产品', 3, 90, 'Part Number', '产品代码', NULL, NULL);

-- The cells that open a pop-up show its button: the item's product (picker, "..."), the
-- orientation's and the goal's names (lists), the list's dates and currency in the grid.
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 1
WHERE ColumnName = 'PriceItems' AND Name = 'PRD_NAME';
UPDATE ViewTitles SET DisplayCommand = 1, CommandDisplayMode = 0
WHERE (ColumnName = 'PriceMarketOrientations' AND Name = 'MKTORT_NAME')
   OR (ColumnName = 'PricePricingGoals' AND Name = 'PRZGOAL_NAME')
   OR (ColumnName = 'PriceLists' AND Name IN ('F_EDATE', 'F_TDATE', 'CURR_CODE'));
