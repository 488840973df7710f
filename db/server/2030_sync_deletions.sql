-- What a run does with a record or store item deleted on one side since the last run while its other
-- side is unchanged (T_POutlookSyncParam, per user and item type):
--   TransDeleteOption  1 the review asks, 2 the other side is deleted too, 3 the other side is written
--                      again as new.
ALTER TABLE T_POutlookSyncParam ADD COLUMN TransDeleteOption INT NOT NULL DEFAULT 1;
