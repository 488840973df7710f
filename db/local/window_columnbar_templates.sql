-- The proposal and contract groups' template lists (beside 901-907 and 1001-1009 in
-- window_columnbar.sql): the templates the documents' combined documents are made from, each with
-- its own document.
INSERT INTO BarList (ListID, TitleID, ListName, ListNameChinese, ListNameEnglish, DefaultOrder, CanStatrup) VALUES
 (908,  9,  'ProposalTemplates',  '建议书模板',       'Proposal Templates',         8, 1),
 (1010, 10, 'ContractTemplates',  '合同模板',         'Contract Templates',         10, 1);
