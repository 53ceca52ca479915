// Board slots: the five looks, the unlock timer with its ad label, the line events a slot answers, and the
// merge animation that brings two pictures together before the line merges them.
#include "production/board/MergeableGeneratorSlotPanel.h"

#include "engine/render/Image.h"
#include "engine/text/Localization.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/NumberCulture.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/board/MergeableGeneratorPanel.h"

namespace bw {

BW_COMPONENT(MergeableGeneratorSlotPanel, "MergeableGeneratorSlotPanel");

namespace {
std::string Duration(double seconds, bool minorZeros, const char* format) {
  return BigNumbersHelper::FormatAsTime(seconds, minorZeros, format, "s", "m", "h", "d");
}
// Null if any link is missing, and callers then fall back to a plain number format or a fixed
// colour.
CurrencyStyle* StyleOf(CurrencyController* currency) {
  return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
}
}  // namespace

namespace {
// An empty type that serves only as the key of the event below. The event is looked up through the
// engine, so its listeners belong to that engine and not to a global.
struct CanWatchAdEvent {};
}  // namespace
Event<const std::string&, const std::string&>& MergeableGeneratorSlotPanel::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, const std::string&, const std::string&>();
}

// The required fields are used without a null check throughout the class; the optional ones are
// tested before use.
void MergeableGeneratorSlotPanel::Describe(Fields& f) {
  f.Required("_image", _image);
  f("_availableForPurchaseColor", _availableForPurchaseColor);
  f("_lockedColor", _lockedColor);
  f("_unlockedColor", _unlockedColor);
  f("_itemParent", _itemParent);
  f("_itemDisplays", _itemDisplays);
  f("_mergeAnimationOffset", _mergeAnimationOffset);
  f("_canUnlockPanel", _canUnlockPanel);
  f("_unlockingPanel", _unlockingPanel);
  f("_tapToUnlockPanel", _tapToUnlockPanel);
  f("_unlockedPanel", _unlockedPanel);
  f.Required("_fillerPanel", _fillerPanel);
  f("_remainingUnlockTimeText", _remainingUnlockTimeText);
  f("_unlockTimeText", _unlockTimeText);
  f("_adReduceTimeText", _adReduceTimeText);
  f("_costText", _costText);
  f("_cannotBuyColor", _cannotBuyColor);
  f.Required("_adIcon", _adIcon);
  f.Required("_reduceTimeImage", _reduceTimeImage);
  f("_adSprite", _adSprite);
  f("_freeSkipSprite", _freeSkipSprite);
  f.Action("ReduceTime", [this] { ReduceTime(); });
}

// Ties the slot to its board, picture and line but chooses no look; one of the Initialize
// overloads does that.
void MergeableGeneratorSlotPanel::Setup(MergeableGeneratorPanel& context, int index,
                                        MergeableGeneratorItemPanel& itemPanel, MergeableGeneratorController& line) {
  _context.Reset(&context);
  _itemPanel.Reset(&itemPanel);
  _line.Reset(&line);
  _index = index;
  _inMergeAnimation = false;
  Object& picture = itemPanel.GetObject();
  picture.SetParent(_itemParent ? _itemParent.Get() : &GetObject(), false);
  picture.SetAnchoredPosition({0, 0});
  line.OnSlotsSizeChange.Subscribe(*this, [this](int newSize) {
    // A line that is full sells no further slot, whatever fillers the board shows past its end.
    MergeableGeneratorController* line = Line();
    // The slot just past the owned ones goes on sale. When the line grows to 5 slots, indices 0 to
    // 4 are owned and the slot with index 5 reacts.
    if (newSize == _index && line && line->HasModel() && newSize < static_cast<int>(line->Model().MaxSlots()))
      Initialize(true);
  });
}

// Shows at most one of the four panels, and none for null. It also hides the filler, so a caller
// that wants the filler must turn it on afterwards.
void MergeableGeneratorSlotPanel::ShowLook(Object* look) {
  for (Object* each : {_canUnlockPanel.Get(), _unlockingPanel.Get(), _tapToUnlockPanel.Get(), _unlockedPanel.Get()})
    if (each) each->SetActive(each == look);
  _fillerPanel->SetActive(false);
}

void MergeableGeneratorSlotPanel::ShowDisplays(bool shown) {
  for (auto& display : _itemDisplays)
    if (display) display->SetActive(shown);
}

