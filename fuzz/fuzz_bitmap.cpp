// Fuzz target: arbitrary bytes as a bitmap file and as a palette file, loaded on a headless display whose
// depth (8, 16 or 32 bits) follows the input's length. A loaded bitmap must have the size its file gives, and a
// refused one must leave no surface behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "app/shell.h"
#include "app/shell_internal.h"
#include "display/bitmap_files.h"
#include "display/display.h"
#include "platform/testing/hooks.h"

namespace {

// A scratch folder holding the input file and the palette an 8-bit display starts with.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantel-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    std::filesystem::create_directory(dir_ / "data");
    // Any 1078 bytes serve as a palette file.
    std::FILE* palette = std::fopen((dir_ / "data" / "palette.bmp").c_str(), "wb");
    for (int i = 0; i < 1078 && palette != nullptr; ++i) std::fputc(i % 251, palette);
    if (palette != nullptr) std::fclose(palette);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::string Input() const { return (dir_ / "input.bmp").string(); }

 private:
  std::filesystem::path dir_;
};

// Starts the display at `bpp` on a small screen, unless it already runs at that depth. At 8 bits it reads
// data\\palette.bmp from the scratch folder, so the working directory is that folder meanwhile; only meanwhile,
// since libFuzzer leaves its findings in the working directory.
bool UseDepth(int bpp, const Scratch& scratch) {
  if (pDirectDraw != nullptr && ScreenBpp == bpp) return true;
  ShutdownDirectDraw();
  if (hMainWnd == nullptr) {
    testhooks::ResetPlatform();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "game";
    RegisterClassA(&wc);
    hMainWnd = CreateWindowExA(0, "game", "game", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(hMainWnd, SW_SHOWNORMAL);
  }
  ScreenWidth = 64;
  ScreenHeight = 64;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Dir());
  const bool started = InitDirectDraw(hMainWnd, bpp);
  std::filesystem::current_path(previous);
  return started;
}

// Whether a surface is as large as its file says: the stored width, and the stored height without its sign.
bool HasTheFilesSize(IDirectDrawSurface7* surface, const std::string& file) {
  int width = 0;
  int height = 0;
  DDSURFACEDESC2 desc = {};
  desc.dwSize = DDSURFACEDESC2_SIZE;
  if (!ReadBitmapSize(width, height, file.c_str()) || surface->GetSurfaceDesc(&desc) != DD_OK) return false;
  return static_cast<long long>(desc.dwWidth) == width && static_cast<long long>(desc.dwHeight) == std::llabs(height);
}

bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool whole = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  static constexpr int kDepths[] = {16, 32, 8};
  const int bpp = kDepths[size % 3];
  if (!WriteInput(scratch.Input(), data, size) || !UseDepth(bpp, scratch)) return 0;
  const int surfaces = testhooks::LiveSurfaces();
  if (IDirectDrawSurface7* surface = LoadBitmapSurface(scratch.Input().c_str())) {
    if (!HasTheFilesSize(surface, scratch.Input())) std::abort();
    surface->Release();
  } else if (testhooks::LiveSurfaces() != surfaces) {
    std::abort();
  }
  // As the display's own palette would be replaced: the held one is let go, the new one attached.
  pPalette = CreateDirectDrawPalette(pDirectDraw, scratch.Input().c_str());
  if (pPalette != nullptr && ScreenBpp == 8) pPrimarySurface->SetPalette(pPalette);
  return 0;
}
