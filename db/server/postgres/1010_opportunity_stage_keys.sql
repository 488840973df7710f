-- PostgreSQL adds a key to a column that exists: the two tables keep their rows and indexes, and
-- gain their keys in place of being built again.

--@ replaces line 15: CREATE TABLE TBLOPPORTUNITY_KEYED
ALTER TABLE TBLOPPORTUNITY ADD FOREIGN KEY (F_SMETHODIDX) REFERENCES TBLSALEMETHOD (F_SMETHODIDX);
ALTER TABLE TBLOPPORTUNITY ADD FOREIGN KEY (F_SSTAGEIDX) REFERENCES TBLSALESTAGE (F_SSTAGEIDX);

--@ replaces line 41: INSERT INTO TBLOPPORTUNITY_KEYED
-- (the rows stay where they are)

--@ replaces line 50: DROP TABLE TBLOPPORTUNITY
-- (the table stays)

--@ replaces line 51: ALTER TABLE TBLOPPORTUNITY_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 52: CREATE INDEX IX_TBLOPPORTUNITY_ADDRID
-- (the index stays)

--@ replaces line 56: CREATE TABLE TBLACTIVITY_KEYED
ALTER TABLE TBLACTIVITY ADD FOREIGN KEY (F_STAGEIDX) REFERENCES TBLSALESTAGE (F_SSTAGEIDX);

--@ replaces line 92: INSERT INTO TBLACTIVITY_KEYED
-- (the rows stay where they are)

--@ replaces line 105: DROP TABLE TBLACTIVITY
-- (the table stays)

--@ replaces line 106: ALTER TABLE TBLACTIVITY_KEYED RENAME
-- (the table keeps its name)

--@ replaces line 107: CREATE INDEX IX_TBLACTIVITY_ACTORID
-- (the index stays)

--@ replaces line 108: CREATE INDEX IX_TBLACTIVITY_ESDATE
-- (the index stays)
