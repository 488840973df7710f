-- The price-list group's items beside its list (1201 in window_columnbar.sql): the items of the
-- list current there with their quantity discounts, its market orientations and pricing goals, and
-- the lists awaiting the signed-in user's audit, which a user may choose as the group's start-up item.
INSERT INTO BarList (ListID, TitleID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder, CanStatrup) VALUES
 (1202, 12, 'PriceListItems',      '价格明细',         'Price List Items',           2, 0),
 (1203, 12, 'MarketOrientations',  '市场定位',         'Market Orientations',        3, 0),
 (1204, 12, 'PricingGoals',        '定价目标',         'Pricing Goals',              4, 0),
 (1205, 12, 'PriceListsAuditing',  '价格表审核',       'Price List Auditing',        5, 1);
