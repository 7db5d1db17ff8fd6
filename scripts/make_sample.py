#!/usr/bin/env python3
"""Writes a synthetic district to try JOV with: one comma-separated file per school year
("district_2021.csv", ...), the same students moving up a grade each year, with the columns a
district keeps and a few missing values. Every name and number is made up.

Usage: python3 scripts/make_sample.py [folder] [--students N] [--years FIRST LAST] [--seed S]
"""
import argparse
import csv
import datetime
import os
import random

FIRST_NAMES_F = ["Emma", "Olivia", "Ava", "Sophia", "Isabella", "Mia", "Amelia", "Harper", "Evelyn", "Abigail",
                 "Emily", "Ella", "Grace", "Chloe", "Camila", "Lily", "Zoey", "Nora", "Maya", "Aaliyah",
                 "Ximena", "Priya", "Mei", "Fatima", "Lucía", "Zoë", "Hannah", "Layla", "Riley", "Aria"]
FIRST_NAMES_M = ["Liam", "Noah", "Oliver", "Elijah", "James", "William", "Benjamin", "Lucas", "Henry", "Mason",
                 "Ethan", "Daniel", "Jacob", "Logan", "Jackson", "Sebastian", "Mateo", "Jack", "Owen", "Wyatt",
                 "José", "Arjun", "Wei", "Omar", "Diego", "Malik", "Caleb", "Isaac", "Ryan", "Nathan"]
LAST_NAMES = ["Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
              "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
              "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
              "Walker", "Young", "Allen", "King", "Wright", "Scott", "Torres", "Nguyen", "Hill", "Flores",
              "O'Brien", "Patel", "Kim", "Chen", "Núñez", "Côté", "Okafor", "Kowalski", "Schmidt", "Rossi"]
SCHOOLS = ["Lincoln Elementary", "Washington Elementary", "Jefferson Elementary", "Roosevelt Middle",
           "Franklin Middle", "Kennedy High"]
ETHNICITY = [("White", 48), ("Hispanic", 26), ("Black", 14), ("Asian", 7), ("Two or More", 4), ("Native American", 1)]
LUNCH = [("Paid", 58), ("Free", 32), ("Reduced", 10)]
LEVELS = ["Below Basic", "Basic", "Proficient", "Advanced"]

HEADER = ["Student ID", "First Name", "Last Name", "Gender", "Date of Birth", "Ethnicity", "School", "Grade",
          "Lunch Status", "English Learner", "Special Education", "Days Attended", "Reading Score",
          "Math Score", "Reading Level", "Math Level", "GPA"]


def weighted(rng, choices):
    return rng.choices([c for c, _ in choices], weights=[w for _, w in choices])[0]


def school_of(grade, home):
    if grade <= 5:
        return SCHOOLS[home % 3]
    if grade <= 8:
        return SCHOOLS[3 + home % 2]
    return SCHOOLS[5]


def level_of(score):
    return LEVELS[0 if score < 300 else 1 if score < 350 else 2 if score < 400 else 3]


def make_students(rng, count, first_year, entering=None, start=0):
    students = []
    for number in range(start, start + count):
        gender = rng.choice("FM")
        # Those entering later are given the grade that makes them first graders in their year.
        grade = rng.randint(1, 12) if entering is None else 1 - (entering - first_year)
        born = datetime.date(first_year - grade - 6, 1, 1) + datetime.timedelta(days=rng.randint(0, 364))
        lunch = weighted(rng, LUNCH)
        ability = rng.gauss(0, 1) - (0.35 if lunch != "Paid" else 0)
        students.append({
            "id": "S%06d" % (100001 + number),
            "first": rng.choice(FIRST_NAMES_F if gender == "F" else FIRST_NAMES_M),
            "last": rng.choice(LAST_NAMES),
            "gender": gender,
            "born": born,
            "ethnicity": weighted(rng, ETHNICITY),
            "home": rng.randrange(6),
            "grade": grade,
            "lunch": lunch,
            "ell": "Y" if rng.random() < 0.12 else "N",
            "sped": "Y" if rng.random() < 0.11 else "N",
            "ability": ability,
        })
    return students


def year_rows(rng, students, year, first_year):
    rows = []
    for s in students:
        grade = s["grade"] + (year - first_year)
        if grade < 1 or grade > 12:
            continue
        # Scores grow with the grade and a little with each year of teaching.
        growth = (grade - 1) * 8 + (year - first_year) * 3
        reading = round(340 + growth + 38 * (s["ability"] + rng.gauss(0, 0.45)))
        math = round(335 + growth + 40 * (0.8 * s["ability"] + rng.gauss(0, 0.6)))
        reading = min(max(reading, 200), 500)
        math = min(max(math, 200), 500)
        attended = min(180, max(120, round(171 + 5 * s["ability"] + rng.gauss(0, 5))))
        gpa = "%.2f" % min(4.0, max(0.5, 2.8 + 0.55 * s["ability"] + rng.gauss(0, 0.3))) if grade >= 6 else ""
        row = [s["id"], s["first"], s["last"], s["gender"], s["born"].strftime("%m/%d/%Y"), s["ethnicity"],
               school_of(grade, s["home"]), str(grade), s["lunch"], s["ell"], s["sped"], str(attended),
               str(reading), str(math), level_of(reading), level_of(math), gpa]
        # A few students missed a test or have no attendance record.
        for column in (11, 12, 13):
            if rng.random() < 0.02:
                row[column] = ""
                if column in (12, 13):
                    row[column + 2] = ""
        rows.append(row)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="sample")
    parser.add_argument("--students", type=int, default=3000)
    parser.add_argument("--years", type=int, nargs=2, default=[2021, 2024], metavar=("FIRST", "LAST"))
    parser.add_argument("--seed", type=int, default=18)
    args = parser.parse_args()
    first, last = args.years
    if last < first or args.students < 1:
        parser.error("need at least one student and a first year not after the last")

    rng = random.Random(args.seed)
    students = make_students(rng, args.students, first)
    # A new first grade each year keeps the district's size.
    for year in range(first + 1, last + 1):
        students += make_students(rng, args.students // 12, first, year, len(students))
    os.makedirs(args.folder, exist_ok=True)
    for year in range(first, last + 1):
        path = os.path.join(args.folder, "district_%d.csv" % year)
        rows = year_rows(rng, students, year, first)
        with open(path, "w", encoding="utf-8", newline="") as f:
            csv.writer(f, lineterminator="\r\n").writerows([HEADER] + rows)
        print("%s: %d students" % (path, len(rows)))


if __name__ == "__main__":
    main()
