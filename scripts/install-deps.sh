#!/usr/bin/env bash
# Installs every system package the build, the program and the tests need.
# Idempotent: packages already present are left alone; nothing is fetched when all are there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # a fast linker (CMake takes mold or lld when present)
  lld
  # Qt 5
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools qtmultimedia5-dev libqt5svg5-dev libqt5opengl5-dev
  libqt5multimedia5-plugins qt5-image-formats-plugins libqt5svg5 libqt5sql5-sqlite
  # Qt's own texts (file dialogs, standard buttons) in the user languages
  qttranslations5-l10n
  # OpenCV, FFmpeg, Tesseract
  libopencv-dev libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libavdevice-dev libavfilter-dev libswresample-dev ffmpeg
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-eng tesseract-ocr-chi-sim
  # OCR models of the ten user languages
  tesseract-ocr-chi-tra tesseract-ocr-spa tesseract-ocr-deu tesseract-ocr-kor tesseract-ocr-fra tesseract-ocr-ita
  tesseract-ocr-nld tesseract-ocr-tur
  # network camera simulator
  libgstrtspserver-1.0-dev libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-tools
  # V4L2 headers
  libv4l-dev
  # OpenGL under Xvfb (Mesa llvmpipe) for the frame renderers' tests
  libgl1-mesa-dri libgl-dev
  # the desktop's opener of files and folders (xdg-open)
  xdg-utils
  # fonts: the UI's Latin and CJK families with real bold faces, CJK beside them, "Arial"
  fonts-noto-core fonts-noto-cjk fonts-wqy-microhei fonts-liberation2
  # display for whole-program tests
  xvfb xauth x11-utils imagemagick xdotool
  # rendering written PDF pages in the tests
  poppler-utils
  # the whole-program tests' window managers: our own (xcb) and openbox
  libxcb1-dev openbox
  # JPEG encoding of captures (libjpeg-turbo)
  libjpeg62-turbo-dev
  # the OCR engine's DOCX writer (zip) and the XLS reader of its tests
  libzip-dev python3-xlrd
  # benchmarks
  libbenchmark-dev
  # fuzz targets (libFuzzer with the sanitizers)
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
