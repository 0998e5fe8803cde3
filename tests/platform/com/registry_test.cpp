// The registry's ways of ending objects, on a small family of devices and their objects that logs each end.
#include "platform/com/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct IThing {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IThing() = default;
};

class Thing final : public com::Counted<IThing> {
 public:
  Thing(com::Registry& registry, std::vector<std::string>& ended, std::string name, const Thing* device)
      : registry_(registry), ended_(ended), name_(std::move(name)), device_(device) {}
  ~Thing() override { ended_.push_back(name_); }
  // Takes a reference on a sibling, as a surface does on its palette.
  void Hold(Thing& sibling) {
    sibling.AddRef();
    held_ = &sibling;
  }

 private:
  // A device orphans what it made, as the display family does.
  void LastReleased() override {
    if (device_ == nullptr && !orphan_) registry_.OrphanObjectsOf(*this);
    registry_.Discard(this);
  }
  bool MadeBy(const com::Object& device) const override { return device_ == &device; }
  void Orphan() override {
    if (held_ != nullptr) held_->ForgetReference();
    held_ = nullptr;
    device_ = nullptr;
    orphan_ = true;
  }
  bool Orphaned() const override { return orphan_; }

  com::Registry& registry_;
  std::vector<std::string>& ended_;
  std::string name_;
  const Thing* device_;
  Thing* held_ = nullptr;
  bool orphan_ = false;
};

class RegistryTest : public ::testing::Test {
 protected:
  Thing* Make(const std::string& name, const Thing* device = nullptr) {
    return registry.Keep(std::make_unique<Thing>(registry, ended, name, device));
  }

  // Declared first, so that the registry's own end still finds it.
  std::vector<std::string> ended;
  com::Registry registry;
};

// The sibling comes first in the list, so only orphaning everything before deleting anything finds it free.
TEST_F(RegistryTest, ADeviceOrphansWhatItMadeAndDeletesWhatNoReferenceHolds) {
  Thing* device = Make("device");
  Thing* held = Make("held", device);
  Thing* holder = Make("holder", device);
  Thing* kept = Make("kept", device);
  Make("other's", Make("other device"));
  holder->Hold(*held);
  EXPECT_EQ(held->Release(), 1u);

  EXPECT_EQ(device->Release(), 0u);
  EXPECT_EQ(ended, (std::vector<std::string>{"held", "device"}));
  EXPECT_EQ(kept->Release(), 0u) << "a late release on an orphan is harmless";
  EXPECT_EQ(holder->Release(), 0u);
  EXPECT_EQ(ended, (std::vector<std::string>{"held", "device", "kept", "holder"}));
  EXPECT_EQ(registry.Count(), 2) << "another device's objects stay";
}

TEST_F(RegistryTest, ObjectsDiscardedWithTheirDeviceGoInTheOrderTheyWereMadeWhateverTheirCounts) {
  Thing* device = Make("device");
  Make("first", device)->AddRef();
  Make("other device");
  Make("second", device);
  registry.DiscardObjectsOf(*device);
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(registry.Count(), 2);
}

TEST_F(RegistryTest, ClearEndsTheOldestFirst) {
  Thing* device = Make("device");
  Make("surface", device)->AddRef();
  Make("palette", device);
  registry.Clear();
  EXPECT_EQ(ended, (std::vector<std::string>{"device", "surface", "palette"}));
  EXPECT_EQ(registry.Count(), 0);
}

}  // namespace
