#!/usr/bin/env bash
# Runs the built program from a build tree: scripts/demo.sh <build dir>
# With a camera attached (/dev/video*) the program runs as it is. Without one, the network
# camera simulator is started on loopback and the program is pointed at it through a settings
# file in a temporary data folder, so the live picture shows at once.
set -euo pipefail
build=$1
bin="$build/bin"

if compgen -G "/dev/video*" >/dev/null || [ -n "${LUMADESK_TEST_CAMERAS:-}" ]; then
  exec "$bin/lumadesk"
fi

# Pictures and videos taken in the demo stay in the user's usual folders.
user_data="${XDG_DATA_HOME:-$HOME/.local/share}/lumadesk"
mkdir -p "$user_data/photo" "$user_data/video"
demo_home=$(mktemp -d -t lumadesk-demo.XXXXXX)
mkdir -p "$demo_home/lumadesk/ini"
cat > "$demo_home/lumadesk/ini/application.ini" <<INI
[path]
photo=$user_data/photo/
video=$user_data/video/

[wificamera]
rtspurl=rtsp://admin:admin@127.0.0.1:8554/stream/main
INI

"$bin/lumadesk-camerasim" --address 127.0.0.1 --control-port 5324 --rtsp-port 8554 --lifetime 0 --quiet \
  >"$demo_home/camerasim.log" 2>&1 &
sim=$!
cleanup() {
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  rm -rf "$demo_home"
}
trap cleanup EXIT INT TERM

# The simulator answers on its control port once it is up.
for _ in $(seq 1 50); do
  if grep -q "rtsp listening" "$demo_home/camerasim.log" 2>/dev/null; then break; fi
  if ! kill -0 "$sim" 2>/dev/null; then
    echo "demo: the camera simulator did not start:" >&2
    cat "$demo_home/camerasim.log" >&2
    exit 1
  fi
  sleep 0.1
done

echo "demo: no camera attached; showing the simulated network camera (pictures go to $user_data/photo)"
status=0
XDG_DATA_HOME="$demo_home" "$bin/lumadesk" || status=$?
exit $status
