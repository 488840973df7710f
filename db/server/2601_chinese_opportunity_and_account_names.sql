-- Chinese names say opportunity and account as the client's column bar, menus and lists say them
-- (商机, 客户): the category types (1880 named them otherwise), the record type and the reference
-- tables of opportunities.
UPDATE TURCATTYPE SET F_CATTYPECNAME = '商机' WHERE F_CATTYPEIDX = 1;
UPDATE TURCATTYPE SET F_CATTYPECNAME = '客户' WHERE F_CATTYPEIDX = 2;
UPDATE SYSTBLRECTYPE SET F_CRECTYPENAME = '商机' WHERE F_RECTYPEIDX = 3;
UPDATE SYSTBLENUMINFO SET F_CENTITYNAME = '商机关闭原因' WHERE F_TBLNAME = 'TPCOPPCLSRSN';
UPDATE SYSTBLENUMINFO SET F_CENTITYNAME = '商机联系人角色' WHERE F_TBLNAME = 'TPCOPPCNTCTROLE';
