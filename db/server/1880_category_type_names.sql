-- The Chinese names of the category types say opportunity and account as the client's column bar
-- and menus say them (业务机会, 单位), so that a user types and reads one word for each kind.
UPDATE TURCATTYPE SET F_CATTYPECNAME = '业务机会' WHERE F_CATTYPEIDX = 1;
UPDATE TURCATTYPE SET F_CATTYPECNAME = '单位' WHERE F_CATTYPEIDX = 2;
