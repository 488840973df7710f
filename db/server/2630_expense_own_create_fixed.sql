-- An expense report of one's own is always the user's to write: the rights rules answer Enabled for
-- a new report in the Myself range whatever the word holds, and the data server writes a report for
-- its requester alone. Its Myself row's Create cell therefore governed nothing, yet the system
-- manager showed it as a box to tick. Without the cell the box shows the fixed state "always", as
-- the row's Browse, Update and Delete do; the Team and All rows keep theirs.
UPDATE SYSTBLRECTYPE SET F_RECBITSMASK = 0x01000000 | 0x111110 WHERE F_RECTYPEIDX = 16;
