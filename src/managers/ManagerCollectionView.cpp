// The collection page's groups and cards: their order, their grid, the new-manager badge and the info screen.
#include "managers/ManagerCollectionView.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "managers/GeneratorManagersController.h"
#include "managers/ManagerInfoView.h"
#include "managers/ManagerPanel.h"

namespace bw {

// Builds the collection page the first time it opens and keeps its groups for later openings. The
// view waits for its screen, gives itself to it as context and calls its Show, which stacks a
// panel for each rarity that has managers to list, from the top down. A panel sorts its managers,
// takes its full height straight away and leaves the cards to the screen's pacer. Each card then
// follows its own manager's level and first look. The context must be set before Show, since the
// module and the info view are reached through it.
BW_COMPONENT(OpenManagerInfoButton, "OpenManagerInfoButton");
BW_COMPONENT(ManagerRarityGroupPanel, "ManagerRarityGroupPanel");
BW_COMPONENT(ManagerCollectionScreen, "ManagerCollectionScreen");
BW_COMPONENT(ManagerCollectionView, "ManagerCollectionView");

using State = GeneratorManagerController::EManagerState;

void OpenManagerInfoButton::Describe(Fields& f) {
  f.Required("_managerPanel", _managerPanel);
  f.Required("_notifyIcon", _notifyIcon);
  f.Action("ShowManagerInfo", [this] { ShowManagerInfo(); });
}

// A card starts in one of three states. An unowned manager has its level watched, and the first
// level above 0 lights the icon and starts the wait for the first look; an owned but unseen one
// begins at that wait; one both owned and seen needs no subscription.
void OpenManagerInfoButton::Setup(ManagerInfoView* info, GeneratorManagerController& manager) {
  _managerInfoView.Reset(info);
  _generatorManagerController.Reset(&manager);
  _managerPanel->Setup(manager);
  auto follow = [this](GeneratorManagerController& m) {
    _checked.Remove();
    _checked = m.OnCheckForFirstTime.Subscribe(*this, [this](GeneratorManagerController&) {
      _checked.Remove();
      _notifyIcon->SetActive(false);
    });
  };
  _notifyIcon->SetActive(manager.Owned() && !manager.CheckedForFirstTime());
  if (!manager.Owned()) {
    _level = manager.OnLevelChange.Subscribe(*this, [this, follow](GeneratorManagerController& m, int level) {
      if (level <= 0) return;
      _level.Remove();
      _notifyIcon->SetActive(true);
      follow(m);
    });
  } else if (!manager.CheckedForFirstTime()) {
    follow(manager);
  }
  _managerPanel->SyncValues();
}

void OpenManagerInfoButton::ShowManagerInfo() {
  if (auto* info = _managerInfoView.Get(); info && _generatorManagerController)
    info->Show(*_generatorManagerController);
}

void OpenManagerInfoButton::OnDestroy() {
  _level.Remove();
  _checked.Remove();
}

void ManagerRarityGroupPanel::Describe(Fields& f) {
  f.Required("_layoutRoot", _layoutRoot);
  f.Required("_contentParent", _contentParent);
  f.Required("_ribbonImage", _ribbonImage);
  f.Required("_titleText", _titleText);
  f("_openManagerInfoButtonKey", _openManagerInfoButtonKey);
  f("_spacing", _spacing);
}

namespace {
// Owned managers first, then by line group; equal ones keep their order.
void Order(std::vector<GeneratorManagerController*>& managers) {
  std::stable_sort(managers.begin(), managers.end(), [](GeneratorManagerController* a, GeneratorManagerController* b) {
    // A model without a group compares as an empty key, so it comes before the named groups among
    // the unlocked or among the locked.
    if (a->Unlocked() != b->Unlocked()) return a->Unlocked();
    const std::string ga = a->Model().Group() ? a->Model().Group()->Key() : std::string();
    const std::string gb = b->Model().Group() ? b->Model().Group()->Key() : std::string();
    return ga < gb;
  });
}
}  // namespace

// Expects a freshly made panel: the grid's height is added to the size the panel already has, so a
// second call would add it again.
void ManagerRarityGroupPanel::Setup(GeneratorManagerRarity& rarity, std::vector<GeneratorManagerController*> managers,
                                    ManagerInfoView* info, RequestPacer& pacer, const Owner& pacerOwner,
                                    const ManagerRarityGroupPanel* laidOut) {
  Order(managers);
  _info.Reset(info);
  // The grid's cell is a card's size: the first group makes its first card at once to learn it, the later groups
  // take it from there, so only the pacer's share of cards is built in the frame the page opens.
  size_t first = 0;
  if (laidOut && laidOut->_cardMade) {
    // Counting the card as measured keeps AddCard from overwriting the borrowed cell.
    _cardMade = true;
    _cardSize = laidOut->_cardSize;
    _cardPivot = laidOut->_cardPivot;
  } else if (!managers.empty()) {
    AddCard(*managers[0], 0);
    first = 1;
  }
  // The index travels with the request, so a card finds its cell whichever cards exist by then.
  // The requests end with pacerOwner rather than with this panel, hence the handles tested when
  // one runs.
  for (size_t i = first; i < managers.size(); ++i)
    pacer.Add(
        pacerOwner, GetEngine(),
        [self = Handle<ManagerRarityGroupPanel>(this), manager = Handle<GeneratorManagerController>(managers[i]), i] {
          if (self && manager) self->AddCard(*manager, i);
        });
  // Whole rows below the first, by integer division: 3 managers give 0, 4 give 1, 7 give 2. With
  // cards 200 high, a centred pivot and a gap of 20, 7 managers put the last row's y at -540, and
  // the panel grows by 100 + 540 = 640, which is three cards and two gaps. The size is thus final
  // before the paced cards arrive, and the screen can place the next group at once.
  const float rows = managers.empty() ? 0.f : static_cast<float>((managers.size() - 1) / 3);
  const float y = -(_cardSize.y * _cardPivot.y) - rows * (_cardSize.y + _spacing.y);
  const float h = _cardSize.y, py = _cardPivot.y;
  _layoutRoot->SetSize(1, _layoutRoot->Size().y + h * py - y);
  _titleText->SetText(rarity.Name(GetEngine()));
  // The language handler outlives this call, so it holds the rarity by handle and leaves the title
  // alone once that is gone.
  Handle<GeneratorManagerRarity> shown(&rarity);
  _language.Remove();
  _language = GetEngine().Service<Localization>().OnLanguageChanged.Subscribe(*this, [this, shown](const std::string&) {
    if (shown) _titleText->SetText(shown->Name(GetEngine()));
  });
  if (_ribbonImage)
    _ribbonLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, rarity.RibbonKey(), _ribbonImage.Get(),
                                                                SetSpriteDisableMode::Renderer);
}

