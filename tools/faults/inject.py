#!/usr/bin/env python3
"""Fault injection: applies single-point faults one at a time to a copy of the project,
rebuilds it, runs CTest, and reports which faults no test noticed.

    tools/faults/inject.py [--faults tools/faults/faults.tsv] [--only ID[,ID...]]
                           [--work /var/tmp/velquor-faults] [--jobs 2]

The faults file has one fault a line, tab-separated: an id, the file (from the project's
root), the exact text to replace (it must occur once in that file), its replacement, and
what the fault does. "\\t" in a text stands for a tab. Lines starting with # are comments.

The copy is the work tree as it is (tracked files, with uncommitted changes), in
<work>/src, built once in <work>/build; each fault is applied there, built and tested,
and taken back out. A fault that does not build is reported as such (a fault list to
mend, not a catch). Exit status 0 where every fault was caught, 1 where any survived or
could not be applied.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_faults(path):
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5:
                sys.exit("%s:%d: expected 5 tab-separated fields, found %d" % (path, number, len(fields)))
            fault_id, file, text, replacement, what = fields
            faults.append({"id": fault_id, "file": file, "text": text.replace("\\t", "\t"),
                           "replacement": replacement.replace("\\t", "\t"), "what": what})
    return faults


def copy_tree(work):
    source = os.path.join(work, "src")
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True, capture_output=True).stdout
    wanted = {name for name in files.decode().split("\0") if name}
    for name in sorted(wanted):
        src = os.path.join(ROOT, name)
        dst = os.path.join(source, name)
        if not os.path.isfile(src):
            continue  # deleted in the work tree
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if not os.path.exists(dst) or open(src, "rb").read() != open(dst, "rb").read():
            shutil.copy(src, dst)  # a new time, so that the build sees the change
    return source


def run(command, cwd, log):
    with open(log, "w") as out:
        return subprocess.run(command, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--faults", default=os.path.join(ROOT, "tools", "faults", "faults.tsv"))
    parser.add_argument("--only", default="")
    parser.add_argument("--work", default="/var/tmp/velquor-faults")
    parser.add_argument("--jobs", default=str(min(os.cpu_count() or 2, 2)))
    args = parser.parse_args()

    faults = read_faults(args.faults)
    if args.only:
        wanted = set(args.only.split(","))
        faults = [f for f in faults if f["id"] in wanted]
    os.makedirs(args.work, exist_ok=True)
    source = copy_tree(args.work)
    build = os.path.join(args.work, "build")
    logs = os.path.join(args.work, "logs")
    os.makedirs(logs, exist_ok=True)

    # Every fault must apply to the project as it is, before anything is built.
    problems = []
    for f in faults:
        path = os.path.join(source, f["file"])
        if not os.path.isfile(path):
            problems.append("%s: no file %s" % (f["id"], f["file"]))
            continue
        count = open(path, encoding="utf-8").read().count(f["text"])
        if count != 1:
            problems.append("%s: the text occurs %d times in %s" % (f["id"], count, f["file"]))
    if problems:
        print("\n".join(problems))
        return 1

    configure = ["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=ON"]
    ctest = ["ctest", "--test-dir", build, "-j", args.jobs, "--timeout", "300"]
    print("building the copy in %s" % build, flush=True)
    if run(configure, source, os.path.join(logs, "configure.log")) != 0 or \
            run(["cmake", "--build", build, "-j", args.jobs], source, os.path.join(logs, "build.log")) != 0:
        print("the project does not build; see %s" % logs)
        return 1
    if run(ctest, source, os.path.join(logs, "tests.log")) != 0:
        print("the tests fail without any fault; see %s" % os.path.join(logs, "tests.log"))
        return 1

    results = []
    for f in faults:
        path = os.path.join(source, f["file"])
        original = open(path, encoding="utf-8").read()
        start = time.time()
        with open(path, "w", encoding="utf-8") as out:
            out.write(original.replace(f["text"], f["replacement"], 1))
        log = os.path.join(logs, f["id"] + ".log")
        try:
            if run(["cmake", "--build", build, "-j", args.jobs], source, log) != 0:
                outcome = "does not build"
            else:
                outcome = "caught" if run(ctest + ["--output-on-failure"], source, log) != 0 else "SURVIVED"
        finally:
            with open(path, "w", encoding="utf-8") as out:
                out.write(original)
        results.append((f, outcome))
        print("%-6s %-14s %5.0f s  %s: %s" % (f["id"], outcome, time.time() - start, f["file"], f["what"]), flush=True)
    # Build the copy as it was, so that a later run starts from a clean state.
    run(["cmake", "--build", build, "-j", args.jobs], source, os.path.join(logs, "restore.log"))

    print()
    print("| fault | file | what | result |")
    print("|---|---|---|---|")
    for f, outcome in results:
        print("| %s | %s | %s | %s |" % (f["id"], f["file"], f["what"], outcome))
    caught = sum(1 for _, o in results if o == "caught")
    print("\n%d of %d faults caught" % (caught, len(results)))
    return 0 if caught == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
