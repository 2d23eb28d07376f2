#!/usr/bin/env python3
"""verilune-cli check --json gives one JSON object per file, which tools can read."""
import json
import os
import subprocess
import sys

program, data = os.path.abspath(sys.argv[1]), sys.argv[2]
files = ["complete.dtf", "contradiction.dtf", "discount.dtf", "reduced.dtf", "missing.dtf"]
run = subprocess.run([program, "check", "--json", *files], cwd=data, capture_output=True)
assert run.returncode == 2, run
objects = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
assert [o["file"] for o in objects] == files, objects

complete, contradiction, discount, reduced, missing = objects
assert complete == {"file": "complete.dtf", "conditions": 2, "rules": 4, "consistent": True,
                    "contradiction": None, "complete": True, "incomplete": []}, complete
assert contradiction["consistent"] is False and contradiction["contradiction"] == [0, 1]
assert contradiction["complete"] is True and contradiction["rules"] == 3
assert discount["consistent"] is True and discount["incomplete"] == [2], discount
assert reduced["rules"] == 3 and reduced["conditions"] == 2, reduced
assert missing == {"file": "missing.dtf", "error": "Cannot open file missing.dtf."}, missing

# A file name that is not UTF-8 still makes valid JSON.
run = subprocess.run([program, "check", "--json", b"caf\xe9\n\".dtf"], cwd=data,
                     capture_output=True)
(odd,) = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
assert odd["file"] == "caf\ufffd\n\".dtf", odd
print("check --json: every object parses")
