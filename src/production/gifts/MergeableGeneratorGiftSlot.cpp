// The board's gift slot: its button for gifts on its own line, and the staggered pop-in of the picked-up boxes.
#include "production/gifts/MergeableGeneratorGiftSlot.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "production/board/MergeableGeneratorItemPanel.h"
#include "production/board/MergeableGeneratorPanel.h"
#include "production/board/MergeableGeneratorSlotPanel.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Shows the gift button on the board whose line holds the offer, and animates the boxes when the
// gift is taken. Start waits for both the board and the gifts module, then Setup subscribes to the
// controller's three events. An activation leads through the line check to ShowGift, which loads
// the button. A deactivation hides it or cancels the load, and the release comes with the button's
// OnHide. The handle and the operation together tell whether a button stands, is loading or is
// absent.
BW_COMPONENT(MergeableGeneratorGiftSlot, "MergeableGeneratorGiftSlot");

void MergeableGeneratorGiftSlot::Describe(Fields& f) {
  // Neither field is marked required, since Start fills in whichever is empty.
  f("_board", _board);
  f("_giftView", _giftView);
}

MergeableGeneratorGiftsController* MergeableGeneratorGiftSlot::Gifts() const {
  auto* view = _giftView.Get();
  auto* module = view ? view->GiftsModule() : nullptr;
  return module && module->IsInitialized() ? module->GiftsController() : nullptr;
}

MergeableGeneratorController* MergeableGeneratorGiftSlot::Line() const {
  auto* board = _board.Get();
  return board ? board->GetMergeableGeneratorController() : nullptr;
}

void MergeableGeneratorGiftSlot::Start() {
  // By default the board it stands on, and the scene's gift popup.
  if (!_board)
    if (auto* parent = GetObject().Parent()) _board.Set(parent->GetComponent<MergeableGeneratorPanel>());
  if (!_giftView) _giftView.Set(GiftView::Current(GetEngine()));
  auto* board = _board.Get();
  auto* view = _giftView.Get();
  auto* module = view ? view->GiftsModule() : nullptr;
  if (!board || !module) return;
  // Both the board's line and the gifts must be ready; whichever comes last sets the slot up.
  auto ready = [this] {
    auto* b = _board.Get();
    auto* v = _giftView.Get();
    auto* m = v ? v->GiftsModule() : nullptr;
    // Setup puts its OnGiftActive subscription into _active, so a later call of ready finds it
    // active and does not subscribe twice.
    if (b && b->IsSetup() && m && m->IsInitialized() && !_active.Active()) Setup();
  };
  if (!board->IsSetup()) _boardSetup = board->OnSetup.Subscribe(*this, ready);
  module->WhenInitialized(*this, _active, ready);
}

void MergeableGeneratorGiftSlot::Setup() {
  auto* gifts = Gifts();
  if (!gifts) return;
  _boardSetup.Remove();
  // A gift already on offer raised its event before this slot listened, so it is fetched here.
  if (auto* gift = gifts->ActiveGift()) TryShowGiftPanel(*gift);
  _active = gifts->OnGiftActive.Subscribe(
      *this, [this](MergeableGeneratorItemsGift& gift, MergeableGeneratorController&) { TryShowGiftPanel(gift); });
  _deactive = gifts->OnGiftDeactive.Subscribe(*this, [this] { OnGiftDeactive(); });
  _pickUp = gifts->OnGiftPickUp.Subscribe(
      *this, [this](MergeableGeneratorItemsGift&, MergeableGeneratorController& line) { OnGiftPickUp(line); });
}

bool MergeableGeneratorGiftSlot::TryShowGiftPanel(MergeableGeneratorItemsGift& gift) {
  auto* gifts = Gifts();
  // The slots of other boards hear the same event; only the one whose line matches goes on.
  // Without the Line() test, a board with no line would match a controller with no line.
  if (!gifts || !Line() || gifts->ActiveGeneratorController() != Line()) return false;
  ShowGift(gift);
  return true;
}

