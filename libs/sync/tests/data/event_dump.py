# ical_dump.py's lines for an event file, then its categories as one text ("A, B"), as
# python3-icalendar reads them.
import runpy
import sys
import icalendar

runpy.run_path(sys.argv[0].replace("event_dump.py", "ical_dump.py"), run_name="__main__")
cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
event = [c for c in cal.walk("VEVENT") if "RECURRENCE-ID" not in c][0]
values = []
for prop in (event.get("CATEGORIES") if isinstance(event.get("CATEGORIES"), list) else [event.get("CATEGORIES")]):
    if prop is not None:
        values += [str(v) for v in prop.cats]
if values:
    print("categories=" + ", ".join(values))
