-- One currency's English name (XXX, "The codes assigned for transactions where no currency is
-- involved") is 65 characters long, one more than F_CURRNAME's 64. SQLite keeps it as it is; here,
-- where the length is checked, the column takes 65 so that the row is kept whole.

--@ replaces line 8: ALTER TABLE TURCURRENCY ADD COLUMN F_CURRCNAME
ALTER TABLE TURCURRENCY ADD COLUMN F_CURRCNAME qv_civarchar_64 NULL;
DO $$ BEGIN CREATE DOMAIN qv_civarchar_65 AS citext CHECK (char_length(VALUE) <= 65);
EXCEPTION WHEN duplicate_object THEN NULL; END $$;
ALTER TABLE TURCURRENCY ALTER COLUMN F_CURRNAME TYPE qv_civarchar_65;
