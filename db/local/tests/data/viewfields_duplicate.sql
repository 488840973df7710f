-- Two fields of one view whose names differ only in case: the table refuses the second.
INSERT INTO ViewFields (ViewName, Ordinal, Name) VALUES ('Dup', 1, 'Amount');
INSERT INTO ViewFields (ViewName, Ordinal, Name) VALUES ('Dup', 2, 'AMOUNT');
