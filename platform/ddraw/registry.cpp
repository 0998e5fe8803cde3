// Every DirectDraw object alive, owned here so that orphans outlive their device, and the video-memory budget.
#include "platform/ddraw/registry.h"

#include <algorithm>
#include <vector>

#include "platform/ddraw/device.h"
#include "platform/ddraw/palette.h"
#include "platform/ddraw/surface.h"

namespace ddraw {
namespace {

struct Objects {
  std::vector<std::unique_ptr<Device>> devices;
  std::vector<std::unique_ptr<Surface>> surfaces;
  std::vector<std::unique_ptr<Palette>> palettes;
};

Objects& All() {
  static Objects objects;
  return objects;
}

long long gVideoLimit = -1;
long long gVideoUsed = 0;

template <typename T>
T* KeepIn(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> object) {
  list.push_back(std::move(object));
  return list.back().get();
}

template <typename T>
void DiscardFrom(std::vector<std::unique_ptr<T>>& list, const T* object) {
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& kept) { return kept.get() == object; });
  if (it != list.end()) list.erase(it);
}

template <typename T>
void DiscardUnreferencedOrphans(std::vector<std::unique_ptr<T>>& list) {
  std::erase_if(list, [](const auto& kept) { return kept->Discardable(); });
}

}  // namespace

Device* Keep(std::unique_ptr<Device> device) { return KeepIn(All().devices, std::move(device)); }
Surface* Keep(std::unique_ptr<Surface> surface) { return KeepIn(All().surfaces, std::move(surface)); }
Palette* Keep(std::unique_ptr<Palette> palette) { return KeepIn(All().palettes, std::move(palette)); }

void Discard(const Device* device) { DiscardFrom(All().devices, device); }
void Discard(const Surface* surface) { DiscardFrom(All().surfaces, surface); }
void Discard(const Palette* palette) { DiscardFrom(All().palettes, palette); }

std::size_t LiveSurfaces() { return All().surfaces.size(); }

void OrphanObjectsOf(const Device* device) {
  Objects& all = All();
  // Orphaning only drops counts; nothing is deleted until every object of the device is orphaned.
  for (auto& surface : all.surfaces)
    if (surface->Owner() == device) surface->Orphan();
  for (auto& palette : all.palettes)
    if (palette->Owner() == device) palette->Orphan();
  DiscardUnreferencedOrphans(all.surfaces);
  DiscardUnreferencedOrphans(all.palettes);
}

bool ReserveVideoMemory(std::size_t bytes) {
  const auto wanted = static_cast<long long>(bytes);
  if (gVideoLimit >= 0 && wanted > gVideoLimit - gVideoUsed) return false;
  gVideoUsed += wanted;
  return true;
}

void ReturnVideoMemory(std::size_t bytes) { gVideoUsed -= static_cast<long long>(bytes); }

void SetVideoMemoryLimit(long long bytes) { gVideoLimit = bytes < 0 ? -1 : bytes; }

void ResetDirectDraw() {
  Objects& all = All();
  all.surfaces.clear();
  all.palettes.clear();
  all.devices.clear();
  gVideoLimit = -1;
  gVideoUsed = 0;
}

}  // namespace ddraw
