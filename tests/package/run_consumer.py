#!/usr/bin/env python3
"""The package as a game developer meets it: install it into a folder, then build the tiny game outside the
source tree against it and run it headless for a few frames.

  run_consumer.py install <build> <prefix> <libdir>
  run_consumer.py find_package|pkg-config|add_subdirectory|shared <work> <prefix> <libdir> <source> <c++> [flags]

`flags` go to the game's compile and link (the sanitizers, when the framework was built with them). `shared`
first builds the framework from `source` as a shared library and installs that into <work>/installed, in place
of <prefix>, then builds the game with find_package.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "examples"))
from headless_game import Picture, close, pointer_script, run_headless  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
ORANGE = (251, 103, 4)
WHITE = (255, 255, 255)

SCRIPT = pointer_script(200, 150)

# The libraries the framework links privately: no installed header may include theirs, as a game is not
# given their include folders.
PRIVATE_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](SDL|X11/|ft2build|freetype|fontconfig/)', re.M)
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def run(command, **kwargs):
    done = subprocess.run([str(c) for c in command], capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(map(str, command))} failed with {done.returncode}:\n{done.stdout}{done.stderr}")
    return done


def install(build, prefix, libdir):
    """Installs the build and checks that what a game needs is there, and the test hooks are not."""
    if prefix.exists():
        shutil.rmtree(prefix)
    run(["cmake", "--install", build, "--prefix", prefix])
    wanted = ["include/vantel/vantel.h", "include/vantel/vantel_version.h", "include/vantel/draw/sprites.h",
              f"{libdir}/cmake/vantel/vantelConfig.cmake", f"{libdir}/cmake/vantel/vantelConfigVersion.cmake",
              f"{libdir}/cmake/vantel/vantelTargets.cmake", f"{libdir}/pkgconfig/vantel.pc", "bin/vantel-demo",
              "bin/vantel-shot-compare", "bin/vantel-page-run", f"{libdir}/cmake/vantel/VantelReplayTest.cmake",
              f"{libdir}/cmake/vantel/vantel_replay_run.cmake",
              "share/vantel/data/button.bmp"]
    missing = [w for w in wanted if not (prefix / w).exists()]
    unwanted = [u for u in ["include/vantel/platform/testing/hooks.h", "include/vantel/app/demo"]
                if (prefix / u).exists()]
    if missing or unwanted:
        raise SystemExit(f"installed tree: missing {missing}, unwanted {unwanted}")
    check_headers(prefix / "include" / "vantel")
    check_version_rule(prefix / libdir / "cmake/vantel/vantelConfigVersion.cmake")


def check_headers(include):
    """The installed headers are exactly those that vantel.h reaches, all there, and none includes a header of a
    privately linked library."""
    reached, todo, faults = set(), ["vantel.h"], []
    while todo:
        header = todo.pop()
        if header in reached:
            continue
        reached.add(header)
        if not (include / header).exists():
            faults.append(f"{header} is included but not installed")
            continue
        text = (include / header).read_text()
        faults += [f"{header} includes <{m.group(1)}...>" for m in PRIVATE_INCLUDE.finditer(text)]
        todo += QUOTED_INCLUDE.findall(text)
    installed = {str(h.relative_to(include)) for h in include.rglob("*") if h.is_file()}
    faults += [f"{extra} is installed, but vantel.h does not reach it" for extra in sorted(installed - reached)]
    if faults:
        raise SystemExit("installed headers:\n  " + "\n  ".join(faults))


def check_version_rule(version_file):
    """find_package accepts a request for any version of the same major number up to this one, no other."""
    wrong = []
    for requested, accepted in (("0.1", True), ("0.0.3", True), ("0.2", False), ("1.0", False)):
        probe = pathlib.Path(tempfile.mkdtemp()) / "probe-version.cmake"
        probe.write_text(f'set(PACKAGE_FIND_VERSION "{requested}")\n'
                         f'string(REPLACE "." ";" parts "{requested}")\n'
                         'list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)\n'
                         f'include("{version_file}")\n'
                         'message("${PACKAGE_VERSION_COMPATIBLE}")\n')
        said = run(["cmake", "-P", probe]).stderr.strip()
        shutil.rmtree(probe.parent)
        if (said in ("TRUE", "1", "ON")) != accepted:
            wrong.append(f"a request for {requested} is {'refused' if accepted else 'accepted'}")
    if wrong:
        raise SystemExit("vantelConfigVersion.cmake: " + "; ".join(wrong))


def build_shared(source, work, libdir, cxx, flags):
    """Builds and installs the framework as a shared library; the prefix it went into."""
    build, prefix = work / "vantel-shared", work / "installed"
    run(["cmake", "-S", source, "-B", build, "-DBUILD_SHARED_LIBS=ON", "-DVANTEL_BUILD_TESTS=OFF",
         "-DVANTEL_BUILD_BENCHMARKS=OFF", f"-DCMAKE_CXX_COMPILER={cxx}", f"-DCMAKE_CXX_FLAGS={flags}",
         f"-DCMAKE_SHARED_LINKER_FLAGS={flags}", f"-DCMAKE_EXE_LINKER_FLAGS={flags}"])
    run(["cmake", "--build", build, "-j", str(os.cpu_count() or 2)])
    install(build, prefix, libdir)
    if not (prefix / libdir / "libvantel.so.0").is_symlink():
        raise SystemExit("the shared library has no libvantel.so.0 (SOVERSION) link")
    return prefix


def build_game(mode, game, prefix, libdir, source, cxx, flags):
    """Builds the tiny game in `game`; the executable."""
    if mode == "pkg-config":
        env = dict(os.environ, PKG_CONFIG_PATH=str(prefix / libdir / "pkgconfig"))
        run(["make", "-C", game, f"CXX={cxx}", f"CXXFLAGS={flags}", f"LDFLAGS={flags}"], env=env)
        return game / "tiny-game"
    located = [f"-DVANTEL_SOURCE_DIR={source}"] if mode == "add_subdirectory" else [f"-DCMAKE_PREFIX_PATH={prefix}"]
    run(["cmake", "-S", game, "-B", game / "build", f"-DCMAKE_CXX_COMPILER={cxx}", f"-DCMAKE_CXX_FLAGS={flags}",
         f"-DCMAKE_EXE_LINKER_FLAGS={flags}", *located])
    run(["cmake", "--build", game / "build", "-j", str(os.cpu_count() or 2)])
    return game / "build" / "tiny-game"


def check_nothing_installed(build, work):
    """A game that builds the framework inside itself installs none of it; a list of what is wrong."""
    prefix = work / "game-installed"
    run(["cmake", "--install", build, "--prefix", prefix])
    files = sorted(str(f.relative_to(prefix)) for f in prefix.rglob("*") if f.is_file()) if prefix.exists() else []
    return [f"installing the game installs the framework's {', '.join(files[:5])}"] if files else []


def check_run(executable, folder, prefix, libdir):
    """Runs the game headless; a list of what is wrong with its screenshot."""
    os.environ["LD_LIBRARY_PATH"] = str(prefix / libdir)  # for a shared library found through pkg-config
    done = run_headless(executable, folder, SCRIPT)
    if done.returncode != 0:
        return [f"the game exited with {done.returncode}:\n{done.stderr}"]
    if not (folder / "screen.bmp").exists():
        return ["F12 wrote no screen.bmp"]
    shot = Picture(folder / "screen.bmp")
    faults = []
    for (x, y), expected in {(100, 300): ORANGE, (203, 153): WHITE, (208, 158): ORANGE}.items():
        if not close(shot.pixel(x, y), expected):
            faults.append(f"pixel ({x}, {y}) is {shot.pixel(x, y)}, expected {expected}")
    if not any(max(shot.pixel(x, y)) < 60 for y in range(10, 34) for x in range(10, 120)):
        faults.append("the version line is missing")
    return faults


def read_png_rgb(path):
    """A PNG file read by ImageMagick as 8-bit RGB: its width and its rows of bytes."""
    kind, width, height = run(["identify", "-format", "%m %w %h", path]).stdout.split()
    if kind != "PNG":
        raise SystemExit(f"{path} is a {kind} picture, not a PNG")
    width, height = int(width), int(height)
    data = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    if len(data) != 3 * width * height:
        raise SystemExit(f"{path}: {len(data)} bytes of RGB for {width} x {height} pixels")
    return width, [data[r * 3 * width:(r + 1) * 3 * width] for r in range(height)]


def check_replay(build):
    """The game's vantel_add_replay_test: made golden (as tiny.png for the shot tiny.bmp), it passes; with one
    pixel changed in a BMP golden file put in its place it fails naming that pixel, and the diff picture marks
    exactly it. A list of what is wrong."""
    golden = build.parent / "golden" / "tiny.png"
    ctest = ["ctest", "--test-dir", build, "-R", "tiny-replay", "--output-on-failure"]
    missing = subprocess.run([str(c) for c in ctest], capture_output=True, text=True)
    if missing.returncode == 0 or "no golden file" not in missing.stdout or "differ" in missing.stdout:
        return [f"a missing golden file is not reported as only missing:\n{missing.stdout}"]
    updated = subprocess.run(["cmake", "--build", str(build), "--target", "tiny-replay-update"], capture_output=True,
                             text=True)
    if updated.returncode != 0 or not golden.exists() or f"wrote {golden}" not in updated.stdout:
        return [f"the tiny-replay-update target made no golden picture:\n{updated.stdout}{updated.stderr}"]
    golden.unlink()
    made = subprocess.run([str(c) for c in ctest], capture_output=True, text=True,
                          env=dict(os.environ, VANTEL_UPDATE_GOLDEN="1"))
    if made.returncode != 0 or not golden.exists():
        return [f"VANTEL_UPDATE_GOLDEN=1 made no golden picture:\n{made.stdout}"]
    passed = subprocess.run([str(c) for c in ctest], capture_output=True, text=True)
    if passed.returncode != 0:
        return [f"the replay test fails against its own golden picture:\n{passed.stdout}"]
    # A golden BMP of the shot's own name, made before PNG golden files, still compares.
    old_golden = golden.with_suffix(".bmp")
    shot_file = build / "tiny-replay-replay" / "tiny.bmp"
    shot = Picture(shot_file)
    x, y = 7, 3
    at = shot.offset + (shot.height - 1 - y) * shot.row_bytes + x * 3
    data = bytearray(shot_file.read_bytes())
    data[at] ^= 0xFF
    golden.unlink()
    old_golden.write_bytes(bytes(data))
    failed = subprocess.run([str(c) for c in ctest], capture_output=True, text=True)
    faults = []
    if failed.returncode == 0:
        faults.append("the replay test passes with a golden pixel changed")
    if "1 pixel differs" not in failed.stdout or f"the first at ({x}, {y})" not in failed.stdout:
        faults.append(f"the failure does not name the one pixel ({x}, {y}):\n{failed.stdout}")
    width, rows = read_png_rgb(build / "tiny-replay-replay" / "tiny.bmp.diff.png")
    red = [(px, py) for py, row in enumerate(rows) for px in range(width) if row[3 * px:3 * px + 3] == b"\xff\x00\x00"]
    if red != [(x, y)]:
        faults.append(f"the diff picture marks {red[:5]} ({len(red)} pixels), not just ({x}, {y})")
    return faults


def main():
    mode = sys.argv[1]
    if mode == "install":
        build, prefix = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
        install(build, prefix, sys.argv[4])
        return 0
    work, prefix, libdir, source, cxx = sys.argv[2:7]
    work, prefix = pathlib.Path(work), pathlib.Path(prefix)
    flags = sys.argv[7] if len(sys.argv) > 7 else ""
    if work.exists():
        shutil.rmtree(work)
    game = work / "tiny_game"
    shutil.copytree(HERE / "tiny_game", game)
    if mode == "shared":
        prefix = build_shared(pathlib.Path(source), work, libdir, cxx, flags)
        mode = "find_package"
    executable = build_game(mode, game, prefix, libdir, source, cxx, flags)
    faults = check_nothing_installed(game / "build", work) if mode == "add_subdirectory" else []
    faults += check_run(executable, work, prefix, libdir)
    if mode != "pkg-config":
        faults += check_replay(game / "build")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
