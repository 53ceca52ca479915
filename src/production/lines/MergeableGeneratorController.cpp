// The rules of one production line: set-up fresh or from its record, merging and swapping, buying, base levels,
// unlocking, slots with their timer, multipliers, pick-up and drop, and income.
#include "production/lines/MergeableGeneratorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "framework/persistence/SavedTogether.h"

namespace bw {

namespace {
// Keeps the state of one production line and carries out each operation on it, from set-up through
// purchases and merges to income. Purchases take their cost from the model's equations, charge a
// currency, change the board and then have the host save and record the spending. Handlers of the
// raised events may dispose of or destroy the line, so a step that can raise one is wrapped in
// Survives or RaiseFrom, and the method returns at once when the line is gone. The warehouses, or
// else the host's collect currency, bound what the line can produce and deliver.
constexpr uint64_t kMaxValue = std::numeric_limits<uint64_t>::max();
// The test subtracts from the maximum because a + b itself could wrap round: with a one below the
// maximum and b at 5, 5 exceeds the 1 left, so the maximum is returned.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return b > kMaxValue - a ? kMaxValue : a + b; }

// An item is worth 2^(level - 1) bought items in a 64-bit total, so no merge can make a higher level.
constexpr int32_t kMostItemLevel = 63;

// A record as play could have left it: no more slots than the line has, levels that merges can make, a slot
// timer no longer than a slot takes. What damage left otherwise is mended here and named for the log.
MergeableGeneratorData Mended(const MergeableGeneratorData& data, const MergeableGeneratorModel& model,
                              std::string& mended) {
  MergeableGeneratorData out;
  // A model maximum of 0 sets no cap here, and all slots of the record are kept.
  const size_t slots =
      model.MaxSlots() > 0 ? std::min<size_t>(data._items.size(), model.MaxSlots()) : data._items.size();
  if (slots < data._items.size()) mended += fmt::format(" {} slots;", data._items.size());
  out._items.assign(data._items.begin(), data._items.begin() + static_cast<ptrdiff_t>(slots));
  for (auto& item : out._items)
    if (item._level < 0 || item._level > kMostItemLevel) {
      // The damaged item becomes an empty slot instead of being removed, so the player keeps the
      // slot and the later ones keep their index.
      mended += fmt::format(" item level {};", item._level);
      item._level = 0;
    }
  // Queue entries hold no slot, so bad ones are simply left out and the rest keep their order.
  for (int32_t level : data._itemsQueue)
    if (level >= 1 && level <= kMostItemLevel) {
      out._itemsQueue.push_back(level);
    } else {
      mended += fmt::format(" queued level {};", level);
    }
  // Both levels must be at least 1, so they are clamped and not zeroed: 0 becomes 1 and 70 becomes
  // 63.
  auto level = [&](int32_t value, const char* what) {
    if (value >= 1 && value <= kMostItemLevel) return value;
    mended += fmt::format(" {} {};", what, value);
    return std::clamp(value, 1, kMostItemLevel);
  };
  out._itemBuyLevel = level(data._itemBuyLevel, "base level");
  out._maxItemUnlocked = level(data._maxItemUnlocked, "highest level");
  out._timesWatchedVideo = std::max(0, data._timesWatchedVideo);
  if (out._timesWatchedVideo != data._timesWatchedVideo) mended += " ads watched;";
  out._remainingSlotUnlockTime = data._remainingSlotUnlockTime;
  // The limit is the time BuySlot would have set for this many slots. The count does not change
  // while a slot unlocks, since the slot is added only at the end.
  const auto slotUnlockTime =
      static_cast<float>(CalcOrZero(model.SlotUnlockTimeEquation(), {static_cast<double>(slots)}));
  if (data._unlockingSlot && data._remainingSlotUnlockTime > slotUnlockTime) {
    mended += " slot timer;";
    out._remainingSlotUnlockTime = slotUnlockTime;
  }
  // A timer runs down to zero and stops there, and only while a slot unlocks.
  if (data._remainingSlotUnlockTime < 0 || (!data._unlockingSlot && data._remainingSlotUnlockTime != 0)) {
    // This check comes last and reads the original value, so its 0 overrides the shortened timer
    // from the step above.
    mended += fmt::format(" slot timer {};", data._remainingSlotUnlockTime);
    out._remainingSlotUnlockTime = 0;
  }
  out._itemsBoughtTotalValue = data._itemsBoughtTotalValue;
  out._key = data._key;
  out._unlocked = data._unlocked;
  out._unlockingSlot = data._unlockingSlot;
  return out;
}
}  // namespace

MergeableGeneratorController::MergeableGeneratorController(MergeableGeneratorModel& model)
    : _model(&model), _key(model.Key()) {
  // The warehouse controllers are borrowed from the model's warehouses. A line without one keeps
  // null, which PickUp and Drop take as having no such store.
  if (auto* source = model.SourceWarehouse()) _sourceWarehouse = &source->GetController();
  if (auto* target = model.TargetWarehouse()) _targetWarehouse = &target->GetController();
}

MergeableGeneratorController::~MergeableGeneratorController() = default;

// Power factors are multiplied together, so they start at 1. The temporary speed parts are sums
// already contained in their totals, so they start at 0.
void MergeableGeneratorController::ResetMultipliers() {
  _powerMultiplier = _powerTemporaryMultiplier = _power = 1;
  _loadSpeedMultiplier = _movementSpeedMultiplier = 1;
  _loadSpeedTemporaryMultiplier = _movementSpeedTemporaryMultiplier = 0;
  _costReductionMultiplier = 0;
}

// Starts a line with no record. The model must still be set, so this cannot follow Dispose.
void MergeableGeneratorController::Setup(IMergeableGeneratorHost& host) {
  _host.Reset(&host);
  ResetMultipliers();
  _itemsBoughtTotalValue = 0;
  _baseItemLevel = 1;
  _unlockingSlot = false;
  _remainingSlotUnlockTime = 0;
  _timesWatchedVideo = 0;
  // A negative unlock cost marks a line that is open from the start.
  _unlocked = _model->UnlockCost() < 0;
  _itemsQueue.clear();
  _maxVideosAllowedEquation = _model->MaxVideosAllowedEquation();
  _items.clear();
  const auto& defaults = _model->DefaultLevels();
  // Slots past the end of the default levels start empty: with four slots and defaults of 1 and 1,
  // the board is 1, 1, 0, 0.
  for (uint32_t i = 0; i < _model->MinSlots(); ++i)
    _items.push_back(std::make_unique<Item>(*this, true, i < defaults.size() ? defaults[i] : 0));
  // Taken once the items are placed, so that the starting levels are not announced later as newly
  // unlocked.
  _maxItemUnlocked = std::max(_baseItemLevel, GetHighestItemLevel());
  _isSetup = true;
  OnSetup.Raise();
}

// Restores a line from its record after mending a copy; the caller's record is left as it was.
// Multipliers are not part of a record, so they start neutral and whoever grants them has to apply
// them again.
void MergeableGeneratorController::Setup(IMergeableGeneratorHost& host, const MergeableGeneratorData& saved) {
  ResetMultipliers();
  _host.Reset(&host);
  std::string mended;
  const MergeableGeneratorData data = Mended(saved, *_model, mended);
  if (!mended.empty())
    Log::Warn("MergeableGeneratorController",
              host.SaveFileName() + ": line " + _key + " was damaged, mended:" + mended);
  _maxItemUnlocked = data._maxItemUnlocked;
  _itemsBoughtTotalValue = data._itemsBoughtTotalValue;
  _unlockingSlot = data._unlockingSlot;
  _timesWatchedVideo = data._timesWatchedVideo;
  _baseItemLevel = data._itemBuyLevel;
  _unlocked = data._unlocked || _model->UnlockCost() < 0;
  const float since = host.TimeSinceLastSave();
  // Time away counts towards the slot: 600 left and 400 since the save leave 200, and 900 since
  // the save leave 0. A timer that ends here raises no OnUnlockSlotAvailable, so a listener has to
  // ask CanUnlockSlot after set-up.
  _remainingSlotUnlockTime = _unlockingSlot ? std::max(0.0f, data._remainingSlotUnlockTime - since) : 0.0f;
  _maxVideosAllowedEquation = _model->MaxVideosAllowedEquation();
  _items.clear();
  for (auto& item : data._items) _items.push_back(std::make_unique<Item>(*this, item));
  _itemsQueue = data._itemsQueue;
  _isSetup = true;
  OnSetup.Raise();
}

// Cuts the line off from its model, warehouses and host. The cost getters then return 0 and the
// purchase checks false, because they test the model first.
void MergeableGeneratorController::Dispose() {
  OnSlotsSizeChange.Clear();
  OnItemMerge.Clear();
  OnItemAdd.Clear();
  _model = nullptr;
  _sourceWarehouse = _targetWarehouse = nullptr;
  _host.Reset();
  // Items are disposed while they are still owned, before the vector destroys them.
  for (auto& item : _items) item->Dispose();
  _items.clear();
}

void MergeableGeneratorController::Tick(float elapsed) {
  // A full store halts the whole line, including the countdown of a slot being unlocked.
  if (!_model || !_unlocked || RemainingStorage() <= 0) return;
  if (!Survives([&] { ReduceSlotUnlockTime(elapsed); })) return;
  // Items may be swapped or the line disposed by handlers of their events.
  for (size_t i = 0; i < _items.size(); ++i)
    if (!Survives([&] { _items[i]->Tick(elapsed); })) return;
}

// --- computed values

double MergeableGeneratorController::BuyItemCost() const {
  if (!_model) return 0;
  // The price is asked for the total as it would stand after buying one base item: base level 3 is
  // worth 4, so with 10 bought so far the equation gets 14. The second input is the value now on
  // the board.
  const double next = std::pow(2.0, _baseItemLevel - 1) + static_cast<double>(_itemsBoughtTotalValue);
  // A reduction of 0.25 leaves 75 percent of the price, and 1 makes items free.
  const float keep = 1.0f - _costReductionMultiplier;
  return CalcOrZero(_model->ItemCostEquation(), {next, static_cast<double>(GetTotalItemsValue())}) * keep;
}

double MergeableGeneratorController::UpgradeBaseLevelCost() const {
  // The input counts upgrades already made, so the first one, from level 1, is priced at 0.
  return _model ? CalcOrZero(_model->UpgradeBaseItemLevelCostEquation(), {_baseItemLevel - 1.0}) : 0;
}

double MergeableGeneratorController::SlotBuyCost() const {
  return _model ? CalcOrZero(_model->SlotCostEquation(), {static_cast<double>(_items.size())}) : 0;
}

float MergeableGeneratorController::SlotUnlockTime() const {
  return _model ? static_cast<float>(CalcOrZero(_model->SlotUnlockTimeEquation(), {static_cast<double>(_items.size())}))
                : 0.0f;
}

double MergeableGeneratorController::MaxStorage() const {
  // Infinity lets the comparisons and minimums of the callers work unchanged for a line without a
  // limit.
  if (!_model || !_model->HasMaxStorage()) return std::numeric_limits<double>::infinity();
  return CalcOrZero(_model->MaxStorageEquation(), {static_cast<double>(_baseItemLevel)});
}

double MergeableGeneratorController::RemainingStorage() const {
  const double max = MaxStorage();
  // A target warehouse takes precedence over the collect currency. The result can be negative when
  // the store holds more than the maximum, so callers that move goods clamp it at 0.
  if (_targetWarehouse) return max - _targetWarehouse->CurrentAmount();
  auto* host = _host.Get();
  auto* collect = host ? host->CollectCurrency() : nullptr;
  return collect ? max - collect->Value() : max;
}

uint64_t MergeableGeneratorController::GetTotalItemsValue() const {
  uint64_t total = 0;
  for (auto& item : _items) total = SaturatingAdd(total, item->Value());
  return total;
}

// Gives 0 for a board with no items, which callers combine with the base level by taking the
// larger.
int MergeableGeneratorController::GetHighestItemLevel() const {
  int highest = 0;
  for (auto& item : _items) highest = std::max(highest, item->Level());
  return highest;
}

void MergeableGeneratorController::AddBoughtValue(uint64_t value) {
  _itemsBoughtTotalValue = SaturatingAdd(_itemsBoughtTotalValue, value);
}

// --- moving and merging

void MergeableGeneratorController::TryMove(int indexFrom, int indexTo) {
  if (indexFrom == indexTo || indexTo < 0 || static_cast<size_t>(indexTo) >= _items.size()) return;
  if (indexFrom < 0 || static_cast<size_t>(indexFrom) >= _items.size()) return;
  Item* source = _items[indexFrom].get();
  Item* target = _items[indexTo].get();
  // An empty slot cannot be dragged, though it can be the target, in which case the swap below
  // acts as a plain move.
  if (source->Level() < 1) return;
  // Items of equal level merge only if both are active; otherwise they just change places.
  if (source->Level() == target->Level() && source->Active() && target->Active()) {
    Merge(source, target);
    return;
  }
  // Only the owning pointers change places, so an Item pointer held elsewhere stays valid while
  // its index changes.
  std::swap(_items[indexFrom], _items[indexTo]);
  SaveGenerators();
  OnItemMove.Raise(*this, indexFrom, indexTo);
}

// The level test above 0 keeps two empty slots from merging into an item.
bool MergeableGeneratorController::CanMerge(const Item* source, const Item* target) const {
  return source && target && source != target && source->Active() && target->Active() &&
         source->Level() == target->Level() && source->Level() > 0;
}

void MergeableGeneratorController::Merge(Item* source, Item* target) {
  if (!CanMerge(source, target)) return;
  // Read before the source is stopped, so the goods it carries pass to the target whatever
  // stopping does to them.
  const double carried = source->CurrentAmount();
  // The target is the line's own: it outlives a call only if the line does and is not disposed.
  if (!target->Survives([&] { source->Stop(); })) return;
  // Merging keeps the board's value: two items of level 3, worth 4 each, become one of level 4,
  // worth 8.
  if (!target->Survives([&] { target->SetLevel(target->Level() + 1); })) return;
  target->SetCurrentAmount(target->CurrentAmount() + carried);
  // The queue is tried before OnItemMerge is raised, so its handlers see a board that already
  // holds any queued item that found room.
  if (!Survives([this] { TryAddFromQueue(); })) return;
  if (!OnItemMerge.RaiseFrom(*this, *source, *target)) return;
  // Runs before the save so that a newly reached highest level is in the record.
  if (!Survives([this] { CheckUnlockItem(); })) return;
  SaveGenerators();
  SetIncomePerSecondDirty();
}

// --- adding and buying

bool MergeableGeneratorController::AddItem(bool addToQueue, bool active, int level, bool addValue) {
  // The first empty slot by index is used. The result is true when the item was placed or queued,
  // and also when a handler ended the line during placing; false means there was no room and
  // queueing was not asked for.
  Item* empty = nullptr;
  for (auto& item : _items)
    if (item->Level() <= 0) {
      empty = item.get();
      break;
    }
  if (empty) {
    // The requested level is only a minimum: asking for 2 on a line with base level 4 places a 4.
    if (!Survives([&] { empty->SetLevel(std::max(level, _baseItemLevel)); })) return true;
    // Counted after the level is set, since an empty slot's value would otherwise be added.
    if (addValue) AddBoughtValue(empty->Value());
    if (!Survives([&] { empty->SetActive(active); })) return true;
    if (!OnItemAdd.RaiseFrom(*this, *empty)) return true;
  } else if (addToQueue) {
    if (addValue) AddBoughtValue(Item::ValueOfLevel(_baseItemLevel));
    _itemsQueue.push_back(level);
  } else {
    return false;
  }
  SaveGenerators();
  return true;
}

bool MergeableGeneratorController::TryAddFromQueue(Item*) {
  if (_itemsQueue.empty()) return false;
  const int level = _itemsQueue.front();
  bool added = false;
  // The value was settled when the item was queued, so it is not counted again, and the item must
  // not be queued a second time if there is no room.
  if (!Survives([&] { added = AddItem(false, false, level, false); })) return true;
  if (!added) return false;
  // The entry leaves the queue only once it is placed. The queue is tested again because handlers
  // run by AddItem may have emptied it.
  if (!_itemsQueue.empty()) _itemsQueue.erase(_itemsQueue.begin());
  return true;
}

// Null when the host is gone or names no engine; purchases pass the result straight to
// SavedTogether.
Engine* MergeableGeneratorController::HostEngine() const {
  IMergeableGeneratorHost* host = _host.Get();
  return host ? host->SaveEngine() : nullptr;
}

bool MergeableGeneratorController::CanBuyItem() const {
  if (!_model || !_model->PurchaseCurrency()) return false;
  const bool hasEmpty = std::any_of(_items.begin(), _items.end(), [](auto& i) { return i->Level() <= 0; });
  return hasEmpty && _model->PurchaseCurrency()->Value() >= BuyItemCost();
}

bool MergeableGeneratorController::TryBuyItem() {
  if (!_model) return false;
  CurrencyController* currency = _model->PurchaseCurrency();
  if (!currency) return false;
  // Fixed before the item is added, because adding raises both the bought total and the board
  // value and so the next price.
  const double cost = BuyItemCost();
  if (cost > currency->Value()) return false;
  // Lives until the method returns, so the save made by AddItem and the one for the economy fall
  // within the same change.
  const SavedTogether purchase(HostEngine());
  bool added = false;
  if (!Survives([&] {
        added = AddItem(false, true, _baseItemLevel, true);
        // Payment sits inside the guarded call and uses only locals, so an item that was placed is
        // paid for even if a handler of its events ended the line. Without a free slot nothing is
        // charged.
        if (added) currency->Substract(cost);
      }))
    return true;
  if (!added) return false;
  SendSpend(currency, cost);
  SetIncomePerSecondDirty();
  SaveEconomy();
  return true;
}

// --- base level

bool MergeableGeneratorController::CanPurchaseBaseLevel() const {
  return _model && _model->UnlockCurrency() && _model->UnlockCurrency()->Value() >= UpgradeBaseLevelCost();
}

bool MergeableGeneratorController::TryPurchaseBaseLevel() {
  if (!CanPurchaseBaseLevel()) return false;
  const SavedTogether purchase(HostEngine());
  CurrencyController* currency = _model->UnlockCurrency();
  // Read before the upgrade, which raises the base level and with it this price.
  const double cost = UpgradeBaseLevelCost();
  currency->Substract(cost);
  // Still true when the line is gone, because the price has been paid by then.
  if (!Survives([this] { UpgradeBaseLevel(); })) return true;
  SaveEconomy();
  SendSpend(currency, cost);
  return true;
}

void MergeableGeneratorController::UpgradeBaseLevel() {
  const int level = _baseItemLevel + 1;
  for (size_t i = 0; i < _items.size(); ++i) {
    Item& item = *_items[i];
    if (item.Level() > 0 && item.Level() < level) {
      // Going up one level doubles an item, so the gain equals its present value: from level 2 to
      // 3 it goes from 2 to 4 and adds 2. This has to be read before the level changes.
      AddBoughtValue(item.Value());
      if (!Survives([&] { item.SetLevel(level); })) return;
    }
  }
  // Set after the items are lifted; if a handler ends the line during the loop, the old base level
  // stays.
  _baseItemLevel = level;
  if (!Survives([this] {
        SaveGenerators();
        CheckUnlockItem();
      }))
    return;
  OnUpgradeItemsBaseLevel.Raise(*this, level);
}

bool MergeableGeneratorController::CheckUnlockItem() {
  const int reached = std::max(_baseItemLevel, GetHighestItemLevel());
  // A jump over several levels raises one event with the highest: from 3 to 6 the handlers hear
  // only of 6.
  if (reached > _maxItemUnlocked) {
    _maxItemUnlocked = reached;
    OnUnlockNewItem.Raise(*this, reached);
  }
  return false;
}

// --- unlocking

bool MergeableGeneratorController::CanPurchaseUnlock() const {
  return _model && !_unlocked && _model->UnlockCurrency() && _model->UnlockCurrency()->Value() >= UnlockCost();
}

bool MergeableGeneratorController::PurchaseUnlock() {
  if (!CanPurchaseUnlock()) return false;
  const SavedTogether purchase(HostEngine());
  CurrencyController* currency = _model->UnlockCurrency();
  const double cost = UnlockCost();
  // The price is taken before any handler can run, so a line lost further down has still been paid
  // for and the method returns true.
  currency->Substract(cost);
  if (!Survives([&] { SendSpend(currency, cost); })) return true;
  if (!Survives([this] { Unlock(); })) return true;
  SaveEconomy();
  return true;
}

void MergeableGeneratorController::Unlock() {
  _unlocked = true;
  // The flag is already set when handlers run, so they see an open line.
  if (OnUnlock.RaiseFrom(*this)) SaveGenerators();
}

// --- slots

bool MergeableGeneratorController::CanBuySlot() const {
  if (!_model || !_model->PurchaseCurrency()) return false;
  // Only one slot can be unlocking at a time, as there is a single timer.
  return _items.size() < _model->MaxSlots() && SlotBuyCost() < _model->PurchaseCurrency()->Value() && !_unlockingSlot;
}

bool MergeableGeneratorController::BuySlot() {
  if (!CanBuySlot()) return false;
  const SavedTogether purchase(HostEngine());
  const double cost = SlotBuyCost();
  // Buying only starts the timer; the slot itself joins the board in TryUnlockSlot, so the slot
  // count and the prices based on it stay the same until then.
  _unlockingSlot = true;
  _remainingSlotUnlockTime = SlotUnlockTime();
  CurrencyController* currency = _model->PurchaseCurrency();
  currency->Substract(cost);
  // The payment and the timer reach the files together.
  if (Survives([&] { SendSpend(currency, cost); })) SaveGeneratorsAndEconomy();
  return true;
}

void MergeableGeneratorController::ReduceSlotUnlockTime(float seconds) {
  // Stopping at 0 here means the event below is raised once per timer, on the call that brings it
  // to 0.
  if (!_unlockingSlot || _remainingSlotUnlockTime <= 0) return;
  _remainingSlotUnlockTime = std::max(0.0f, _remainingSlotUnlockTime - seconds);
  if (_remainingSlotUnlockTime <= 0) OnUnlockSlotAvailable.Raise();
}

bool MergeableGeneratorController::CanUnlockSlot() const { return _unlockingSlot && _remainingSlotUnlockTime <= 0; }

bool MergeableGeneratorController::TryUnlockSlot() {
  if (!CanUnlockSlot()) return false;
  const SavedTogether change(HostEngine());
  _items.push_back(std::make_unique<Item>(*this, true, 0));
  _unlockingSlot = false;
  // Saved before the events, so the record has the new slot even if a handler ends the line.
  SaveGeneratorsAndEconomy();
  if (!OnSlotsSizeChange.RaiseFrom(*this, static_cast<int>(_items.size()))) return true;
  if (!OnSlotBuy.RaiseFrom(*this)) return true;
  // A waiting item gets the new slot first. The ad count belongs to one slot's wait and starts
  // over for the next.
  if (Survives([this] { TryAddFromQueue(); })) _timesWatchedVideo = 0;
  return true;
}

bool MergeableGeneratorController::CanWatchReduceSlotUnlockTimeVideo() const {
  if (!_model) return false;
  const double allowed = CalcOrZero(_maxVideosAllowedEquation, {static_cast<double>(_items.size())});
  // The allowance is cut to a whole number, so 2.9 permits two ads. An infinite or undefined
  // result permits none, which also avoids an invalid cast.
  const int64_t count = std::isfinite(allowed) ? static_cast<int64_t>(std::trunc(allowed)) : 0;
  // Close to the end an ad is allowed even when the allowance is used up.
  return _timesWatchedVideo < count || _remainingSlotUnlockTime <= _model->SlotVideoSkipTime();
}

bool MergeableGeneratorController::VideoReduceSlotUnlockTime() {
  if (!CanWatchReduceSlotUnlockTimeVideo()) return false;
  // Counted before the time is cut, because a handler of the finished timer may unlock the slot
  // and reset the count to 0; counting afterwards would spoil that reset.
  ++_timesWatchedVideo;
  if (Survives([this] { ReduceSlotUnlockTime(_model->SlotUnlockVideoTimeReduction()); })) SaveGenerators();
  return true;
}

// --- multipliers

void MergeableGeneratorController::ImprovePowerMultiplier(double multiplier, bool isTemporary) {
  _powerMultiplier *= multiplier;
  // Temporary factors are also kept as their own product so that they can be divided out: a
  // lasting 2 and a temporary 3 give a power of 6, and 6 / 3 restores 2.
  if (isTemporary) _powerTemporaryMultiplier *= multiplier;
  MultiplyPower(multiplier);
}

// Undoes ImprovePowerMultiplier, so it needs the same factor and the same temporary flag; the
// divider must not be 0.
void MergeableGeneratorController::DecreasePowerMultiplier(double divider, bool isTemporary) {
  _powerMultiplier /= divider;
  if (isTemporary) _powerTemporaryMultiplier /= divider;
  MultiplyPower(1 / divider);
}

void MergeableGeneratorController::MultiplyPower(double multiplier) {
  // A factor of 1 changes nothing, so the host is spared a new income calculation.
  if (multiplier == 1) return;
  _power *= multiplier;
  SetIncomePerSecondDirty();
}

void MergeableGeneratorController::ImproveLoadSpeedMultiplier(float increment, bool isTemporary) {
  // Speed bonuses add up instead of multiplying: 0.5 and 0.25 give 1.75. A negative increment
  // takes a bonus back.
  _loadSpeedMultiplier += increment;
  if (isTemporary) _loadSpeedTemporaryMultiplier += increment;
}

void MergeableGeneratorController::ImproveMovementSpeedMultiplier(float increment, bool isTemporary) {
  _movementSpeedMultiplier += increment;
  if (isTemporary) _movementSpeedTemporaryMultiplier += increment;
}

void MergeableGeneratorController::ImproveCostReductionMultiplier(float increment) {
  if (increment == 0) return;
  // What exceeds the range is not remembered: 0.75 plus 0.5 is stored as 1.
  _costReductionMultiplier = std::clamp(_costReductionMultiplier + increment, 0.0f, 1.0f);
  OnCostReductionMultiplierChange.Raise(_costReductionMultiplier);
}

// --- carry cycle

double MergeableGeneratorController::PickUp(double amount) {
  double x = _power * amount;
  // Without a source warehouse goods come from nothing. With one, the load is limited to its
  // stock: power 2 and amount 10 ask for 20, but a stock of 15 yields 15.
  if (!_sourceWarehouse) return x;
  x = std::max(0.0, std::min(x, _sourceWarehouse->CurrentAmount()));
  _sourceWarehouse->RemoveAmount(x);
  return x;
}

void MergeableGeneratorController::Drop(double amount) {
  // Goods that do not fit are lost: a load of 50 with room for 30 delivers 30.
  amount = std::max(0.0, std::min(amount, RemainingStorage()));
  if (_targetWarehouse) {
    _targetWarehouse->AddAmount(amount);
    return;
  }
  auto* host = _host.Get();
  auto* collect = host ? host->CollectCurrency() : nullptr;
  if (!collect) return;
  // The income multiplier applies only to currency, not to a warehouse, and after the limit: 30 at
  // a multiplier of 2 pays 60.
  amount *= host->IncomeMultiplier();
  collect->Add(amount);
  host->SendCollect(*collect, amount);
}

// --- income

double MergeableGeneratorController::GetItemTimeGeneration(float seconds, int level,
                                                           bool includeTemporaryMultipliers) const {
  if (level == 0 || !_model) return 0;
  const double lv = level;
  float loadSpeed = _loadSpeedMultiplier;
  // Temporary speed bonuses were added, so they are subtracted here, while the temporary power
  // further down is divided out.
  if (!includeTemporaryMultipliers) loadSpeed -= _loadSpeedTemporaryMultiplier;
  float cycle =
      static_cast<float>((_model->HasUnloadTime() ? 2 : 1) * CalcOrZero(_model->LoadTimeEquation(), {lv})) / loadSpeed;
  if (_model->HasMovementTime()) {
    float movementSpeed = _movementSpeedMultiplier;
    if (!includeTemporaryMultipliers) movementSpeed -= _movementSpeedTemporaryMultiplier;
    // The way there and back counts twice. Loading 2 with unloading gives 4, and moving 3 at speed
    // 1.5 adds 4, for a cycle of 8; at 20 per cycle, 60 seconds yield 150.
    cycle += static_cast<float>(2 * CalcOrZero(_model->MovementTimeEquation(), {lv})) / movementSpeed;
  }
  double power = _power;
  if (!includeTemporaryMultipliers) power /= _powerTemporaryMultiplier;
  return power * CalcOrZero(_model->PowerEquation(), {lv}) / cycle * seconds;
}

double MergeableGeneratorController::GetTimeGeneration(float seconds, bool includeTemporaryMultipliers,
                                                       bool useMaxStorage) const {
  double sum = 0;
  for (auto& item : _items) sum += GetItemTimeGeneration(seconds, item->Level(), includeTemporaryMultipliers);
  // The limit applies to the sum of all items, and an overfull store gives 0 instead of a negative
  // income.
  if (useMaxStorage) sum = std::max(0.0, std::min(sum, RemainingStorage()));
  return sum;
}

// --- maintenance

void MergeableGeneratorController::SetAllItemsLevel(int level) {
  _baseItemLevel = level;
  // Empty slots are filled too, and the bought total stays as it was.
  for (size_t i = 0; i < _items.size(); ++i)
    if (!Survives([&] { _items[i]->SetLevel(level); })) return;
  SaveGenerators();
}

void MergeableGeneratorController::RemoveAllItemsValue() {
  // Empties the slots but keeps them, along with the queue, the base level and the bought total.
  for (size_t i = 0; i < _items.size(); ++i)
    if (!Survives([&] { _items[i]->SetLevel(0); })) return;
  SaveGenerators();
}

// --- reports

void MergeableGeneratorController::SaveGenerators() {
  // The handle is asked on each call, so a request made after the host is gone is dropped.
  if (auto* host = _host.Get()) host->SaveGenerators();
}
void MergeableGeneratorController::SaveEconomy() {
  if (auto* host = _host.Get()) host->SaveEconomy();
}
void MergeableGeneratorController::SaveGeneratorsAndEconomy() {
  if (auto* host = _host.Get()) host->SaveGeneratorsAndEconomy();
}
void MergeableGeneratorController::SetIncomePerSecondDirty() {
  if (auto* host = _host.Get()) host->SetIncomePerSecondDirty();
}
void MergeableGeneratorController::SendSpend(CurrencyController* currency, double amount) {
  if (auto* host = _host.Get(); host && currency) host->SendSpend(*currency, amount);
}

// --- save record

MergeableGeneratorData::MergeableGeneratorData(const MergeableGeneratorController& line)
    : _itemsQueue(line.ItemsQueue()),
      _itemsBoughtTotalValue(line.ItemsBoughtTotalValue()),
      _key(line.Key()),
      _unlocked(line.Unlocked()),
      _itemBuyLevel(line.BaseItemLevel()),
      _unlockingSlot(line.UnlockingSlot()),
      _remainingSlotUnlockTime(line.RemainingSlotUnlockTime()),
      _maxItemUnlocked(line.MaxItemUnlocked()),
      _timesWatchedVideo(line.TimesWatchedVideo()) {
  // Items are copied in board order with empty slots included, so that each returns to its own
  // slot on loading.
  for (auto& item : line.Items()) _items.emplace_back(*item);
}

}  // namespace bw
