#!/usr/bin/env bash
# Builds SDL2, FreeType, libpng (with zlib) and giflib for the browser, once per machine: from Debian's source
# packages of the versions the desktop build uses, with emcmake, into the user's cache folder keyed by those
# versions and emscripten's. Prints the prefix the libraries are installed under.
set -euo pipefail

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/vantel-web
version_of() { dpkg-query -W -f='${Version}' "$1"; }
sdl_version=$(version_of libsdl2-dev)
freetype_version=$(version_of libfreetype-dev)
png_version=$(version_of libpng-dev)
zlib_version=$(version_of zlib1g-dev)
gif_version=$(version_of libgif-dev)
emscripten_version=$(version_of emscripten)
key="sdl2-${sdl_version}_freetype-${freetype_version}_png-${png_version}_zlib-${zlib_version}_gif-${gif_version}"
key="${key}_emscripten-${emscripten_version}"
key=${key//[^A-Za-z0-9._-]/_}
prefix=$cache_root/$key
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vantel-web-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# apt-get source wants deb-src entries: they are made here, in a private state folder, from the machine's own
# deb entries, so that no system setting changes.
state=$work/apt
mkdir -p "$state/lists/partial" "$state/sources.list.d"
: >"$state/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$state/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$state/sources.list.d/$(basename "$sources")"
done
apt_private=(-o "Dir::State::Lists=$state/lists" -o "Dir::Etc::SourceList=$state/sources.list"
  -o "Dir::Etc::SourceParts=$state/sources.list.d" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
echo "fetching the source packages of SDL2, FreeType, libpng, zlib and giflib" >&2
apt-get "${apt_private[@]}" update -qq >&2
# The security archive keeps only the newest source of each package: the same upstream release, which is
# taken when the installed version's own source is gone.
fetch_source() {
  (cd "$work" && { apt-get "${apt_private[@]}" source -qq "$1=$2" 2>/dev/null || apt-get "${apt_private[@]}" source -qq "$1"; } >&2)
}
fetch_source libsdl2 "$sdl_version"
fetch_source freetype "$freetype_version"
fetch_source libpng1.6 "$png_version"
fetch_source zlib "$zlib_version"
fetch_source giflib "$gif_version"

jobs=$(nproc)
stage=$work/prefix
source_dir() { find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1; }

echo "building SDL2 for the browser" >&2
emcmake cmake -S "$(source_dir libsdl2)" -B "$work/build-sdl" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >&2
cmake --build "$work/build-sdl" -j "$jobs" >&2
cmake --install "$work/build-sdl" >&2

echo "building zlib and libpng for the browser" >&2
# Debian's zlib source lacks files its CMake build names, so its library's own sources are compiled directly.
zlib_dir=$(source_dir zlib)
mkdir -p "$work/build-zlib" "$stage/lib" "$stage/include"
(cd "$work/build-zlib" && for source in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
  inflate inftrees trees uncompr zutil; do emcc -O2 -c "$zlib_dir/$source.c" -o "$source.o"; done && emar rcs libz.a ./*.o)
cp "$work/build-zlib/libz.a" "$stage/lib/"
cp "$zlib_dir/zconf.h" "$zlib_dir/zlib.h" "$stage/include/"
emcmake cmake -S "$(source_dir libpng1.6)" -B "$work/build-png" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
  -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR="$stage/include" \
  -DZLIB_LIBRARY="$stage/lib/libz.a" >&2
cmake --build "$work/build-png" -j "$jobs" >&2
cmake --install "$work/build-png" >&2

# FreeType reads compressed fonts with the same zlib, rather than with a copy of its own that would clash.
echo "building FreeType for the browser" >&2
emcmake cmake -S "$(source_dir freetype)" -B "$work/build-freetype" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage" \
  -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$stage/include" \
  -DZLIB_LIBRARY="$stage/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/build-freetype" -j "$jobs" >&2
cmake --install "$work/build-freetype" >&2

echo "building giflib for the browser" >&2
gif_dir=$(source_dir giflib)
(cd "$gif_dir" && emmake make -j "$jobs" libgif.a >&2)
cp "$gif_dir/libgif.a" "$stage/lib/"
cp "$gif_dir/gif_lib.h" "$stage/include/"

# Moved into place whole, so that a build cut short leaves no half-made prefix behind.
mkdir -p "$cache_root"
rm -rf "$prefix"
mv "$stage" "$prefix"
touch "$prefix/.done"
echo "$prefix"