// Turns the slot into an owned one showing this item. It may run again for another item: the
// sale's subscriptions and the ad label are dropped, while the line subscriptions are made once
// and compare with whatever _item holds when an event arrives.
void MergeableGeneratorSlotPanel::Initialize(Item* item) {
  ShowLook(_unlockedPanel.Get());
  _item.Reset(item);
  _canPurchase = false;
  _currencyChange.Remove();
  _culture.Remove();
  _slotAvailable.Remove();
  // A label routine left running would go on writing to a panel that is no longer shown.
  _adLabel.Stop();
  _image->SetColor(_unlockedColor);
  for (auto& display : _itemDisplays) {
    Object* object = display.Get();
    if (!object) continue;
    IMergeableGeneratorItemDisplay* bound = nullptr;
    for (auto& c : object->Components())
      if ((bound = dynamic_cast<IMergeableGeneratorItemDisplay*>(c.get()))) break;
    // Each display object needs a component that implements the display interface. Setup of the
    // slot stops here if one lacks it, before the picture and the line events are connected.
    if (!bound) {
      Log::Error("MergeableGeneratorSlotPanel", object->Path() + " has no item display");
      return;
    }
    object->SetActive(true);
    bound->Initialize(item);
  }
  auto* board = _context.Get();
  if (auto* picture = _itemPanel.Get()) picture->SetItem(item, board ? board->GetStyle() : nullptr);
  MergeableGeneratorController* line = Line();
  if (!line) return;
  // The check on each subscription keeps a repeated Initialize from adding a second handler, which
  // would play every animation twice.
  if (!_itemAdd.Active())
    _itemAdd = line->OnItemAdd.Subscribe(*this, [this](Item& added) {
      // An item that arrives inactive gets no animation here; it pops in when a tap opens it.
      if (&added != _item.Get() || !added.Active() || !_itemPanel) return;
      _itemPanel->Sync();
      _itemPanel->SpawnAnimation();
    });
  if (!_itemMerge.Active())
    _itemMerge = line->OnItemMerge.Subscribe(*this, [this](Item& from, Item& to) {
      // Both slots of a merge react, the one that gave its item and the one that received it.
      if (!_itemPanel || (&from != _item.Get() && &to != _item.Get())) return;
      // A merge is applied at the release; a slot in its merge animation shows it when the animation ends.
      _mergeToShow = true;
      if (!_inMergeAnimation) ShowMerge();
    });
  if (!_baseLevel.Active())
    _baseLevel = line->OnUpgradeItemsBaseLevel.Subscribe(*this, [this](MergeableGeneratorController&, int level) {
      // Only pictures below the new base level are refreshed. With a new base of 4, a level 2
      // picture syncs and pops in, and a level 5 one stays as it is.
      if (!_itemPanel || _itemPanel->Level() >= level || !_item) return;
      _itemPanel->Sync();
      _itemPanel->SpawnAnimation();
    });
}

// Shows a slot that isn't owned: a filler, or the one on sale. The sale look is taken from the
// line's timer, so a board built in the middle of an unlock comes up in its countdown or ready to
// tap.
void MergeableGeneratorSlotPanel::Initialize(bool availableForPurchase) {
  _item.Reset();
  _inMergeAnimation = false;
  _canPurchase = availableForPurchase;
  _adLabel.Stop();
  _image->SetColor(availableForPurchase ? _availableForPurchaseColor : _lockedColor);
  auto* board = _context.Get();
  if (auto* picture = _itemPanel.Get()) picture->SetItem(nullptr, board ? board->GetStyle() : nullptr);
  ShowDisplays(false);
  // Clears all looks first, because ShowLook also hides the filler that the next branch turns on.
  ShowLook(nullptr);
  if (!availableForPurchase) {
    _fillerPanel->SetActive(true);
    return;
  }
  MergeableGeneratorController* line = Line();
  if (!line) return;
  if (!line->UnlockingSlot()) {
    SetCanUnlock();
  } else if (line->RemainingSlotUnlockTime() > 0) {
    SetUnlocking();
  } else {
    SetTapToUnlock();
  }
}

