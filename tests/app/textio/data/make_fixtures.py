# Writes the import fixtures: the same four students as other programs save them.
import csv

header = ["Student ID", "First Name", "Last Name", "Gender", "Date of Birth", "Home City", "Attendance", "Opt Back Dec 1"]
rows = [
    ["S001", "Zoë", "O'Brien", "F", "03/15/2001", "Springfield, IL", "172", "3.5"],
    ["S002", "José", "Núñez", "M", "11/02/2000", "Montréal", "180", "-1.25"],
    ["S003", 'Ann "Annie"', "Smith", "F", "01/01/1999", "Paris", "", "10"],
    ["S004", "Émile", "Côté", "M", "12/31/2001", "Québec", "0", "0.05"],
]

# A spreadsheet program: byte-order mark, CRLF, every field quoted.
with open("spreadsheet.csv", "w", encoding="utf-8-sig", newline="") as f:
    csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator="\r\n").writerows([header] + rows)

# Python's csv module with its defaults.
with open("python.csv", "w", encoding="utf-8", newline="") as f:
    csv.writer(f).writerows([header] + rows)

# Tab-separated text, LF line ends.
with open("tabs.txt", "w", encoding="utf-8", newline="") as f:
    csv.writer(f, delimiter="\t", lineterminator="\n").writerows([header] + rows)

# Windows-1252, CRLF.
with open("cp1252.csv", "w", encoding="cp1252", newline="") as f:
    csv.writer(f, lineterminator="\r\n").writerows([header] + rows)

# No header row, LF, and no line break after the last row.
with open("noheader.csv", "w", encoding="utf-8", newline="") as f:
    text = "".join(",".join('"%s"' % v.replace('"', '""') if any(c in v for c in ',"') else v for v in r) + "\n" for r in rows)
    f.write(text.rstrip("\n"))
