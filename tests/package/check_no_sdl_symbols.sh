#!/usr/bin/env bash
# A library built without SDL leaves no SDL symbol for the link to find: nm names none among its undefined
# ones, and names FreeType's, so that the check cannot pass by reading nothing.
#   check_no_sdl_symbols.sh <nm> <library>
set -euo pipefail
undefined=$("$1" -u "$2")
if ! grep -q 'FT_Init_FreeType' <<<"$undefined"; then
  echo "$2: nm -u names no FreeType symbol; the check would prove nothing" >&2
  exit 1
fi
if grep -w 'SDL_[A-Za-z0-9_]*' <<<"$undefined" >&2; then
  echo "$2 needs the SDL symbols above" >&2
  exit 1
fi
echo "$2: no SDL symbol"