// Writes price and time, then listens for what can change them. It is also its own handler for a
// language change, so each subscription is removed before it is made again.
void MergeableGeneratorSlotPanel::SetCanUnlock() {
  ShowLook(_canUnlockPanel.Get());
  MergeableGeneratorController* line = Line();
  if (!line || !line->HasModel()) return;
  CurrencyController* currency = line->Model().PurchaseCurrency();
  if (_costText) {
    const CurrencyStyle* style = StyleOf(currency);
    _costText->SetText(style ? style->FormatCurrency(line->SlotBuyCost(), false)
                             : BigNumbersHelper::FormatWithSuffix(line->SlotBuyCost()));
  }
  if (_unlockTimeText)
    _unlockTimeText->SetText("<sprite name=Time> " + Duration(line->SlotUnlockTime(), false, "{0:0.#}"));
  _currencyChange.Remove();
  // Whether the slot is affordable depends on the balance, so each change of the currency colours
  // the price anew.
  if (currency) _currencyChange = currency->OnChange.Subscribe(*this, [this](double) { ColourPrice(); });
  // The price and the time are written again in the decimals of a newly chosen language.
  _culture.Remove();
  _culture = GetEngine().Service<NumberCulture>().OnChanged.Subscribe(*this, [this] { SetCanUnlock(); });
  ColourPrice();
}

void MergeableGeneratorSlotPanel::ColourPrice() {
  MergeableGeneratorController* line = Line();
  if (!_costText || !line || !line->HasModel()) return;
  const CurrencyStyle* style = StyleOf(line->Model().PurchaseCurrency());
  const Color canBuy = style ? style->DarkColor() : Color::Hex("#4a2c1a");
  _costText->SetColor(line->CanBuySlot() ? canBuy : _cannotBuyColor);
}

// Starts the countdown look. Taps are refused until SetTapToUnlock, which runs when the line
// reports the slot available.
void MergeableGeneratorSlotPanel::SetUnlocking() {
  _canPurchase = false;
  ShowLook(_unlockingPanel.Get());
  MergeableGeneratorController* line = Line();
  if (!line || !line->HasModel()) return;
  // An ad is announced only while more than the skip time is left; from there on ReduceTime
  // shortens the wait without one.
  if (line->RemainingSlotUnlockTime() > line->Model().SlotVideoSkipTime())
    OnCanWatchAd(GetEngine()).Raise(AdKey, "REWARDED");
  // Removed before subscribing and again when it fires, so one countdown leads to one change of
  // look.
  _slotAvailable.Remove();
  _slotAvailable = line->OnUnlockSlotAvailable.Subscribe(*this, [this] {
    _slotAvailable.Remove();
    SetTapToUnlock();
  });
  // Stops an earlier label routine, so two never write to the same text.
  _adLabel.Stop();
  _adLabel = GetEngine().Service<Routines>().Start(*this, AdLabel(), "MergeableGeneratorSlotPanel.AdLabel");
}

// Takes the button through three stages: the time an ad saves, the word for skipping, and the free
// skip without the ad icon. With 30 minutes saved per ad and a free skip at 5, a 2 hour wait
// changes at 30 and at 5 minutes left. It polls because an ad can cut the time at any moment, and
// a short wait falls straight through to its stage.
Routine MergeableGeneratorSlotPanel::AdLabel() {
  // Reads the line afresh on each call; if the line is gone the time counts as 0, which ends both
  // waits.
  auto remaining = [this] { return Line() ? Line()->RemainingSlotUnlockTime() : 0.f; };
  MergeableGeneratorController* line = Line();
  if (!line || !line->HasModel()) co_return;
  const float reduction = line->Model().SlotUnlockVideoTimeReduction();
  const float skip = line->Model().SlotVideoSkipTime();
  _adIcon->SetEnabled(true);
  if (_adSprite) _reduceTimeImage->SetSprite(_adSprite.Get());
  if (_adReduceTimeText) _adReduceTimeText->SetText("-" + Duration(reduction, false, "{0:0.#}"));
  while (remaining() > reduction) co_await Seconds(0.1);
  if (_adReduceTimeText) _adReduceTimeText->SetText(GetEngine().Service<Localization>().Translate("Modal_Skip"));
  while (remaining() > skip) co_await Seconds(0.1);
  if (_adReduceTimeText) {
    Object& label = _adReduceTimeText->GetObject();
    RectData rect = label.RectSettings();
    // The label takes the icon's place: its left margin becomes its right one, so it stands centred.
    const float right = rect.anchoredPosition.x + rect.sizeDelta.x * (1 - rect.pivot.x);
    // Keeps the right edge and mirrors it to the left. With position 20, width 100 and pivot 0.5,
    // right is 70, the width becomes 140 and the position 0, so the label spans -70 to 70. Doing
    // it again gives the same numbers.
    rect.sizeDelta.x = 2 * right;
    rect.anchoredPosition.x = right - rect.sizeDelta.x * (1 - rect.pivot.x);
    label.SetRectSettings(rect);
  }
  _adIcon->SetEnabled(false);
  if (_freeSkipSprite) _reduceTimeImage->SetSprite(_freeSkipSprite.Get());
}

