#!/usr/bin/env bash
# Runs the built program from a build tree: scripts/demo.sh <build dir>
# With a camera attached (/dev/video*) the program runs as it is. Without one, the network
# camera simulator is started on free loopback ports and the program is pointed at it through a
# settings file in a temporary data folder, so the live picture shows at once and the user's own
# settings stay as they are. Pictures, videos and the daily log still go to the user's data folder.
# SIGTERM or SIGINT to this script is passed on to the program; the simulator stops after it.
# A language change restarts the program: it ends with the exit code this script names in
# LUMADESK_RESTART_EXIT_CODE and the script starts it again, so the script lasts as long as the
# program does and its signals always reach the program that runs.
set -euo pipefail
build=$1
bin="$build/bin"
restart_code=75

program=""
stopping=""
# A signal goes on to the program, which closes in order; until the program runs, it ends the
# script.
on_signal() {
  stopping=1
  if [ -n "$program" ]; then
    kill -s "$1" "$program" 2>/dev/null || true
  else
    exit $((128 + $(kill -l "$1")))
  fi
}

# Runs the program (in a session of its own, so that a Ctrl+C in the terminal reaches only this
# script) until it ends other than by a restart; returns its exit code.
run_program() {
  local status
  while :; do
    LUMADESK_RESTART_EXIT_CODE=$restart_code setsid "$bin/lumadesk" &
    program=$!
    # A signal that came while the program was being started again is passed on too.
    if [ -n "$stopping" ]; then kill -TERM "$program" 2>/dev/null || true; fi
    # A trapped signal ends a wait early; wait again until the program itself has ended.
    while :; do
      status=0
      wait "$program" || status=$?
      kill -0 "$program" 2>/dev/null || break
    done
    if [ "$status" -ne "$restart_code" ] || [ -n "$stopping" ]; then
      break
    fi
    echo "demo: restarting the program"
  done
  program=""
  return "$status"
}

user_data="${XDG_DATA_HOME:-$HOME/.local/share}/lumadesk"
log="$user_data/other/log_$(date +%Y%m%d).txt"

if compgen -G "/dev/video*" >/dev/null || [ -n "${LUMADESK_TEST_CAMERAS:-}" ]; then
  echo "demo: running with your own settings ($user_data/ini/application.ini); the log goes to $log"
  trap 'on_signal TERM' TERM
  trap 'on_signal INT' INT
  status=0
  run_program || status=$?
  exit $status
fi

mkdir -p "$user_data/photo" "$user_data/video" "$user_data/other"
demo_home=$(mktemp -d -t lumadesk-demo.XXXXXX)
mkdir -p "$demo_home/lumadesk/ini"
# The program keeps its daily log in <data folder>/other: that is the user's own log folder.
ln -s "$user_data/other" "$demo_home/lumadesk/other"

sim=""
cleanup() {
  trap - TERM INT
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill -TERM "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  if [ -n "$sim" ]; then
    kill -TERM "$sim" 2>/dev/null || true
    wait "$sim" 2>/dev/null || true
  fi
  rm -rf "$demo_home"
}
trap cleanup EXIT
trap 'on_signal TERM' TERM
trap 'on_signal INT' INT

# The simulator runs in a session of its own, like the program, so that a Ctrl+C in the terminal
# reaches only this script, which hands it to the program and stops the simulator after it.
# Port 0: the simulator takes free loopback ports and prints them.
setsid "$bin/lumadesk-camerasim" --address 127.0.0.1 --control-port 0 --rtsp-port 0 --lifetime 0 --quiet \
  >"$demo_home/camerasim.log" 2>&1 &
sim=$!

rtsp_port=""
control_port=""
for _ in $(seq 1 300); do
  rtsp_port=$(sed -n 's|.*rtsp listening on rtsp://[0-9.]*:\([0-9]*\)/.*|\1|p' "$demo_home/camerasim.log")
  control_port=$(sed -n 's|.*control listening on [0-9.]*:\([0-9]*\).*|\1|p' "$demo_home/camerasim.log")
  if [ -n "$rtsp_port" ] && [ -n "$control_port" ]; then break; fi
  if ! kill -0 "$sim" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$rtsp_port" ] || [ -z "$control_port" ]; then
  echo "demo: the camera simulator did not start:" >&2
  cat "$demo_home/camerasim.log" >&2
  exit 1
fi

cat > "$demo_home/lumadesk/ini/application.ini" <<INI
[path]
photo=$user_data/photo/
video=$user_data/video/

[wificamera]
rtspurl=rtsp://admin:admin@127.0.0.1:$rtsp_port/stream/main
controlport=$control_port
INI

echo "demo: no camera attached; showing the simulated network camera"
echo "demo: pictures go to $user_data/photo, the log to $log"
status=0
XDG_DATA_HOME="$demo_home" run_program || status=$?
exit $status
