#!/usr/bin/env bash
# Runs the whole test suite several times side by side on one build, to find tests that fail under load.
#
#   scripts/soak.sh [-b build dir] [-o out dir] [-s N[@cpus]] SUITE... [-- ctest options]
#
# SUITE is label@cpus/parallel: `twocore@0,1/2` runs `taskset -c 0,1 ctest --parallel 2`, `busy@all/4` runs
# `ctest --parallel 4` on every CPU. -s adds N shells that spin (on the given CPUs) while the suites run.
# Each suite gets its own test homes, CTest logs and OCR engine folders: they are bound over the build's own in a
# private mount namespace (root, or unprivileged user namespaces). Suites go to <out dir>/<label>-<k>, k counting
# on from the suites already there, and the report at the end covers every suite in <out dir>: failures, the
# slowest tests by median within each label, and any test that took more than twice its median.
# A test still running close to its CTest timeout (at 90 %, or two minutes before, whichever is later) gets the
# stacks of its processes from the build taken with gdb before CTest kills it: <suite dir>/stacks/<test>-<pid>-*.txt,
# beside a list of its processes (without gdb, only the list).
# Exit code 0 when every suite of this call passed. `scripts/soak.sh --report <out dir>` prints the report only.
#
# The series the tests are held to, on a build made as scripts/test.sh makes it (8 CPUs):
#   scripts/soak.sh -o soak twocore@0,1/2 twocore@2,3/2 twocore@4,5/2 twocore@6,7/2
#   scripts/soak.sh -o soak -s 3@2-7 twocore@0,1/2 busy@2-7/4 busy@2-7/4
#   scripts/soak.sh -o soak -s 2 busy@all/4 busy@all/4 busy@all/4
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-test
out=$root/soak
spin=""
suites=()
report_only=0
while [ $# -gt 0 ]; do
    case $1 in
        -b) build=$(cd "$2" && pwd) || exit 2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -s) spin=$2; shift 2 ;;
        --report) report_only=1; out=$2; shift 2 ;;
        --) shift; break ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *@*/*) suites+=("$1"); shift ;;
        *) echo "soak.sh: not a suite (label@cpus/parallel): $1" >&2; exit 2 ;;
    esac
done
ctest_args=("$@")
mkdir -p "$out"
out=$(cd "$out" && pwd)

report() {
    python3 - "$out" <<'EOF'
import glob, os, re, statistics, sys
out = sys.argv[1]
runs = {}
for log in sorted(glob.glob(os.path.join(out, '*-[0-9]*', 'ctest.log'))):
    name = os.path.basename(os.path.dirname(log))
    times = {}
    for line in open(log, errors='replace'):
        m = re.search(r'Test +#\d+: (\S+) \.+\**\s*(\S.*?)\s+([0-9.]+) sec', line)
        if m:
            times[m.group(1)] = float(m.group(3))
            if 'Passed' not in m.group(2):
                print(f'{name}: {m.group(1)} {m.group(2)}')
    summary = open(os.path.join(os.path.dirname(log), 'summary.txt')).read().strip() \
        if os.path.exists(os.path.join(os.path.dirname(log), 'summary.txt')) else f'{name}: still running'
    print(summary)
    for f in sorted(glob.glob(os.path.join(os.path.dirname(log), 'stacks', '*'))):
        print(f'  {name}: taken before the timeout: {f}')
    runs[name] = times
for label in sorted({n.rsplit('-', 1)[0] for n in runs}):
    names = [n for n in runs if n.rsplit('-', 1)[0] == label]
    tests = {t for n in names for t in runs[n]}
    med = {t: statistics.median([runs[n][t] for n in names if t in runs[n]]) for t in tests}
    print(f'== {label}: {len(names)} suites; slowest by median (s), then each suite')
    for t in sorted(med, key=lambda t: -med[t])[:8]:
        each = ' '.join(f'{runs[n][t]:.0f}' if t in runs[n] else '-' for n in names)
        print(f'  {t:30s} {med[t]:7.1f}   {each}')
    for n in names:
        for t, v in sorted(runs[n].items()):
            if v > 2 * med[t] and v > 10:
                print(f'  more than twice its median: {t} in {n}: {v:.1f} s against {med[t]:.1f} s')
EOF
}

if [ $report_only = 1 ]; then report; exit 0; fi
[ ${#suites[@]} -gt 0 ] || { echo "soak.sh: no suite given (e.g. twocore@0,1/2)" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "soak.sh: no build in $build (scripts/build.sh $build ...)" >&2; exit 2; }

# Folders in the build tree that tests write to.
shared=(test-home Testing tests/ocr/framebin/PXOCR tests/ocr/driverbin/PXOCR)
for d in "${shared[@]}"; do mkdir -p "$build/$d"; done
(cd "$build" && ctest --show-only=json-v1) > "$out/.tests.json" || exit 2
command -v gdb > /dev/null || echo "soak.sh: no gdb: a test close to its timeout gets only a list of its processes" >&2
if [ "$(id -u)" = 0 ]; then ns=(unshare -m --propagation private); else ns=(unshare -rm --propagation private); fi

# Takes the stacks of the tests under ctest process $1 that come close to their timeout.
watch_hangs() {   # watch_hangs pid dir
    python3 - "$1" "$2" "$build" "$out/.tests.json" <<'PY'
import json, os, shutil, subprocess, sys, time
root, dir, build, tests_json = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
tests = []
for t in json.load(open(tests_json)).get('tests', []):
    timeout = next((p['value'] for p in t.get('properties', []) if p['name'] == 'TIMEOUT'), 1500)
    bins = [a for a in t.get('command', []) if a.startswith(build + '/bin/')]
    tests.append((t['name'], float(timeout), bins))
hz = os.sysconf('SC_CLK_TCK')
gdb = shutil.which('gdb')
taken = set()

def table():
    ps = {}
    for p in filter(str.isdigit, os.listdir('/proc')):
        try:
            stat = open(f'/proc/{p}/stat').read()
            rest = stat[stat.rindex(')') + 2:].split()
            args = open(f'/proc/{p}/cmdline', 'rb').read().split(b'\0')[:-1]
            ps[int(p)] = (int(rest[1]), int(rest[19]) / hz, [a.decode(errors='replace') for a in args])
        except (OSError, ValueError):
            pass
    return ps

def exe(pid):
    try:
        return os.readlink(f'/proc/{pid}/exe')
    except OSError:
        return ''

while os.path.exists(f'/proc/{root}'):
    ps = table()
    kids = {}
    for pid, (ppid, _, _) in ps.items():
        kids.setdefault(ppid, []).append(pid)
    def tree(pid):
        out = [pid]
        for k in kids.get(pid, []):
            out += tree(k)
        return out
    now = float(open('/proc/uptime').read().split()[0])
    ctests = [p for p in tree(root) if p in ps and os.path.basename(exe(p)) == 'ctest']
    for pid in (k for c in ctests for k in kids.get(c, [])):
        if pid in taken or pid not in ps:
            continue
        procs = [p for p in tree(pid) if p in ps]
        args = {a for p in procs for a in ps[p][2]}
        name, timeout = next(((n, t) for n, t, b in tests if b and all(a in args for a in b)),
                             (os.path.basename(ps[pid][2][-1]) if ps[pid][2] else str(pid), 1500.0))
        if now - ps[pid][1] < max(0.9 * timeout, timeout - 120):
            continue
        taken.add(pid)
        os.makedirs(os.path.join(dir, 'stacks'), exist_ok=True)
        base = os.path.join(dir, 'stacks', f'{name}-{pid}')
        with open(base + '-processes.txt', 'w') as f:
            f.write(f'{name}: running for {now - ps[pid][1]:.0f} s of {timeout:.0f} s\n')
            for p in procs:
                f.write(f'{p} {ps[p][0]} {" ".join(ps[p][2])}\n')
        print(f'{time.strftime("%T")} {name}: {now - ps[pid][1]:.0f} s of {timeout:.0f} s, stacks taken', flush=True)
        if not gdb:
            continue
        for p in procs:
            if exe(p).startswith(build + '/'):
                with open(f'{base}-{os.path.basename(exe(p))}-{p}.txt', 'w') as f:
                    try:
                        subprocess.run([gdb, '-p', str(p), '-batch', '-ex', 'thread apply all bt'], stdout=f,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=300)
                    except subprocess.TimeoutExpired:
                        f.write('gdb took more than 300 s\n')
    time.sleep(10)
PY
}

run_suite() {   # run_suite dir cpus parallel
    local dir=$1 cpus=$2 par=$3 pin=() binds="" d start rc ctest_pid took
    for d in "${shared[@]}"; do
        mkdir -p "$dir/bind/$d"
        case $d in tests/*) cp -a "$build/$d/." "$dir/bind/$d/" ;; esac   # the engine's files, not old results
        binds+="mount --bind '$dir/bind/$d' '$build/$d' && "
    done
    [ "$cpus" = all ] || pin=(taskset -c "$cpus")
    start=$(date +%s)
    "${ns[@]}" bash -c "$binds cd '$build' && exec \"\$@\"" soak \
        "${pin[@]}" ctest --output-on-failure --parallel "$par" "${ctest_args[@]}" > "$dir/ctest.log" 2>&1 &
    ctest_pid=$!
    watch_hangs "$ctest_pid" "$dir" > "$dir/watch.log" 2>&1 &
    wait "$ctest_pid"
    rc=$?
    took=$(( $(date +%s) - start ))
    wait   # the watcher ends within its poll
    echo "$(basename "$dir"): cpus $cpus, parallel $par, exit $rc, $took s," \
        "$(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$dir/ctest.log" || echo 'no result')" \
        > "$dir/summary.txt"
    return $rc
}

stop=$out/.stop-spin.$$
rm -f "$stop"
spinners=()
if [ -n "$spin" ]; then
    n=${spin%@*}; cpus=""; [ "$spin" = "$n" ] || cpus=${spin#*@}
    for _ in $(seq "$n"); do
        if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); else pin=(); fi
        "${pin[@]}" bash -c 'while [ ! -e "$1" ]; do for j in $(seq 20000); do :; done; done' spin "$stop" &
        spinners+=($!)
    done
fi

pids=()
for s in "${suites[@]}"; do
    label=${s%%@*}; rest=${s#*@}; cpus=${rest%/*}; par=${rest##*/}
    k=1; while [ -e "$out/$label-$k" ]; do k=$((k + 1)); done
    mkdir -p "$out/$label-$k"
    echo "$label-$k: cpus $cpus, parallel $par, from $(date +%T)"
    run_suite "$out/$label-$k" "$cpus" "$par" &
    pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
touch "$stop"
for p in "${spinners[@]}"; do wait "$p"; done
rm -f "$stop"
report
exit $failed