// Writes the countdown only while its panel is really visible, parents included.
void MergeableGeneratorSlotPanel::Update() {
  if (!_unlockingPanel || !_unlockingPanel->ActiveInHierarchy() || !_remainingUnlockTimeText || !Line()) return;
  _remainingUnlockTimeText->SetText(Duration(Line()->RemainingSlotUnlockTime(), true, "{0:0.0}"));
}

// The button's three answers in order: a tooltip if the line allows no reduction now, an immediate
// reduction once the skip is free, otherwise a rewarded ad.
void MergeableGeneratorSlotPanel::ReduceTime() {
  MergeableGeneratorController* line = Line();
  auto* board = _context.Get();
  if (!line || !line->HasModel()) return;
  if (!line->CanWatchReduceSlotUnlockTimeVideo()) {
    if (board && board->GetActionFailedTooltip() && board->GetStyle())
      board->GetActionFailedTooltip()->ShowCannotReduceMergeableGeneratorSlotUnlockTime(
          board->GetStyle()->GetGeneratorName(GetEngine()));
    return;
  }
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
  // Uses the same limit as AdLabel, so the button stops asking for an ad when the ad icon goes
  // away.
  if (line->RemainingSlotUnlockTime() <= line->Model().SlotVideoSkipTime()) {
    OnAdEnd(true);
    return;
  }
  auto* ads = GetEngine().TryService<IRewardedAdRequest>();
  if (!ads) {
    Log::Warn("MergeableGeneratorSlotPanel", "no rewarded ads in this game");
    return;
  }
  ads->ShowRewardedAd(
      AdKey,
      [this, watch = Watch()](bool rewarded) {
        // The slot may be destroyed while the ad plays, so the watch is checked before any member
        // is used.
        if (watch.Alive()) OnAdEnd(rewarded);
      },
      false);
}

// Shared by the ad and the free skip. An ad closed without its reward changes nothing. The look
// isn't switched here; the subscription made in SetUnlocking does that when the line reports the
// slot available.
void MergeableGeneratorSlotPanel::OnAdEnd(bool rewarded) {
  MergeableGeneratorController* line = Line();
  if (!rewarded || !line || !line->HasModel()) return;
  line->VideoReduceSlotUnlockTime();
  // Offers another ad only if time above the free skip remains and the line still permits one.
  if (line->RemainingSlotUnlockTime() > line->Model().SlotVideoSkipTime() && line->CanWatchReduceSlotUnlockTimeVideo())
    OnCanWatchAd(GetEngine()).Raise(AdKey, "REWARDED");
}

// Makes the slot answer taps again, so the next one reaches Unlock. Without its subscriptions a
// currency or language change can't bring back the price.
void MergeableGeneratorSlotPanel::SetTapToUnlock() {
  _canPurchase = true;
  ShowLook(_tapToUnlockPanel.Get());
  _currencyChange.Remove();
  _culture.Remove();
}

// Leaves the slot as it is when the line refuses.
void MergeableGeneratorSlotPanel::Unlock() {
  MergeableGeneratorController* line = Line();
  if (!line || !line->TryUnlockSlot()) return;
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlaySuccessSfx();
  // Relies on the line putting the new slot's item at the end of its list.
  if (!line->Items().empty()) Initialize(line->Items().back().get());
}

void MergeableGeneratorSlotPanel::HighlightItem(bool value) {
  if (auto* picture = _itemPanel.Get()) picture->Highlight(value);
}

// Empties the source slot to the eye while the dragged copy plays its part. The flag also defers
// the merge event and blocks drags and drops on this slot; SetNotMergingItem must follow to undo
// it.
void MergeableGeneratorSlotPanel::SetMergingItem() {
  _inMergeAnimation = true;
  ShowDisplays(false);
  if (auto* picture = _itemPanel.Get()) picture->GetObject().SetActive(false);
}

