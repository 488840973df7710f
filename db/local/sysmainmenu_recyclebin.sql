-- The recycle bin's pop-up beside its expense reports' item (203 in sysmainmenu.sql): the places of
-- the discarded quotes, proposals, contracts and price lists (window_columnbar_recyclebin.sql).
UPDATE SysMainMenu SET DisplayNameChinese = '费用报告(&E)', DisplayNameEnglish = '&Expense Reports' WHERE MenuID = 203;
INSERT INTO SysMainMenu (MenuID, MenuName, DisplayNameChinese, DisplayNameEnglish, ParentMenuID, MenuPosition, TitleID, ListID) VALUES
    (244, 'Mnu_RecycleBinQuotes',         '报价单(&Q)',         '&Quotes',                      147, 1, 17, 1702),
    (245, 'Mnu_RecycleBinProposals',      '建议书(&P)',         '&Proposals',                   147, 2, 17, 1703),
    (246, 'Mnu_RecycleBinContracts',      '合同(&C)',           '&Contracts',                   147, 3, 17, 1704),
    (247, 'Mnu_RecycleBinPriceLists',     '价格表(&L)',         'Price &Lists',                 147, 4, 17, 1705);
