# Prints a vCard file's mapped values as python3-vobject reads them, in the tests' reference form.
import io
import sys
import vobject

def flat(v):
    return v.replace("\n", "\\n")

def add(out, key, value):
    if value:
        out.append(key + "=" + flat(value))

def types(prop):
    found = [t.lower() for v in prop.params.get("TYPE", []) for t in v.split(",")]
    if "PREF" in prop.params and "pref" not in found:
        found.append("pref")
    return ",".join(found)

def date(v):
    v = v.replace("-", "")
    return "%s-%s-%s" % (v[0:4], v[4:6], v[6:8])

text = open(sys.argv[1], encoding="utf-8").read()
card = vobject.readOne(text)
c = card.contents
out = []
add(out, "uid", c["uid"][0].value if "uid" in c else "")
add(out, "fn", c["fn"][0].value if "fn" in c else "")
if "n" in c:
    n = c["n"][0].value
    add(out, "n", "|".join([n.family, n.given, n.additional, n.prefix, n.suffix]))
if "nickname" in c:
    # vobject's card keeps only the first item of NICKNAME's text list: its own line and list readers
    # take the logical line instead.
    for line, _ in vobject.base.getLogicalLines(io.StringIO(text)):
        name, params, raw, group = vobject.base.parseLine(line)
        if name.upper() == "NICKNAME":
            add(out, "nickname", "|".join(vobject.icalendar.stringToTextValues(raw)))
if "org" in c:
    add(out, "org", "|".join(c["org"][0].value))
add(out, "title", c["title"][0].value if "title" in c else "")
add(out, "bday", date(c["bday"][0].value) if "bday" in c else "")
add(out, "anniversary", date(c["anniversary"][0].value) if "anniversary" in c else "")
for p in c.get("tel", []):
    add(out, "tel", types(p) + "/" + p.value)
for p in c.get("email", []):
    add(out, "email", types(p) + "/" + p.value)
for p in c.get("adr", []):
    a = p.value
    add(out, "adr", types(p) + "/" + "|".join([a.box, a.extended, a.street, a.city, a.region, a.code, a.country]))
for p in c.get("related", []):
    add(out, "related", types(p) + "/" + p.value)
if "rev" in c:
    v = c["rev"][0].value
    add(out, "rev", "%s-%s-%sT%s:%s:%sZ" % (v[0:4], v[4:6], v[6:8], v[9:11], v[11:13], v[13:15]))
print("\n".join(out))
