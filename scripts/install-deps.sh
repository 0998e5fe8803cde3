#!/usr/bin/env bash
# Installs what the build needs: "run" for the demonstration game alone, "web" for the browser build and its
# tests, "test" (the default) for the tests, benchmarks and fuzzing, the browser's among them. On Debian missing
# packages come from apt-get; elsewhere nothing is installed, and the script checks for each piece itself and
# names what is missing.
set -euo pipefail

set_name=${1:-test}

# Each line: the Debian package, then how to find it without dpkg (cmd <program>, pc <pkg-config module>,
# font <family>, py <module>, file <path>).
run_set=(
  "cmake cmd cmake"
  "g++ cmd c++"
  "make cmd make"
  "pkg-config cmd pkg-config"
  "libsdl2-dev pc sdl2"
  "libx11-dev pc x11"
  "libfreetype-dev pc freetype2"
  "libfontconfig-dev pc fontconfig"
  "fonts-liberation font Liberation Sans"
  "libgif-dev pc libgif"
  "libpng-dev pc libpng"
  "libsndfile1-dev pc sndfile"
  # sndfile's static link line names -lmp3lame, which libsndfile1-dev does not bring.
  "libmp3lame-dev file /usr/lib/x86_64-linux-gnu/libmp3lame.so"
)
test_set=(
  "python3 cmd python3"
  "clang cmd clang"
  "libclang-rt-14-dev cmd clang"
  "libsdl2-ttf-dev pc SDL2_ttf"
  "libgtest-dev pc gtest"
  "libgmock-dev pc gmock"
  "libbenchmark-dev pc benchmark"
  "xvfb cmd Xvfb"
  "xauth cmd xauth"
  "xdotool cmd xdotool"
  "x11-utils cmd xwininfo"
  "imagemagick cmd convert"
  "python3-pil py PIL"
  "sox cmd sox"
  "ffmpeg cmd ffmpeg"
  "gdk-pixbuf-tests file /usr/libexec/installed-tests/gdk-pixbuf"
  "golang-golang-x-image-dev file /usr/share/gocode/src/golang.org/x/image/testdata"
  "libgl1-mesa-dri file /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"
  "libglx-mesa0 file /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0"
)

# The browser build: emscripten, the source packages' tools, and the desktop packages whose versions the browser
# builds of SDL2, FreeType, libpng, zlib and giflib follow; Chromium for its tests.
web_set=(
  "cmake cmd cmake"
  "make cmd make"
  "python3 cmd python3"
  "emscripten cmd emcc"
  "dpkg-dev cmd dpkg-source"
  "chromium cmd chromium"
  "fonts-liberation font Liberation Sans"
  "libsdl2-dev pc sdl2"
  "libfreetype-dev pc freetype2"
  "libpng-dev pc libpng"
  "zlib1g-dev pc zlib"
  "libgif-dev pc libgif"
)

case "$set_name" in
  run) wanted=("${run_set[@]}") ;;
  test) wanted=("${run_set[@]}" "${test_set[@]}" "${web_set[@]}") ;;
  web) wanted=("${web_set[@]}") ;;
  *)
    echo "usage: $0 [run|test|web]" >&2
    exit 2
    ;;
esac

# True when the piece is there, found the way its line says.
present() {
  local kind=$1
  shift
  case "$kind" in
    cmd) command -v "$1" >/dev/null 2>&1 ;;
    pc) pkg-config --exists "$1" 2>/dev/null ;;
    font) fc-list "$*" 2>/dev/null | grep -q . ;;
    py) python3 -c "import $1" 2>/dev/null ;;
    file) [ -e "$1" ] ;;
  esac
}

# How a missing piece is named to the user.
describe() {
  local kind=$1
  shift
  case "$kind" in
    cmd) echo "the program $1" ;;
    pc) echo "the pkg-config module $1" ;;
    font) echo "the font $*" ;;
    py) echo "the Python module $1" ;;
    file) echo "the files at $1" ;;
  esac
}

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  missing=()
  for line in "${wanted[@]}"; do
    read -r package kind what <<<"$line"
    present "$kind" $what || missing+=("$(describe "$kind" $what) (Debian's $package)")
  done
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "no apt-get here, and these are missing; install them with your system's packages:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi

missing=()
for line in "${wanted[@]}"; do
  read -r package _ <<<"$line"
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ! -d /var/lib/apt/lists/partial ] || [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e partial -e lock)" ]; then
  $sudo apt-get update
fi
if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
