-- A report may order its groups by another column than the one it groups by: F_GroupOrder names a
-- column of the report's source, and the groups come in the order of its least value within each
-- group, then by the group's value; the detail rows follow their groups in the same order. Empty:
-- the groups come in the order of their value, as before.
ALTER TABLE SYSTBLREPORTINFO ADD COLUMN F_GroupOrder VARCHAR(255) NOT NULL DEFAULT '' COLLATE NOCASE;

-- The opportunities by sale stage print the stages as the sales method orders them.
UPDATE SYSTBLREPORTINFO SET F_GroupOrder = 'SSTAGE_ORDER' WHERE F_ReportName = 'OpportunityBySaleStage';
