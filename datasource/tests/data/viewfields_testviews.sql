-- Field definitions used by the data source tests: two small views and one broken view.

-- An expense list: a currency amount with its sign column, a computed total, a locked column, a
-- main flag, an automatic row number and a due date that defaults to the system time. Rows are
-- inserted out of order on purpose: Ordinal decides the field order.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, NumType, DefinedSize, SymbolName, IsSum, InputMin, InputMax,
                        EnglishDisplayName, ChineseDisplayName, SaveToDB, EnableNull, DefaultValue)
VALUES ('TestExpenses', 2, 'AMOUNT', 4, NULL, 8, 'CURR_SIGN', 1, 0, 1000, 'Amount', '金额', 1, 0, '12.5');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DefinedSize, EnglishDisplayName, ChineseDisplayName, IsData)
VALUES ('TestExpenses', 3, 'CURR_SIGN', 3, 8, 'Currency', '货币', 1);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, NumType, DefinedSize, ComputeString, IsData, Edit,
                        EnglishDisplayName)
VALUES ('TestExpenses', 4, 'TOTAL', 5, 1, 8, '[AMOUNT]*[RATE]', 0, 0, 'Total');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, EnglishDisplayName, DefaultValue)
VALUES ('TestExpenses', 5, 'LOCKED', 7, 'Locked', '1');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, IsMain, EnglishDisplayName, DefaultValue)
VALUES ('TestExpenses', 6, 'F_ISPRIMARY', 1, 1, 'Primary', 'yes');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DateType, InputMin, EnglishDisplayName, DefaultValue, Copy)
VALUES ('TestExpenses', 7, 'DUE', 2, 2, '2000-01-01', 'Due', 'SystemTime', 1);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, IsData, EnglishDisplayName,
                        FieldObject, OrderByField1, OrderByAscending1, OrderByField2, OrderByAscending2)
VALUES ('TestExpenses', 1, 'F_SEQ', 6, 0, 'No.', 'Expenses', 'DUE', 1, 'AMOUNT', 0);

-- A contact list: texts, a percent, a Boolean default given as 0, a query text kept from the
-- definitions and a display name left Null.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DefinedSize, EnglishDisplayName, ChineseDisplayName,
                        FieldObject, OrderByField1, OrderByAscending1)
VALUES ('TestContacts', 1, 'F_SURNAME', 3, 10, 'Surname', '姓', 'Contacts', 'F_SURNAME', 0);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DefinedSize, QueryValue)
VALUES ('TestContacts', 2, 'F_CITY', 3, 20, 'Shanghai');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, NumType, DefinedSize, EnglishDisplayName, DefaultValue)
VALUES ('TestContacts', 3, 'F_SHARE', 5, 2, 8, 'Share', 'abc');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, EnglishDisplayName, DefaultValue)
VALUES ('TestContacts', 4, 'F_ACTIVE', 1, 'Active', '0');

-- A broken view: its third row holds a size that is no number.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, FieldObject) VALUES ('TestBroken', 1, 'ONE', 3, 'Broken');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType) VALUES ('TestBroken', 2, 'TWO', 3);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DefinedSize) VALUES ('TestBroken', 3, 'THREE', 3, 'wide');
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType) VALUES ('TestBroken', 4, 'FOUR', 3);
