#!/usr/bin/env bash
# Writes the seed corpora of the PNG and compressed-sound fuzz targets into fuzz/corpus/png/ and
# fuzz/corpus/coded_sound/: files PIL, ImageMagick, sox and ffmpeg write, and copies cut short. Run from anywhere
# with those tools on the PATH and the system Python.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
png="$here/corpus/png"
sound="$here/corpus/coded_sound"
mkdir -p "$png" "$sound"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$here/../tests/display/fixtures/make_png_fixtures.py" "$scratch"
for f in pil-rgba8 pil-palette2 pil-palette-trns pil-grey16 pil-grey1 pil-rgb-trns im-rgba16-adam7 im-greyalpha16 \
  im-palette-adam7 im-grey4; do
  cp "$scratch/$f.png" "$png/"
done
head -c 40 "$scratch/pil-rgba8.png" > "$png/cut-in-data.png"
head -c 24 "$scratch/pil-rgba8.png" > "$png/header-only.png"

tone() { ffmpeg -loglevel error -y -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=0.05" -c:a libmp3lame "$@"; }
sox -D -R -r 8000 -n -c 1 "$sound/sox-mono.ogg" synth 0.05 sine 440
sox -D -R -r 8000 -n -b 16 -c 2 "$sound/sox-stereo.flac" synth 0.05 sine 440
tone "$sound/ffmpeg-mono.mp3"
tone -id3v2_version 0 -write_xing 0 "$sound/ffmpeg-bare.mp3"
sox -D -R -r 8000 -n -b 16 -c 3 "$sound/three-channels.flac" synth 0.01 sine 440
head -c 200 "$sound/sox-mono.ogg" > "$sound/cut-ogg.ogg"
head -c 100 "$sound/sox-stereo.flac" > "$sound/cut-flac.flac"