// The picture is made active again before ShowMerge, so its pop-in plays on a visible object.
void MergeableGeneratorSlotPanel::SetNotMergingItem() {
  _inMergeAnimation = false;
  if (auto* picture = _itemPanel.Get()) picture->GetObject().SetActive(true);
  if (_item) ShowDisplays(true);
  ShowMerge();
}

// Shows a merge once, whether the event or the end of the animation gets here first. If the line
// applied no merge, the flag was never set and nothing plays.
void MergeableGeneratorSlotPanel::ShowMerge() {
  if (!_mergeToShow || !_itemPanel) return;
  _mergeToShow = false;
  _itemPanel->Sync();
  // The merged item, or a queued one that refilled the emptied slot, pops in.
  if (_item && _item->Level() > 0) _itemPanel->SpawnAnimation();
}

// Only moves pictures: the dragged copy comes in from the left and the slot's own from the right.
// The caller applies the merge right after this returns, and its result stays hidden until the
// animation ends.
void MergeableGeneratorSlotPanel::MergeAnimation(MergeableGeneratorItemPanel& dragged,
                                                 std::function<void()> onComplete) {
  MergeableGeneratorItemPanel* own = _itemPanel.Get();
  auto* board = _context.Get();
  MergeableGeneratorController* line = Line();
  // Completes at once, so the caller still gets its copy back and its source slot shown.
  if (!own || !board || !line) {
    if (onComplete) onComplete();
    return;
  }
  // Read before the caller applies the merge; the sound at the end depends on the difference.
  const int maxBefore = line->MaxItemUnlocked();
  _inMergeAnimation = true;
  Handle<Object> parent(own->GetObject().Parent());
  auto& tweens = GetEngine().Service<Tweens>();
  // A tween still running on the picture would pull against the new ones, so it is killed and the
  // picture put back at its resting place.
  tweens.Kill(&own->GetObject());
  own->GetObject().SetAnchoredPosition({0, 0});
  // Moved under the drag parent with its world position kept, so it doesn't jump; the original
  // parent is remembered for the return.
  if (board->DragItemParent()) own->GetObject().SetParent(board->DragItemParent(), true);
  const glm::vec3 centre = GetObject().Position();
  // The offset is authored in world units; right is the world's x axis.
  const glm::vec3 right{_mergeAnimationOffset, 0, 0};
  Object& hand = dragged.GetObject();
  // Two steps of 0.15 s each. With an offset of 0.6 the copy first goes 0.6 left of the centre and
  // then closes to 0.1, while the slot's picture does the same on the right.
  tweens.Move(hand, centre - right, 0.15f).SetTarget(&hand).SetLink(*this).OnComplete([&tweens, &hand, centre, right] {
    tweens.Move(hand, centre - right / 6.f, 0.15f).SetTarget(&hand);
  });
  Handle<MergeableGeneratorItemPanel> ownHandle(own);
  tweens.Move(own->GetObject(), centre + right, 0.15f)
      .SetTarget(&own->GetObject())
      .SetLink(*this)
      .OnComplete([this, &tweens, ownHandle, parent, centre, right, maxBefore, onComplete] {
        MergeableGeneratorItemPanel* picture = ownHandle.Get();
        if (!picture) return;
        tweens.Move(picture->GetObject(), centre + right / 6.f, 0.15f)
            .SetTarget(&picture->GetObject())
            .SetLink(*this)
            .OnComplete([this, ownHandle, parent, maxBefore, onComplete] {
              MergeableGeneratorItemPanel* back = ownHandle.Get();
              // The picture returns to its slot before ShowMerge, so the merged item pops in at
              // home and not in the drag layer.
              if (back && parent) {
                back->GetObject().SetParent(parent.Get(), false);
                back->GetObject().SetAnchoredPosition({0, 0});
              }
              // Cleared first, so a merge event that comes from now on is shown directly.
              _inMergeAnimation = false;
              ShowMerge();
              if (onComplete) onComplete();
              // If the highest level went from 5 to 6 the merge sound is left out; if it is still
              // 5 the sound plays.
              MergeableGeneratorController* line = Line();
              // A new highest level has its own fanfare in the unlocked popup.
              if (back && line && line->MaxItemUnlocked() == maxBefore)
                if (auto* audio = GameAudioController::Instance(GetEngine()))
                  audio->PlayMergeSfx(back->Level() + 1, line->BaseItemLevel());
            });
      });
}

}  // namespace bw
