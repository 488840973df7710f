-- Rows stored out of their Ordinal order, to show that reading follows Ordinal.
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType) VALUES ('Later', 2, 'Second', 3);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType) VALUES ('Later', 1, 'First', 3);
INSERT INTO ViewFields (ViewName, Ordinal, Name, FieldType, DefinedSize) VALUES ('Earlier', 1, 'Only', 5, 4);