void MergeableGeneratorGiftSlot::FaceTheMiddle() {
  auto* board = _board.Get();
  Camera* camera = Camera::Main(GetEngine());
  if (!board || !camera) return;
  // The HUD's gift button stands in the column at the screen's side: the board's gift takes the corner towards the
  // middle, so the two never stack and the board's tab stays clear.
  const float boardMiddle = board->GetObject().WorldBounds().Center().x;
  const float screenMiddle = camera->ReferenceToWorld(kReferenceScreen / 2.0f).x;
  RectData rect = GetObject().RectSettings();
  // The absolute value keeps the inset the same over repeated calls. With an inset of 40, a board
  // left of the middle gets anchor 1 and position -40, and one on the right gets anchor 0 and
  // position 40. A board exactly in the middle counts as right.
  const float inset = std::abs(rect.anchoredPosition.x);
  const bool right = boardMiddle < screenMiddle;
  rect.anchorMin.x = rect.anchorMax.x = right ? 1.0f : 0.0f;
  rect.anchoredPosition.x = right ? -inset : inset;
  GetObject().SetRectSettings(rect);
}

void MergeableGeneratorGiftSlot::ShowGift(MergeableGeneratorItemsGift& gift) {
  // Drops the earlier button or load first, so the slot never tracks two.
  RemoveButton();
  FaceTheMiddle();
  Handle<MergeableGeneratorItemsGift> held(&gift);
  _giftOperation = GetEngine().Service<AssetsHelper>().Instantiate<GiftButton>(
      *this, gift.ViewKey(), &GetObject(), [this, held](GiftButton* button) {
        // Cleared first, because RemoveButton and OnGiftDeactive take a remaining operation for a
        // load still running.
        _giftOperation.reset();
        if (!button) return;
        auto* view = _giftView.Get();
        auto* board = _board.Get();
        // No handle holds the new instance yet, so it has to be released here or nothing in the
        // slot would do it.
        if (!held || !view || !board) {
          GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
          return;
        }
        _giftPanelButton.Reset(button);
        button->GetObject().SetAsFirstSibling();
        // Stays at its defaults when the board has no style.
        MergeableGeneratorStyle style;
        if (auto* own = board->GetStyle()) style = *own;
        button->Setup(*view, *held, style);
        _buttonHide = button->OnHide.Subscribe(*this, [this] { RemoveButton(); });
      });
}

void MergeableGeneratorGiftSlot::RemoveButton() {
  if (auto* button = _giftPanelButton.Get()) {
    // Unsubscribed before the release, so a hide raised during it cannot lead back into this
    // method.
    _buttonHide.Remove();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&button->GetObject());
    _giftPanelButton.Reset();
  } else if (_giftOperation) {
    _giftOperation->Cancel();
  }
  _giftOperation.reset();
}

void MergeableGeneratorGiftSlot::OnGiftDeactive() {
  // A standing button is left to finish its hide; its OnHide then calls RemoveButton. A load has
  // nothing to animate and is cancelled at once.
  if (auto* button = _giftPanelButton.Get()) return button->Hide();
  if (_giftOperation) _giftOperation->Cancel();
  _giftOperation.reset();
}

void MergeableGeneratorGiftSlot::OnGiftPickUp(MergeableGeneratorController& line) {
  auto* board = _board.Get();
  if (!board || &line != Line()) return;
  int n = 0;
  for (auto& slot : board->MergeableGeneratorSlotPanels()) {
    auto* panel = slot ? slot->ItemPanel() : nullptr;
    auto* item = panel ? panel->GetItem() : nullptr;
    // The slots the gift has just filled: an inactive item still drawn as an active one.
    if (!item || item->Active() || !panel->Active()) continue;
    Handle<MergeableGeneratorItemPanel> held(panel);
    // The count rises only for slots that pass the test, so skipped ones leave no gap: three new
    // boxes start after 0, 0.2 and 0.4 seconds. The panel may go during the wait, hence the
    // handle.
    GetEngine().Service<Routines>().Delay(panel->GetObject(), kSpawnStep * n++, [held] {
      if (!held) return;
      held->Sync();
      held->SpawnAnimation();
    });
  }
}

void MergeableGeneratorGiftSlot::OnDestroy() {
  _boardSetup.Remove();
  _active.Remove();
  _deactive.Remove();
  _pickUp.Remove();
  // Also cancels a running load, whose callback uses this slot.
  RemoveButton();
}

}  // namespace bw