void ManagerRarityGroupPanel::AddCard(GeneratorManagerController& manager, size_t i) {
  Object* card = GetEngine().Service<Assets>().InstantiateNow(_openManagerInfoButtonKey, _contentParent.Get());
  auto* button = card ? card->GetComponent<OpenManagerInfoButton>() : nullptr;
  if (!button) return;
  // The first card made supplies the cell that later cards, and the later groups, are placed by.
  if (!_cardMade) {
    _cardMade = true;
    _cardSize = card->Size();
    _cardPivot = card->RectSettings().pivot;
  }
  // Three to a row, from the top left, whatever order the cards arrive in.
  const float x = _cardSize.x * _cardPivot.x + static_cast<float>(i % 3) * (_cardSize.x + _spacing.x);
  // The anchor is the parent's top left corner, so rows go down into negative y. For i = 4 with
  // cards of 100 by 200, centred pivots and gaps of 20, column 1 and row 1 give x = 50 + 120 = 170
  // and y = -100 - 220 = -320.
  const float y = -(_cardSize.y * _cardPivot.y) - static_cast<float>(i / 3) * (_cardSize.y + _spacing.y);
  card->SetAnchors({0, 1}, {0, 1});
  card->SetAnchoredPosition({x, y});
  card->SetName(manager.Model().Key());
  button->Setup(_info.Get(), manager);
  _openManagerInfoButtons.emplace_back(button);
  _states.push_back(manager.OnStateChange.Subscribe(*this, [this](GeneratorManagerController&, State state) {
    if (state == State::Available) Sort();
  }));
}

