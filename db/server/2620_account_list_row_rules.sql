-- The account types and states are per-user lists like the other TPC lists: a user writes his own
-- entries (F_UID his id) and reads them with the shared ones (F_UID = -1), which only the holders of
-- the own-company right maintain. Without these rows every user could change or delete the shared
-- entries and anybody's own.
INSERT INTO SYSTBLREADSCOPE (F_RSTABLE, F_RECTYPEIDX, F_RSKEY, F_RSOWNER, F_RSMINE, F_RSPUBLIC) VALUES
    ('TPCACCTYPE',   0, '', '', 'F_UID = %SELF_UID%', 'F_UID = -1'),
    ('TPCACCSTATUS', 0, '', '', 'F_UID = %SELF_UID%', 'F_UID = -1');
