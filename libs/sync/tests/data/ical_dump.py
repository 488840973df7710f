# Prints an .ics file's one item as python3-icalendar reads it, times in the machine's zone, in the
# tests' reference form.
import datetime
import sys
import icalendar

def flat(v):
    return str(v).replace("\n", "\\n")

out = []
def add(key, value):
    if value not in (None, ""):
        out.append(key + "=" + flat(value))

def local(v):
    if isinstance(v, datetime.datetime):
        if v.tzinfo is not None:
            v = v.astimezone()
        return v.strftime("%Y-%m-%dT%H:%M:%S")
    return v.isoformat()

cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
items = [c for c in cal.walk() if c.name in ("VEVENT", "VTODO") and "RECURRENCE-ID" not in c]
item = items[0]
add("kind", "task" if item.name == "VTODO" else "event")
add("uid", item.get("UID"))
add("summary", item.get("SUMMARY"))
add("description", item.get("DESCRIPTION"))
add("location", item.get("LOCATION"))
start = item.get("DTSTART")
allday = start is not None and not isinstance(start.dt, datetime.datetime)
add("allday", "yes" if allday else "")
for key, name in (("start", "DTSTART"), ("end", "DTEND"), ("due", "DUE"), ("completed", "COMPLETED")):
    if name in item:
        add(key, local(item.decoded(name)))
if "PERCENT-COMPLETE" in item:
    add("percent", str(item.get("PERCENT-COMPLETE")))
if "PRIORITY" in item and int(item.get("PRIORITY")) > 0:
    add("priority", str(item.get("PRIORITY")))
add("status", item.get("STATUS"))
if "RRULE" in item:
    r = item.get("RRULE")
    parts = ["FREQ=" + r["FREQ"][0], "INTERVAL=" + str(r.get("INTERVAL", [1])[0])]
    if "COUNT" in r:
        parts.append("COUNT=" + str(r["COUNT"][0]))
    if "UNTIL" in r:
        u = r["UNTIL"][0]
        parts.append("UNTIL=" + (u.astimezone().date() if isinstance(u, datetime.datetime) else u).isoformat())
    for key in ("BYDAY", "BYMONTHDAY", "BYMONTH", "BYSETPOS"):
        if key in r:
            parts.append(key + "=" + ",".join(str(v) for v in r[key]))
    add("rrule", ";".join(parts))
for alarm in item.walk("VALARM"):
    trigger = alarm.decoded("TRIGGER")
    add("alarm", str(int(-trigger.total_seconds() // 60)))
    break
cats = item.get("CATEGORIES")
if cats is not None:
    values = []
    for c in (cats if isinstance(cats, list) else [cats]):
        values.extend(str(v) for v in c.cats)
    add("categories", ",".join(values))
contact = item.get("CONTACT")
if isinstance(contact, list):
    contact = contact[0]
if contact is not None:
    add("contact", str(contact))
    add("contacturi", contact.params.get("ALTREP"))
add("company", item.get("X-QUORVEL-COMPANY"))
add("totalwork", item.get("X-QUORVEL-TOTAL-WORK"))
add("actualwork", item.get("X-QUORVEL-ACTUAL-WORK"))
print("\n".join(out))
