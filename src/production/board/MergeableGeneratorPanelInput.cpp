// Board touches: square catch areas around slot centres, the nearest slot winning with earlier slots first on a
// tie; the dragged copy follows the finger, and the glow grows as the copy nears a partner of its level.
#include "production/board/MergeableGeneratorPanelInput.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/board/MergeableGeneratorSlotPanel.h"

namespace bw {

BW_COMPONENT(MergeableGeneratorPanelInput, "MergeableGeneratorPanelInput");

namespace {
// Drops z, so every slot distance here is measured in the board's plane.
glm::vec2 Centre(const MergeableGeneratorSlotPanel& slot) { return glm::vec2(slot.GetObject().Position()); }
}  // namespace

void MergeableGeneratorPanelInput::Describe(Fields& f) {
  f("_range", _range);
  f("_dragSmooth", _dragSmooth);
  f("_mergeHoverEffect", _mergeHoverEffect);
  f("_relativeDistanceToFullyShowHoverEffect", _relativeDistanceToFullyShowHoverEffect);
  f("_maxRelativeDistanceToShowHoverEffect", _maxRelativeDistanceToShowHoverEffect);
}

// Until this has run, the slot look-ups return null and the touch handlers start nothing.
void MergeableGeneratorPanelInput::Setup(MergeableGeneratorPanel& context) { _context.Reset(&context); }

// Tests each axis on its own, edges included. With a range of 0.8 an offset of (0.8, 0.8) still
// counts, though it is about 1.13 away in a straight line.
bool MergeableGeneratorPanelInput::InRange(glm::vec2 distance) const {
  return std::abs(distance.x) <= _range && std::abs(distance.y) <= _range;
}

// Scans all slots of the board and keeps the closest one in range. With mustBeUnlocked a slot
// counts only if it holds an item object; without it, slots on sale and fillers can be returned
// too, which the tap handler needs to sell a slot. Returns null when nothing is in range.
MergeableGeneratorSlotPanel* MergeableGeneratorPanelInput::GetNearestSlotInRange(glm::vec2 point,
                                                                                 bool mustBeUnlocked) const {
  auto* board = _context.Get();
  if (!board) return nullptr;
  MergeableGeneratorSlotPanel* best = nullptr;
  float bestDistance = 0;
  for (auto& handle : board->MergeableGeneratorSlotPanels()) {
    MergeableGeneratorSlotPanel* slot = handle.Get();
    if (!slot || (mustBeUnlocked && !slot->GetItem())) continue;
    const glm::vec2 d = Centre(*slot) - point;
    if (!InRange(d)) continue;
    const float distance = std::hypot(d.x, d.y);
    // The strict comparison leaves an equally distant later slot behind the one already found.
    if (!best || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

// Only slots with an item are candidates here, so a drop can't land on a filler or a slot on sale.
// A level of 0 or more keeps just the slots of that level, and a negative one accepts all levels.
// The ignored slot can still come back, so a caller must compare the result with its own source.
MergeableGeneratorSlotPanel* MergeableGeneratorPanelInput::GetNearestSlotInRange(
    glm::vec2 point, bool forceLevel, int level, const MergeableGeneratorSlotPanel* ignore) const {
  auto* board = _context.Get();
  if (!board) return nullptr;
  MergeableGeneratorSlotPanel* best = nullptr;
  float bestDistance = 0;
  bool candidateSeen = false;
  for (auto& handle : board->MergeableGeneratorSlotPanels()) {
    MergeableGeneratorSlotPanel* slot = handle.Get();
    if (!slot || !slot->GetItem()) continue;
    if (level >= 0 && slot->GetItem()->Level() != level) continue;
    // The ignored slot still counts when it comes before every other candidate.
    if (candidateSeen && slot == ignore) continue;
    candidateSeen = true;
    const glm::vec2 d = Centre(*slot) - point;
    if (!InRange(d)) continue;
    const float distance = std::hypot(d.x, d.y);
    if (!best || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  // Without forceLevel a second pass takes the nearest slot of any level. A level 3 copy dropped
  // beside a lone level 5 item finds no level 3 slot, then gets the level 5 one. The pass runs
  // with level -1, which fails this test, so it can't recurse again.
  if (!best && !forceLevel && level >= 0) return GetNearestSlotInRange(point, forceLevel, -1, ignore);
  return best;
}

// Takes the camera lock at the press, before it is known whether a drag will follow. Only an
// active item above level 0 takes it, so a press on an unopened box or a slot on sale leaves the
// camera free.
void MergeableGeneratorPanelInput::OnPointerDown(PointerEventData& data) {
  _touching = true;
  _touch = data.worldPosition;
  MergeableGeneratorSlotPanel* slot = GetNearestSlotInRange(_touch, true);
  auto* board = _context.Get();
  if (!slot || !board || !slot->GetItem() || slot->GetItem()->Level() <= 0 || !slot->GetItem()->Active()) return;
  // A drag from an item must not scroll the restaurant.
  if (auto* camera = board->GetVerticalDraggableCamera(); camera && !_lockingMovement) {
    camera->AddPopupLock(this);
    _lockingMovement = true;
  }
}

// Ends a press that never became a drag. While an item is held the camera lock is kept, and
// StopDrag gives it back. Clearing _touching also tells a copy still on its way from the pool that
// it is no longer wanted.
void MergeableGeneratorPanelInput::OnPointerUp(PointerEventData&) {
  _touching = false;
  auto* board = _context.Get();
  const bool holding = board && board->DragItemInfo() && board->DragItemInfo()->CurrentDragItem();
  if (_lockingMovement && !holding) {
    if (auto* camera = board ? board->GetVerticalDraggableCamera() : nullptr) camera->RemovePopupLock(this);
    _lockingMovement = false;
  }
}

// Starts a drag in two steps: the checks run now, and the rest waits in the callback until the
// pool delivers a copy. One drag per board is kept by _picking and _dragItem, and the shared
// holder refuses a second one elsewhere.
void MergeableGeneratorPanelInput::OnBeginDrag(PointerEventData& data) {
  auto* board = _context.Get();
  if (!board || _picking || _dragItem) return;
  _touching = true;
  _touch = data.worldPosition;
  // The slot is chosen from where the finger went down, since by now it may have moved over a
  // neighbour.
  MergeableGeneratorSlotPanel* slot = GetNearestSlotInRange(glm::vec2(data.pressWorldPosition), true);
  if (!slot || slot->InMergeAnimation()) return;
  if (board->DragItemInfo() && board->DragItemInfo()->CurrentDragItem()) return;
  auto* item = slot->GetItem();
  if (!item || item->Level() <= 0 || !item->Active() || !board->ItemPanelPool()) return;
  // Marks the request as pending, so another begin-drag can't ask for a second copy before the
  // first arrives.
  _picking = true;
  Handle<MergeableGeneratorSlotPanel> source(slot);
  board->ItemPanelPool()->PickFromPoolAndSetInWorld(board->DragItemParent(),
                                                    [this, source](MergeableGeneratorItemPanel* copy) {
                                                      _picking = false;
                                                      auto* board = _context.Get();
                                                      MergeableGeneratorSlotPanel* slot = source.Get();
                                                      if (!copy) return;
                                                      // The finger may have lifted, or the slot lost its
                                                      // item, while the copy was being fetched. The unused
                                                      // copy then goes back to the pool and no drag
                                                      // starts.
                                                      if (!board || !slot || !slot->GetItem() || !_touching) {
                                                        if (board && board->ItemPanelPool())
                                                          board->ItemPanelPool()->ReturnToPool(copy);
                                                        return;
                                                      }
                                                      _dragItem.Reset(copy);
                                                      _currentDragSlot.Reset(slot);
                                                      // Shows the glow at zero alpha, so the first rise
                                                      // above zero in Update is what starts the hum.
                                                      SetGlow(0, {0, 0, 0}, true);
                                                      // Position and item are set before the copy is
                                                      // activated, so it never appears at an old place or
                                                      // with an old picture.
                                                      copy->GetObject().SetPosition({_touch, 0});
                                                      copy->SetItem(slot->GetItem(), board->GetStyle());
                                                      copy->GetObject().SetActive(true);
                                                      // The original picture stays in its slot, tinted,
                                                      // until StopDrag restores its colour.
                                                      if (slot->ItemPanel())
                                                        slot->ItemPanel()->SetNonInteractableColor();
                                                      board->SetCurrentDragItem(slot->GetItem());
                                                    });
}

// Only records the finger; Update moves the copy, so it keeps gliding even when no new drag event
// comes.
void MergeableGeneratorPanelInput::OnDrag(PointerEventData& data) { _touch = data.worldPosition; }

// Drives the glow and its hum together. Update calls this each frame of a drag, so the hidden case
// acts just once, while the glow is still active, and resets alpha to 0 to let the next showing
// start the hum again.
void MergeableGeneratorPanelInput::SetGlow(float alpha, glm::vec3 position, bool shown) {
  MergeHoverEffect* effect = _mergeHoverEffect.Get();
  auto* audio = GameAudioController::Instance(GetEngine());
  if (!effect) return;
  Object& glow = effect->GetObject();
  if (!shown) {
    if (glow.ActiveSelf()) {
      effect->SetAlpha(0);
      glow.SetActive(false);
      if (audio) audio->StopMergeHoverEffect();
    }
    return;
  }
  if (!glow.ActiveSelf()) glow.SetActive(true);
  // The hum starts as the glow first shows.
  if (effect->Alpha() == 0 && alpha > 0 && audio) audio->PlayMergeHoverEffect();
  effect->SetAlpha(alpha);
  if (audio && audio->MergeHoverSource()) audio->MergeHoverSource()->SetVolume(alpha);
  // At zero alpha the position is left alone, because callers then pass the origin and the glow
  // would jump there.
  if (alpha > 0) glow.SetPosition(position);
}

// Runs only while a copy is held and the finger is down; after the release the copy is moved by
// the merge animation or handed back.
void MergeableGeneratorPanelInput::Update() {
  MergeableGeneratorItemPanel* copy = _dragItem.Get();
  MergeableGeneratorSlotPanel* source = _currentDragSlot.Get();
  if (!copy || !_touching) return;
  Object& object = copy->GetObject();
  const glm::vec2 p(object.Position());
  // The share of the remaining way covered this frame. With a smoothing of 25, a 0.02 s frame
  // covers half of it and a frame of 0.04 s or more all of it; without the clamp a long frame
  // would overshoot the finger.
  const float t = std::clamp(GetEngine().GetTime().deltaTime * _dragSmooth, 0.f, 1.f);
  object.SetPosition({p + (_touch - p) * t, 0});
  // Searches from the finger rather than from the lagging copy, and forces the level, so an item
  // of another level never lights the glow.
  MergeableGeneratorSlotPanel* partner = GetNearestSlotInRange(_touch, true, copy->Level(), source);
  // The look-up may return the source itself, and a partner may be an unopened box; neither may
  // glow.
  if (partner && partner != source && partner->GetItem() && partner->GetItem()->Level() == copy->Level() &&
      partner->GetItem()->Active()) {
    const glm::vec2 d = Centre(*partner) - _touch;
    const float relative = std::hypot(d.x, d.y) / _range;
    // Negative with the default 0.4 and 1.2, which makes alpha rise as the distance falls. A
    // finger 0.64 from the centre with a range of 0.8 has a relative distance of 0.8, and (0.8 -
    // 1.2) / -0.8 gives 0.5. A zero span shows the full glow instead of dividing by zero.
    const float span = _relativeDistanceToFullyShowHoverEffect - _maxRelativeDistanceToShowHoverEffect;
    const float alpha =
        span == 0 ? 1.f : std::clamp((relative - _maxRelativeDistanceToShowHoverEffect) / span, 0.f, 1.f);
    SetGlow(alpha, partner->GetObject().Position(), true);
  } else {
    SetGlow(0, {0, 0, 0}, false);
  }
}

// Ends the drag in one of three ways: the copy is dropped with nothing changed, it merges through
// an animation, or the board settles the drop as a move. Each way passes through StopDrag.
void MergeableGeneratorPanelInput::OnEndDrag(PointerEventData& data) {
  _touch = data.worldPosition;
  MergeableGeneratorItemPanel* copy = _dragItem.Get();
  MergeableGeneratorSlotPanel* source = _currentDragSlot.Get();
  auto* board = _context.Get();
  _touching = false;
  if (!copy) return;
  // Prefers a slot of the copy's level, so a partner in range beats a nearer item of another
  // level.
  MergeableGeneratorSlotPanel* target = GetNearestSlotInRange(_touch, false, copy->Level(), source);
  const bool holding = board && board->DragItemInfo() && board->DragItemInfo()->CurrentDragItem();
  bool ownSlot = false;
  if (board && target)
    for (auto& slot : board->MergeableGeneratorSlotPanels()) ownSlot |= slot.Get() == target;
  // A slot still in its merge animation accepts no drop.
  if (!board || !source || !target || target->InMergeAnimation() || !holding || !ownSlot) {
    ReleaseCopy();
    StopDrag();
    return;
  }
  auto* from = source->GetItem();
  auto* to = target->GetItem();
  // A merge needs two different, active items of one level above 0. A box, an empty level 0 item
  // or unequal levels fall through to the move below.
  if (from && to && from != to && from->Active() && to->Active() && from->Level() != 0 &&
      from->Level() == to->Level()) {
    // Must come before TryMove: a slot marked as merging holds back the line's merge event until
    // its animation is over.
    source->SetMergingItem();
    // The animation runs on after this method returns, so its callback holds handles and checks
    // each one again.
    Handle<MergeableGeneratorSlotPanel> sourceHandle(source), targetHandle(target);
    Handle<MergeableGeneratorItemPanel> copyHandle(copy);
    Handle<MergeableGeneratorPanel> boardHandle(board);
    // Started before TryMove, because it notes the line's highest level as it was before the
    // merge.
    target->MergeAnimation(*copy, [copyHandle, sourceHandle, boardHandle] {
      MergeableGeneratorPanel* board = boardHandle.Get();
      if (MergeableGeneratorItemPanel* copy = copyHandle.Get()) {
        copy->Terminate();
        if (board && board->ItemPanelPool()) board->ItemPanelPool()->ReturnToPool(copy);
      }
      if (sourceHandle) sourceHandle->SetNotMergingItem();
    });
    // The copy now belongs to the animation.
    _dragItem.Reset();
    // Clears the held item, the glow and the camera lock while the copy is still flying; a new
    // drag can begin meanwhile.
    StopDrag();
    // Applied (and so saved) at the release: the animation may outlive the scene, when the player travels or quits.
    if (boardHandle && sourceHandle && targetHandle) boardHandle->TryMove(*sourceHandle, *targetHandle);
    return;
  }
  board->TryMove(*source, *target);
  ReleaseCopy();
  StopDrag();
}

// Retires the copy only; the tint, the held item and the lock are left to StopDrag. Without a pool
// to take it the copy is just hidden.
void MergeableGeneratorPanelInput::ReleaseCopy() {
  MergeableGeneratorItemPanel* copy = _dragItem.Get();
  auto* board = _context.Get();
  if (!copy) return;
  copy->Terminate();
  if (board && board->ItemPanelPool()) {
    board->ItemPanelPool()->ReturnToPool(copy);
  } else {
    copy->GetObject().SetActive(false);
  }
  _dragItem.Reset();
}

// Common ending of a drag. It does not touch the copy, which must be released or handed to the
// animation first, or the next OnBeginDrag would refuse to start.
void MergeableGeneratorPanelInput::StopDrag() {
  auto* board = _context.Get();
  if (MergeableGeneratorSlotPanel* source = _currentDragSlot.Get())
    if (source->ItemPanel()) source->ItemPanel()->SetRegularColor();
  if (board) board->SetCurrentDragItem(nullptr);
  SetGlow(0, {0, 0, 0}, false);
  _currentDragSlot.Reset();
  // The flag makes sure the lock is removed once, whether the press or the drag ends it.
  if (_lockingMovement) {
    if (auto* camera = board ? board->GetVerticalDraggableCamera() : nullptr) camera->RemovePopupLock(this);
    _lockingMovement = false;
  }
}

// Sorts a tap by what the slot holds: an active item shows its stats, an inactive one opens, and a
// slot without a shown item is tried as a sale. A tap that comes while an item is held is ignored.
void MergeableGeneratorPanelInput::OnPointerClick(PointerEventData& data) {
  auto* board = _context.Get();
  if (!board) return;
  MergeableGeneratorSlotPanel* slot = GetNearestSlotInRange(glm::vec2(data.worldPosition), false);
  if (!slot || (board->DragItemInfo() && board->DragItemInfo()->CurrentDragItem())) return;
  auto* item = slot->GetItem();
  MergeableGeneratorItemPanel* picture = slot->ItemPanel();
  if (item && item->Level() > 0 && picture && picture->Level() > 0) {
    if (item->Active() || picture->Active()) {
      if (auto* tooltip = board->ItemInfoTooltip()) tooltip->ShowItemInfo(*slot);
      return;
    }
    // The item is made active first, so the picture syncs to its opened state before it pops in.
    item->SetActive(true);
    picture->Sync();
    picture->SpawnAnimation();
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayItemDropSfx();
    return;
  }
  // False during the unlock countdown, so taps on a counting slot end here.
  if (!slot->CanPurchase()) return;
  MergeableGeneratorController* line = board->GetMergeableGeneratorController();
  if (!line) return;
  // Buying only starts the unlock. The slot changes to its countdown look after BuySlot, since
  // SetUnlocking reads the timer from the line.
  if (line->CanBuySlot()) {
    line->BuySlot();
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayClickSfx();
    slot->SetUnlocking();
  } else if (line->UnlockingSlot() && line->RemainingSlotUnlockTime() <= 0) {
    slot->Unlock();
  } else if (auto* tooltip = board->GetActionFailedTooltip()) {
    std::vector<const CurrencyStyle*> styles;
    auto* currency = line->HasModel() ? line->Model().PurchaseCurrency() : nullptr;
    if (currency && currency->Model())
      if (auto* style = currency->Model()->GetCurrencyStyle()) styles.push_back(style);
    tooltip->ShowNotEnoughCurrency(styles);
  }
}

void MergeableGeneratorPanelInput::OnDestroy() {
  // The camera can outlive this component, and would otherwise keep a lock that nobody removes.
  if (_lockingMovement)
    if (auto* board = _context.Get(); board && board->GetVerticalDraggableCamera())
      board->GetVerticalDraggableCamera()->RemovePopupLock(this);
}

}  // namespace bw