// Works from the cards made so far; those the pacer still owes are not counted. A manager is
// matched back to its card by pointer, and the indices are given out in ascending order.
void ManagerRarityGroupPanel::Sort() {
  std::vector<GeneratorManagerController*> managers;
  for (auto& button : _openManagerInfoButtons)
    if (button && button->Manager()) managers.push_back(button->Manager());
  Order(managers);
  for (size_t i = 0; i < managers.size(); ++i)
    for (auto& button : _openManagerInfoButtons)
      if (button && button->Manager() == managers[i]) button->GetObject().SetSiblingIndex(i);
}

void ManagerRarityGroupPanel::OnDestroy() {
  for (auto& state : _states) state.Remove();
  _states.clear();
  _openManagerInfoButtons.clear();
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_ribbonLoad);
}

void ManagerCollectionScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f.Required("_contentParent", _contentParent);
  f("_managerRarityGroupPanelKey", _managerRarityGroupPanelKey);
  f("_spacing", _spacing);
}

bool ManagerCollectionScreen::Show() {
  // False tells the view that nothing new was shown, so it doesn't report the screen a second
  // time.
  if (IsVisible()) return false;
  auto* view = _context.Get();
  auto* module = view ? view->ManagersModule() : nullptr;
  auto* managers = module ? module->Controller() : nullptr;
  // An empty _groups marks a page not built yet; later openings skip straight to the popup's own
  // Show.
  if (managers && module->Settings() && _contentParent && _groups.empty()) {
    auto& assets = GetEngine().Service<Assets>();
    float y = 0;
    const auto& rarities = module->Settings()->Rarities();
    for (size_t i = 0; i < rarities.size(); ++i) {
      auto* rarity = rarities[i].Get();
      if (!rarity) continue;
      if (i > 0) y -= _spacing;
      auto all = managers->GetAllManagersFromRarity(rarity);
      // Ordinary managers are listed whether owned or not, and exclusive ones join them when a
      // token is held. The panel's own sorting then mixes the two.
      auto list = GeneratorManagersController::GetAllManagersWithExclusiveValue(all, false);
      for (auto* held : GeneratorManagersController::GetAllManagersWithAnyTokenInPossession(
               GeneratorManagersController::GetAllManagersWithExclusiveValue(all, true)))
        list.push_back(held);
      if (list.empty()) continue;
      Object* made = assets.InstantiateNow(_managerRarityGroupPanelKey, _contentParent.Get());
      auto* group = made ? made->GetComponent<ManagerRarityGroupPanel>() : nullptr;
      if (!group) continue;
      // A group joins _groups after its Setup, so the first one gets null and measures a card
      // itself, while the later ones borrow from it.
      group->Setup(*rarity, list, view->GetManagerInfoView(), _pacer, *this,
                   _groups.empty() ? nullptr : _groups.front().Get());
      made->SetAnchoredPosition({made->AnchoredPosition().x, y});
      // Read after Setup, which has by then made room for the cards still to come.
      y -= made->Size().y;
      _groups.emplace_back(group);
    }
    // y has run downwards from 0, so its negative is the height the stacked groups take.
    _contentParent->SetSize(1, -y);
  }
  return PopupScreen::Show();
}

void ManagerCollectionView::Describe(Fields& f) {
  View<ManagerCollectionScreen>::Describe(f);
  f.Required("_generatorManagersModule", _generatorManagersModule);
  f.Required("_managerInfoView", _managerInfoView);
  f.Action("Show", [this] { Show(); });
}

void ManagerCollectionView::InitializeScreen(ManagerCollectionScreen& screen) {
  View<ManagerCollectionScreen>::InitializeScreen(screen);
  // Show finds no module without this context and would open the page with no groups.
  screen.Setup(*this);
}

void ManagerCollectionView::Show() {
  ExecuteWhenScreenIsCreate([this] {
    if (auto* screen = Screen(); screen && screen->Show()) OnScreenShown(ViewManager::EScreen::ManagerCollection);
  });
}

}  // namespace bw
