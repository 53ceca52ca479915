// The gift countdown, the weighted draws of gift and line, the items level and the pick-up.
#include "production/gifts/MergeableGeneratorGiftsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "primitives/random/RandomHelper.h"
#include "production/gifts/MergeableGeneratorGiftsModule.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Alternates between waiting and offering on one timer, with _activeGift telling which of the two
// is running. Init joins the update list and draws the first wait; OnUpdate counts down and
// switches state at zero. StartPickup leaves the list, so the time stands still until EndPickup
// joins it again. A successful pick-up adds the items, raises OnGiftPickUp and then ends the
// offer, while a failed one lets the same offer run on.
MergeableGeneratorGiftsController::MergeableGeneratorGiftsController(MergeableGeneratorGiftsModule& module)
    : _context(&module) {}

MergeableGeneratorGiftsController::~MergeableGeneratorGiftsController() { Dispose(); }

std::string MergeableGeneratorGiftsController::Name() const {
  // No line while waiting: the name must not read one.
  auto* line = _activeGeneratorController.Get();
  return "MergeableGeneratorGiftsController." + (line ? line->Key() : std::string());
}

void MergeableGeneratorGiftsController::Join() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  // Already being in a list ends the call, so the controller is not added twice.
  if (!engine || UpdateNode()) return;
  // Kept: the tick reads its own list, never a registry that may be emptying while the game quits; once the
  // game has quit there is no list to join.
  _updates.Reset(UpdateManager::Instance(*engine));
  if (auto* updates = _updates.Get()) updates->Add(this);
}

void MergeableGeneratorGiftsController::Leave() { LeaveList(); }

void MergeableGeneratorGiftsController::Init() {
  Join();
  SetCooldown();
}

void MergeableGeneratorGiftsController::SetCooldown() {
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  const float low = settings ? settings->MinGiftGenerationTime() : 0;
  // The upper bound is raised to the lower one if authored below it: 120 and 100 give 120 to 120.
  // Without settings both are 0, so the next tick tries again.
  const float high = settings ? std::max(low, settings->MaxGiftGenerationTime()) : 0;
  _remainingTime = RandomHelper::Source().Range(low, high);
  _activeGift.Reset();
  _activeGeneratorController.Reset();
}

void MergeableGeneratorGiftsController::OnUpdate() {
  auto* updates = _updates.Get();
  if (!updates) return;
  _remainingTime -= updates->RealDeltaTime();
  // Time past zero is not carried over: at -0.02 a gift with an active time of 30 still gets the
  // full 30.
  if (_remainingTime > 0) return;
  if (_activeGift) {
    DeactivateGift();
  } else {
    ActivateGift();
  }
}

void MergeableGeneratorGiftsController::ActivateGift() {
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  if (!settings) return SetCooldown();
  std::vector<RandomMergeableGeneratorsGiftChances*> gifts;
  // Taken by reference, since the list keeps pointers to the settings' own entries. Entries
  // without a gift are left out before the draw.
  for (auto& entry : settings->MergeableGeneratorGiftChances())
    if (entry.Pick()) gifts.push_back(&entry);
  auto* giftEntry = RandomHelper::PickWithChances(gifts);
  MergeableGeneratorItemsGift* gift = giftEntry ? giftEntry->Pick() : nullptr;
  std::vector<RandomMergeableGeneratorsChances*> lines;
  if (gift)
    for (auto& entry : gift->RandomMergeableGeneratorsChancesList())
      if (auto* model = entry.Pick(); model && model->Controller() && model->Controller()->Unlocked())
        lines.push_back(&entry);
  // No unlocked line for the drawn gift (a new restaurant starts locked): wait again, offer nothing.
  if (lines.empty()) return SetCooldown();
  auto* line = RandomHelper::PickWithChances(lines)->Pick()->Controller();
  // Gift, line and time are set before the event, because the slots read the active line and the
  // popup the active gift while handling it.
  _activeGift.Reset(gift);
  _activeGeneratorController.Reset(line);
  _remainingTime = gift->ActiveTime();
  OnGiftActive.Raise(*gift, *line);
}

void MergeableGeneratorGiftsController::DeactivateGift() {
  // State is cleared before the event, so listeners already find no gift on offer.
  SetCooldown();
  OnGiftDeactive.Raise();
}

void MergeableGeneratorGiftsController::StartPickup() {
  // The popup's WatchVideo refuses to start again while this is set.
  _pickingUp = true;
  Leave();
}

int MergeableGeneratorGiftsController::GetActiveGiftItemsLevel() const {
  auto* gift = _activeGift.Get();
  auto* line = _activeGeneratorController.Get();
  if (!gift || !line) return 0;
  const double base = line->BaseItemLevel();
  const double top = line->MaxItemUnlocked();
  // Goes from the line's base level at 0 to its highest unlocked level at 1. With base 2, top 7
  // and 0.5 the value is 4.5, which gives 4; base 3 and top 8 give 5.5, which becomes 6.
  const double value = base + (top - base) * std::clamp(static_cast<double>(gift->ItemsLevel()), 0.0, 1.0);
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return static_cast<int>(floor) + 1;
  if (fraction < 0.5) return static_cast<int>(floor);
  // Halves go to the even neighbour.
  return std::fmod(floor, 2.0) == 0 ? static_cast<int>(floor) : static_cast<int>(floor) + 1;
}

void MergeableGeneratorGiftsController::EndPickup(bool success) {
  _pickingUp = false;
  auto* gift = _activeGift.Get();
  auto* line = _activeGeneratorController.Get();
  if (success && !(gift && line)) {
    Log::Error("MergeableGeneratorGiftsController", "Active gift is null!");
  } else if (success) {
    // Read once before the loop, so the added items share one level, and before DeactivateGift,
    // after which it would be 0.
    const int level = GetActiveGiftItemsLevel();
    for (int i = 0; i < gift->ItemAmount(); ++i) line->AddItem(true, false, level, false);
    // Raised while gift and line are still set, as the handlers receive both. A false result here
    // or below leaves at once, without touching another member.
    if (!OnGiftPickUp.RaiseFrom(*this, *gift, *line)) return;
    if (!Survives([this] { DeactivateGift(); })) return;
  }
  Join();
}

// Raises no event, so listeners are not told that an offer ended this way. The destructor calls it
// again after an explicit call.
void MergeableGeneratorGiftsController::Dispose() {
  Leave();
  _pickingUp = false;
  _activeGift.Reset();
  _activeGeneratorController.Reset();
}

}  // namespace bw
