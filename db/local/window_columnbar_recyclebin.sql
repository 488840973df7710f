-- The recycle bin's places beside the expense reports' (1701 in window_columnbar.sql): the user's
-- discarded quotes, proposals, contracts and price lists, each restored or destroyed there.
UPDATE BarList SET ListNameChinese = '费用报告', ListNameEnglish = 'Expense Reports' WHERE ListID = 1701;
INSERT INTO BarList (ListID, TitleID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder, CanStatrup) VALUES
 (1702, 17, 'RecycleBinQuotes',     '报价单',   'Quotes',      2, 1),
 (1703, 17, 'RecycleBinProposals',  '建议书',   'Proposals',   3, 1),
 (1704, 17, 'RecycleBinContracts',  '合同',     'Contracts',   4, 1),
 (1705, 17, 'RecycleBinPriceLists', '价格表',   'Price Lists', 5, 1);
